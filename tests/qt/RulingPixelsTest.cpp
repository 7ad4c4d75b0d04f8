// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The rulings composed on raster pages, pixel for pixel against where docs/RULINGS.md puts
// every line, dot and band (tests/support/ExpectedRulings, worked out without the drawing
// code). Axis-parallel marks and dots must match exactly; the slanted lines of the
// isometric grid, which the painter draws, within a pixel.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "qt/PageRenderer.h"
#include "render/PageScale.h"
#include "tests/support/ExpectedRulings.h"
#include "tests/support/qt/ExpectedRulingImage.h"
#include "tests/support/qt/PixelTestHelpers.h"

namespace zw {
namespace {

using test::ExpectedPage;
using test::Mark;
using test::PageNumbers;
using test::Where;

constexpr TColor kLine = Rgb(0, 0, 200);
constexpr TColor kBorder = Rgb(200, 0, 0);
constexpr TColor kMajor = Rgb(0, 140, 0);
constexpr TColor kTexture = Rgb(0x35, 0x9A, 0xC4);

QRgb Q(TColor c) { return test::ToQRgb(c); }

TPaperDesign Ruled(RulingKind kind) {
  TPaperDesign d = NewDesign();
  d.Ruling.Kind = kind;
  d.LineColorCombo = kLine;
  d.BorderLineColorCombo = kBorder;
  d.Ruling.GraphMajorColor = kMajor;
  d.Edit1.clear();
  return d;
}

// A page with the numbers the expected marks are worked out from.
struct TestPage {
  PageNumbers Numbers;
  TPageScale Scale;
};

TestPage Printed(int w, int h, int dpi, const TCalibration& cal = {}) {
  TestPage p;
  p.Scale = PrinterPageScale(PrinterPage{w, h, dpi, dpi}, cal);
  p.Numbers = {w, h, dpi, cal.MeasuredWidth, cal.MeasuredHeight, cal.LeftOffset, 0};
  return p;
}

TestPage Previewed(const PrinterPage& printer, int screenDpi, Real zoom,
                   const TCalibration& cal = {}) {
  TestPage p;
  p.Scale = ScreenPageScale(printer, screenDpi, zoom, cal);
  // The left offset is for the printer: the model has to leave it out on the screen.
  p.Numbers = {p.Scale.PageWidth,  p.Scale.PageHeight, screenDpi, cal.MeasuredWidth,
               cal.MeasuredHeight, cal.LeftOffset,     zoom};
  return p;
}

TCalibration Calibration(Real width, Real height, Real leftOffset) {
  TCalibration c;
  c.MeasuredWidth = width;
  c.MeasuredHeight = height;
  c.LeftOffset = leftOffset;
  return c;
}

// A picture of one colour: under lines merged by exclusive-or every pixel tells how often
// it was drawn.
TDibImage Plain(TColor c, int w = 16, int h = 16) {
  TDibImage dib = newdib(w, h, 24, nullptr, 0);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = dib.Bits + std::int64_t(y) * dib.BytesPerLine;
    for (int x = 0; x < w; ++x) {
      row[3 * x] = GetBValue(c);
      row[3 * x + 1] = GetGValue(c);
      row[3 * x + 2] = GetRValue(c);
    }
  }
  return dib;
}

QImage Render(const TestPage& p, const TPaperDesign& d, const TDibImage& logo = {},
              const TDibImage& texture = {}) {
  return RenderPageToImage(p.Scale, d, logo, texture);
}

struct Case {
  const char* Name;
  TestPage Page;
  TPaperDesign Design;
  bool Merged = false;  // over a one-colour texture, lines combined by exclusive-or
};

// The design with its margins set (cm) and the fill rules.
TPaperDesign Margins(TPaperDesign d, Real left, Real right, bool keepOut, Real top = 0.5L,
                     Real bottom = 0.5L) {
  d.LeftBorderEd = left;
  d.RightBorderEd = right;
  d.NoLeftBorderFillCheck = keepOut;
  d.NoRightBorderFillCheck = keepOut;
  d.BorderTopEd = top;
  d.BorderBottomEd = bottom;
  return d;
}

void ExpectAsDocumented(const Case& c) {
  SCOPED_TRACE(c.Name);
  const TestPage& p = c.Page;
  ASSERT_EQ(p.Scale.PageWidth, p.Numbers.Width);
  ASSERT_EQ(p.Scale.PageHeight, p.Numbers.Height);
  TPaperDesign d = c.Design;
  if (c.Merged) d.LineMerge = TLineMerge::lmCombine;
  const ExpectedPage e = test::ExpectRuling(p.Numbers, d);
  const int margins = int(d.LeftBorderLineCheck) + int(d.RightBorderLineCheck);
  ASSERT_GT(e.Marks.size(), std::size_t(margins) + 4) << "the case draws next to nothing";
  const QImage got = Render(p, d, {}, c.Merged ? Plain(kTexture) : TDibImage{});
  const QImage want = test::PaintExpected(e, p.Numbers.Width, p.Numbers.Height,
                                          c.Merged ? Q(kTexture) : qRgb(255, 255, 255), c.Merged);
  ASSERT_EQ(got.size(), want.size());
  EXPECT_EQ(got, want) << Where(got, want);
}

TEST(RulingPixels, DotGrid) {
  TPaperDesign wide = Margins(Ruled(RulingKind::DotGrid), 1.2L, 1.7L, true);
  wide.Ruling.DotSpacing = 2.5L;
  wide.Ruling.DotDiameter = 4;  // 33 pixels at 600 dpi
  TPaperDesign tiny = Ruled(RulingKind::DotGrid);
  tiny.Ruling.DotSpacing = 7;
  tiny.Ruling.DotDiameter = 0.1L;  // below a pixel: one pixel
  TPaperDesign even = Margins(Ruled(RulingKind::DotGrid), 1.5L, 1.1L, false);
  even.Ruling.DotSpacing = 3.3L;
  even.Ruling.DotDiameter = 2;  // 4 pixels at 150 dpi
  even.RightBorderLineCheck = false;
  TPaperDesign merged = Ruled(RulingKind::DotGrid);
  merged.Ruling.DotSpacing = 4;
  merged.Ruling.DotDiameter = 3;
  const Case cases[] = {
      {"5 mm, 1.5 pt, 300 dpi", Printed(1240, 1600, 300), Ruled(RulingKind::DotGrid)},
      {"2.5 mm, 4 pt, 600 dpi, margins kept free", Printed(1900, 2300, 600), wide},
      {"7 mm, 0.1 pt, 96 dpi, calibrated 90 x 110 % and offset",
       Printed(794, 1123, 96, Calibration(90, 110, 3)), tiny},
      {"3.3 mm, 2 pt, 150 dpi, no right margin line", Printed(1000, 1300, 150), even},
      {"preview at 150 %", Previewed({2400, 3000, 600, 600}, 96, 150, Calibration(97, 103, 4)),
       wide},
      {"merged with a texture", Printed(1240, 1400, 300), merged, true},
  };
  for (const Case& c : cases) ExpectAsDocumented(c);
}

TEST(RulingPixels, GraphPaper) {
  TPaperDesign fine = Ruled(RulingKind::GraphPaper);  // 1 mm, a major line every 10
  fine.LineWidthEd = 0.25L;
  // The top margin on a grid row (21 mm): the major rows count from that row.
  TPaperDesign kept = Margins(Ruled(RulingKind::GraphPaper), 1.3L, 1.1L, true, 2.1L);
  kept.Ruling.GraphSpacing = 2;
  kept.Ruling.GraphMajorEvery = 5;
  kept.LineWidthEd = 0.5L;
  kept.Ruling.GraphMajorWidth = 1.5L;
  TPaperDesign calibrated = Margins(Ruled(RulingKind::GraphPaper), 2, 1.8L, true, 1.3L);
  calibrated.Ruling.GraphSpacing = 4.5L;
  calibrated.Ruling.GraphMajorEvery = 4;
  calibrated.Ruling.GraphMajorWidth = 3;
  TPaperDesign merged = fine;
  merged.Ruling.GraphSpacing = 2.5L;
  merged.Ruling.GraphMajorEvery = 2;
  const Case cases[] = {
      {"1 mm, every 10th, 300 dpi", Printed(1240, 1500, 300), fine},
      {"2 mm, every 5th, 600 dpi, margins kept free", Printed(2000, 2400, 600), kept},
      {"4.5 mm, every 4th, 96 dpi, calibrated 95 x 104 % and offset",
       Printed(794, 1123, 96, Calibration(95, 104, 2)), calibrated},
      {"preview at 75 %", Previewed({4960, 7015, 600, 600}, 96, 75), kept},
      {"merged with a texture", Printed(1000, 1200, 300), merged, true},
  };
  for (const Case& c : cases) ExpectAsDocumented(c);
}

TEST(RulingPixels, School) {
  TPaperDesign first = Margins(Ruled(RulingKind::School), 2, 2, false, 1.5L, 2);
  TPaperDesign third = Margins(Ruled(RulingKind::School), 1.4L, 3.9L, true, 1, 1.5L);
  third.Ruling.SchoolAscender = 0;
  third.Ruling.SchoolXHeight = 3.5L;
  third.Ruling.SchoolDescender = 0;
  third.Ruling.SchoolGap = 8;
  third.Ruling.SchoolAscenderLine = false;
  third.Ruling.SchoolDescenderLine = false;
  third.Ruling.SchoolBand = false;
  TPaperDesign some = Margins(Ruled(RulingKind::School), 1, 1, true, 0, 3);
  some.Ruling.SchoolAscender = 4;
  some.Ruling.SchoolXHeight = 4.25L;
  some.Ruling.SchoolDescender = 3.75L;
  some.Ruling.SchoolGap = 4;
  some.Ruling.SchoolAscenderLine = false;
  some.Ruling.SchoolBandColor = Rgb(250, 240, 200);
  some.LineWidthEd = 2;
  // Ascender and descender of no height: the four lines fall on two rows, each drawn once
  // (merged, a second draw would take the first back).
  TPaperDesign flat = Margins(Ruled(RulingKind::School), 1.5L, 1.5L, false, 1.2L, 1.2L);
  flat.Ruling.SchoolAscender = 0;
  flat.Ruling.SchoolDescender = 0;
  flat.Ruling.SchoolXHeight = 4;
  flat.Ruling.SchoolGap = 6;
  flat.Ruling.SchoolBand = false;
  TPaperDesign banded = flat;
  banded.Ruling.SchoolBand = true;
  const Case cases[] = {
      {"Lineatur 1 at 300 dpi", Printed(1240, 1754, 300), first},
      {"Lineatur 3R at 600 dpi, margins kept free", Printed(2400, 3000, 600), third},
      {"4 / 4.25 / 3.75 mm without the ascender line, 96 dpi, calibrated",
       Printed(794, 1123, 96, Calibration(93, 107, 1.5L)), some},
      {"preview at 200 %", Previewed({2480, 3508, 300, 300}, 96, 200), some},
      {"coinciding lines, merged", Printed(1000, 1300, 300), flat, true},
      {"coinciding lines and a band, merged", Printed(1000, 1300, 300), banded, true},
  };
  for (const Case& c : cases) ExpectAsDocumented(c);
}

TEST(RulingPixels, Seyes) {
  TPaperDesign kept = Margins(Ruled(RulingKind::Seyes), 1.6L, 1.2L, true);
  kept.Ruling.SeyesSquare = 6;
  kept.Ruling.SeyesThinWidth = 0.5L;
  kept.Ruling.SeyesThinColor = Rgb(120, 200, 255);
  TPaperDesign odd = Ruled(RulingKind::Seyes);
  odd.Ruling.SeyesSquare = 7.3L;  // quarters that no binary fraction holds
  const Case cases[] = {
      {"8 mm at 300 dpi", Printed(1240, 1754, 300), Ruled(RulingKind::Seyes)},
      {"6 mm at 600 dpi, margins kept free, calibrated 101 x 98 %",
       Printed(2000, 2600, 600, Calibration(101, 98, 0)), kept},
      {"8 mm at 96 dpi", Printed(794, 1123, 96), Ruled(RulingKind::Seyes)},
      {"7.3 mm at 300 dpi", Printed(1240, 1754, 300), odd},
      {"merged with a texture", Printed(1000, 1200, 300), kept, true},
  };
  for (const Case& c : cases) ExpectAsDocumented(c);
}

TEST(RulingPixels, MusicStaves) {
  TPaperDesign plain = Margins(Ruled(RulingKind::MusicStaves), 1.5L, 1.5L, false, 2, 2);
  TPaperDesign kept = Margins(Ruled(RulingKind::MusicStaves), 1.2L, 1.8L, true, 1.1L, 0.7L);
  kept.Ruling.StaffSpace = 1.75L;
  kept.Ruling.StaffGap = 8;
  TPaperDesign wide = Margins(Ruled(RulingKind::MusicStaves), 1, 1, false, 0.3L, 2.45L);
  wide.Ruling.StaffSpace = 3;
  wide.Ruling.StaffGap = 25;
  const Case cases[] = {
      {"2 mm / 12 mm at 300 dpi", Printed(1240, 1754, 300), plain},
      {"1.75 mm / 8 mm at 600 dpi, margins kept free, calibrated",
       Printed(2000, 3000, 600, Calibration(102, 96, 1)), kept},
      {"3 mm / 25 mm at 96 dpi", Printed(794, 1123, 96), wide},
      {"merged with a texture", Printed(1000, 1300, 300), kept, true},
  };
  for (const Case& c : cases) ExpectAsDocumented(c);
}

TEST(RulingPixels, IsometricDots) {
  TPaperDesign plain = Ruled(RulingKind::Isometric);
  plain.Ruling.IsoDots = true;
  TPaperDesign kept = Margins(plain, 1.3L, 1.9L, true, 1.7L);
  kept.Ruling.IsoSide = 4;
  kept.Ruling.IsoDotDiameter = 2.5L;
  TPaperDesign edge = Margins(plain, 2, 2, false, 1.3L);
  edge.Ruling.IsoSide = 5.01L;
  TPaperDesign big = Margins(plain, 2, 2, false, 0);
  big.Ruling.IsoSide = 9;
  big.Ruling.IsoDotDiameter = 6;
  const Case cases[] = {
      {"5 mm, 1.5 pt, 300 dpi", Printed(1240, 1600, 300), plain},
      {"4 mm, 2.5 pt, 600 dpi, margins kept free", Printed(2000, 2400, 600), kept},
      {"9 mm, 6 pt, 96 dpi, calibrated 92 x 106 % and offset",
       Printed(794, 1123, 96, Calibration(92, 106, 2.5L)), big},
      {"a row a hair above the page", Printed(794, 1123, 96), edge},
      {"merged with a texture", Printed(1000, 1200, 300), kept, true},
  };
  for (const Case& c : cases) ExpectAsDocumented(c);
}

// The isometric grid's horizontal rows exactly; its slanted lines within a pixel of the
// lines through the lattice points, each lit pixel on one of them, none beyond the limits.
void ExpectIsometricLines(const Case& c) {
  SCOPED_TRACE(c.Name);
  const TestPage& p = c.Page;
  const int w = p.Numbers.Width;
  const int h = p.Numbers.Height;
  ASSERT_EQ(p.Scale.PageWidth, w);
  ASSERT_EQ(p.Scale.PageHeight, h);
  const ExpectedPage e = test::ExpectRuling(p.Numbers, c.Design);
  ASSERT_EQ(e.SlantPen, 1) << "the slanted lines are checked with a pen of one pixel";
  ASSERT_GT(e.LineRows.size(), 3u);
  const QImage got = Render(p, c.Design);
  const QImage rows = test::PaintExpected(e, w, h, qRgb(255, 255, 255), false);
  const QRgb line = Q(kLine);
  // The rows and the margin lines: every pixel of them as expected.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const QRgb want = rows.pixel(x, y);
      if (want != qRgb(255, 255, 255)) {
        ASSERT_EQ(got.pixel(x, y), want) << "at " << x << ", " << y;
      }
    }
  }
  const std::set<int> lineRows(e.LineRows.begin(), e.LineRows.end());
  int checked = 0;
  for (int y = 0; y < h; ++y) {
    if (lineRows.count(y) != 0) continue;
    std::vector<int> lit;
    for (int x = 0; x < w; ++x) {
      if (got.pixel(x, y) == line) lit.push_back(x);
    }
    // Where each slanted line crosses this row, as the pixel holding it.
    std::vector<int> crossings;
    for (const test::Slant& s : e.Slants) crossings.push_back(int(std::floor(s.XAt(y))));
    for (const int x : lit) {
      ASSERT_GE(x, e.LeftLimit) << "row " << y << ": a line beyond the left limit";
      ASSERT_LE(x, e.RightLimit) << "row " << y << ": a line beyond the right limit";
      const bool onALine = std::any_of(crossings.begin(), crossings.end(),
                                       [&](int cx) { return std::abs(x - cx) <= 1; });
      if (!onALine) {
        std::string near;
        for (const int cx : crossings)
          if (std::abs(cx - x) < 6) near += " " + std::to_string(cx);
        std::string litNear;
        for (const int lx : lit)
          if (std::abs(lx - x) < 6) litNear += " " + std::to_string(lx);
        ADD_FAILURE() << "row " << y << ": pixel " << x << " on no slanted line; crossings" << near
                      << "; lit" << litNear;
        return;
      }
    }
    for (const int cx : crossings) {
      // Clear of the limits, where the line is cut, and of the margin lines.
      if (cx - 1 <= e.LeftLimit + 2 || cx + 1 >= e.RightLimit - 2) continue;
      if (std::abs(cx - e.LeftMarginX) <= 8 || std::abs(cx - e.RightMarginX) <= 8) continue;
      const bool drawn =
          std::any_of(lit.begin(), lit.end(), [&](int x) { return std::abs(x - cx) <= 1; });
      ASSERT_TRUE(drawn) << "row " << y << ": no line near " << cx;
      ++checked;
    }
  }
  EXPECT_GT(checked, 100);
}

