// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/DotSpans.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace zw {
namespace {

using Pixels = std::set<std::pair<int, int>>;  // (y, x)

// Every pixel of the d × d square from (x − d/2, y − d/2) whose centre lies within the
// circle inscribed in that square, tried one by one.
Pixels Disc(int x, int y, int d) {
  Pixels out;
  const double r = d / 2.0;
  for (int j = 0; j < d; ++j) {
    for (int i = 0; i < d; ++i) {
      const double dx = i + 0.5 - r;
      const double dy = j + 0.5 - r;
      if (dx * dx + dy * dy <= r * r) out.insert({y - d / 2 + j, x - d / 2 + i});
    }
  }
  return out;
}

// The spans as pixels; each row once, from the top, and never empty.
Pixels Covered(const std::vector<DotSpan>& spans) {
  Pixels out;
  for (std::size_t k = 0; k < spans.size(); ++k) {
    const DotSpan& s = spans[k];
    EXPECT_LT(s.Left, s.Right) << "row " << s.Y;
    if (k > 0) {
      EXPECT_GT(s.Y, spans[k - 1].Y) << "rows overlap or run upwards";
    }
    for (int x = s.Left; x < s.Right; ++x) out.insert({s.Y, x});
  }
  return out;
}

TEST(DotSpans, CoverTheDiscOfTheirDiameter) {
  const std::pair<int, int> points[] = {{0, 0}, {17, -5}, {-3, 1000}};
  for (const int d : {1, 2, 3, 4, 5, 6, 7, 8, 13, 33, 120}) {
    for (const auto& [x, y] : points) {
      SCOPED_TRACE(testing::Message() << "diameter " << d << " at " << x << ", " << y);
      const auto spans = DotSpans(x, y, d);
      const Pixels want = Disc(x, y, d);
      EXPECT_EQ(Covered(spans), want);
      // One span per row of the disc: its rows are whole runs.
      EXPECT_EQ(spans.size(), std::size_t(d));
    }
  }
}

TEST(DotSpans, SmallDiscsByHand) {
  // 1 and 2 pixels wide: the whole square; 3: the square too (its corners' centres lie
  // √2 from the middle, within 1.5); 4: the square less its corners.
  EXPECT_EQ(DotSpans(5, 5, 1), (std::vector<DotSpan>{{5, 5, 6}}));
  EXPECT_EQ(DotSpans(5, 5, 2), (std::vector<DotSpan>{{4, 4, 6}, {5, 4, 6}}));
  EXPECT_EQ(DotSpans(5, 5, 3), (std::vector<DotSpan>{{4, 4, 7}, {5, 4, 7}, {6, 4, 7}}));
  EXPECT_EQ(DotSpans(5, 5, 4), (std::vector<DotSpan>{{3, 4, 6}, {4, 3, 7}, {5, 3, 7}, {6, 4, 6}}));
}

TEST(DotSpans, ADiameterBelowOneIsOnePixel) {
  for (const int d : {0, -1, -1000}) {
    SCOPED_TRACE(d);
    EXPECT_EQ(DotSpans(7, -2, d), (std::vector<DotSpan>{{-2, 7, 8}}));
  }
}

}  // namespace
}  // namespace zw
