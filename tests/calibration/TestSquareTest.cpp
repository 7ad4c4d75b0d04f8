// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calibration/TestSquare.h"

#include <gtest/gtest.h>

#include "document/Color.h"
#include "tests/support/RecordingCanvas.h"

namespace zw {
namespace {

TEST(TestSquareTest, HundredMillimetresAtEachAxisOwnResolution) {
  struct Row {
    int DpiX, DpiY;
    TestSquare Expected;
  } rows[] = {
      {600, 600, {2362, 2362}},  // 2362.21
      {300, 300, {1181, 1181}},  // 1181.10
      {600, 300, {2362, 1181}},  // the height follows the vertical resolution
      {96, 96, {377, 377}},      // 377.95: truncated, not rounded
      {1200, 1200, {4724, 4724}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.DpiX << " x " << r.DpiY);
    EXPECT_EQ(TestSquareSize(r.DpiX, r.DpiY), r.Expected);

    RecordingCanvas dc = RecordingCanvas::Printer(r.DpiX, 4760, 6779);
    dc.SetLogPixels(r.DpiX, r.DpiY);
    DrawTestSquare(dc);
    const auto rects = dc.Rectangles();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].Left, 0);
    EXPECT_EQ(rects[0].Top, 0);
    EXPECT_EQ(rects[0].Right, r.Expected.Width);
    EXPECT_EQ(rects[0].Bottom, r.Expected.Height);
    EXPECT_EQ(rects[0].BrushColor, Rgb(192, 192, 192));
    EXPECT_EQ(rects[0].PenColor, Rgb(0, 0, 0));
    EXPECT_EQ(rects[0].PenWidth, 1);
    EXPECT_EQ(rects[0].Mode, PenMode::Copy);
    EXPECT_EQ(dc.Count(RecordingCanvas::CallKind::LineTo), 0u);
    EXPECT_EQ(dc.Count(RecordingCanvas::CallKind::TextOut), 0u);
  }
}

TEST(TestSquareTest, CanvasLeftInAnotherStateIsReset) {
  // A printer canvas that drew before (a wide coloured xor pen, a white brush) still gets the
  // plain silver square with a one-pixel black outline.
  RecordingCanvas dc = RecordingCanvas::Printer(600, 4760, 6779);
  dc.SetPenColor(Rgb(255, 0, 0));
  dc.SetPenWidth(6);
  dc.SetPenMode(PenMode::Xor);
  DrawTestSquare(dc);
  const auto rects = dc.Rectangles();
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].PenColor, Rgb(0, 0, 0));
  EXPECT_EQ(rects[0].PenWidth, 1);
  EXPECT_EQ(rects[0].Mode, PenMode::Copy);
  EXPECT_EQ(rects[0].BrushColor, Rgb(192, 192, 192));
}

}  // namespace
}  // namespace zw
