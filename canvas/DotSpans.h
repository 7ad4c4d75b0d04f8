// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace zw {

// One row of a dot: pixels Left … Right − 1 of row Y.
struct DotSpan {
  int Y;
  int Left;
  int Right;
  friend bool operator==(const DotSpan&, const DotSpan&) = default;
};

// The pixels of DeviceContext::Dot(x, y, diameter), row by row from the top; rows never
// overlap, so a raster mode acts on each pixel once. The dot at (x, y) is the one at (0, 0)
// moved by x and y.
std::vector<DotSpan> DotSpans(int x, int y, int diameter);

}  // namespace zw
