// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zw {

enum class DibErrc {
  CannotOpen,   // no file name, no such file, a folder, or no access
  NotAPicture,  // empty, or neither its first bytes nor its suffix name a format read here
  Damaged,      // the decoder refused the picture or found it cut short
  TooLarge,     // its decoded pixels would pass kMaxDibBytes
  NoMemory,     // the bitmap could not be allocated
};

// Why a picture file could not be read into a bitmap.
struct DibError {
  DibErrc Code;
  friend bool operator==(const DibError&, const DibError&) = default;
};

}  // namespace zw
