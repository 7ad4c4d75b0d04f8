// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "document/PaperDesign.h"

namespace zw {

// A design as JSON: the radio-button groups as "PaperType", "LogoCorner", "LineMerge" with
// their member names, every other field under its control name in the order of the design
// file, and the font as {"Name", "Size", "Color", "Charset", "Pitch"} (the style is not part
// of a design file). Reals are numbers with the two decimals the fields hold, flags booleans,
// colours the stored 32-bit values as unsigned integers. Then each part of the extension block
// the design uses, under its key and in its form (DesignExtensions.h); a classic design has
// none of them.
nlohmann::ordered_json DesignToJson(const TPaperDesign& design);

// DesignToJson as text, indented by two. Bytes that are not UTF-8 (a picture name completed
// with a folder whose name is not) show as U+FFFD instead of stopping the program.
std::string DesignJsonText(const TPaperDesign& design);

// JSON text parsed for DesignFromJson, or why it cannot be: not JSON ("not valid JSON"), or an
// object that names a key twice (the key named), which the parser alone would read as its
// last value.
std::variant<nlohmann::json, std::string> ParseDesignJson(std::string_view text);

// A design read from JSON as opening a design file reads one: keys that are missing keep
// the value of `base`, reals are limited to their fields, picture names without a folder get
// the folder of `jsonPath`. An unknown key, a wrong type or an unknown member name is an
// error naming the key; each part of the extension block reads its own key.
std::variant<TPaperDesign, std::string> DesignFromJson(const nlohmann::json& json,
                                                       const TPaperDesign& base,
                                                       const std::string& jsonPath);

// The numbers of `given` that `read` (the design DesignFromJson made of it) holds otherwise:
// values its fields limited, beyond the rounding to the two decimals a field keeps. Each as
// "KEY: GIVEN is limited to HELD", the key a path such as "Page.WidthMm" or
// "TextBlocks[1].DistanceMm".
std::vector<std::string> LimitedJsonValues(const nlohmann::json& given, const TPaperDesign& read);

}  // namespace zw