TEST(RulingPixels, IsometricLines) {
  TPaperDesign plain = Ruled(RulingKind::Isometric);  // 5 mm sides, 0.75 pt: 1 pixel at 96 dpi
  TPaperDesign kept = Margins(plain, 1.3L, 1.9L, true, 1.7L);
  kept.Ruling.IsoSide = 4;
  kept.LineWidthEd = 0.25L;  // 1 pixel at 300 dpi
  TPaperDesign calibrated = Margins(plain, 2.2L, 1.4L, true, 0.9L, 2);
  calibrated.Ruling.IsoSide = 7;
  calibrated.LineWidthEd = 0.13L;  // 1 pixel at 600 dpi
  TPaperDesign zoomed = Margins(plain, 1.5L, 1.5L, true, 1.1L);
  zoomed.Ruling.IsoSide = 6;
  // Three rows above the 13 mm margin lie 0.016 mm (0.06 pixels) above the page: row 0.
  TPaperDesign edge = Margins(plain, 2, 2, false, 1.3L);
  edge.Ruling.IsoSide = 5.01L;
  const Case cases[] = {
      {"5 mm at 96 dpi", Printed(794, 1123, 96), plain},
      {"4 mm at 300 dpi, margins kept free", Printed(1240, 1500, 300), kept},
      {"7 mm at 600 dpi, margins kept free, calibrated 90 x 110 % and offset",
       Printed(2000, 2600, 600, Calibration(90, 110, 3)), calibrated},
      {"preview at 100 %", Previewed({4960, 7015, 600, 600}, 96, 100), zoomed},
      {"a row a hair above the page", Printed(794, 1123, 96), edge},
  };
  for (const Case& c : cases) ExpectIsometricLines(c);
}

