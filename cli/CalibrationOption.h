// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "base/Result.h"
#include "calibration/Calibration.h"
#include "cli/CalibrationOptionError.h"
#include "qt/PrinterCalibrations.h"

namespace zw::cli {

using CalibrationChoice = Result<TCalibration, CalibrationOptionError>;

// The calibration of --calibration FILE: that file, which must open. Without the option
// (an empty path): the calibration the window keeps for `printer`, found by the same rule
// (its own file, else the program's "options.dat" beside zeilwerk, where zeilwerk-cli lies,
// or in the user's configuration folder); when there is none yet, the uncalibrated printer,
// as the window starts.
CalibrationChoice ChooseCalibration(const std::string& calibrationPath, const PrinterId& printer);

// The printer whose calibration render uses: `name`, which must be a print queue or have a
// calibration of its own; without a name, the printer the window starts with.
Result<PrinterId, CalibrationOptionError> ChooseRenderPrinter(const std::string& name);

// The message for a calibration that could not be had.
std::string CalibrationOptionErrorText(const CalibrationOptionError& error);

}  // namespace zw::cli
