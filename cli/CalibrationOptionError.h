// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace zw::cli {

enum class CalibrationOptionErrc {
  CannotOpen,      // the file named with --calibration cannot be opened
  UnknownPrinter,  // --printer names neither a print queue nor a calibrated printer
};

// Why the calibration of --calibration or --printer could not be had.
struct CalibrationOptionError {
  CalibrationOptionErrc Code;
  std::string Path;  // the file or printer named, UTF-8
};

}  // namespace zw::cli
