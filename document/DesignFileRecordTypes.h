// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace zw {

// The type of a record in a design file's extension block (DesignFileExtension.h).
using RecordType = std::uint16_t;

// Every record type the program knows, in one place so that no two features take the same
// number. A type keeps its meaning for good: a record whose value changes its layout gets a
// new type, and the type of a record no longer written is not given to anything else.
// Readers skip types they do not know, so a new record needs no new block version.
namespace record {

// 0 is never a type.

// A text whose classic field holds it with '?' for what Windows-1252 lacks: the same
// characters as UTF-8. A reader takes it only while its '?' form equals the classic field.
inline constexpr RecordType kLogoName = 0x0001;     // FilenameEdit1, as stored (see the field)
inline constexpr RecordType kTextureName = 0x0002;  // FilenameEdit2, as stored
inline constexpr RecordType kFreeText = 0x0003;     // Edit1
inline constexpr RecordType kFontName = 0x0004;     // Font.Name

}  // namespace record

}  // namespace zw
