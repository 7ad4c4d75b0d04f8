// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/ComposePage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/RecordingCanvas.h"

namespace zw {
namespace {

using Call = RecordingCanvas::CallKind;

// Runs ComposePage against a canvas that records calls instead of painting, then compares
// positions, pens and drawing order with figures worked out by hand. ComposeOnPrinter and
// ComposeOnScreen build the page scale, compose a design and return a Composed, whose helpers
// filter the recorded calls into lines, rows, columns and picture rectangles. At 600 dpi a
// millimetre is 600 / 25.4 = 23.622 pixels and fractions are cut off, so a 25 mm margin (590.55)
// is expected at 590. The filtered lists keep the order of drawing, and the checkered tests rely
// on it to find the margin lines at the end.
const PrinterPage kA4At600{4960, 7015, 600, 600};

struct Composed {
  // Only a starting value: both compose functions replace it with a canvas for their own
  // resolution before anything is drawn.
  RecordingCanvas Canvas = RecordingCanvas::Printer(600, 4960, 7015);

  // Horizontal and Vertical sort by geometry alone, so margin lines and pattern lines come back
  // mixed. A test that needs one kind must tell them apart by colour or by place in the list.
  std::vector<RecordingCanvas::Line> Horizontal() const {
    std::vector<RecordingCanvas::Line> out;
    for (const auto& l : Canvas.Lines()) {
      if (l.Y1 == l.Y2) out.push_back(l);
    }
    return out;
  }
  std::vector<RecordingCanvas::Line> Vertical() const {
    std::vector<RecordingCanvas::Line> out;
    for (const auto& l : Canvas.Lines()) {
      if (l.X1 == l.X2) out.push_back(l);
    }
    return out;
  }
  // Left unsorted and with duplicates kept, so a test can check the order in which lines were
  // drawn as well as where they lie.
  std::vector<int> Rows() const {
    std::vector<int> ys;
    for (const auto& l : Horizontal()) ys.push_back(l.Y1);
    return ys;
  }
  std::vector<int> Columns() const {
    std::vector<int> xs;
    for (const auto& l : Vertical()) xs.push_back(l.X1);
    return xs;
  }
  // Destination rectangles of the pictures drawn (the printer takes each in one call).
  std::vector<std::vector<int>> Blits() const {
    std::vector<std::vector<int>> out;
    for (const auto& c : Canvas.CallsOf(Call::StretchDIBits)) {
      out.push_back({c.Ints[0], c.Ints[1], c.Ints[2], c.Ints[3]});
    }
    return out;
  }
};

// The canvas takes its size and resolution from the same page as the scale, so a test that passes
// another page changes both together.
Composed ComposeOnPrinter(const TPaperDesign& d, PrinterPage page = kA4At600,
                          const TCalibration& cal = {}, const TDibImage& logo = {},
                          const TDibImage& texture = {}) {
  Composed c;
  c.Canvas = RecordingCanvas::Printer(page.LogPixelsX, page.Width, page.Height);
  ComposePage(c.Canvas, PrinterPageScale(page, cal), d, logo, texture);
  return c;
}

// The preview is the 600 dpi page seen through a 96 dpi scale and a zoom in percent. The canvas
// can be 1 by 1 because the recorded coordinates come from the scale, not from the canvas size.
Composed ComposeOnScreen(const TPaperDesign& d, Real zoom, const TCalibration& cal = {},
                         const TDibImage& logo = {}, const TDibImage& texture = {}) {
  Composed c;
  c.Canvas = RecordingCanvas::Printer(96, 1, 1);  // one StretchDIBits per picture
  ComposePage(c.Canvas, ScreenPageScale(kA4At600, 96, zoom, cal), d, logo, texture);
  return c;
}

// The pixels are left as newdib makes them, as only size and placement matter here. The HasPicture
// check makes a failed allocation show up as such, not as a puzzling lack of recorded pictures
// later.
TDibImage Picture(int w, int h) {
  TDibImage dib = newdib(w, h, 24, nullptr, 0);
  EXPECT_TRUE(HasPicture(dib));
  return dib;
}

// The expected numbers below rest on the defaults of NewDesign, such as 25 mm side margins and 9
// mm between lines. Changing a default there moves them.
TPaperDesign Design() { return NewDesign(); }

TEST(ComposePageTest, StartsWithAWhitePageInCopyMode) {
  const Composed c = ComposeOnPrinter(Design());
  const auto rects = c.Canvas.Rectangles();
  ASSERT_FALSE(rects.empty());
  EXPECT_EQ(rects[0].Left, 0);
  EXPECT_EQ(rects[0].Top, 0);
  EXPECT_EQ(rects[0].Right, 4960);
  EXPECT_EQ(rects[0].Bottom, 7015);
  EXPECT_EQ(rects[0].BrushColor, 0x00FFFFFFu);
  EXPECT_EQ(rects[0].PenColor, 0x00FFFFFFu);
  EXPECT_EQ(rects[0].Mode, PenMode::Copy);
  // The white page has to come first, since anything drawn before it would be covered.
  EXPECT_EQ(c.Canvas.Calls()[0].Kind, Call::SetBrushColor);
}

// The lines sit on a 9 mm grid that starts 0.5 mm down: 0.5 mm is 11.8 pixels, 9.5 mm is 224.4.
// With the first line omitted the rows begin at 18.5 mm (437.0) and 27.5 mm (649.6).
TEST(ComposePageTest, LinedPaperFirstLines) {
  struct Row {
    const char* Name;
    bool WithoutFirst;
    std::vector<int> FirstRows;
  } rows[] = {
      {"first line omitted", true, {437, 649}},
      {"first line kept", false, {11, 224}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Name);
    TPaperDesign d = Design();
    d.WithoutFirstLineCheck = r.WithoutFirst;
    const auto ys = ComposeOnPrinter(d).Rows();
    ASSERT_GE(ys.size(), 2u);
    EXPECT_EQ(ys[0], r.FirstRows[0]);
    EXPECT_EQ(ys[1], r.FirstRows[1]);
  }
}

TEST(ComposePageTest, LinedPaperLinesAcrossThePageInTheLinePen) {
  const Composed c = ComposeOnPrinter(Design());
  const auto lines = c.Horizontal();
  ASSERT_FALSE(lines.empty());
  for (const auto& l : lines) {
    EXPECT_EQ(l.X1, 0);
    EXPECT_EQ(l.X2, 4960);
    EXPECT_EQ(l.Color, Rgb(192, 192, 192));
    // At 600 dpi 0.75 pt is 0.75 × 600 / 72 = 6.25 pixels, cut to 6.
    EXPECT_EQ(l.Width, 6);  // 0.75 pt
    EXPECT_EQ(l.Mode, PenMode::Copy);
  }
}

TEST(ComposePageTest, LinedPaperStopsAboveTheBottomMargin) {
  // 6814 pixels high, bottom margin 0.5 cm = 118 pixels: lines stop above 6696.
  const PrinterPage page{4760, 6814, 600, 600};
  struct Row {
    bool WithoutLast;
    std::size_t Count;
    int Last;
  } rows[] = {{false, 30, 6602}, {true, 29, 6389}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.WithoutLast ? "last line omitted" : "last line kept");
    TPaperDesign d = Design();
    d.WithoutLastLineCheck = r.WithoutLast;
    const auto ys = ComposeOnPrinter(d, page).Rows();
    ASSERT_EQ(ys.size(), r.Count);
    EXPECT_EQ(ys.front(), 437);
    EXPECT_EQ(ys.back(), r.Last);
    EXPECT_TRUE(std::is_sorted(ys.begin(), ys.end()));
  }
}

TEST(ComposePageTest, LinedPaperWithoutRoomDrawsNoLine) {
  TPaperDesign d = Design();
  // Borders are in centimetres, so the pattern would start some 23622 pixels down a page 7015
  // high.
  d.BorderTopEd = 100;
  EXPECT_TRUE(ComposeOnPrinter(d).Rows().empty());
}

TEST(ComposePageTest, MarginLinesOnEveryPaperType) {
  for (auto type : {TPaperType::ptLined, TPaperType::ptCheckered, TPaperType::ptNoLines}) {
    SCOPED_TRACE(int(type));
    TPaperDesign d = Design();
    d.PaperType = type;
    d.CaretSpaceHED = 400;  // no grid line between the margins: nothing snaps
    const Composed c = ComposeOnPrinter(d);
    std::vector<RecordingCanvas::Line> margins;
    for (const auto& l : c.Vertical()) {
      // The margin pen's grey separates these two from the vertical grid lines, which checkered
      // paper also draws.
      if (l.Color == Rgb(128, 128, 128)) margins.push_back(l);
    }
    ASSERT_EQ(margins.size(), 2u);
    EXPECT_EQ(margins[0].X1, 590);
    EXPECT_EQ(margins[1].X1, 4960 - 590);
    for (const auto& m : margins) {
      EXPECT_EQ(m.Y1, 0);
      EXPECT_EQ(m.Y2, 7015);
      EXPECT_EQ(m.Width, 12);  // 1.5 pt
    }
    if (type == TPaperType::ptNoLines) {
      EXPECT_EQ(c.Canvas.Lines().size(), 2u);
    }
  }
}

TEST(ComposePageTest, CheckeredMarginsSnapToTheGrid) {
  TPaperDesign d = Design();
  d.PaperType = TPaperType::ptCheckered;
  // These two flags confine the pattern to the space between the margins. Without them the
  // horizontal lines run across the full page width.
  d.NoLeftBorderFillCheck = true;
  d.NoRightBorderFillCheck = true;
  const Composed c = ComposeOnPrinter(d);
  const auto xs = c.Columns();
  // Grid lines at 22.5 mm (531) and 27.5 mm (649) lie either side of the 25 mm margin; the
  // margin line moves onto 649, the right one onto the last grid line inside (182.5 mm).
  ASSERT_GE(xs.size(), 2u);
  EXPECT_EQ(xs[xs.size() - 2], 649);
  EXPECT_EQ(xs.back(), 4311);
  // The pattern lies between the snapped margins; no grid line is drawn on either limit.
  for (const auto& l : c.Horizontal()) {
    EXPECT_EQ(l.X1, 649);
    EXPECT_EQ(l.X2, 4311);
  }
  // The margin lines are drawn after the grid, so dropping the last two entries leaves grid lines
  // alone.
  const std::vector<int> grid(xs.begin(), xs.end() - 2);
  ASSERT_FALSE(grid.empty());
  EXPECT_EQ(grid.front(), 767);  // 32.5 mm
  EXPECT_LT(grid.back(), 4311);
  // Horizontal lines ignore the extra top margin: the first (−2.5 mm) lies above the page.
  EXPECT_EQ(c.Rows().front(), -59);
}

// The two spacings differ so that the test shows which one decides. 649 is 27.5 mm, a line of the
// 5 mm grid, so the margin follows CaretSpaceHED, the spacing across the page.
TEST(ComposePageTest, CheckeredSnapFollowsTheVerticalGridSpacing) {
  TPaperDesign d = Design();
  d.PaperType = TPaperType::ptCheckered;
  d.CaretSpaceHED = 5;
  d.CaretSpaceVED = 7;
  const auto xs = ComposeOnPrinter(d).Columns();
  ASSERT_GE(xs.size(), 2u);
  EXPECT_EQ(xs[xs.size() - 2], 649);
}

TEST(ComposePageTest, CheckeredWithoutGridLineBetweenMarginsKeepsThem) {
  TPaperDesign d = Design();
  d.PaperType = TPaperType::ptCheckered;
  d.CaretSpaceHED = 400;  // wider than the room between the margins
  d.NoLeftBorderFillCheck = true;
  d.NoRightBorderFillCheck = true;
  const Composed c = ComposeOnPrinter(d);
  const auto xs = c.Columns();
  ASSERT_EQ(xs.size(), 2u);
  EXPECT_EQ(xs[0], 590);
  EXPECT_EQ(xs[1], 4960 - 590);
  for (const auto& l : c.Horizontal()) {
    EXPECT_EQ(l.X1, 590);
    EXPECT_EQ(l.X2, 4960 - 590);
  }
}

// The offset is taken off both margins: 25 − 3 = 22 mm, or 519 pixels from either edge.
TEST(ComposePageTest, LeftOffsetMovesPrintedMarginsOnly) {
  TCalibration cal;
  cal.LeftOffset = 3;
  TPaperDesign d = Design();
  d.NoLeftBorderFillCheck = true;
  d.NoRightBorderFillCheck = true;
  const Composed printed = ComposeOnPrinter(d, kA4At600, cal);
  const auto xs = printed.Columns();
  ASSERT_EQ(xs.size(), 2u);
  EXPECT_EQ(xs[0], 519);  // 22 mm
  EXPECT_EQ(xs[1], 4960 - 519);
  EXPECT_EQ(printed.Rows().front(), 437);  // lines are not offset
  EXPECT_EQ(printed.Horizontal().front().X1, 519);

  // The same calibration goes into the preview, which must come out as if there were none: 25 mm
  // at 96 dpi is 94.5, cut to 94.
  const Composed previewed = ComposeOnScreen(d, 100, cal);
  const Composed plain = ComposeOnScreen(d, 100);
  EXPECT_EQ(previewed.Columns(), plain.Columns());
  EXPECT_EQ(previewed.Columns().front(), 94);
}

// A tile is fitted into a 5 cm square, 1181 pixels a side. With the aspect kept, the longer side
// of the bitmap fills it and the other follows: 200 × 100 gives 1181 × 590.
TEST(ComposePageTest, TextureTilesKeepTheirAspect) {
  struct Row {
    const char* Name;
    int BitmapWidth, BitmapHeight;
    bool Aspect;
    int TileWidth, TileHeight;
  } rows[] = {
      {"wide", 200, 100, true, 1181, 590},
      {"tall", 100, 200, true, 590, 1181},
      {"free", 200, 100, false, 1181, 1181},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Name);
    TPaperDesign d = Design();
    d.SVerh2Check = r.Aspect;
    const TDibImage texture = Picture(r.BitmapWidth, r.BitmapHeight);
    const Composed c = ComposeOnPrinter(d, kA4At600, {}, {}, texture);
    const auto blits = c.Blits();
    // Rounds up so that a partly visible tile counts. The wide tile needs 5 columns and 12 rows,
    // 60 pictures in all.
    const int columns = (4960 + r.TileWidth - 1) / r.TileWidth;
    const int rows = (7015 + r.TileHeight - 1) / r.TileHeight;
    ASSERT_EQ(int(blits.size()), columns * rows);
    // Rows from the top, tiles from the left, the last ones running past the page edge.
    for (int i = 0; i < int(blits.size()); ++i) {
      // Tiles are numbered row by row, so with 5 columns tile 5 opens the second row at x 0, y
      // 590.
      EXPECT_EQ(blits[i][0], (i % columns) * r.TileWidth);
      EXPECT_EQ(blits[i][1], (i / columns) * r.TileHeight);
      EXPECT_EQ(blits[i][2], r.TileWidth);
      EXPECT_EQ(blits[i][3], r.TileHeight);
    }
  }
}

