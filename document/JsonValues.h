// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "document/Units.h"

// How the design's JSON reads and writes single values; shared by the classic fields and the
// parts of the extension block.
namespace zw::json {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

inline std::string WrongValue(std::string_view key) {
  return "wrong type or value for key '" + std::string(key) + "'";
}

inline std::string UnknownKey(std::string_view key) {
  return "unknown key '" + std::string(key) + "'";
}

inline std::string MissingKey(std::string_view key) {
  return "missing key '" + std::string(key) + "'";
}

// A field value as the JSON shows it: the field's two decimals, as a double.
inline double Real2(Real v) { return double(std::round(v * 100) / 100); }

// An unsigned number of at most `max`.
inline bool ReadUnsigned(const Json& v, std::uint64_t max, std::uint64_t& out) {
  if (!v.is_number_unsigned() && !(v.is_number_integer() && v.get<std::int64_t>() >= 0))
    return false;
  out = v.get<std::uint64_t>();
  return out <= max;
}

// A whole number, huge ones taken as 2^30 so that limiting it to a field's range is safe.
inline bool ReadInteger(const Json& v, std::int64_t& out) {
  if (!v.is_number_integer()) return false;
  out = v.is_number_unsigned()
            ? std::int64_t(std::min<std::uint64_t>(v.get<std::uint64_t>(), 1u << 30))
            : v.get<std::int64_t>();
  return true;
}

}  // namespace zw::json