// A few positions worked out by hand, so that the reference itself is held to the rules.
TEST(RulingPixels, HandWorkedPositions) {
  const QRgb line = Q(kLine);
  {
    SCOPED_TRACE("dot grid, 5 mm at 300 dpi: dots at 2.5 and 7.5 mm, 6 pixels wide");
    const TestPage p = Printed(1240, 1600, 300);
    const QImage got = Render(p, Ruled(RulingKind::DotGrid));
    EXPECT_EQ(got.pixel(29, 29), line);
    EXPECT_EQ(got.pixel(88, 29), line);
    // The 6 × 6 square from (26, 26): its corners lie outside the circle.
    EXPECT_EQ(got.pixel(26, 28), line);
    EXPECT_EQ(got.pixel(26, 26), qRgb(255, 255, 255));
    EXPECT_EQ(got.pixel(32, 29), qRgb(255, 255, 255));
  }
  {
    SCOPED_TRACE("dot grid, 7 mm at 96 dpi, measured 90 x 110 %, left offset 3 mm");
    TPaperDesign d = Ruled(RulingKind::DotGrid);
    d.Ruling.DotSpacing = 7;
    d.Ruling.DotDiameter = 0.1L;
    const QImage got = Render(Printed(794, 1123, 96, Calibration(90, 110, 3)), d);
    EXPECT_EQ(got.pixel(14, 12), line);  // 3.5 mm across and down
    EXPECT_EQ(got.pixel(44, 12), line);
    EXPECT_EQ(got.pixel(15, 12), qRgb(255, 255, 255));
    // The 22 mm margin (25 less the offset) moved onto the grid column at 24.5 mm.
    EXPECT_EQ(got.pixel(102, 500), Q(kBorder));
    EXPECT_NE(got.pixel(92, 500), Q(kBorder));
  }
  {
    SCOPED_TRACE("graph paper, 1 mm at 300 dpi, major every 10th");
    TPaperDesign d = Ruled(RulingKind::GraphPaper);
    d.LineWidthEd = 0.25L;  // 1 pixel; the major lines 1 pt: 4 pixels
    d.LeftBorderLineCheck = false;
    const QImage got = Render(Printed(1240, 1500, 300), d);
    // The first row at or below the 5 mm top margin is 5.5 mm (row 64); the left margin
    // moves from 25 mm onto 25.5 mm (column 301), so 15.5 and 35.5 mm are major too.
    for (const int x : {183, 301, 419}) EXPECT_EQ(got.pixel(x, 500), Q(kMajor)) << x;
    for (const int y : {62, 65}) EXPECT_EQ(got.pixel(600, y), Q(kMajor)) << y;
    // Major lines over minor ones, both ways.
    EXPECT_EQ(got.pixel(419, 76), Q(kMajor));  // major column, minor row at 6.5 mm
    EXPECT_EQ(got.pixel(312, 64), Q(kMajor));  // minor column at 26.5 mm, major row
    EXPECT_EQ(got.pixel(312, 76), line);
    EXPECT_EQ(got.pixel(313, 70), qRgb(255, 255, 255));
  }
  {
    SCOPED_TRACE("Lineatur 1 at 300 dpi, top 1.5 cm, bottom 2 cm");
    TPaperDesign d = Margins(Ruled(RulingKind::School), 2, 2, false, 1.5L, 2);
    const QImage got = Render(Printed(1240, 1754, 300), d);
    EXPECT_EQ(got.pixel(600, 236), line);  // mean line at 20 mm
    EXPECT_EQ(got.pixel(600, 260), Q(d.Ruling.SchoolBandColor));
    EXPECT_EQ(got.pixel(600, 1299), line);  // the fifth row's descender line at 110 mm
    // The sixth row would end at 130 mm (row 1535), below the margin at row 1518.
    for (int y = 1301; y < 1754; ++y) {
      ASSERT_EQ(got.pixel(600, y), qRgb(255, 255, 255)) << y;
    }
  }
  {
    SCOPED_TRACE("Seyes, 8 mm at 300 dpi");
    const QImage got = Render(Printed(1240, 1754, 300), Ruled(RulingKind::Seyes));
    const QRgb thin = Q(Ruled(RulingKind::Seyes).Ruling.SeyesThinColor);
    for (const int y : {0, 23, 70, 118}) EXPECT_EQ(got.pixel(600, y), thin) << y;
    for (const int y : {47, 141}) EXPECT_EQ(got.pixel(600, y), line) << y;
    EXPECT_EQ(got.pixel(614, 30), line);  // the column at 52 mm
    EXPECT_EQ(got.pixel(600, 30), qRgb(255, 255, 255));
  }
  {
    SCOPED_TRACE("staves of 3 mm, 25 mm apart, at 96 dpi, bottom margin 2.45 cm");
    TPaperDesign d = Margins(Ruled(RulingKind::MusicStaves), 1, 1, false, 0.3L, 2.45L);
    d.Ruling.StaffSpace = 3;
    d.Ruling.StaffGap = 25;
    const QImage got = Render(Printed(794, 1123, 96), d);
    // Seven whole staves. The eighth would have four lines above the margin at row 1031
    // (262 … 271 mm, rows 990 … 1024), its fifth (274 mm, row 1035) below it.
    std::vector<int> ys;
    for (int y = 0; y < 1123; ++y) {
      if (got.pixel(400, y) == line) ys.push_back(y);
    }
    ASSERT_EQ(ys.size(), 35u);
    EXPECT_EQ(ys.back(), 895);  // 237 mm
  }
}