TEST(ComposePageTest, MergeModeOnlyOverATexture) {
  const TDibImage texture = Picture(8, 8);
  const TDibImage none;
  struct Row {
    const char* Name;
    TLineMerge Merge;
    const TDibImage* Texture;
    PenMode Expected;
  } rows[] = {
      {"combine", TLineMerge::lmCombine, &texture, PenMode::Xor},
      {"invert", TLineMerge::lmInvert, &texture, PenMode::Not},
      {"none", TLineMerge::lmNone, &texture, PenMode::Copy},
      {"combine without texture", TLineMerge::lmCombine, &none, PenMode::Copy},
      {"invert without texture", TLineMerge::lmInvert, &none, PenMode::Copy},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Name);
    TPaperDesign d = Design();
    d.LineMerge = r.Merge;
    const Composed c = ComposeOnPrinter(d, kA4At600, {}, {}, *r.Texture);
    const auto lines = c.Canvas.Lines();
    ASSERT_FALSE(lines.empty());
    // Margin lines are checked here as well, so the merge mode must apply to them and not to the
    // pattern alone.
    for (const auto& l : lines) EXPECT_EQ(l.Mode, r.Expected);
  }
}

TEST(ComposePageTest, LogoInEachCorner) {
  const TDibImage logo = Picture(100, 100);
  const int size = 354;  // 1.5 cm
  struct Row {
    TLogoCorner Corner;
    int X, Y;
  } rows[] = {
      {TLogoCorner::lcTopLeft, 118, 118},
      {TLogoCorner::lcTopRight, 4960 - 118 - size, 118},
      {TLogoCorner::lcBottomLeft, 118, 7015 - 118 - size},
      {TLogoCorner::lcBottomRight, 4960 - 118 - size, 7015 - 118 - size},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(int(r.Corner));
    TPaperDesign d = Design();
    d.LogoCorner = r.Corner;
    const Composed c = ComposeOnPrinter(d, kA4At600, {}, logo);
    const auto blits = c.Blits();
    ASSERT_EQ(blits.size(), 1u);
    EXPECT_EQ(blits[0], (std::vector<int>{r.X, r.Y, size, size}));
  }
}

