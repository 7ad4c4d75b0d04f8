// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/DesignJson.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "app/texts/DesignFileText.h"
#include "document/DesignFields.h"
#include "document/DesignFile.h"
#include "document/DesignFilePictureNames.h"
#include "document/FieldLimits.h"
#include "document/PageSetup.h"
#include "document/Ruling.h"
#include "document/TextBlock.h"

namespace zw::cli {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Writes a paper design as ordered JSON and reads such JSON back over a base design. Plain
// settings run through a table of DesignField rows, visited once for writing and once for reading,
// while the ruling, the page, the text blocks and the check ruler have keys and code of their own.
// The readers of those objects return nothing on success and the error's text otherwise.
// DesignFromJson fills a copy of its base and hands it out only when no key was refused. A wrong
// type or an unknown key is an error, whereas many numbers out of range are merely limited.
constexpr std::string_view kFontPrefix = "Font.";
constexpr std::string_view kRulingKey = "Ruling";
constexpr std::string_view kPageKey = "Page";
constexpr std::string_view kCheckRulerKey = "CheckRuler";
constexpr std::string_view kTextBlocksKey = "TextBlocks";

// Writing uses the enumerator's value as the index here, and reading casts the index found back to
// the enumerator, so both tables must keep the order of TTextPosition and TTextAlign.
constexpr std::string_view kPositionNames[] = {"Head", "Foot", "FromTop", "FromBottom"};
constexpr std::string_view kAlignNames[] = {"Left", "Center", "Right"};

// Callers pass the whole path of the key, such as "Page.Paper" or "TextBlocks[0].Font.Size", so
// that the message leads to the exact spot.
std::string WrongValue(std::string_view key) {
  return "wrong type or value for key '" + std::string(key) + "'";
}

// A field value as the JSON shows it: the field's two decimals, as a double.
double JsonReal(Real v) { return double(std::round(v * 100) / 100); }

// Both integer kinds are let in because a JSON value built from a C++ int is stored as signed even
// when it is not negative; a float such as 3.0 is refused. `out` is also set when the value
// exceeds `max`, so it may be used only after true.
bool ReadUnsigned(const Json& v, std::uint64_t max, std::uint64_t& out) {
  if (!v.is_number_unsigned() && !(v.is_number_integer() && v.get<std::int64_t>() >= 0))
    return false;
  out = v.get<std::uint64_t>();
  return out <= max;
}

// The field's value as JSON.
OrderedJson ToJson(const DesignField& field, const TPaperDesign& d) {
  return std::visit(
      [&d](const auto& f) -> OrderedJson {
        using Row = std::decay_t<decltype(f)>;
        // Real fields are rounded to two decimals. A row that has a Names list is a choice,
        // recognised by that list and not by its type: its value is the index of the name to write
        // and must lie within the list. The remaining kinds are stored as the JSON type that fits
        // them.
        if constexpr (std::is_same_v<Row, RealField>)
          return JsonReal(f.Path(d));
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
  // Each branch tests the JSON type before calling get, which throws on a value it cannot convert,
  // and assigns only after its tests, so a refused value leaves the design as it was.
  return std::visit(
      [&](const auto& f) -> bool {
        using Row = std::decay_t<decltype(f)>;
        std::uint64_t u;
        if constexpr (std::is_same_v<Row, RealField>) {
          if (!v.is_number()) return false;
          f.Path(d) = LimitField(f, v.get<double>());
        } else if constexpr (std::is_same_v<Row, FlagField>) {
          if (!v.is_boolean()) return false;
          f.Path(d) = v.get<bool>();
        } else if constexpr (std::is_same_v<Row, ColorField>) {
          if (!ReadUnsigned(v, 0xFFFFFFFFu, u)) return false;
          f.Path(d) = TColor(u);
        } else if constexpr (std::is_same_v<Row, ByteField>) {
          // Bytes and colours are refused when out of range, not limited: 256 in a byte field is
          // an error.
          if (!ReadUnsigned(v, 255, u)) return false;
          f.Path(d) = std::uint8_t(u);
        } else if constexpr (std::is_same_v<Row, TextField>) {
          if (!v.is_string()) return false;
          // Picture names are completed as a design file gives them to the file-name fields.
          f.Path(d) = f.Role == TextRole::PictureName
                          ? CompletePictureName(v.get<std::string>(), jsonPath)
                          : v.get<std::string>();
        } else if constexpr (std::is_same_v<Row, IntField>) {
          if (!v.is_number_integer()) return false;
          // An unsigned value beyond the signed range would turn negative in a plain conversion,
          // so it is capped first: 18446744073709551615 becomes 1073741824, and LimitField gets a
          // large positive number instead of -1.
          const auto n =
              v.is_number_unsigned()
                  ? std::int64_t(std::min<std::uint64_t>(v.get<std::uint64_t>(), 1u << 30))
                  : v.get<std::int64_t>();
          f.Path(d) = LimitField(f, n);
        } else {  // a choice, by name
          if (!v.is_string()) return false;
          const auto it = std::find(f.Names.begin(), f.Names.end(), v.get<std::string>());
          if (it == f.Names.end()) return false;
          // The position in Names is the value of the choice, the reverse of the lookup in ToJson:
          // the third name gives 2.
          f.Path(d) = decltype(f.New)(it - f.Names.begin());
        }
        return true;
      },
      field);
}

// The ruling as {"Kind", then its settings under their table names}.
OrderedJson RulingToJson(const TRuling& r) {
  OrderedJson j = OrderedJson::object();
  j["Kind"] = std::string(RulingKindName(r.Kind));
  // Only the settings belonging to the ruling's own kind are written; whatever the other members
  // hold does not reach the JSON.
  for (const RulingField& field : RulingFields(r.Kind)) {
    std::visit(
        [&](const auto& f) {
          using Row = std::decay_t<decltype(f)>;
          const std::string name(RulingFieldName(field));
          if constexpr (std::is_same_v<Row, RulingRealField>)
            j[name] = JsonReal(r.*f.Member);
          else
            j[name] = r.*f.Member;
        },
        field);
  }
  return j;
}

// Reads `v` into the ruling's setting, limited as the field holds it; false on a wrong type
// or value.
bool FromJson(const RulingField& field, const Json& v, TRuling& r) {
  return std::visit(
      [&](const auto& f) -> bool {
        using Row = std::decay_t<decltype(f)>;
        if constexpr (std::is_same_v<Row, RulingRealField>) {
          if (!v.is_number()) return false;
          r.*f.Member = SetRealField(f.Limits, v.get<double>());
        } else if constexpr (std::is_same_v<Row, RulingIntField>) {
          if (!v.is_number_integer()) return false;
          // The same cap as for the design's integer fields: without it a huge unsigned value
          // could arrive at the clamp as a negative number and end at f.Min.
          const auto n =
              v.is_number_unsigned()
                  ? std::int64_t(std::min<std::uint64_t>(v.get<std::uint64_t>(), 1u << 30))
                  : v.get<std::int64_t>();
          r.*f.Member = std::int32_t(std::clamp<std::int64_t>(n, f.Min, f.Max));
        } else if constexpr (std::is_same_v<Row, RulingFlagField>) {
          if (!v.is_boolean()) return false;
          r.*f.Member = v.get<bool>();
        } else {
          std::uint64_t u;
          if (!ReadUnsigned(v, 0xFFFFFFFFu, u)) return false;
          r.*f.Member = TColor(u);
        }
        return true;
      },
      field);
}

// Reads the "Ruling" object into `r`: "Kind" chooses the ruling, and only that kind's
// settings are known; settings not given keep their values.
std::optional<std::string> ReadRuling(const Json& value, TRuling& r) {
  const std::string prefix = std::string(kRulingKey) + ".";
  if (!value.is_object()) return WrongValue(kRulingKey);
  const auto kindValue = value.find("Kind");
  // The kind is required even when `r` already has one, because it decides which of the other keys
  // are known.
  if (kindValue == value.end()) return "missing key '" + prefix + "Kind'";
  // The type is tested before get<std::string>, which would throw on a number; a value that is no
  // string and an unknown name thus end in the same error.
  const auto kind =
      kindValue->is_string() ? RulingKindFromName(kindValue->get<std::string>()) : std::nullopt;
  if (!kind) return WrongValue(prefix + "Kind");
  // The settings go into a copy that is stored after the last of them was read, so an error leaves
  // `r` unchanged.
  TRuling read = r;
  read.Kind = *kind;
  const auto fields = RulingFields(*kind);
  // This JSON type walks an object in the order of its sorted keys, not of the file, so a setting
  // beginning with "A" comes before "Kind". That is why the kind was looked up ahead of the loop.
  for (const auto& [key, setting] : value.items()) {
    if (key == "Kind") continue;
    const auto field = std::find_if(fields.begin(), fields.end(),
                                    [&key](const auto& f) { return RulingFieldName(f) == key; });
    if (field == fields.end()) return "unknown key '" + prefix + key + "'";
    if (!FromJson(*field, setting, read)) return WrongValue(prefix + key);
  }
  r = read;
  return std::nullopt;
}

// Every value but poLandscape reads as "Portrait". ReadPage compares with the same function's
// words, which keeps writing and reading in step.
constexpr std::string_view OrientationName(TPageOrientation o) {
  return o == TPageOrientation::poLandscape ? "Landscape" : "Portrait";
}

// The page as {"Paper", "Orientation"}, a custom sheet with its "WidthMm" and "HeightMm".
OrderedJson PageToJson(const TPageSetup& p) {
  OrderedJson j = OrderedJson::object();
  j["Paper"] = std::string(PaperSizeName(p.Paper));
  j["Orientation"] = std::string(OrientationName(p.Orientation));
  if (p.Paper == TPaperSize::psCustom) {
    j[std::string(kPaperWidthSpec.Name)] = JsonReal(p.WidthMm);
    j[std::string(kPaperHeightSpec.Name)] = JsonReal(p.HeightMm);
  }
  return j;
}

// Reads the "Page" object into `p`: "Paper" chooses the sheet; the size is known only for a
// custom one, the orientation for any but the printer's. Keys not given keep their values.
std::optional<std::string> ReadPage(const Json& value, TPageSetup& p) {
  const std::string prefix = std::string(kPageKey) + ".";
  if (!value.is_object()) return WrongValue(kPageKey);
  const auto paperValue = value.find("Paper");
  if (paperValue == value.end()) return "missing key '" + prefix + "Paper'";
  const auto paper =
      paperValue->is_string() ? PaperSizeFromName(paperValue->get<std::string>()) : std::nullopt;
  if (!paper) return WrongValue(prefix + "Paper");
  TPageSetup read = p;
  read.Paper = *paper;
  for (const auto& [key, setting] : value.items()) {
    if (key == "Paper") continue;
    // A key that does not fit the chosen paper passes both conditions by and is reported as
    // unknown: "Orientation" with the printer's sheet, or a width with a sheet that is not custom.
    if (key == "Orientation" && *paper != TPaperSize::psPrinter) {
      // The name becomes a JSON string for the comparison, so a setting of another type is simply
      // unequal and ends in the error below.
      if (setting == OrientationName(TPageOrientation::poPortrait))
        read.Orientation = TPageOrientation::poPortrait;
      else if (setting == OrientationName(TPageOrientation::poLandscape))
        read.Orientation = TPageOrientation::poLandscape;
      else
        return WrongValue(prefix + key);
    } else if ((key == kPaperWidthSpec.Name || key == kPaperHeightSpec.Name) &&
               *paper == TPaperSize::psCustom) {
      if (!setting.is_number()) return WrongValue(prefix + key);
      const bool width = key == kPaperWidthSpec.Name;
      (width ? read.WidthMm : read.HeightMm) =
          SetRealField(width ? kPaperWidthSpec : kPaperHeightSpec, setting.get<double>());
    } else {
      return "unknown key '" + prefix + key + "'";
    }
  }
  // Limiting waits until the paper, the orientation and both sizes are in place. `p` is assigned
  // only here, so an error on the way leaves the page as it was.
  p = LimitPageSetup(read);
  return std::nullopt;
}

// Position and Align index the name tables directly and must lie within them. DesignToJson passes
// each block through LimitTextBlock before it comes here.
OrderedJson TextBlockToJson(const TTextBlock& b) {
  OrderedJson j = OrderedJson::object();
  j["Text"] = b.Text;
  j["Position"] = std::string(kPositionNames[std::size_t(b.Position)]);
  j["DistanceMm"] = JsonReal(b.DistanceMm);
  j["Align"] = std::string(kAlignNames[std::size_t(b.Align)]);
  OrderedJson font = OrderedJson::object();
  font["Name"] = b.FontName;
  font["Size"] = b.FontSize;
  font["Color"] = b.FontColor;
  font["Bold"] = b.Bold;
  font["Italic"] = b.Italic;
  font["Underline"] = b.Underline;
  font["StrikeOut"] = b.StrikeOut;
  j["Font"] = std::move(font);
  j["LineSpacing"] = JsonReal(b.LineSpacing);
  return j;
}

// `name` found in `names`, as its index.
template <std::size_t N>
std::optional<std::uint8_t> NameIndex(const Json& value, const std::string_view (&names)[N]) {
  // A wrong type and an unknown name both give nothing, which the caller reports as a wrong value.
  // The comparison is exact: "Center" in kAlignNames gives 1, "center" is not found.
  if (!value.is_string()) return std::nullopt;
  const auto it = std::find(std::begin(names), std::end(names), value.get<std::string>());
  if (it == std::end(names)) return std::nullopt;
  return std::uint8_t(it - std::begin(names));
}

// Changes only the members whose keys are given. A size or colour out of range is refused here,
// not limited as numbers in the design's own fields are. Values go straight into `b`, so after an
// error the block may be partly changed and has to be dropped, as ReadTextBlocks does.
std::optional<std::string> ReadTextBlockFont(const Json& value, const std::string& prefix,
                                             TTextBlock& b) {
  if (!value.is_object()) return WrongValue(prefix);
  for (const auto& [key, v] : value.items()) {
    const std::string where = prefix + "." + key;
    if (key == "Name") {
      // The length counts bytes of UTF-8, not characters, so a name with umlauts reaches the limit
      // sooner.
      if (!v.is_string() || v.get<std::string>().size() > kMaxFontNameBytes)
        return WrongValue(where);
      b.FontName = v.get<std::string>();
    } else if (key == "Size") {
      if (!v.is_number_integer() || v.get<std::int64_t>() < kMinTextFontSize ||
          v.get<std::int64_t>() > kMaxTextFontSize)
        return WrongValue(where);
      b.FontSize = std::int32_t(v.get<std::int64_t>());
    } else if (key == "Color") {
      std::uint64_t color = 0;
      // Only 24 bits are allowed: 0x01000000 is refused here, though a colour field of the design
      // would take it.
      if (!ReadUnsigned(v, 0x00FFFFFF, color)) return WrongValue(where);
      b.FontColor = TColor(color);
    } else if (bool* flag = key == "Bold"        ? &b.Bold
                            : key == "Italic"    ? &b.Italic
                            : key == "Underline" ? &b.Underline
                            : key == "StrikeOut" ? &b.StrikeOut
                                                 : nullptr) {
      // The four style flags share this branch: the condition picks the member to set, and a null
      // pointer means that the key is none of them.
      if (!v.is_boolean()) return WrongValue(where);
      *flag = v.get<bool>();
    } else {
      return "unknown key '" + where + "'";
    }
  }
  return std::nullopt;
}

// Reads one block; keys not given keep a new block's values.
std::optional<std::string> ReadTextBlock(const Json& value, const std::string& prefix,
                                         TTextBlock& b) {
  if (!value.is_object()) return WrongValue(prefix);
  for (const auto& [key, v] : value.items()) {
    const std::string where = prefix + "." + key;
    if (key == "Text") {
      if (!v.is_string() || v.get<std::string>().size() > kMaxTextBlockBytes)
        return WrongValue(where);
      b.Text = v.get<std::string>();
    } else if (key == "Position") {
      const auto index = NameIndex(v, kPositionNames);
      if (!index) return WrongValue(where);
      b.Position = TTextPosition(*index);
    } else if (key == "Align") {
      const auto index = NameIndex(v, kAlignNames);
      if (!index) return WrongValue(where);
      b.Align = TTextAlign(*index);
    } else if (key == "DistanceMm" || key == "LineSpacing") {
      // Distance and line spacing differ only in their bounds and their member, so they share one
      // check.
      const bool distance = key == "DistanceMm";
      const double lo = distance ? 0.0 : double(kMinLineSpacing);
      const double hi = distance ? double(kMaxTextDistanceMm) : double(kMaxLineSpacing);
      // The range is tested in the positive and then negated, so that a NaN, for which every
      // comparison is false, is refused too. Both bounds themselves are accepted.
      if (!v.is_number() || !(v.get<double>() >= lo && v.get<double>() <= hi))
        return WrongValue(where);
      (distance ? b.DistanceMm : b.LineSpacing) = Real(v.get<double>());
    } else if (key == "Font") {
      // The text already carries the full path, such as "TextBlocks[0].Font.Size", and is passed
      // on unchanged.
      if (auto error = ReadTextBlockFont(v, where, b)) return error;
    } else {
      return "unknown key '" + where + "'";
    }
  }
  // The checks above look at one key at a time; the finished block then goes through the same
  // limiting that DesignToJson applies before writing.
  b = LimitTextBlock(std::move(b));
  return std::nullopt;
}

// Replaces the whole list: blocks of the base design are not merged by index, and an empty array
// removes them all. Too many blocks are an error, not cut off. The new list is stored only when
// every block could be read.
std::optional<std::string> ReadTextBlocks(const Json& value, std::vector<TTextBlock>& blocks) {
  if (!value.is_array() || value.size() > kMaxTextBlocks) return WrongValue(kTextBlocksKey);
  std::vector<TTextBlock> read;
  for (std::size_t i = 0; i < value.size(); ++i) {
    TTextBlock b;
    // The index counts from 0, so an error in the second block's text names "TextBlocks[1].Text".
    const std::string prefix = std::string(kTextBlocksKey) + "[" + std::to_string(i) + "]";
    if (auto error = ReadTextBlock(value[i], prefix, b)) return error;
    read.push_back(std::move(b));
  }
  blocks = std::move(read);
  return std::nullopt;
}

}  // namespace

// Indents by two spaces and leaves characters beyond ASCII as UTF-8. The replace handler puts
// U+FFFD in place of bytes that are not valid UTF-8, for example in a file name of another
// encoding, where the default handler would throw.
std::string DesignJsonText(const TPaperDesign& design) {
  return DesignToJson(design).dump(2, ' ', false, OrderedJson::error_handler_t::replace);
}

// The table's fields come first, in the order the table gives; names beginning with "Font." are
// gathered without that prefix in one nested object. The keys after them appear only when they
// have something to say, and since reading leaves a setting without a key as the base has it, a
// missing "Ruling" does not clear the ruling of a base that has one.
OrderedJson DesignToJson(const TPaperDesign& d) {
  OrderedJson j = OrderedJson::object();
  for (const DesignField* field : DesignFieldsInJsonOrder()) {
    const std::string_view name = FieldName(*field);
    if (name.starts_with(kFontPrefix))
      j["Font"][std::string(name.substr(kFontPrefix.size()))] = ToJson(*field, d);
    else
      j[std::string(name)] = ToJson(*field, d);
  }
  // A classic design has no ruling key, so its JSON stays as it always was.
  if (d.Ruling.Kind != TRulingKind::rkNone) j[std::string(kRulingKey)] = RulingToJson(d.Ruling);
  // Likewise the page: none for the printer's.
  if (d.PageSetup.Paper != TPaperSize::psPrinter)
    j[std::string(kPageKey)] = PageToJson(LimitPageSetup(d.PageSetup));
  // And the check ruler: only while it is on.
  if (d.CheckRuler) j[std::string(kCheckRulerKey)] = true;
  // And the text blocks: only when there are some.
  if (!d.TextBlocks.empty()) {
    OrderedJson blocks = OrderedJson::array();
    for (const TTextBlock& b : d.TextBlocks) blocks.push_back(TextBlockToJson(LimitTextBlock(b)));
    j[std::string(kTextBlocksKey)] = std::move(blocks);
  }
  return j;
}

// The first error ends the reading, and its text is returned in place of the design. Keys come in
// sorted order, so of several errors the first by name is told, not the first in the file.
// `jsonPath` serves only to complete picture names.
std::variant<TPaperDesign, std::string> DesignFromJson(const Json& json, const TPaperDesign& base,
                                                       const std::string& jsonPath) {
  if (!json.is_object()) return std::string("the design is not a JSON object");
  TPaperDesign d = base;
  // Reads one field of the table into `d`, for the top level as well as for the font, whose keys
  // arrive with their prefix. The check of picture names looks at the name as the JSON gives it,
  // not at the completed one, so the message shows what was written there.
  const auto read = [&](const std::string& key, const Json& value) -> std::optional<std::string> {
    const DesignField* field = FindDesignField(key);
    if (field == nullptr) return "unknown key '" + key + "'";
    if (!FromJson(*field, value, d, jsonPath)) return WrongValue(key);
    // The file-name fields refuse some characters, with their own message.
    if (PictureNameField(*field) != nullptr && !IsAcceptedPictureName(value.get<std::string>()))
      return DesignFileText({DesignFileErrc::InvalidFileName, 0, value.get<std::string>()});
    return std::nullopt;
  };
  for (const auto& [key, value] : json.items()) {
    // Keys with a reader or check of their own are taken out first; what remains is looked up in
    // the field table.
    if (key == kRulingKey) {
      if (auto error = ReadRuling(value, d.Ruling)) return *error;
      continue;
    }
    if (key == kPageKey) {
      if (auto error = ReadPage(value, d.PageSetup)) return *error;
      continue;
    }
    if (key == kTextBlocksKey) {
      if (auto error = ReadTextBlocks(value, d.TextBlocks)) return *error;
      continue;
    }
    if (key == kCheckRulerKey) {
      if (!value.is_boolean()) return WrongValue(kCheckRulerKey);
      d.CheckRuler = value.get<bool>();
      continue;
    }
    if (key != "Font") {
      // The font's fields are known only inside "Font".
      if (key.starts_with(kFontPrefix)) return "unknown key '" + key + "'";
      if (auto error = read(key, value)) return *error;
      continue;
    }
    // An empty object is accepted and changes nothing.
    if (!value.is_object()) return WrongValue("Font");
    for (const auto& [fontKey, fontValue] : value.items()) {
      // Rebuilds the table's name, the reverse of the split in DesignToJson: "X" inside the object
      // becomes "Font.X".
      const std::string name = std::string(kFontPrefix) + fontKey;
      // Inside the font, an unknown key is a wrong value of the font.
      if (FindDesignField(name) == nullptr) return WrongValue(name);
      if (auto error = read(name, fontValue)) return *error;
    }
  }
  return d;
}

}  // namespace zw::cli
