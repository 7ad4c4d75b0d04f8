// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/SheetExport.h"

#include <QPageLayout>
#include <algorithm>
#include <cstdint>

#include "qt/PageRenderer.h"

namespace zw {

namespace {

// Both the progress pointer and the callback inside it may be empty, so composing code can report
// without checking either.
void Report(const PrintProgress* progress, int permille) {
  if (progress && progress->Report) progress->Report(permille);
}

// Composes the page into `image` at `at`, band by band; false when cancelled.
bool ComposeInBands(QImage& image, QPoint at, const TPageScale& scale, const TPaperDesign& design,
                    const TDibImage& logo, const TDibImage& texture, const PrintProgress* progress,
                    int share) {
  // The page must fit inside `image` from `at` on, and `image` must have 4 bytes per pixel,
  // because the offset below is computed from that and the bands write through raw pointers.
  const int w = scale.PageWidth;
  const int h = scale.PageHeight;
  const int bpl = int(image.bytesPerLine());
  uchar* origin = image.bits() + std::ptrdiff_t(at.y()) * bpl + std::ptrdiff_t(at.x()) * 4;
  // Starting at -1 lets the first band report even when its share rounds down to 0; after that
  // only rising values go out.
  int reported = -1;
  for (int top = 0; top < h; top += kPrintBandRows) {
    // Asked once per band, so a cancel takes effect after at most one more band and leaves the
    // image partly composed.
    if (progress && progress->Cancelled()) return false;
    const int rows = std::min(kPrintBandRows, h - top);
    // An image over the band's rows of the page, never a copy.
    QImage band(origin + std::ptrdiff_t(top) * bpl, w, rows, bpl, QImage::Format_RGB32);
    ComposeOnImage(band, top, scale, design, logo, texture);
    // Runs up to `share`, not 1000, so the caller can keep the rest for later work. With share 900
    // and h 4000, a band ending at row 1000 gives 225. The 64-bit product cannot overflow.
    const int permille = int(std::int64_t(top + rows) * share / h);
    if (permille > reported) {
      reported = permille;
      Report(progress, permille);
    }
  }
  return true;
}

// An inch is 0.0254 m, and adding 0.5 rounds to nearest: 300 dpi gives 11811 dots per metre.
void SetDotsPerInch(QImage& image, int dpi) {
  const int dpm = int(dpi / 0.0254 + 0.5);
  image.setDotsPerMeterX(dpm);
  image.setDotsPerMeterY(dpm);
}

}  // namespace

// The full rectangle gives the sheet and the paint rectangle the printable page; the offset
// between them becomes the margins that WriteSheetPng fills with white.
ExportSheet SheetOfLayout(const QPageLayout& layout, int resolution) {
  ExportSheet sheet;
  sheet.SizeMm = layout.fullRect(QPageLayout::Millimeter).size();
  sheet.SheetPixels = layout.fullRectPixels(resolution).size();
  const QRect printable = layout.paintRectPixels(resolution);
  sheet.PageAt = printable.topLeft();
  sheet.Page = PrinterPage{printable.width(), printable.height(), resolution, resolution};
  return sheet;
}

// Here the page is the whole sheet. Without a given size, the millimetres follow from the pixels:
// 2480 pixels at 300 dpi are about 210 mm. A resolution of 0 or less counts as 1, which avoids
// dividing by zero.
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
  // Also keeps the progress division by the page height from dividing by zero.
  if (scale.PageWidth <= 0 || scale.PageHeight <= 0) return PrintError{PrintErrc::CannotBegin};
  QImage image(scale.PageWidth, scale.PageHeight, QImage::Format_RGB32);
  if (image.isNull()) return PrintError{PrintErrc::NoMemoryForBand};
  SetDotsPerInch(image, scale.Dpi);
  if (!ComposeInBands(image, QPoint(0, 0), scale, design, logo, texture, progress, share))
    return PrintError{PrintErrc::Cancelled};
  return image;
}

