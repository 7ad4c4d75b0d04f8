// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "canvas/DeviceContext.h"
#include "render/PageScale.h"

namespace zw {

// The writing area the millimetre ruler runs along: its top left corner in millimetres from the
// page's top left corner (the left margin as the margin line stands, the top margin), and the
// last column and row the ruler may reach (the right margin's column, the bottom margin's row).
struct MillimetreRulerArea {
  double LeftMm = 0;
  double TopMm = 0;
  int Right = 0;
  int Bottom = 0;
};

// The tick lengths in millimetres: every millimetre, every fifth, every tenth.
inline constexpr double kRulerTickMm = 2;
inline constexpr double kRulerTick5Mm = 3;
inline constexpr double kRulerTick10Mm = 4;
// The centimetre numbers: their size in points, and their gap from the tick they belong to.
inline constexpr int kRulerNumberPt = 6;
inline constexpr double kRulerNumberGapMm = 0.4;

// Draws a millimetre ruler along the top and the left edge of `area`, in black with the
// thinnest pen, copied over whatever lies beneath: a base line on the edge, ticks into the
// area every millimetre (longer every 5 and 10), and the centimetre numbers beside the
// 10 mm ticks. Tick k stands at X(LeftMm + k) or Y(TopMm + k), as every other length of the
// page is placed, so the calibration applies to it as to the lines. The canvas keeps the pen,
// pen mode, background mode and font set here.
void DrawMillimetreRuler(DeviceContext& dc, const TPageScale& scale,
                         const MillimetreRulerArea& area);

}  // namespace zw
