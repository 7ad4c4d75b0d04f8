// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/DesignJson.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "document/DesignExtensions.h"
#include "document/DesignFields.h"
#include "document/DesignFile.h"
#include "document/DesignFilePictureNames.h"
#include "document/DesignFileText.h"
#include "document/FieldLimits.h"
#include "document/JsonValues.h"

namespace zw {

namespace {

using json::Json;
using json::OrderedJson;
using json::WrongValue;

constexpr std::string_view kFontPrefix = "Font.";

// The field's value as JSON.
OrderedJson ToJson(const DesignField& field, const TPaperDesign& d) {
  return std::visit(
      [&d](const auto& f) -> OrderedJson {
        using Row = std::decay_t<decltype(f)>;
        if constexpr (std::is_same_v<Row, RealField>)
          return json::Real2(f.Path(d));
        else if constexpr (requires { f.Names; })
          return std::string(f.Names[std::size_t(f.Path(d))]);
        else
          return f.Path(d);
      },
      field);
}

// Reads `v` into the field as opening a design file would set it; false on a wrong type or
// value.
bool FromJson(const DesignField& field, const Json& v, TPaperDesign& d,
              const std::string& jsonPath) {
  return std::visit(
      [&](const auto& f) -> bool {
        using Row = std::decay_t<decltype(f)>;
        std::uint64_t u = 0;
        if constexpr (std::is_same_v<Row, RealField>) {
          if (!v.is_number()) return false;
          f.Path(d) = LimitField(f, v.get<double>());
        } else if constexpr (std::is_same_v<Row, FlagField>) {
          if (!v.is_boolean()) return false;
          f.Path(d) = v.get<bool>();
        } else if constexpr (std::is_same_v<Row, ColorField>) {
          if (!json::ReadUnsigned(v, 0xFFFFFFFFu, u)) return false;
          f.Path(d) = TColor(u);
        } else if constexpr (std::is_same_v<Row, ByteField>) {
          if (!json::ReadUnsigned(v, 255, u)) return false;
          f.Path(d) = std::uint8_t(u);
        } else if constexpr (std::is_same_v<Row, TextField>) {
          if (!v.is_string()) return false;
          // Picture names are completed as a design file gives them to the file-name fields.
          f.Path(d) = f.Role == TextRole::PictureName
                          ? CompletePictureName(v.get<std::string>(), jsonPath)
                          : v.get<std::string>();
        } else if constexpr (std::is_same_v<Row, IntField>) {
          std::int64_t n = 0;
          if (!json::ReadInteger(v, n)) return false;
          f.Path(d) = LimitField(f, n);
        } else {  // a choice, by name
          if (!v.is_string()) return false;
          const auto it = std::find(f.Names.begin(), f.Names.end(), v.get<std::string>());
          if (it == f.Names.end()) return false;
          f.Path(d) = decltype(f.New)(it - f.Names.begin());
        }
        return true;
      },
      field);
}

const ExtensionPart* FindPart(std::string_view key) {
  const auto parts = ExtensionParts();
  const auto it = std::find_if(parts.begin(), parts.end(),
                               [key](const ExtensionPart& p) { return p.Key == key; });
  return it == parts.end() ? nullptr : &*it;
}

}  // namespace

std::string DesignJsonText(const TPaperDesign& design) {
  return DesignToJson(design).dump(2, ' ', false, OrderedJson::error_handler_t::replace);
}

OrderedJson DesignToJson(const TPaperDesign& d) {
  OrderedJson j = OrderedJson::object();
  for (const DesignField* field : DesignFieldsInJsonOrder()) {
    const std::string_view name = FieldName(*field);
    if (name.starts_with(kFontPrefix))
      j["Font"][std::string(name.substr(kFontPrefix.size()))] = ToJson(*field, d);
    else
      j[std::string(name)] = ToJson(*field, d);
  }
  // A part the design does not use has no key, so a classic design's JSON stays as it was.
  for (const ExtensionPart& part : ExtensionParts())
    if (auto value = part.ToJson(d)) j[std::string(part.Key)] = std::move(*value);
  return j;
}

std::variant<Json, std::string> ParseDesignJson(std::string_view text) {
  // The keys of each object still open, innermost last.
  std::vector<std::vector<std::string>> open;
  std::optional<std::string> repeated;
  const Json::parser_callback_t check = [&](int /*depth*/, Json::parse_event_t event,
                                            Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
        open.emplace_back();
        break;
      case Json::parse_event_t::object_end:
        if (!open.empty()) open.pop_back();
        break;
      case Json::parse_event_t::key: {
        if (open.empty()) break;
        const std::string& key = parsed.get_ref<const std::string&>();
        auto& keys = open.back();
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
          if (!repeated) repeated = key;
        } else {
          keys.push_back(key);
        }
        break;
      }
      default:
        break;
    }
    return true;
  };
  Json json = Json::parse(text.begin(), text.end(), check, /*allow_exceptions=*/false);
  if (json.is_discarded()) return std::string("not valid JSON");
  if (repeated) return "the key \"" + *repeated + "\" is given twice";
  return json;
}

