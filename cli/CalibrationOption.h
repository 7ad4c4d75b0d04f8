// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "base/Result.h"
#include "calibration/Calibration.h"
#include "cli/CalibrationOptionError.h"

namespace zw::cli {

using CalibrationChoice = Result<TCalibration, CalibrationOptionError>;

// The calibration of --calibration FILE: that file, which must open. Without the option
// (an empty path): the program's own "options.dat", found by the same rule as the window
// (beside zeilwerk, where zeilwerk-cli lies, or in the user's configuration folder); when
// there is none yet, the uncalibrated printer, as the window starts.
CalibrationChoice ChooseCalibration(const std::string& calibrationPath);

// The message for a calibration that could not be had.
std::string CalibrationOptionErrorText(const CalibrationOptionError& error);

}  // namespace zw::cli
