// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/SheetExport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QSvgRenderer>
#include <atomic>
#include <cstdlib>

#include "calibration/FixedCalibration.h"
#include "document/DesignFields.h"
#include "qt/PageRenderer.h"
#include "qt/SvgExport.h"
#include "tests/support/qt/PixelTestHelpers.h"

namespace zw {
namespace {

const FixedCalibration kIdentity{TCalibration{}};

// An A5 sheet with uneven margins, so that a page put in the wrong place shows.
QPageLayout A5WithMargins() {
  return QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF(12, 7, 5, 9),
                     QPageLayout::Millimeter);
}

// Lines, a margin line, a logo and a free text: everything a vector page draws.
TPaperDesign LinedDesign() {
  TPaperDesign design = NewDesign();
  design.Edit1 = "Zeilwerk";
  return design;
}

QImage Decoded(const QByteArray& bytes) {
  QImage image;
  image.loadFromData(bytes, "PNG");
  return image.convertToFormat(QImage::Format_RGB32);
}

// The SVG rasterised by Qt's renderer at `dpi` onto a white image of `size`.
QImage Rasterised(const QByteArray& svg, QSize size, int dpi) {
  QSvgRenderer renderer(svg);
  EXPECT_TRUE(renderer.isValid());
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  // At the resolution: the sheet's pixels are whole, its millimetres need not be.
  renderer.render(&painter, QRectF(QPointF(0, 0), renderer.viewBoxF().size() * dpi / 25.4));
  return image;
}

// How many pixels differ by more than `levels` in any channel.
int PixelsApart(const QImage& a, const QImage& b, int levels) {
  int apart = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      if (std::abs(qRed(ra[x]) - qRed(rb[x])) > levels ||
          std::abs(qGreen(ra[x]) - qGreen(rb[x])) > levels ||
          std::abs(qBlue(ra[x]) - qBlue(rb[x])) > levels) {
        ++apart;
      }
    }
  }
  return apart;
}

TEST(SheetExport, SheetOfALayoutPutsThePageAtItsMargins) {
  const ExportSheet sheet = SheetOfLayout(A5WithMargins(), 254);  // 10 pixels per millimetre
  EXPECT_NEAR(sheet.SizeMm.width(), 148, 1e-9);
  EXPECT_NEAR(sheet.SizeMm.height(), 210, 1e-9);
  // Qt's pixels of a page go through points, so they can be a few off the millimetres.
  EXPECT_NEAR(sheet.PageAt.x(), 120, 3);
  EXPECT_NEAR(sheet.PageAt.y(), 70, 3);
  EXPECT_NEAR(sheet.SheetPixels.width() - sheet.PageAt.x() - sheet.Page.Width, 50, 3);
  EXPECT_NEAR(sheet.SheetPixels.height() - sheet.PageAt.y() - sheet.Page.Height, 90, 3);
  EXPECT_EQ(sheet.Page.LogPixelsX, 254);
}

TEST(SheetExport, PngIsTheWhiteSheetWithThePageInPlaceAtItsResolution) {
  const ExportSheet sheet = SheetOfLayout(A5WithMargins(), 150);
  const TPaperDesign design = LinedDesign();
  const auto png = SheetPng(sheet, kIdentity, design, {}, {});
  ASSERT_TRUE(png);
  const QImage image = Decoded(png.value());
  EXPECT_EQ(image.size(), A5WithMargins().fullRectPixels(150).size());
  EXPECT_EQ(image.dotsPerMeterX(), 5906);  // 150 dpi
  EXPECT_EQ(image.dotsPerMeterY(), 5906);
  // The page, composed in bands, is the whole page composed at once; the margins white.
  const QImage page =
      RenderPageToImage(PrinterPageScale(sheet.Page, kIdentity.Current()), design, {}, {});
  const QImage placed = image.copy(QRect(sheet.PageAt, page.size()));
  EXPECT_TRUE(placed == page) << test::Where(placed, page);
  QImage margins = image;
  QPainter(&margins).fillRect(QRect(sheet.PageAt, page.size()), Qt::white);
  QImage white(image.size(), QImage::Format_RGB32);
  white.fill(Qt::white);
  EXPECT_TRUE(margins == white) << test::Where(margins, white);
}

