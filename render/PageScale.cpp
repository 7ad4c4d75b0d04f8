// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/PageScale.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace zw {

namespace {

// Multiplied first, divided second, kept as a double.
double MmPerInch(Real measured) { return double(measured * Real(kMmPerInch) / 100); }

// The zoom step of the screen: multiplied by the zoom, then divided by 100.
Real Zoomed(const TPageScale& scale, Real pixels) {
  return scale.Zoomed ? scale.Zoom * pixels / 100 : pixels;
}

}  // namespace

int TruncPixels(Real value) {
  if (std::isnan(value)) return 0;
  constexpr Real kMin = Real(std::numeric_limits<std::int32_t>::min());
  constexpr Real kMax = Real(std::numeric_limits<std::int32_t>::max());
  if (value <= kMin) return std::numeric_limits<std::int32_t>::min();
  if (value >= kMax) return std::numeric_limits<std::int32_t>::max();
  return int(value);  // truncates toward zero
}

TPageScale PrinterPageScale(const PrinterPage& printer, const TCalibration& calibration) {
  TPageScale s;
  s.MmPerInchX = MmPerInch(calibration.MeasuredWidth);
  s.MmPerInchY = MmPerInch(calibration.MeasuredHeight);
  s.Dpi = printer.LogPixelsX;
  s.PageWidth = printer.Width;
  s.PageHeight = printer.Height;
  s.Zoomed = false;
  s.MarginOffsetMm = double(calibration.LeftOffset);
  return s;
}

TPageScale PrinterPageScale(const PrinterPage& printer, const CalibrationSource& calibration) {
  return PrinterPageScale(printer, calibration.Current());
}

TPageScale ScreenPageScale(const PrinterPage& printer, int screenDpi, Real zoom,
                           const TCalibration& calibration) {
  TPageScale s;
  s.MmPerInchX = MmPerInch(calibration.MeasuredWidth);
  s.MmPerInchY = MmPerInch(calibration.MeasuredHeight);
  s.Dpi = screenDpi;
  // 32-bit products as the page size has always been computed; the printer's horizontal
  // resolution serves the height too.
  const auto product = [](int a, int b) {
    return std::int32_t(std::uint32_t(std::int64_t(a) * std::int64_t(b)));
  };
  const Real p = printer.LogPixelsX;
  s.PageWidth = TruncPixels(zoom * (Real(product(printer.Width, screenDpi)) / p) / 100);
  s.PageHeight = TruncPixels(zoom * (Real(product(printer.Height, screenDpi)) / p) / 100);
  s.Zoomed = true;
  s.Zoom = zoom;
  s.MarginOffsetMm = 0;
  return s;
}

TPageScale ScreenPageScale(const PrinterPage& printer, int screenDpi, Real zoom,
                           const CalibrationSource& calibration) {
  return ScreenPageScale(printer, screenDpi, zoom, calibration.Current());
}

Real HorzPixelsExact(const TPageScale& scale, Real mm) {
  return Zoomed(scale, mm / Real(scale.MmPerInchX) * scale.Dpi);
}

Real VertPixelsExact(const TPageScale& scale, Real mm) {
  return Zoomed(scale, mm / Real(scale.MmPerInchY) * scale.Dpi);
}

int HorzPixels(const TPageScale& scale, Real mm) { return TruncPixels(HorzPixelsExact(scale, mm)); }

int VertPixels(const TPageScale& scale, Real mm) { return TruncPixels(VertPixelsExact(scale, mm)); }

int PointPixels(const TPageScale& scale, Real pt) {
  return TruncPixels(Zoomed(scale, pt / 72 * scale.Dpi));
}

}  // namespace zw