TEST(ComposePageTest, LogoQuantitiesUseTheHorizontalScale) {
  TCalibration cal;
  cal.MeasuredHeight = 80;  // would change vertical lengths, not the logo
  TPaperDesign d = Design();
  d.SVerhCheck = false;
  d.BreitEd = 2;
  d.HochEd = 1;
  const Composed c = ComposeOnPrinter(d, kA4At600, cal, Picture(10, 10));
  ASSERT_EQ(c.Blits().size(), 1u);
  // Both sides use 23.622 pixels per millimetre: 20 mm is 472 and 10 mm is 236, so the measured
  // height has no effect.
  EXPECT_EQ(c.Blits()[0], (std::vector<int>{118, 118, 472, 236}));
}

TEST(ComposePageTest, LogoDrawnAfterTheLines) {
  const Composed c = ComposeOnPrinter(Design(), kA4At600, {}, Picture(10, 10));
  const auto& calls = c.Canvas.Calls();
  // Searching backwards finds the last line drawn. Counting from rend and taking off one turns
  // that reverse position into an ordinary index, comparable with the one of the logo. No texture
  // is passed, so the first picture found is the logo.
  const auto lastLine = std::find_if(calls.rbegin(), calls.rend(),
                                     [](const auto& call) { return call.Kind == Call::LineTo; });
  const auto blit = std::find_if(calls.begin(), calls.end(),
                                 [](const auto& call) { return call.Kind == Call::StretchDIBits; });
  ASSERT_NE(blit, calls.end());
  EXPECT_GT(blit - calls.begin(), calls.rend() - lastLine - 1);
}

