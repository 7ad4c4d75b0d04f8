// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/PageScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace zw {
namespace {

// These tests pin the pixel counts that printer and screen scales give for millimetres and points.
// A scale is built from one printer page plus a calibration, then fed to the conversion functions,
// whose results must be cut toward zero. The table test passes each row through Convert, which
// picks the function by axis; the other tests build scales directly and look at page size, margin
// offset, calibration reads and values that do not fit an int.
const PrinterPage kA4At600{4960, 7015, 600, 600};

TPageScale Printer600(const TCalibration& c = {}) { return PrinterPageScale(kA4At600, c); }
TPageScale Screen(int dpi, Real zoom, const TCalibration& c = {}) {
  return ScreenPageScale(kA4At600, dpi, zoom, c);
}

enum class Axis { Horz, Vert, Point };

struct ConversionCase {
  std::string Name;
  TPageScale Scale;
  Axis Along;
  Real Value;
  int Expected;
};

int Convert(const ConversionCase& c) {
  switch (c.Along) {
    case Axis::Horz:
      return HorzPixels(c.Scale, c.Value);
    case Axis::Vert:
      return VertPixels(c.Scale, c.Value);
    case Axis::Point:
      return PointPixels(c.Scale, c.Value);
  }
  return 0;
}

TEST(PageScaleTest, ConversionsTruncateTowardZero) {
  TCalibration wide;
  // 102 makes an inch count as about 25.908 mm, so 25 mm across at 600 dpi is 578.97 pixels and
  // gives 578 in place of 590.
  wide.MeasuredWidth = 102;
  // A printer whose vertical resolution differs: the y axis still uses LOGPIXELSX.
  const TPageScale mixed = PrinterPageScale(PrinterPage{4960, 3507, 600, 300}, {});
  const ConversionCase cases[] = {
      {"25 mm at 600 dpi", Printer600(), Axis::Horz, 25, 590},
      {"25 mm down at 600 dpi", Printer600(), Axis::Vert, 25, 590},
      {"25 mm at 96 dpi zoom 100", Screen(96, 100), Axis::Horz, 25, 94},
      {"25 mm at 96 dpi zoom 150", Screen(96, 150), Axis::Horz, 25, 141},
      {"measured width 102 mm", Printer600(wide), Axis::Horz, 25, 578},
      {"measured width leaves y alone", Printer600(wide), Axis::Vert, 25, 590},
      {"-2.5 mm at 96 dpi", Screen(96, 100), Axis::Horz, -2.5L, -9},
      {"0.75 pt at 600 dpi", Printer600(), Axis::Point, 0.75L, 6},
      {"0.75 pt at 96 dpi", Screen(96, 100), Axis::Point, 0.75L, 1},
      {"0.75 pt at zoom 200", Screen(96, 200), Axis::Point, 0.75L, 2},
      {"9 pt at 600 dpi", Printer600(), Axis::Point, 9, 75},
      {"9 pt at 96 dpi", Screen(96, 100), Axis::Point, 9, 12},
      {"points ignore the calibration", Printer600(wide), Axis::Point, 9, 75},
      {"vertical resolution never read", mixed, Axis::Vert, 25, 590},
      {"first line of lined paper", Printer600(), Axis::Vert, 18.5L, 437},
  };
  for (const auto& c : cases) {
    // All rows share one EXPECT_EQ, so the trace is what tells which row failed.
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Convert(c), c.Expected);
  }
}

TEST(PageScaleTest, PrinterScaleReadsPageResolutionAndCalibration) {
  TCalibration c;
  c.LeftOffset = 3;
  c.TopOffset = 7;
  c.MeasuredWidth = 102;
  c.MeasuredHeight = 98;
  TPageScale expected;
  expected.Dpi = 600;
  // The comparison is exact, so the product is formed in Real and narrowed to double only at the
  // end; another order of rounding could differ in the last bit.
  expected.MmPerInchX = double(102 * Real(25.39995) / 100);
  expected.MmPerInchY = double(98 * Real(25.39995) / 100);
  expected.Zoomed = false;
  expected.PageWidth = 4960;
  expected.PageHeight = 7015;
  // The offset comes from LeftOffset alone: the 7 set as TopOffset appears nowhere in the expected
  // scale.
  expected.MarginOffsetMm = 3.0;
  EXPECT_EQ(Printer600(c), expected);
  EXPECT_EQ(Printer600().MmPerInchX, 25.39995);
}

