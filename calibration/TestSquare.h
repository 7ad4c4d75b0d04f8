// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "canvas/DeviceContext.h"

namespace zw {

// The test rectangle the user measures: nominally 100 mm wide and high on the uncalibrated
// printer, in device pixels.
struct TestSquare {
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TestSquare&, const TestSquare&) = default;
};

// 100 mm along each axis at that axis's own resolution, truncated toward zero. Unlike the
// page composition, the height uses the vertical resolution: the user measures both sides.
TestSquare TestSquareSize(int dpiX, int dpiY);

// Draws the test page on `dc`: a silver square with a black one-pixel outline at the top-left
// corner of the printable area, sized from the device's resolutions. The calibration is never
// applied: the square is what the user measures to find it.
void DrawTestSquare(DeviceContext& dc);

}  // namespace zw
