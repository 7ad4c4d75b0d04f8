// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zw {

enum class OptionsFileErrc {
  CannotOpen,   // the file is missing or cannot be read
  CannotWrite,  // the file (or its folder) could not be created, written or completed
};

// Why "options.dat" could not be read or written; a failed write keeps the previous file.
struct OptionsFileError {
  OptionsFileErrc Code;
  int SystemCode = 0;  // errno of a failed write, where the system gave one
  friend bool operator==(const OptionsFileError&, const OptionsFileError&) = default;
};

}  // namespace zw