TEST(PageScaleTest, PrinterConversionHasNoZoomStep) {
  // A printer scale carrying a stray zoom value still converts without it.
  TPageScale s = Printer600();
  // If the zoom were applied, the result would be 295, half of 590.55 cut down.
  s.Zoom = 50;
  EXPECT_EQ(HorzPixels(s, 25), 590);
}

TEST(PageScaleTest, ScreenPageIsThePrintableAreaInScreenPixels) {
  const PrinterPage narrow{4760, 6814, 600, 600};
  TCalibration c;
  c.LeftOffset = 3;
  c.MeasuredWidth = 120;
  const TPageScale at100 = ScreenPageScale(narrow, 96, 100, c);
  // 4760 × 96 ÷ 600 is 761.6, cut to 761.
  EXPECT_EQ(at100.PageWidth, 761);
  EXPECT_EQ(at100.PageHeight, 1090);
  // The zoom acts before the cut: 761.6 × 1.5 = 1142.4 gives 1142, while zooming the cut 761 would
  // give 1141.
  EXPECT_EQ(ScreenPageScale(narrow, 96, 150, c).PageWidth, 1142);
  EXPECT_TRUE(at100.Zoomed);
  EXPECT_EQ(at100.Zoom, 100);
  EXPECT_EQ(at100.Dpi, 96);
  EXPECT_EQ(at100.MarginOffsetMm, 0.0);  // the preview applies no offset
  // The page size does not depend on the calibration.
  EXPECT_EQ(ScreenPageScale(narrow, 96, 100, {}).PageWidth, 761);
}

TEST(PageScaleTest, ScreenPageHeightUsesPrinterHorizontalResolution) {
  const TPageScale s = ScreenPageScale(PrinterPage{4800, 3000, 600, 300}, 96, 100, {});
  EXPECT_EQ(s.PageHeight, 480);  // 3000 × 96 ÷ 600, not ÷ 300
}

TEST(PageScaleTest, CalibrationIsReadForEveryScale) {
  struct Counting : CalibrationSource {
    mutable int Reads = 0;
    TCalibration Current() const override {
      ++Reads;
      TCalibration c;
      // Each read returns another width, 101 and then 102, so a scale built from a remembered
      // calibration would show up as equal values below.
      c.MeasuredWidth = 100 + Reads;
      return c;
    }
  } source;
  const TPageScale first = PrinterPageScale(kA4At600, source);
  const TPageScale second = ScreenPageScale(kA4At600, 96, 100, source);
  EXPECT_EQ(source.Reads, 2);
  EXPECT_NE(first.MmPerInchX, second.MmPerInchX);
  EXPECT_EQ(PrinterPageScale(kA4At600, DefaultCalibration()).MmPerInchX, 25.39995);
}

TEST(PageScaleTest, DegenerateScalesGiveDefinedPixelValues) {
  TCalibration zero;
  zero.MeasuredWidth = 0;
  const TPageScale s = Printer600(zero);
  // A measured width of 0 makes the millimetres per inch 0, so the division yields an infinity.
  // Converting that to int is undefined in C++, hence the expected clamp to the int limits by
  // sign.
  EXPECT_EQ(HorzPixels(s, 25), std::numeric_limits<int>::max());
  EXPECT_EQ(HorzPixels(s, -25), std::numeric_limits<int>::min());
  EXPECT_EQ(HorzPixels(s, 0), 0);  // 0 ÷ 0 is not a number
  EXPECT_EQ(TruncPixels(-9.45L), -9);
  EXPECT_EQ(TruncPixels(9.9L), 9);
  EXPECT_EQ(TruncPixels(1e30L), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace zw
