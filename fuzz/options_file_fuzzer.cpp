// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the calibration file reader. Whatever loads must lie inside the
// fields' ranges and must save and load again to the same calibration.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "calibration/OptionsFile.h"
#include "document/FieldLimits.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckValue(const zw::RealFieldSpec& spec, zw::Real v) {
  Check(std::isfinite(v) && v >= spec.Min && v <= spec.Max);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const zw::TCalibration c = zw::ReadOptionsBytes(std::span<const std::uint8_t>(data, size));
  CheckValue(zw::fields::LinksEd, c.LeftOffset);
  CheckValue(zw::fields::ObenEd, c.TopOffset);
  CheckValue(zw::fields::KalBreitEd, c.MeasuredWidth);
  CheckValue(zw::fields::KalHochEd, c.MeasuredHeight);
  const auto bytes = zw::WriteOptionsBytes(c);
  const zw::TCalibration again = zw::ReadOptionsBytes(bytes);
  Check(again.LeftOffset == c.LeftOffset && again.TopOffset == c.TopOffset &&
        again.MeasuredWidth == c.MeasuredWidth && again.MeasuredHeight == c.MeasuredHeight);
  return 0;
}
