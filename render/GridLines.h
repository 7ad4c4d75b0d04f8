// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>

#include "canvas/DeviceContext.h"
#include "document/Units.h"
#include "render/ComposePage.h"

// The line steps the page composition shares between the classic paper types and the
// rulings: so that a ruling on the checkered grid meets the lines and margins of checkered
// paper pixel for pixel.
namespace zw::grid {

// A spacing that moves a line loop forward. Zero, negative or non-finite spacings (a field
// still being typed in) draw no lines.
inline bool Advances(Real spacing) { return std::isfinite(spacing) && spacing > 0; }

// Running positions are kept as doubles and advanced by repeated addition.
inline double Advance(double p, Real s) { return double(p + s); }

// The lines start, start + s, … along one axis, while their pixel lies before `limit`, at
// most kMaxLinesPerLoop of them: f(index, position in mm, pixel).
template <class ToPixels, class F>
void ForEachLine(double start, Real s, ToPixels toPixels, int limit, F f) {
  if (!Advances(s)) return;
  double p = start;
  int px = toPixels(p);
  for (int n = 0; px < limit && n < kMaxLinesPerLoop; ++n) {
    f(n, p, px);
    p = Advance(p, s);
    px = toPixels(p);
  }
}

inline void HorizontalLine(DeviceContext& dc, int left, int right, int y) {
  dc.MoveTo(left, y);
  dc.LineTo(right, y);
}

inline void VerticalLine(DeviceContext& dc, int x, int height) {
  dc.MoveTo(x, 0);
  dc.LineTo(x, height);
}

}  // namespace zw::grid
