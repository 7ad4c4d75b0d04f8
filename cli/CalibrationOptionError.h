// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace zw::cli {

enum class CalibrationOptionErrc {
  CannotOpen,  // the file named with --calibration cannot be opened
};

// Why the calibration of --calibration could not be had.
struct CalibrationOptionError {
  CalibrationOptionErrc Code;
  std::string Path;  // the file named, UTF-8
};

}  // namespace zw::cli