std::variant<TPaperDesign, std::string> DesignFromJson(const Json& json, const TPaperDesign& base,
                                                       const std::string& jsonPath) {
  if (!json.is_object()) return std::string("the design is not a JSON object");
  TPaperDesign d = base;
  const auto read = [&](const std::string& key, const Json& value) -> std::optional<std::string> {
    const DesignField* field = FindDesignField(key);
    if (field == nullptr) return json::UnknownKey(key);
    if (!FromJson(*field, value, d, jsonPath)) return WrongValue(key);
    // The file-name fields refuse some characters, with their own message.
    if (PictureNameField(*field) != nullptr && !IsAcceptedPictureName(value.get<std::string>()))
      return "the picture name '" + ShownFileName(value.get<std::string>()) +
             "' is not a valid file name";
    return std::nullopt;
  };
  for (const auto& [key, value] : json.items()) {
    if (const ExtensionPart* part = FindPart(key)) {
      if (auto error = part->FromJson(value, d)) return *error;
      continue;
    }
    if (key != "Font") {
      // The font's fields are known only inside "Font".
      if (key.starts_with(kFontPrefix)) return json::UnknownKey(key);
      if (auto error = read(key, value)) return *error;
      continue;
    }
    if (!value.is_object()) return WrongValue("Font");
    for (const auto& [fontKey, fontValue] : value.items()) {
      const std::string name = std::string(kFontPrefix) + fontKey;
      // Inside the font, an unknown key is a wrong value of the font.
      if (FindDesignField(name) == nullptr) return WrongValue(name);
      if (auto error = read(name, fontValue)) return *error;
    }
  }
  return d;
}

namespace {

std::string NumberText(const Json& n) {
  if (!n.is_number_float()) return n.dump();
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", n.get<double>());
  return text;
}

void CompareNumbers(const Json& given, const OrderedJson& held, const std::string& path,
                    std::vector<std::string>& limited) {
  if (given.is_object() && held.is_object()) {
    for (const auto& [key, value] : given.items()) {
      const auto it = held.find(key);
      if (it == held.end()) continue;
      std::string inner = path;
      if (!inner.empty()) inner += '.';
      inner += key;
      CompareNumbers(value, *it, inner, limited);
    }
  } else if (given.is_array() && held.is_array()) {
    for (std::size_t i = 0; i < given.size() && i < held.size(); ++i)
      CompareNumbers(given[i], held[i], path + '[' + std::to_string(i) + ']', limited);
  } else if (given.is_number() && held.is_number()) {
    // Half a hundredth is the rounding to the fields' two decimals.
    if (std::abs(given.get<double>() - held.get<double>()) > 0.005 + 1e-9)
      limited.push_back(path + ": " + NumberText(given) + " is limited to " + held.dump());
  }
}

}  // namespace

std::vector<std::string> LimitedJsonValues(const Json& given, const TPaperDesign& read) {
  std::vector<std::string> limited;
  CompareNumbers(given, DesignToJson(read), "", limited);
  return limited;
}

}  // namespace zw
