// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/Units.h"

namespace zw {

// The printer calibration in millimetres: where the test rectangle landed and how wide and
// high the user measured the rectangle that was drawn 100 mm wide and high.
struct TCalibration {
  Real LeftOffset = 0;
  Real TopOffset = 0;
  Real MeasuredWidth = 100;
  Real MeasuredHeight = 100;
  friend bool operator==(const TCalibration&, const TCalibration&) = default;
};

// Where the page geometry reads the calibration. It asks afresh for every scale it builds,
// so a value changed in the calibration dialog counts from the next paint or printed copy.
class CalibrationSource {
 public:
  virtual ~CalibrationSource() = default;
  virtual TCalibration Current() const = 0;
};

// The uncalibrated printer: 0, 0, 100, 100.
class DefaultCalibration : public CalibrationSource {
 public:
  TCalibration Current() const override { return TCalibration{}; }
};

}  // namespace zw
