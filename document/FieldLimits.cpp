// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/FieldLimits.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <variant>

#include "document/DesignExtensions.h"
#include "document/DesignFields.h"
#include "document/RealChars.h"

namespace zw {

namespace {

Real Limit(const RealFieldSpec& spec, Real value) {
  if (std::isnan(value)) return spec.Min;
  if (value < spec.Min) return spec.Min;
  if (value > spec.Max) return spec.Max;
  return value;
}

}  // namespace

std::string FormatRealField(const RealFieldSpec& spec, Real value, char decimalSeparator) {
  // Not printf: under a locale with a decimal comma (Qt applies the environment's locale to
  // the C library) it would write "9,50", which the parser below reads as no number.
  // to_chars writes as printf does in the "C" locale.
  std::string s(64, '\0');
  auto written = RealToChars(s.data(), s.data() + s.size(), value, spec.Decimals);
  if (written.ec == std::errc::value_too_large) {  // only values far beyond any field's range
    s.assign(std::size_t(std::numeric_limits<Real>::max_exponent10) + 64, '\0');
    written = RealToChars(s.data(), s.data() + s.size(), value, spec.Decimals);
  }
  s.resize(std::size_t(written.ptr - s.data()));
  if (decimalSeparator != '.') {
    for (char& c : s)
      if (c == '.') c = decimalSeparator;
  }
  return s;
}

Real ParseRealField(const RealFieldSpec& spec, std::string_view text, char decimalSeparator) {
  std::string s(text);
  // Leading and trailing blanks are tolerated, as a spin field trims them.
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return spec.Min;
  s = s.substr(first, s.find_last_not_of(" \t") - first + 1);
  for (char& c : s)
    if (c == decimalSeparator) c = '.';
  // Only plain decimal notation counts as a number: no hex, no "inf", no "nan".
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  bool digits = false, point = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') {
      digits = true;
    } else if (s[i] == '.' && !point) {
      point = true;
    } else if ((s[i] == 'e' || s[i] == 'E') && digits) {
      std::size_t j = i + 1;
      if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
      if (j == s.size()) return spec.Min;
      for (; j < s.size(); ++j)
        if (s[j] < '0' || s[j] > '9') return spec.Min;
      break;
    } else {
      return spec.Min;
    }
  }
  if (!digits) return spec.Min;
  // from_chars reads in the "C" locale whatever the C library's locale is; it takes no '+'.
  const std::size_t start = s[0] == '+' ? 1 : 0;
  Real v = 0;
  const auto [end, ec] = RealFromChars(s.data() + start, s.data() + s.size(), v);
  // Too large (or too small) to hold: not a number a field can show.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return spec.Min;
  return v;
}

Real SetRealField(const RealFieldSpec& spec, Real value) {
  if (std::isinf(value)) value = value > 0 ? spec.Max : spec.Min;
  return ParseRealField(spec, FormatRealField(spec, Limit(spec, value)));
}

TPaperDesign LimitDesign(const TPaperDesign& in) {
  TPaperDesign d = in;
  for (const DesignField& field : DesignFields()) {
    if (const auto* real = std::get_if<RealField>(&field))
      real->Path(d) = LimitField(*real, real->Path(d));
  }
  for (const ExtensionPart& part : ExtensionParts()) part.Take(d, d);
  return d;
}

}  // namespace zw