// The dot's pixels on the page, counted in a window around its point.
std::vector<std::pair<int, int>> LitAround(const QImage& image, int x, int y, int reach, QRgb c) {
  std::vector<std::pair<int, int>> out;
  for (int j = y - reach; j <= y + reach; ++j) {
    for (int i = x - reach; i <= x + reach; ++i) {
      if (image.valid(i, j) && image.pixel(i, j) == c) out.emplace_back(i, j);
    }
  }
  return out;
}

TEST(RulingPixels, DotsAreDiscsOfTheirDiameter) {
  struct Row {
    int Dpi;
    Real Points;
    int Diameter;  // worked out by hand: points / 72 × dpi, truncated
  } rows[] = {{600, 4, 33},  {600, 1.5L, 12}, {300, 3, 12},   {300, 0.5L, 2},
              {96, 1.6L, 2}, {96, 0.1L, 1},   {150, 5.5L, 11}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.Points << " pt at " << r.Dpi << " dpi");
    TPaperDesign d = Ruled(RulingKind::DotGrid);
    d.Ruling.DotSpacing = 10;
    d.Ruling.DotDiameter = r.Points;
    const TestPage p = Printed(r.Dpi * 3, r.Dpi * 3, r.Dpi);
    const QImage got = Render(p, d);
    // The dot at 15 mm, 15 mm.
    const int x = test::Across(p.Numbers, 15);
    const int y = test::Down(p.Numbers, 15);
    const auto lit = LitAround(got, x, y, r.Diameter + 2, Q(kLine));
    ASSERT_EQ(lit, test::DiscPixels(x, y, r.Diameter));
    // Its box is the d × d square from (x − d/2, y − d/2), the disc symmetric in it.
    int minX = x, maxX = x, minY = y, maxY = y;
    std::set<std::pair<int, int>> set(lit.begin(), lit.end());
    for (const auto& [i, j] : lit) {
      minX = std::min(minX, i);
      maxX = std::max(maxX, i);
      minY = std::min(minY, j);
      maxY = std::max(maxY, j);
    }
    EXPECT_EQ(minX, x - r.Diameter / 2);
    EXPECT_EQ(maxX, x - r.Diameter / 2 + r.Diameter - 1);
    EXPECT_EQ(minY, y - r.Diameter / 2);
    EXPECT_EQ(maxY, y - r.Diameter / 2 + r.Diameter - 1);
    for (const auto& [i, j] : lit) {
      EXPECT_EQ(set.count({minX + maxX - i, j}), 1u) << i << ", " << j;
      EXPECT_EQ(set.count({i, minY + maxY - j}), 1u) << i << ", " << j;
      EXPECT_EQ(set.count({minX + (j - minY), minY + (i - minX)}), 1u) << i << ", " << j;
    }
  }
}