Result<void, PrintError> WriteSheetPng(const ExportSheet& sheet,
                                       const CalibrationSource& calibration,
                                       const TPaperDesign& design, const TDibImage& logo,
                                       const TDibImage& texture, const PngRowWriter::Sink& sink,
                                       const PrintProgress* progress, int bandRows) {
  const TPageScale scale = PrinterPageScale(sheet.Page, calibration);
  const QRect pageArea(sheet.PageAt, QSize(scale.PageWidth, scale.PageHeight));
  // The page must lie wholly on the sheet: the composing loop writes page rows straight into the
  // band at the page's left edge, and the white row counts must not be negative.
  if (sheet.SheetPixels.isEmpty() || pageArea.isEmpty() ||
      !QRect(QPoint(0, 0), sheet.SheetPixels).contains(pageArea)) {
    return PrintError{PrintErrc::CannotBegin};
  }
  const int width = sheet.SheetPixels.width();
  const int height = sheet.SheetPixels.height();
  // One band of the sheet's rows, white where the margins are.
  bandRows = std::max(bandRows, 1);
  // Never taller than the sheet, and since the page fits on the sheet, each page band fits in it
  // too.
  QImage band(width, std::min(bandRows, height), QImage::Format_RGB32);
  if (band.isNull()) return PrintError{PrintErrc::NoMemoryForBand};
  const int bpl = int(band.bytesPerLine());
  const uchar* bits = band.constBits();

  PngRowWriter png(sink);
  const int dpm = int(sheet.Page.LogPixelsX / 0.0254 + 0.5);
  const auto sinkFailed = [] { return PrintError{PrintErrc::SpoolFailed}; };
  if (!png.Begin(width, height, dpm)) return sinkFailed();
  // The margins above and below the page: white rows.
  const auto writeWhite = [&](int rows) {
    // The band may still hold page pixels from the loop below, so it is whitened before it serves
    // as margin. 250 rows with a 100-row band go out as 100, 100 and 50.
    band.fill(Qt::white);
    for (; rows > 0; rows -= band.height()) {
      if (!png.WriteRows(bits, std::min(rows, band.height()), bpl)) return false;
    }
    return true;
  };
  if (!writeWhite(pageArea.top())) return sinkFailed();
  // The page in bands from its top, as a printed page is composed.
  const int w = scale.PageWidth;
  const int h = scale.PageHeight;
  int reported = -1;
  for (int top = 0; top < h; top += bandRows) {
    if (progress && progress->Cancelled()) return PrintError{PrintErrc::Cancelled};
    const int rows = std::min(bandRows, h - top);
    // Composing covers only the page's columns, so this whitens the left and right margins.
    band.fill(Qt::white);
    // An image over the band's rows of the page, never a copy.
    QImage page(band.bits() + std::ptrdiff_t(pageArea.left()) * 4, w, rows, bpl,
                QImage::Format_RGB32);
    ComposeOnImage(page, top, scale, design, logo, texture);
    if (!png.WriteRows(bits, rows, bpl)) return sinkFailed();
    // Stops at 999; 1000 is reported only once the PNG is finished.
    const int permille = int(std::int64_t(top + rows) * 999 / h);
    if (permille > reported) {
      reported = permille;
      Report(progress, permille);
    }
  }
  // QRect's bottom() is the last row inside, hence the -1: on a 3508-row sheet, a page of 3400
  // rows from row 50 ends at 3449 and leaves 58 rows.
  if (!writeWhite(height - pageArea.bottom() - 1) || !png.Finish()) return sinkFailed();
  // A cancel during the last band or the lower margin still counts, even though the sink has by
  // now received the complete PNG.
  if (progress && progress->Cancelled()) return PrintError{PrintErrc::Cancelled};
  Report(progress, 1000);
  return {};
}

ExportResult SheetPng(const ExportSheet& sheet, const CalibrationSource& calibration,
                      const TPaperDesign& design, const TDibImage& logo, const TDibImage& texture,
                      const PrintProgress* progress) {
  // Grows as the rows are encoded and is returned only on success; after an error or a cancel the
  // partial bytes are dropped.
  QByteArray png;
  const auto keep = [&png](const std::uint8_t* bytes, std::size_t size) {
    png.append(reinterpret_cast<const char*>(bytes), qsizetype(size));
    return true;  // append throws when there is no memory, which fails the write
  };
  const auto written = WriteSheetPng(sheet, calibration, design, logo, texture, keep, progress);
  if (!written) {
    // Memory was all the sink could lack.
    if (written.error().Code == PrintErrc::SpoolFailed)
      return PrintError{PrintErrc::NoMemoryForBand};
    return written.error();
  }
  return png;
}

}  // namespace zw
