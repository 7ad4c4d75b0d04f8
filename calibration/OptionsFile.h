// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "base/Result.h"
#include "calibration/Calibration.h"
#include "calibration/OptionsFileError.h"

namespace zw {

// "options.dat": four little-endian doubles, LinksEd, ObenEd, BreitEd, HochEd, and nothing
// else.
inline constexpr std::size_t kOptionsFileSize = 32;

// The calibration the dialog's fields hold after loading `bytes`. Only the first 32 bytes
// count. A field whose 8 bytes the data does not reach, or whose value is not a finite
// number, keeps its default; every other value is limited to its field's range and its two
// decimals, as the field would show it.
TCalibration ReadOptionsBytes(std::span<const std::uint8_t> bytes);

// The 32 bytes saved for `calibration`, each value narrowed to a double.
std::array<std::uint8_t, kOptionsFileSize> WriteOptionsBytes(const TCalibration& calibration);

// The calibration read from "options.dat", or why it could not be read.
using OptionsFileResult = Result<TCalibration, OptionsFileError>;

// Reads the file at `path` (UTF-8). A file that cannot be opened gives CannotOpen; anything
// it holds is read as ReadOptionsBytes reads it.
OptionsFileResult ReadOptionsFile(const std::string& path);

// Replaces the file at `path` (bytes of the system's file name) by the 32 bytes through
// WriteFileSafely: a failure leaves the previous file as it was. A read-only file is refused.
Result<void, OptionsFileError> WriteOptionsFile(const std::string& path,
                                                const TCalibration& calibration);

}  // namespace zw
