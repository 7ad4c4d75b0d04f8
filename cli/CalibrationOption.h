#pragma once

#include <string>

#include "calibration/Calibration.h"

namespace zw::cli {

struct CalibrationChoice {
  TCalibration Calibration;
  std::string Error;  // empty when the calibration could be had
  bool ok() const { return Error.empty(); }
};

// The calibration of --calibration FILE: that file, which must open. Without the option
// (an empty path): the program's own "options.dat", found by the same rule as the window
// (beside zeilwerk, where zeilwerk-cli lies, or in the user's configuration folder); when
// there is none yet, the uncalibrated printer, as the window starts.
CalibrationChoice ChooseCalibration(const std::string& calibrationPath);

}  // namespace zw::cli
