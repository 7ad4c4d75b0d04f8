// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace zw {

// Texts in design files are Windows-1252 bytes; the program holds UTF-8.
//
// Reading maps the 0x80-0x9F block as Windows does (0x80 is the euro sign). The five bytes
// Windows-1252 leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 control
// characters of the same number, as Windows' own conversion does, so that every byte
// survives a read and a write unchanged.
std::string Cp1252ToUtf8(std::string_view bytes);

// Writing turns every character Windows-1252 cannot hold into '?', the usual replacement,
// so other readers of the format still get one byte per character. An invalid UTF-8
// sequence also becomes one '?'.
std::string Utf8ToCp1252(std::string_view utf8);

// True when every character of `utf8` is valid UTF-8 and has a Windows-1252 byte.
bool IsCp1252Representable(std::string_view utf8);

// True when `utf8` is valid UTF-8 throughout.
bool IsValidUtf8(std::string_view utf8);

// The start of `utf8` up to `characters` characters, counted as Utf8ToCp1252 writes them (an
// invalid byte counts as one): Utf8ToCp1252 of the result is that of `utf8` cut to
// `characters` bytes.
std::string_view Utf8Head(std::string_view utf8, std::size_t characters);

}  // namespace zw