// Both formats at one resolution: the SVG, rasterised by Qt's renderer at that resolution, is
// the PNG but for anti-aliasing. The lines are pixel rectangles on the same grid and come out
// exact; what may differ is the edge of text and of pictures, which the renderer draws as
// smoothed outlines and scaled images where the PNG has the raster engine's glyphs. So: no
// pixel off by more than a shade (8 levels) beyond 0.1 % of the sheet (about 0.05 % are).
TEST(SheetExport, SvgRasterisesToThePngOfThePage) {
  struct Case {
    const char* name;
    bool merged;
  };
  for (const Case c : {Case{"vectors", false}, Case{"merged texture", true}}) {
    SCOPED_TRACE(c.name);
    const ExportSheet sheet = SheetOfLayout(A5WithMargins(), 100);
    TPaperDesign design = LinedDesign();
    TDibImage texture;
    if (c.merged) {
      texture = test::RandomDib(37, 23, 24, 5);
      design.LineMerge = TLineMerge::lmCombine;
    }
    const TDibImage logo = test::RandomDib(30, 20, 24, 6);
    const auto svg = SheetSvg(sheet, kIdentity, design, logo, texture);
    const auto png = SheetPng(sheet, kIdentity, design, logo, texture);
    ASSERT_TRUE(svg && png);
    const QString text = QString::fromUtf8(svg.value());
    EXPECT_TRUE(text.contains("width=\"148mm\" height=\"210mm\"")) << text.left(300).toStdString();
    EXPECT_TRUE(text.contains("viewBox=\"0 0 148 210\"")) << text.left(300).toStdString();
    // A merged page is one picture, its logo within it; a vector page holds only its logo.
    EXPECT_EQ(text.count("<image"), 1);
    const QImage want = Decoded(png.value());
    const QImage got = Rasterised(svg.value(), want.size(), 100);
    const int sheetPixels = want.width() * want.height();
    EXPECT_LE(PixelsApart(got, want, 8), sheetPixels / 1000);
    // Far apart only at the edges of glyphs: a few in ten thousand.
    EXPECT_LE(PixelsApart(got, want, 128), sheetPixels / 5000);
  }
}

TEST(SheetExport, CancelledExportsComposeNothingFurther) {
  const ExportSheet sheet = SheetOfLayout(A5WithMargins(), 300);
  TPaperDesign design = LinedDesign();
  design.LineMerge = TLineMerge::lmInvert;
  const TDibImage texture = test::RandomDib(37, 23, 24, 5);
  std::atomic<bool> cancel{false};
  int reports = 0;
  PrintProgress progress;
  progress.Cancel = &cancel;
  // Cancelled after the first band.
  progress.Report = [&](int) {
    ++reports;
    cancel = true;
  };
  const auto png = SheetPng(sheet, kIdentity, design, {}, texture, &progress);
  ASSERT_FALSE(png);
  EXPECT_EQ(png.error().Code, PrintErrc::Cancelled);
  EXPECT_EQ(reports, 1);
  reports = 0;
  cancel = false;
  const auto svg = SheetSvg(sheet, kIdentity, design, {}, texture, &progress);
  ASSERT_FALSE(svg);
  EXPECT_EQ(svg.error().Code, PrintErrc::Cancelled);
  EXPECT_EQ(reports, 1);
}

TEST(SheetExport, AnEmptySheetCannotBegin) {
  const ExportSheet empty = SheetOfPage(PrinterPage{0, 0, 300, 300});
  const auto png = SheetPng(empty, kIdentity, LinedDesign(), {}, {});
  const auto svg = SheetSvg(empty, kIdentity, LinedDesign(), {}, {});
  ASSERT_FALSE(png);
  ASSERT_FALSE(svg);
  EXPECT_EQ(png.error().Code, PrintErrc::CannotBegin);
  EXPECT_EQ(svg.error().Code, PrintErrc::CannotBegin);
}

}  // namespace
}  // namespace zw