constexpr RulingKind kEveryRuling[] = {RulingKind::DotGrid,     RulingKind::GraphPaper,
                                       RulingKind::School,      RulingKind::Seyes,
                                       RulingKind::MusicStaves, RulingKind::Isometric};

// The margin lines, the logo and the free text are drawn over a ruling as over the classic
// paper whose margins sit where the ruling's do (checkered paper of the grid's spacing for
// the grid rulings, which move the margins onto their columns alike).
TEST(RulingPixels, MarginLinesLogoAndTextAsOnClassicPaper) {
  const TestPage p = Printed(1240, 1754, 300);
  const TColor logoColour = Rgb(10, 160, 60);
  const TDibImage logo = Plain(logoColour, 20, 20);
  for (const RulingKind kind : kEveryRuling) {
    SCOPED_TRACE(int(kind));
    TPaperDesign d = Ruled(kind);
    d.Edit1 = "Zeilwerk Briefpapier";
    d.Font.Name = "DejaVu Sans";
    d.Font.Size = 20;
    d.Font.Color = Rgb(0, 0, 0);
    d.LogoCorner = TLogoCorner::lcTopRight;
    TPaperDesign classic = d;
    classic.Ruling.Kind = RulingKind::Classic;
    classic.PaperType = TPaperType::ptNoLines;
    const Real grid = kind == RulingKind::DotGrid      ? d.Ruling.DotSpacing
                      : kind == RulingKind::GraphPaper ? d.Ruling.GraphSpacing
                      : kind == RulingKind::Seyes      ? d.Ruling.SeyesSquare
                                                       : 0;
    if (grid > 0) {
      classic.PaperType = TPaperType::ptCheckered;
      classic.CaretSpaceHED = classic.CaretSpaceVED = grid;
    }
    const QImage ruled = Render(p, d, logo);
    const QImage plain = Render(p, classic, logo);
    const ExpectedPage e = test::ExpectRuling(p.Numbers, d);

    // The logo, 1.5 cm square, 0.5 cm from the top right corner.
    const int size = test::Across(p.Numbers, 15);
    const int inset = test::Across(p.Numbers, 5);
    const QRect logoRect(p.Numbers.Width - inset - size, inset, size, size);
    for (int y = logoRect.top(); y <= logoRect.bottom(); ++y) {
      for (int x = logoRect.left(); x <= logoRect.right(); ++x) {
        ASSERT_EQ(ruled.pixel(x, y), Q(logoColour)) << x << ", " << y;
      }
    }
    // The margin lines, 1.5 pt (6 pixels) over the whole height but for the logo and text.
    for (const int mx : {e.LeftMarginX, e.RightMarginX}) {
      for (int y = 0; y < p.Numbers.Height - 150; y += 7) {
        for (int x = mx - 3; x < mx + 3; ++x) {
          if (logoRect.contains(x, y)) continue;
          ASSERT_EQ(ruled.pixel(x, y), Q(kBorder)) << x << ", " << y;
          ASSERT_EQ(plain.pixel(x, y), Q(kBorder)) << x << ", " << y;
        }
      }
    }
    // The text's solid pixels at the foot, from the same margin.
    std::vector<QPoint> ruledText;
    std::vector<QPoint> plainText;
    for (int y = p.Numbers.Height - 150; y < p.Numbers.Height; ++y) {
      for (int x = 0; x < p.Numbers.Width; ++x) {
        if (ruled.pixel(x, y) == qRgb(0, 0, 0)) ruledText.emplace_back(x, y);
        if (plain.pixel(x, y) == qRgb(0, 0, 0)) plainText.emplace_back(x, y);
      }
    }
    ASSERT_GT(ruledText.size(), 200u);
    EXPECT_EQ(ruledText, plainText);
    const int textLeft =
        std::min_element(ruledText.begin(), ruledText.end(), [](QPoint a, QPoint b) {
          return a.x() < b.x();
        })->x();
    EXPECT_GE(textLeft, e.LeftMarginX);
    EXPECT_LT(textLeft, e.LeftMarginX + 20);
  }
}

