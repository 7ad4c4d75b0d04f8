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

// The check ruler: one byte, 1 for on; no record and no key while it is off.
const ExtensionPart& CheckRulerPart() {
  static const ExtensionPart part{
      "CheckRuler",
      [](const TPaperDesign& d, std::vector<ExtensionRecord>& records) {
        if (d.CheckRuler) records.push_back({record::kCheckRuler, {1}});
      },
      [](const ExtensionBlock& block, TPaperDesign& d) {
        const ExtensionRecord* record = block.Find(record::kCheckRuler);
        if (record == nullptr) return RecordState::None;
        if (record->Value.size() != 1 || record->Value[0] > 1) return RecordState::Damaged;
        d.CheckRuler = record->Value[0] == 1;
        return RecordState::Read;
      },
      [](const TPaperDesign& from, TPaperDesign& to) { to.CheckRuler = from.CheckRuler; },
      [](const TPaperDesign& d) -> std::optional<json::OrderedJson> {
        if (!d.CheckRuler) return std::nullopt;
        return true;
      },
      [](const json::Json& value, TPaperDesign& d) -> std::optional<std::string> {
        if (!value.is_boolean()) return json::WrongValue(CheckRulerPart().Key);
        d.CheckRuler = value.get<bool>();
        return std::nullopt;
      },
      &TPaperDesign::CheckRuler};
  return part;
}

}  // namespace

std::span<const ExtensionPart> ExtensionParts() {
  static const std::array kParts{RulingPart(), PagePart(), CheckRulerPart(), TextBlocksPart()};
  return kParts;
}

}  // namespace zw
