// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calibration/Calibration.h"
#include "document/PaperDesign.h"
#include "document/Units.h"

namespace zw {

// What the printing system reports for the current printer: the printable area in device
// pixels and the resolutions (LOGPIXELSX, LOGPIXELSY).
struct PrinterPage {
  int Width = 0;
  int Height = 0;
  int LogPixelsX = 0;
  int LogPixelsY = 0;
};

// The conversion of a design's lengths into pixels of one target, built for one paint or
// one printed copy.
struct TPageScale {
  int Dpi = 0;  // horizontal resolution; it serves both axes
  double MmPerInchX = kMmPerInch;
  double MmPerInchY = kMmPerInch;
  bool Zoomed = false;
  Real Zoom = 100;  // per cent, only when Zoomed
  int PageWidth = 0;
  int PageHeight = 0;
  double MarginOffsetMm = 0;  // subtracted from both margin widths
  friend bool operator==(const TPageScale&, const TPageScale&) = default;
};

// The printer's page: its printable area, its horizontal resolution and the calibration with
// its left offset.
TPageScale PrinterPageScale(const PrinterPage& printer, const TCalibration& calibration);
TPageScale PrinterPageScale(const PrinterPage& printer, const CalibrationSource& calibration);

// The preview of the printer's page on a screen of `screenDpi` at `zoom` per cent. The page
// size does not depend on the calibration, and no offset applies.
TPageScale ScreenPageScale(const PrinterPage& printer, int screenDpi, Real zoom,
                           const TCalibration& calibration);
TPageScale ScreenPageScale(const PrinterPage& printer, int screenDpi, Real zoom,
                           const CalibrationSource& calibration);

// Lengths along x and y in millimetres to pixels before truncation: for slanted lines,
// whose end points are cut at the page's edges.
Real HorzPixelsExact(const TPageScale& scale, Real mm);
Real VertPixelsExact(const TPageScale& scale, Real mm);

// Lengths along x and y in millimetres, sizes in points, to whole pixels (toward zero).
int HorzPixels(const TPageScale& scale, Real mm);
int VertPixels(const TPageScale& scale, Real mm);
int PointPixels(const TPageScale& scale, Real pt);

// A real truncated toward zero into a 32-bit pixel value. Values beyond the 32-bit range
// saturate and NaN gives 0, so a degenerate scale never makes an undefined conversion.
int TruncPixels(Real value);

}  // namespace zw
