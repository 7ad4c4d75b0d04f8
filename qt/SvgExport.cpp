// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/SvgExport.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <cmath>

#include "qt/PageRenderer.h"
#include "qt/QtCanvas.h"
#include "qt/SvgPictures.h"
#include "render/ComposePage.h"

namespace zw {

namespace {

// The generator states the document's size from whole device units: hundredths of a
// millimetre keep any paper's size exact to 0.005 mm.
constexpr int kSizeUnitsPerInch = 2540;

void Report(const PrintProgress* progress, int permille) {
  if (progress && progress->Report) progress->Report(permille);
}

}  // namespace

ExportResult SheetSvg(const ExportSheet& sheet, const CalibrationSource& calibration,
                      const TPaperDesign& design, const TDibImage& logo, const TDibImage& texture,
                      const PrintProgress* progress) {
  const int dpi = sheet.Page.LogPixelsX;
  if (sheet.SizeMm.isEmpty() || dpi <= 0) return PrintError{PrintErrc::CannotBegin};
  const TPageScale scale = PrinterPageScale(sheet.Page, calibration);

  // The raster page first, so that a cancel or a failure leaves no half-made document.
  QImage merged;
  const bool raster = LinesMergeWithTexture(design, texture);
  if (raster) {
    auto image = ComposePageImage(scale, design, logo, texture, progress, 900);
    if (!image) return image.error();
    merged = std::move(image).value();
  }
  if (progress && progress->Cancelled()) return PrintError{PrintErrc::Cancelled};

  QByteArray svg;
  QBuffer buffer(&svg);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setTitle(QStringLiteral("Zeilwerk"));
  generator.setResolution(kSizeUnitsPerInch);
  const double unitsPerMm = kSizeUnitsPerInch / 25.4;
  generator.setSize(QSize(int(std::lround(sheet.SizeMm.width() * unitsPerMm)),
                          int(std::lround(sheet.SizeMm.height() * unitsPerMm))));
  generator.setViewBox(QRectF(QPointF(0, 0), sheet.SizeMm));

  // A texture's tiles are one picture, held once.
  SvgPictures pictures;
  QPainter painter;
  if (!painter.begin(&generator)) return PrintError{PrintErrc::CannotBegin};
  painter.fillRect(QRectF(QPointF(0, 0), sheet.SizeMm), Qt::white);
  // From here on in the page's pixels: the composition's integer geometry stays as printed.
  painter.scale(25.4 / dpi, 25.4 / dpi);
  painter.translate(sheet.PageAt);
  if (raster) {
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.drawImage(QPoint(0, 0), merged);
  } else {
    QtCanvasOptions options;
    options.PageSize = QSize(scale.PageWidth, scale.PageHeight);
    options.DpiX = scale.Dpi;
    options.DpiY = sheet.Page.LogPixelsY;
    options.Tech = Technology::RasterPrinter;
    options.DrawPicture = [&pictures](QPainter& p, const QRect& target, const QImage& image,
                                      const QRect&) { pictures.Draw(p, target, image); };
    QtCanvas canvas(painter, options);
    ComposePage(canvas, scale, design, logo, texture);
  }
  if (!painter.end()) return PrintError{PrintErrc::CannotFinish};
  if (progress && progress->Cancelled()) return PrintError{PrintErrc::Cancelled};
  QByteArray resolved = pictures.Resolve(svg);
  if (resolved.isEmpty()) return PrintError{PrintErrc::CannotFinish};
  Report(progress, 1000);
  return resolved;
}

}  // namespace zw
