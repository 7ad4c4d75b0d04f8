// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/SheetExport.h"

#include <QBuffer>
#include <QPageLayout>
#include <algorithm>
#include <cstdint>

#include "qt/PageRenderer.h"

namespace zw {

namespace {

void Report(const PrintProgress* progress, int permille) {
  if (progress && progress->Report) progress->Report(permille);
}

// The share of a PNG's time its composition takes; encoding the rest.
constexpr int kPngComposeShare = 700;

// Composes the page into `image` at `at`, band by band; false when cancelled.
bool ComposeInBands(QImage& image, QPoint at, const TPageScale& scale, const TPaperDesign& design,
                    const TDibImage& logo, const TDibImage& texture, const PrintProgress* progress,
                    int share) {
  const int w = scale.PageWidth;
  const int h = scale.PageHeight;
  const int bpl = int(image.bytesPerLine());
  uchar* origin = image.bits() + std::ptrdiff_t(at.y()) * bpl + std::ptrdiff_t(at.x()) * 4;
  int reported = -1;
  for (int top = 0; top < h; top += kPrintBandRows) {
    if (progress && progress->Cancelled()) return false;
    const int rows = std::min(kPrintBandRows, h - top);
    // An image over the band's rows of the page, never a copy.
    QImage band(origin + std::ptrdiff_t(top) * bpl, w, rows, bpl, QImage::Format_RGB32);
    ComposeOnImage(band, top, scale, design, logo, texture);
    const int permille = int(std::int64_t(top + rows) * share / h);
    if (permille > reported) {
      reported = permille;
      Report(progress, permille);
    }
  }
  return true;
}

void SetDotsPerInch(QImage& image, int dpi) {
  const int dpm = int(dpi / 0.0254 + 0.5);
  image.setDotsPerMeterX(dpm);
  image.setDotsPerMeterY(dpm);
}

}  // namespace

ExportSheet SheetOfLayout(const QPageLayout& layout, int resolution) {
  ExportSheet sheet;
  sheet.SizeMm = layout.fullRect(QPageLayout::Millimeter).size();
  sheet.SheetPixels = layout.fullRectPixels(resolution).size();
  const QRect printable = layout.paintRectPixels(resolution);
  sheet.PageAt = printable.topLeft();
  sheet.Page = PrinterPage{printable.width(), printable.height(), resolution, resolution};
  return sheet;
}

ExportSheet SheetOfPage(const PrinterPage& page, QSizeF sizeMm) {
  ExportSheet sheet;
  const double dpi = page.LogPixelsX > 0 ? page.LogPixelsX : 1;
  sheet.SizeMm =
      sizeMm.isEmpty() ? QSizeF(page.Width * 25.4 / dpi, page.Height * 25.4 / dpi) : sizeMm;
  sheet.SheetPixels = QSize(page.Width, page.Height);
  sheet.Page = page;
  return sheet;
}

Result<QImage, PrintError> ComposePageImage(const TPageScale& scale, const TPaperDesign& design,
                                            const TDibImage& logo, const TDibImage& texture,
                                            const PrintProgress* progress, int share) {
  if (scale.PageWidth <= 0 || scale.PageHeight <= 0) return PrintError{PrintErrc::CannotBegin};
  QImage image(scale.PageWidth, scale.PageHeight, QImage::Format_RGB32);
  if (image.isNull()) return PrintError{PrintErrc::NoMemoryForBand};
  SetDotsPerInch(image, scale.Dpi);
  if (!ComposeInBands(image, QPoint(0, 0), scale, design, logo, texture, progress, share))
    return PrintError{PrintErrc::Cancelled};
  return image;
}

ExportResult SheetPng(const ExportSheet& sheet, const CalibrationSource& calibration,
                      const TPaperDesign& design, const TDibImage& logo, const TDibImage& texture,
                      const PrintProgress* progress) {
  const TPageScale scale = PrinterPageScale(sheet.Page, calibration);
  const QRect pageArea(sheet.PageAt, QSize(scale.PageWidth, scale.PageHeight));
  if (sheet.SheetPixels.isEmpty() || pageArea.isEmpty() ||
      !QRect(QPoint(0, 0), sheet.SheetPixels).contains(pageArea)) {
    return PrintError{PrintErrc::CannotBegin};
  }
  QImage image(sheet.SheetPixels, QImage::Format_RGB32);
  if (image.isNull()) return PrintError{PrintErrc::NoMemoryForBand};
  image.fill(Qt::white);  // the margins
  SetDotsPerInch(image, sheet.Page.LogPixelsX);
  if (!ComposeInBands(image, sheet.PageAt, scale, design, logo, texture, progress,
                      kPngComposeShare)) {
    return PrintError{PrintErrc::Cancelled};
  }
  QByteArray png;
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
    return PrintError{PrintErrc::NoMemoryForBand};
  if (progress && progress->Cancelled()) return PrintError{PrintErrc::Cancelled};
  Report(progress, 1000);
  return png;
}

}  // namespace zw