// Printed pages over a merged texture are composed in bands: each band draws the whole page
// and keeps its rows, so dots and lines that cross a band's edge must come out whole.
TEST(RulingPixels, BandsMatchTheWholePage) {
  const TestPage p = Printed(1000, 1234, 300);
  const TDibImage texture = Plain(kTexture);
  for (const RulingKind kind : kEveryRuling) {
    for (const bool dots : {false, true}) {
      if (dots && kind != RulingKind::Isometric) continue;
      SCOPED_TRACE(testing::Message() << int(kind) << (dots ? " dots" : ""));
      TPaperDesign d = Ruled(kind);
      d.LineMerge = TLineMerge::lmCombine;
      d.Ruling.DotDiameter = 5;
      d.Ruling.IsoDots = dots;
      d.Ruling.IsoDotDiameter = 5;
      const QImage whole = Render(p, d, {}, texture);
      for (const int rows : {100, 256}) {
        QImage banded(p.Numbers.Width, p.Numbers.Height, QImage::Format_RGB32);
        for (int top = 0; top < p.Numbers.Height; top += rows) {
          QImage band(p.Numbers.Width, std::min(rows, p.Numbers.Height - top),
                      QImage::Format_RGB32);
          band.fill(Qt::black);
          ComposeOnImage(band, top, p.Scale, d, {}, texture);
          for (int y = 0; y < band.height(); ++y) {
            std::copy_n(band.constScanLine(y), band.bytesPerLine(), banded.scanLine(top + y));
          }
        }
        if (kind != RulingKind::Isometric || dots) {
          EXPECT_EQ(banded, whole) << rows << " rows: " << Where(banded, whole);
          continue;
        }
        // The painter rasterises a slanted line cut at a band's edges from the cut on, so
        // its pixels may lie one column beside those of the whole page's line. Where lines
        // cross, merged twice, the texture shows again, and a margin line over them has a
        // colour of its own: a pixel off the lines is one whose surroundings are texture.
        const QRgb merged = Q(kTexture) ^ (Q(kLine) & 0xFFFFFFu);
        const auto lineNear = [&](const QImage& image, int x, int y) {
          for (int j = y - 2; j <= y + 2; ++j) {
            for (int i = x - 2; i <= x + 2; ++i) {
              if (image.valid(i, j) && image.pixel(i, j) != Q(kTexture)) return true;
            }
          }
          return false;
        };
        int differing = 0;
        int drawn = 0;
        for (int y = 0; y < whole.height(); ++y) {
          for (int x = 0; x < whole.width(); ++x) {
            drawn += whole.pixel(x, y) == merged ? 1 : 0;
            if (banded.pixel(x, y) == whole.pixel(x, y)) continue;
            ++differing;
            ASSERT_TRUE(lineNear(whole, x, y) && lineNear(banded, x, y))
                << rows << " rows: " << x << ", " << y << " off the lines";
          }
        }
        EXPECT_LT(differing, drawn / 20) << rows << " rows";
      }
    }
  }
}

}  // namespace
}  // namespace zw