TEST(ComposePageTest, FreeTextAtTheFootOfThePage) {
  TPaperDesign d = Design();
  d.Edit1 = "Grüße";
  d.Font.Name = "Liberation Serif";
  d.Font.Color = Rgb(10, 20, 30);
  d.Font.Style.Bold = true;
  const Composed c = ComposeOnPrinter(d);
  const auto texts = c.Canvas.Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Text, "Grüße");
  EXPECT_EQ(texts[0].X, 590);
  EXPECT_EQ(texts[0].Y, 7015 - 75);  // the bottom of the text cell on the page edge
  // A 9 pt font at 600 dpi is 9 × 600 / 72 = 75 pixels.
  EXPECT_EQ(texts[0].Font.Height, -75);
  EXPECT_EQ(texts[0].Font.Name, "Liberation Serif");
  EXPECT_EQ(texts[0].Font.Color, Rgb(10, 20, 30));
  EXPECT_TRUE(texts[0].Font.Style.Bold);
  EXPECT_EQ(texts[0].Bk, BkMode::Transparent);
  // The transparent mode is set for the text only and must be back to opaque once the page is
  // composed.
  EXPECT_EQ(c.Canvas.Current().Bk, BkMode::Opaque);
}

TEST(ComposePageTest, FreeTextFollowsTheSnappedAndOffsetMargin) {
  TPaperDesign d = Design();
  d.Edit1 = "x";
  d.PaperType = TPaperType::ptCheckered;
  EXPECT_EQ(ComposeOnPrinter(d).Canvas.Texts().at(0).X, 649);
  d.PaperType = TPaperType::ptLined;
  TCalibration cal;
  cal.LeftOffset = 3;
  EXPECT_EQ(ComposeOnPrinter(d, kA4At600, cal).Canvas.Texts().at(0).X, 519);
}

