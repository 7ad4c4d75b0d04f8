// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <charconv>

#include "document/Units.h"

namespace zw {

// std::to_chars (fixed, `decimals` places) and std::from_chars for a Real, in the "C" locale's
// form whatever the C library's locale is. libstdc++ on mingw-w64 writes a long double with
// printf under the C library's locale ("9,50" under a German one) and reads one only to double
// precision, so Windows has its own (RealChars_Windows.cpp). Callers hand RealFromChars plain
// decimal notation only (no "inf", "nan" or hex), which is all the Windows one reads.
#ifdef _WIN32
std::to_chars_result RealToChars(char* first, char* last, Real value, int decimals);
std::from_chars_result RealFromChars(const char* first, const char* last, Real& value);
#else
inline std::to_chars_result RealToChars(char* first, char* last, Real value, int decimals) {
  return std::to_chars(first, last, value, std::chars_format::fixed, decimals);
}
inline std::from_chars_result RealFromChars(const char* first, const char* last, Real& value) {
  return std::from_chars(first, last, value);
}
#endif

}  // namespace zw
