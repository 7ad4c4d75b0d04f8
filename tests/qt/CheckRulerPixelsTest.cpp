// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The check ruler composed on raster pages: every tick at the pixel the calibrated scale puts
// a length of whole millimetres from the writing area's corner, worked out here from the
// calibration alone (tests/support/ExpectedRulings' Across and Down), and each tick as long
// as its kind.

#include <gtest/gtest.h>

#include <QImage>
#include <set>
#include <vector>

#include "qt/PageRenderer.h"
#include "render/PageScale.h"
#include "tests/support/ExpectedRulings.h"

namespace zw {
namespace {

using test::Across;
using test::Down;
using test::PageNumbers;

constexpr QRgb kBlack = qRgb(0, 0, 0);

struct Case {
  const char* Name;
  TPageScale Scale;
  PageNumbers Numbers;
  bool Textured = false;  // over a one-colour texture, the lines merged by exclusive-or
};

TCalibration Calibration(Real width, Real height, Real leftOffset) {
  TCalibration c;
  c.MeasuredWidth = width;
  c.MeasuredHeight = height;
  c.LeftOffset = leftOffset;
  return c;
}

Case Printed(const char* name, int w, int h, int dpi, const TCalibration& cal,
             bool textured = false) {
  return {name, PrinterPageScale(PrinterPage{w, h, dpi, dpi}, cal),
          PageNumbers{w, h, dpi, cal.MeasuredWidth, cal.MeasuredHeight, cal.LeftOffset, 0},
          textured};
}

Case Previewed(const char* name, const PrinterPage& printer, int screenDpi, Real zoom,
               const TCalibration& cal) {
  const TPageScale s = ScreenPageScale(printer, screenDpi, zoom, cal);
  // The screen leaves the printer's offset out.
  return {name, s,
          PageNumbers{s.PageWidth, s.PageHeight, screenDpi, cal.MeasuredWidth, cal.MeasuredHeight,
                      0, zoom}};
}

// Lined paper in blue with red margin lines, so that every black pixel is the ruler's.
TPaperDesign RulerDesign() {
  TPaperDesign d = NewDesign();
  d.PaperType = TPaperType::ptLined;
  d.LineSpaceEd = 7;
  d.LineColorCombo = Rgb(0, 0, 200);
  d.LeftBorderEd = 2;
  d.RightBorderEd = 0.5L;
  d.BorderTopEd = 1.5L;
  d.BorderBottomEd = 0.5L;
  d.LeftBorderLineCheck = true;
  d.RightBorderLineCheck = true;
  d.BorderLineColorCombo = Rgb(200, 0, 0);
  d.Edit1.clear();
  d.CheckRuler = true;
  return d;
}

TDibImage Plain(TColor c) {
  TDibImage dib = newdib(16, 16, 24, nullptr, 0);
  for (int y = 0; y < 16; ++y) {
    std::uint8_t* row = dib.Bits + std::int64_t(y) * dib.BytesPerLine;
    for (int x = 0; x < 16; ++x) {
      row[3 * x] = GetBValue(c);
      row[3 * x + 1] = GetGValue(c);
      row[3 * x + 2] = GetRValue(c);
    }
  }
  return dib;
}

long double TickMm(int k) { return k % 10 == 0 ? 4 : k % 5 == 0 ? 3 : 2; }

// The black pixels of a row or a column.
std::set<int> BlackColumns(const QImage& image, int row) {
  std::set<int> out;
  for (int x = 0; x < image.width(); ++x)
    if (image.pixel(x, row) == kBlack) out.insert(x);
  return out;
}

std::set<int> BlackRows(const QImage& image, int column) {
  std::set<int> out;
  for (int y = 0; y < image.height(); ++y)
    if (image.pixel(column, y) == kBlack) out.insert(y);
  return out;
}

int BlackRunDown(const QImage& image, int x, int y) {
  int n = 0;
  while (y + n < image.height() && image.pixel(x, y + n) == kBlack) ++n;
  return n;
}

int BlackRunAcross(const QImage& image, int x, int y) {
  int n = 0;
  while (x + n < image.width() && image.pixel(x + n, y) == kBlack) ++n;
  return n;
}

TEST(CheckRulerPixels, TicksAtTheCalibratedPixels) {
  const Case cases[] = {
      Printed("600 dpi, 99 % across, 101 % down, 1.5 mm offset", 3400, 3400, 600,
              Calibration(99, 101, 1.5L)),
      Printed("and over a texture the lines merge with", 3400, 3400, 600,
              Calibration(99, 101, 1.5L), true),
      Printed("300 dpi, 101.5 % across, 98.5 % down, no offset", 1700, 1700, 300,
              Calibration(101.5L, 98.5L, 0)),
      Previewed("the preview at 150 %", PrinterPage{3400, 3400, 600, 600}, 96, 150,
                Calibration(99, 101, 1.5L)),
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const PageNumbers& n = c.Numbers;
    ASSERT_EQ(c.Scale.PageWidth, n.Width);
    const TPaperDesign d = [&] {
      TPaperDesign design = RulerDesign();
      if (c.Textured) design.LineMerge = TLineMerge::lmCombine;
      return design;
    }();
    const QImage page =
        RenderPageToImage(c.Scale, d, {}, c.Textured ? Plain(Rgb(0x35, 0x9A, 0xC4)) : TDibImage{})
            .convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());

    // The writing area, from the design's margins and the page's numbers alone.
    const long double left = double(d.LeftBorderEd * 10 - n.LeftOffset);
    const long double top = double(d.BorderTopEd * 10);
    const int right = n.Width - Across(n, double(d.RightBorderEd * 10 - n.LeftOffset));
    const int bottom = n.Height - Down(n, d.BorderBottomEd * 10);
    std::set<int> columns;
    std::set<int> rows;
    for (int k = 0; Across(n, left + k) <= right; ++k) columns.insert(Across(n, left + k));
    for (int k = 0; Down(n, top + k) <= bottom; ++k) rows.insert(Down(n, top + k));
    ASSERT_GT(columns.size(), 100u);
    ASSERT_GT(rows.size(), 100u);
    const int x0 = Across(n, left);
    const int y0 = Down(n, top);

    // Half a millimetre inside the edges only the ticks cross, and the other edge's base line.
    EXPECT_EQ(BlackColumns(page, Down(n, top + 0.5L)), columns);
    EXPECT_EQ(BlackRows(page, Across(n, left + 0.5L)), rows);

    // The named ticks where the calibration puts them, each as long as its kind; the 0 tick
    // runs on as the other edge's base line.
    for (const int k : {0, 1, 5, 10, 50, 100}) {
      SCOPED_TRACE(k);
      const int x = Across(n, left + k);
      const int y = Down(n, top + k);
      EXPECT_EQ(page.pixel(x, y0), kBlack);
      EXPECT_EQ(page.pixel(x0, y), kBlack);
      if (k == 0) continue;
      // Tick 1 of each edge ends where tick 2 of the other starts, which crosses it.
      const int crossed = k == 1 ? 1 : 0;
      EXPECT_EQ(BlackRunDown(page, x, y0), Down(n, top + TickMm(k)) - y0 + crossed);
      EXPECT_EQ(BlackRunAcross(page, x0, y), Across(n, left + TickMm(k)) - x0 + crossed);
    }
    // Longer every 5 and longer still every 10.
    const int x6 = Across(n, left + 6);
    const int x5 = Across(n, left + 5);
    const int x10 = Across(n, left + 10);
    EXPECT_LT(BlackRunDown(page, x6, y0), BlackRunDown(page, x5, y0));
    EXPECT_LT(BlackRunDown(page, x5, y0), BlackRunDown(page, x10, y0));

    // The number 1 beside the 10 mm ticks (dark: its edges are smoothed): below the millimetre
    // ticks and right of the tick (top), right of the millimetre ticks and below the tick (left).
    const auto inked = [&](int fromX, int toX, int fromY, int toY) {
      for (int y = fromY; y < toY; ++y)
        for (int x = fromX; x < toX; ++x)
          if (const QRgb p = page.pixel(x, y); qRed(p) < 128 && qGreen(p) < 128 && qBlue(p) < 128)
            return true;
      return false;
    };
    EXPECT_TRUE(inked(x10 + 1, Across(n, left + 13), Down(n, top + 2), Down(n, top + 5)));
    EXPECT_TRUE(
        inked(Across(n, left + 2), Across(n, left + 5), Down(n, top + 10) + 1, Down(n, top + 13)));
  }
}

// Without the ruler nothing of it is drawn, and its record changes nothing else on the page:
// the two pages differ only in the strips along the writing area's top and left edges.
TEST(CheckRulerPixels, OnlyTheRulerChanges) {
  const Case c = Printed("600 dpi", 3400, 3400, 600, Calibration(99, 101, 1.5L));
  TPaperDesign on = RulerDesign();
  TPaperDesign off = on;
  off.CheckRuler = false;
  const QImage with = RenderPageToImage(c.Scale, on, {}, {}).convertToFormat(QImage::Format_RGB32);
  const QImage without =
      RenderPageToImage(c.Scale, off, {}, {}).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(with.size(), without.size());
  const PageNumbers& n = c.Numbers;
  const long double left = double(on.LeftBorderEd * 10 - n.LeftOffset);
  const long double top = double(on.BorderTopEd * 10);
  // The ticks reach 4 mm, the numbers (6 pt) some 2.5 mm beyond the millimetre ticks.
  const int stripRight = Across(n, left + 7);
  const int stripBottom = Down(n, top + 7);
  int changed = 0;
  bool blackOff = false;
  for (int y = 0; y < with.height(); ++y) {
    for (int x = 0; x < with.width(); ++x) {
      if (without.pixel(x, y) == kBlack) blackOff = true;
      if (with.pixel(x, y) == without.pixel(x, y)) continue;
      ++changed;
      const bool inTop = y >= Down(n, top) && y < stripBottom && x >= Across(n, left);
      const bool inLeft = x >= Across(n, left) && x < stripRight && y >= Down(n, top);
      ASSERT_TRUE(inTop || inLeft) << "changed at " << x << ", " << y;
    }
  }
  EXPECT_GT(changed, 1000);
  EXPECT_FALSE(blackOff);
}

}  // namespace
}  // namespace zw