TEST(ComposePageTest, EmptyFreeTextLeavesTheBackgroundModeAlone) {
  const Composed c = ComposeOnPrinter(Design());
  EXPECT_EQ(c.Canvas.Count(Call::SetBkMode), 0u);
  EXPECT_EQ(c.Canvas.Count(Call::TextOut), 0u);
}

TEST(ComposePageTest, PreviewScalesEveryLengthWithTheZoom) {
  TPaperDesign d = Design();
  d.Edit1 = "x";
  const Composed c = ComposeOnScreen(d, 200);
  EXPECT_EQ(c.Canvas.Texts().at(0).Font.Height, -24);
  // The fraction is cut once, after the zoom: 69.92 × 2 = 139.8 gives 139, whereas cutting first
  // would give 138.
  EXPECT_EQ(c.Rows().front(), 139);  // 18.5 mm at 96 dpi × 2
  EXPECT_EQ(c.Horizontal().front().Width, 2);
}

TEST(ComposePageTest, EmptyOrDegeneratePicturesAreLeftOut) {
  TDibImage flat = Picture(4, 4);
  flat.Info->bmiHeader.biWidth = 0;
  // Fitted to a width of 1181, its height is 1181 / 4000, about 0.3 pixels, which becomes 0. A
  // tile of no height could never advance down the page.
  TDibImage extreme = Picture(4000, 1);  // its fitted tile is 0 pixels high
  for (const TDibImage* texture : {&flat, &extreme}) {
    const Composed c = ComposeOnPrinter(Design(), kA4At600, {}, flat, *texture);
    EXPECT_TRUE(c.Blits().empty());
  }
}

