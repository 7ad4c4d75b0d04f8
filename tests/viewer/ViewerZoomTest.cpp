// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewer/ViewerZoom.h"

#include <gtest/gtest.h>

#include <string>

namespace zw {
namespace {

constexpr int kWidgetMax = 16777215;

TEST(ViewerZoomTest, ZoomedSizeTruncates) {
  const struct {
    int w, h, zoom;
    ZoomedSize expected;
  } cases[] = {
      {640, 480, 100, {640, 480}},
      {640, 480, 33, {211, 158}},  // 211.2 × 158.4
      {640, 480, 5, {32, 24}},
      {640, 480, 9000, {57600, 43200}},
      {640, 480, 90, {576, 432}},
      {3, 3, 33, {0, 0}},  // 0.99: a picture can zoom to nothing
      // Being typed: below 1 nothing, above the maximum as the maximum.
      {640, 480, 0, {0, 0}},
      {640, 480, -20, {0, 0}},
      {640, 480, 1, {6, 4}},
      {640, 480, 2147483647, {57600, 43200}},
      // A side that would pass the largest widget stops there.
      {200000, 10, 9000, {kWidgetMax, 900}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + " at " +
                 std::to_string(c.zoom));
    EXPECT_EQ(ZoomPicture(c.w, c.h, c.zoom, kWidgetMax), c.expected);
  }
}

TEST(ViewerZoomTest, DragScrollPositionFollowsThePointer) {
  const struct {
    const char* name;
    int position, dragStart, pointer, range, expected;
  } cases[] = {
      {"50 right scrolls 50 left", 100, 200, 250, 1000, 50},
      {"50 left scrolls 50 right", 100, 200, 150, 1000, 150},
      {"stops at the start", 10, 200, 250, 1000, 0},
      {"stops at range - 1", 990, 200, 100, 1000, 999},
      {"no range", 0, 10, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DragScrollPosition(c.position, c.dragStart, c.pointer, c.range), c.expected);
  }
}

}  // namespace
}  // namespace zw
