// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/MillimetreRuler.h"

#include <algorithm>
#include <string>

#include "render/ComposePage.h"

namespace zw {

namespace {

constexpr TColor kBlack = 0;

double TickMm(int k) {
  if (k % 10 == 0) return kRulerTick10Mm;
  if (k % 5 == 0) return kRulerTick5Mm;
  return kRulerTickMm;
}

// The whole millimetres k = 0, 1, … whose pixel `toPixels(start + k)` is at most `last`.
template <class ToPixels, class F>
void ForEachMm(double start, ToPixels toPixels, int last, F f) {
  for (int k = 0; k < kMaxLinesPerLoop; ++k) {
    const int px = toPixels(Real(start) + k);
    if (px > last) break;
    f(k, px);
  }
}

}  // namespace

void DrawMillimetreRuler(DeviceContext& dc, const TPageScale& scale,
                         const MillimetreRulerArea& area) {
  const auto x = [&](Real mm) { return HorzPixels(scale, mm); };
  const auto y = [&](Real mm) { return VertPixels(scale, mm); };
  const Real left = area.LeftMm;
  const Real top = area.TopMm;
  const int x0 = x(left);
  const int y0 = y(top);

  // Black in copy mode, whatever the lines' colour and merge: the ruler is for measuring and
  // must stay legible over any texture (black merged by exclusive-or would leave no trace).
  dc.SetPenMode(PenMode::Copy);
  dc.SetPenColor(kBlack);
  dc.SetPenWidth(0);
  dc.SetBkMode(BkMode::Transparent);
  CanvasFont font;
  font.Name = "Arial";
  font.Color = kBlack;
  font.Height = -std::max(1, PointPixels(scale, kRulerNumberPt));
  dc.SetFont(font);

  // Along the top edge: ticks downward from the edge.
  int lastX = x0 - 1;
  ForEachMm(area.LeftMm, x, area.Right, [&](int k, int px) {
    dc.MoveTo(px, y0);
    dc.LineTo(px, y(top + TickMm(k)));
    lastX = px;
  });
  if (lastX >= x0) {
    dc.MoveTo(x0, y0);
    dc.LineTo(lastX + 1, y0);
  }
  // Along the left edge: ticks to the right of the edge.
  int lastY = y0 - 1;
  ForEachMm(area.TopMm, y, area.Bottom, [&](int k, int py) {
    dc.MoveTo(x0, py);
    dc.LineTo(x(left + TickMm(k)), py);
    lastY = py;
  });
  if (lastY >= y0) {
    dc.MoveTo(x0, y0);
    dc.LineTo(x0, lastY + 1);
  }

  // The centimetre numbers after the ticks, right of each 10 mm tick and below the
  // millimetre ticks (top), below each 10 mm tick and right of the millimetre ticks (left),
  // so that no number covers a tick.
  const Real besideTicks = kRulerTickMm + kRulerNumberGapMm;
  ForEachMm(area.LeftMm, x, area.Right, [&](int k, int) {
    if (k == 0 || k % 10 != 0) return;
    dc.TextOut(x(left + k + kRulerNumberGapMm), y(top + besideTicks), std::to_string(k / 10));
  });
  ForEachMm(area.TopMm, y, area.Bottom, [&](int k, int) {
    if (k == 0 || k % 10 != 0) return;
    dc.TextOut(x(left + besideTicks), y(top + k + kRulerNumberGapMm), std::to_string(k / 10));
  });
}

}  // namespace zw
