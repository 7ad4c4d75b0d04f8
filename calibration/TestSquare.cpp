// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calibration/TestSquare.h"

#include "document/Color.h"
#include "document/Units.h"

namespace zw {

namespace {

int Pixels100Mm(int dpi) {
  // Divided first, then multiplied, in extended precision, as the page scale converts.
  const long double pixels = 100.0L / static_cast<long double>(kMmPerInch) * dpi;
  return static_cast<int>(pixels);
}

}  // namespace

TestSquare TestSquareSize(int dpiX, int dpiY) { return {Pixels100Mm(dpiX), Pixels100Mm(dpiY)}; }

void DrawTestSquare(DeviceContext& dc) {
  const TestSquare size = TestSquareSize(dc.LogPixelsX(), dc.LogPixelsY());
  dc.SetBrushColor(Rgb(192, 192, 192));
  dc.SetPenColor(Rgb(0, 0, 0));
  dc.SetPenWidth(1);
  dc.SetPenMode(PenMode::Copy);
  dc.Rectangle(0, 0, size.Width, size.Height);
}

}  // namespace zw
