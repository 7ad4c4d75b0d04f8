// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#ifdef _WIN32

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "document/RealChars.h"

namespace zw {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::to_chars_result RealToChars(char* first, char* last, Real value, int decimals) {
  // libstdc++ writes through printf, exact but with the locale's decimal point. printf groups
  // no digits, so whatever stands between the whole and the decimal digits is that point.
  auto written = std::to_chars(first, last, value, std::chars_format::fixed, decimals);
  if (written.ec != std::errc()) return written;
  char* p = first;
  if (p != written.ptr && *p == '-') ++p;
  p = std::find_if_not(p, written.ptr, IsDigit);
  if (p == written.ptr) return written;  // no decimals, or "inf" / "nan"
  char* const digits = std::find_if(p, written.ptr, IsDigit);
  if (digits == p || digits == written.ptr) return written;
  *p = '.';
  written.ptr = std::copy(digits, written.ptr, p + 1);
  return written;
}

std::from_chars_result RealFromChars(const char* first, const char* last, Real& value) {
  // strtold reads exactly, but only the locale's decimal point; "9.88" goes to it as "988e-2",
  // which has none.
  const char* p = first;
  std::string text;
  if (p != last && *p == '-') text += *p++;
  long long fractionDigits = 0;
  bool digits = false;
  for (; p != last && IsDigit(*p); ++p, digits = true) text += *p;
  if (p != last && *p == '.') {
    for (++p; p != last && IsDigit(*p); ++p, ++fractionDigits, digits = true) text += *p;
  }
  if (!digits) return {first, std::errc::invalid_argument};
  long long exponent = 0;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    const bool negative = q != last && *q == '-';
    if (q != last && (*q == '-' || *q == '+')) ++q;
    if (q != last && IsDigit(*q)) {
      // Held within a bound far beyond any long double's exponent, so that it cannot overflow.
      for (; q != last && IsDigit(*q); ++q)
        exponent = std::min(exponent * 10 + (*q - '0'), 1000000LL);
      if (negative) exponent = -exponent;
      p = q;
    }
  }
  text += 'e' + std::to_string(exponent - fractionDigits);
  errno = 0;
  const Real v = std::strtold(text.c_str(), nullptr);
  if (errno == ERANGE) return {p, std::errc::result_out_of_range};
  value = v;
  return {p, std::errc()};
}

}  // namespace zw

#endif
