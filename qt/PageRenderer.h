// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include "base/Result.h"
#include "calibration/Calibration.h"
#include "codec/DibImage.h"
#include "document/PaperDesign.h"
#include "qt/PrintError.h"
#include "qt/PrintProgress.h"
#include "qt/PrintTarget.h"
#include "render/PageScale.h"

namespace zw {

// Rows of one raster band when a page is printed as an image.
inline constexpr int kPrintBandRows = 256;

// The page of `scale` composed on a 24-bit raster image of exactly PageWidth × PageHeight.
// A null image when the page is empty or too large to hold.
QImage RenderPageToImage(const TPageScale& scale, const TPaperDesign& design, const TDibImage& logo,
                         const TDibImage& texture);

// Composes the page of `scale` into `image`, whose first row is page row `top`: the whole
// page is drawn and the image keeps the rows it covers. Used for a whole page (top 0) and
// for the raster bands of a printed page.
void ComposeOnImage(QImage& image, int top, const TPageScale& scale, const TPaperDesign& design,
                    const TDibImage& logo, const TDibImage& texture);

// True when the page's lines combine with a texture beneath them. Printers and PDF ignore
// such raster modes, so these pages go to the printer as raster bands; all others as vectors.
bool LinesMergeWithTexture(const TPaperDesign& design, const TDibImage& texture);

// The pages composed, or why the job failed.
using PrintResult = Result<int, PrintError>;

// One print job on `target`: one composed page per copy, a new page between copies and none
// after the last, the printer page scale built afresh (resolution, page size, calibration)
// for every copy. Fewer than one copy begins and ends an empty job.
//
// Raster pages on Qt's PDF engine are composed once: further copies of the same scale draw the
// first copy's bands again, which the PDF holds once (see ReusedBandCopies). Pictures, in PDF
// files and on printers, are drawn as their pixels (no lossy compression).
//
// `progress`, when given, hears the per mille done, rising, 1000 once the job has ended; its
// cancel flag is read before every band and before every new page, and a cancelled job ends
// the target with what it has and fails with PrintErrc::Cancelled. The job may run on any
// thread that may paint on the target (see DisplayFacts.h for what it takes from the GUI
// thread).
PrintResult PrintPages(PrintTarget& target, int copies, const CalibrationSource& calibration,
                       const TPaperDesign& design, const TDibImage& logo, const TDibImage& texture,
                       int bandRows = kPrintBandRows, const PrintProgress* progress = nullptr);

}  // namespace zw
