// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/DesignExtensions.h"

#include <array>

#include "document/JsonValues.h"
#include "document/PagePart.h"
#include "document/RulingPart.h"
#include "document/TextBlocksPart.h"

namespace zw {

namespace {

// The key of the part that is the flag `member`.
std::string_view KeyOfFlag(bool TPaperDesign::*member) {
  // Gives an empty key when no part has this flag. FlagPart's JSON reader looks its key up here
  // because a lambda used as a plain function pointer cannot capture `key`.
  for (const ExtensionPart& part : ExtensionParts())
    if (part.Flag == member) return part.Key;
  return {};
}

// A part that is one flag: one byte, 1 for on; no record and no key while it is off.
template <bool TPaperDesign::*Member, RecordType Type>
ExtensionPart FlagPart(std::string_view key) {
  // `Member` and `Type` are template parameters for the same reason: the lambdas below can use
  // them without capturing.
  return {key,
          [](const TPaperDesign& d, std::vector<ExtensionRecord>& records) {
            if (d.*Member) records.push_back({Type, {1}});
          },
          [](const ExtensionBlock& block, TPaperDesign& d) {
            const ExtensionRecord* record = block.Find(Type);
            if (record == nullptr) return RecordState::None;
            // Checking the size before the byte keeps an empty value from being indexed, and
            // returning here leaves the flag as it was.
            if (record->Value.size() != 1 || record->Value[0] > 1) return RecordState::Damaged;
            d.*Member = record->Value[0] == 1;
            return RecordState::Read;
          },
          [](const TPaperDesign& from, TPaperDesign& to) { to.*Member = from.*Member; },
          [](const TPaperDesign& d) -> std::optional<json::OrderedJson> {
            if (!(d.*Member)) return std::nullopt;
            return true;
          },
          [](const json::Json& value, TPaperDesign& d) -> std::optional<std::string> {
            // The type is checked first because get<bool>() throws on a number or string; 1 is
            // refused, not taken as true.
            if (!value.is_boolean()) return json::WrongValue(KeyOfFlag(Member));
            d.*Member = value.get<bool>();
            return std::nullopt;
          },
          Member};
}

}  // namespace

std::span<const ExtensionPart> ExtensionParts() {
  // Built on the first call and kept until the program ends, so the returned span stays valid. The
  // order of the entries sets the order of the parts.
  static const std::array kParts{
      RulingPart(), PagePart(),
      FlagPart<&TPaperDesign::CheckRuler, record::kCheckRuler>("CheckRuler"), TextBlocksPart(),
      FlagPart<&TPaperDesign::LinesThroughTextBlocks, record::kLinesThroughTextBlocks>(
          "LinesThroughTextBlocks")};
  return kParts;
}

}  // namespace zw