TEST(ComposePageTest, EveryLoopEndsWhateverTheSpacingOrZoom) {
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  const TDibImage texture = Picture(16, 16);
  // NaN needs its own case because every ordering comparison with it is false, so a test such as
  // spacing <= 0 lets it through. 1e-12 is positive but far too small to reach the page's end in
  // reasonable time.
  for (Real spacing : {Real(0), Real(-5), Real(1e-12L), nan}) {
    for (auto type : {TPaperType::ptLined, TPaperType::ptCheckered}) {
      SCOPED_TRACE(testing::Message() << "spacing " << double(spacing) << " type " << int(type));
      TPaperDesign d = Design();
      d.PaperType = type;
      d.LineSpaceEd = d.CaretSpaceHED = d.CaretSpaceVED = spacing;
      const Composed c = ComposeOnPrinter(d, kA4At600, {}, {}, texture);
      // Only the two margin lines when the spacing cannot advance; at most the cap otherwise.
      EXPECT_LE(c.Canvas.Lines().size(), std::size_t(2 * kMaxLinesPerLoop + 2));
    }
  }
  // Zero, negative and tiny zooms shrink lengths to nothing or turn them round, so the texture,
  // logo and text are passed too, to take their code through the same scales.
  for (Real zoom : {Real(0), Real(-100), Real(1e-6L), Real(0.5L)}) {
    SCOPED_TRACE(testing::Message() << "zoom " << double(zoom));
    for (auto type : {TPaperType::ptLined, TPaperType::ptCheckered}) {
      TPaperDesign d = Design();
      d.PaperType = type;
      d.Edit1 = "x";
      const Composed c = ComposeOnScreen(d, zoom, {}, Picture(4, 4), texture);
      EXPECT_LE(c.Canvas.Lines().size(), std::size_t(2 * kMaxLinesPerLoop + 2));
    }
  }
}

TEST(ComposePageTest, ZeroSpacingDrawsNoPatternButTheMargins) {
  TPaperDesign d = Design();
  d.LineSpaceEd = 0;
  const Composed c = ComposeOnPrinter(d);
  EXPECT_TRUE(c.Rows().empty());
  // The right margin is 4960 − 590 = 4370. Margins do not depend on the line spacing, so they
  // remain when the pattern is gone.
  EXPECT_EQ(c.Columns(), (std::vector<int>{590, 4370}));
}

}  // namespace
}  // namespace zw
