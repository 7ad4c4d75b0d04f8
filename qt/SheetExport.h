// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QSizeF>

#include "base/Result.h"
#include "calibration/Calibration.h"
#include "codec/DibImage.h"
#include "document/PaperDesign.h"
#include "qt/PageRenderer.h"
#include "qt/PngRowWriter.h"
#include "qt/PrintError.h"
#include "qt/PrintProgress.h"
#include "render/PageScale.h"

class QPageLayout;

namespace zw {

// A sheet of paper with the page composed in its printable area, where it prints on it.
struct ExportSheet {
  QSizeF SizeMm;      // the whole sheet
  QSize SheetPixels;  // the whole sheet in pixels at the page's resolution
  QPoint PageAt;      // the printable area's top left on the sheet, in those pixels
  PrinterPage Page;   // the printable area in pixels and the resolution it is composed at
};

// The sheet of `layout` at `resolution`: the paper, the page at the layout's margins, in the
// pixels Qt's printing and PDF engines give that layout.
ExportSheet SheetOfLayout(const QPageLayout& layout, int resolution);

// A sheet that is the printable area alone, without margins (zeilwerk-cli's pages): a sheet of
// `sizeMm` with the page at its top left, or, without a size, exactly the page's pixels.
ExportSheet SheetOfPage(const PrinterPage& page, QSizeF sizeMm = {});

// An exported file's bytes, or why composing them failed (NoMemoryForBand when the page
// cannot be held, Cancelled, CannotBegin).
using ExportResult = Result<QByteArray, PrintError>;

// The page of `scale` composed in bands of kPrintBandRows, as a printed raster page is, into
// a 24-bit image of exactly the page. `progress` hears the per mille of the bands composed,
// scaled to `share`, and is asked to cancel before every band.
Result<QImage, PrintError> ComposePageImage(const TPageScale& scale, const TPaperDesign& design,
                                            const TDibImage& logo, const TDibImage& texture,
                                            const PrintProgress* progress, int share = 1000);

// The sheet as a PNG: white, with the page composed at the sheet's resolution in its place;
// the PNG's dots per metre say that resolution.
ExportResult SheetPng(const ExportSheet& sheet, const CalibrationSource& calibration,
                      const TPaperDesign& design, const TDibImage& logo, const TDibImage& texture,
                      const PrintProgress* progress = nullptr);

// The bytes of SheetPng given to `sink` as they are made: the sheet is composed in bands of
// `bandRows` page rows and each band encoded before the next, so only one band of the sheet
// is held, whatever its size. A sink that fails ends the export with SpoolFailed (the sink's
// owner knows why); nothing more is given to it then.
Result<void, PrintError> WriteSheetPng(const ExportSheet& sheet,
                                       const CalibrationSource& calibration,
                                       const TPaperDesign& design, const TDibImage& logo,
                                       const TDibImage& texture, const PngRowWriter::Sink& sink,
                                       const PrintProgress* progress = nullptr,
                                       int bandRows = kPrintBandRows);

}  // namespace zw
