// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calibration/Calibration.h"

namespace zw {

// A calibration that does not change, e.g. one read from a file for a single run.
class FixedCalibration : public CalibrationSource {
 public:
  explicit FixedCalibration(const TCalibration& value) : value_(value) {}
  TCalibration Current() const override { return value_; }

 private:
  TCalibration value_;
};

}  // namespace zw
