// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/RulingPart.h"

#include <algorithm>
#include <cstdint>
#include <variant>

#include "document/ByteStream.h"
#include "document/FieldLimits.h"
#include "document/JsonValues.h"

namespace zw {

namespace {

using json::Json;
using json::OrderedJson;

constexpr std::string_view kKey = "Ruling";

// Bytes the field takes in a record.
int Size(const RulingField& field) {
  return std::visit(
      [](const auto& f) -> int {
        using Row = std::decay_t<decltype(f)>;
        if constexpr (std::is_same_v<Row, RulingRealField>)
          return 8;
        else if constexpr (std::is_same_v<Row, RulingFlagField>)
          return 1;
        else
          return 4;
      },
      field);
}

RulingKind KindOfRecord(RecordType type) {
  for (int k = 1; k < kRulingKindCount; ++k)
    if (RulingRecordType(RulingKind(k)) == type) return RulingKind(k);
  return RulingKind::Classic;
}

void Write(const TPaperDesign& d, std::vector<ExtensionRecord>& records) {
  const RulingSettings& r = d.Ruling;
  if (r.Kind == RulingKind::Classic) return;
  ByteWriter w;
  for (const RulingField& field : RulingFields(r.Kind)) {
    std::visit(
        [&](const auto& f) {
          using Row = std::decay_t<decltype(f)>;
          if constexpr (std::is_same_v<Row, RulingRealField>)
            w.F64(r.*f.Member);
          else if constexpr (std::is_same_v<Row, RulingFlagField>)
            w.Flag(r.*f.Member);
          else
            w.U32(std::uint32_t(r.*f.Member));
        },
        field);
  }
  records.push_back({RulingRecordType(r.Kind), w.Take()});
}

RecordState Read(const ExtensionBlock& block, TPaperDesign& d) {
  for (const ExtensionRecord& record : block.Records) {
    const RulingKind kind = KindOfRecord(record.Type);
    if (kind == RulingKind::Classic) continue;
    std::size_t size = 0;
    for (const RulingField& field : RulingFields(kind)) size += std::size_t(Size(field));
    if (record.Value.size() != size) return RecordState::Damaged;
    RulingSettings r = d.Ruling;
    r.Kind = kind;
    // The length was checked above: every read below finds its bytes.
    ByteReader in(record.Value);
    for (const RulingField& field : RulingFields(kind)) {
      std::visit(
          [&](const auto& f) {
            using Row = std::decay_t<decltype(f)>;
            if constexpr (std::is_same_v<Row, RulingRealField>) {
              double v = 0;
              in.F64(v);
              r.*f.Member = SetRealField(f.Limits, v);
            } else if constexpr (std::is_same_v<Row, RulingFlagField>) {
              in.Flag(r.*f.Member);
            } else if constexpr (std::is_same_v<Row, RulingIntField>) {
              std::int32_t v = 0;
              in.I32(v);
              r.*f.Member = std::clamp(v, f.Min, f.Max);
            } else {
              in.U32(r.*f.Member);
            }
          },
          field);
    }
    d.Ruling = r;
    return RecordState::Read;
  }
  return RecordState::None;
}

// The ruling is the file's: none in a classic file, whatever the window showed before.
void Take(const TPaperDesign& from, TPaperDesign& to) { to.Ruling = LimitRuling(from.Ruling); }

std::optional<OrderedJson> ToJson(const TPaperDesign& d) {
  const RulingSettings& r = d.Ruling;
  if (r.Kind == RulingKind::Classic) return std::nullopt;
  OrderedJson j = OrderedJson::object();
  j["Kind"] = std::string(RulingKindName(r.Kind));
  for (const RulingField& field : RulingFields(r.Kind)) {
    std::visit(
        [&](const auto& f) {
          using Row = std::decay_t<decltype(f)>;
          const std::string name(RulingFieldName(field));
          if constexpr (std::is_same_v<Row, RulingRealField>)
            j[name] = json::Real2(r.*f.Member);
          else
            j[name] = r.*f.Member;
        },
        field);
  }
  return j;
}

// Reads `v` into the ruling's setting, limited as the field holds it; false on a wrong type
// or value.
bool SettingFromJson(const RulingField& field, const Json& v, RulingSettings& r) {
  return std::visit(
      [&](const auto& f) -> bool {
        using Row = std::decay_t<decltype(f)>;
        if constexpr (std::is_same_v<Row, RulingRealField>) {
          if (!v.is_number()) return false;
          r.*f.Member = SetRealField(f.Limits, v.get<double>());
        } else if constexpr (std::is_same_v<Row, RulingIntField>) {
          std::int64_t n = 0;
          if (!json::ReadInteger(v, n)) return false;
          r.*f.Member = std::int32_t(std::clamp<std::int64_t>(n, f.Min, f.Max));
        } else if constexpr (std::is_same_v<Row, RulingFlagField>) {
          if (!v.is_boolean()) return false;
          r.*f.Member = v.get<bool>();
        } else {
          std::uint64_t u = 0;
          if (!json::ReadUnsigned(v, 0xFFFFFFFFu, u)) return false;
          r.*f.Member = TColor(u);
        }
        return true;
      },
      field);
}

// "Kind" chooses the ruling, and only that kind's settings are known; settings not given keep
// their values.
std::optional<std::string> FromJson(const Json& value, TPaperDesign& d) {
  const std::string prefix = std::string(kKey) + ".";
  if (!value.is_object()) return json::WrongValue(kKey);
  const auto kindValue = value.find("Kind");
  if (kindValue == value.end()) return json::MissingKey(prefix + "Kind");
  const auto kind =
      kindValue->is_string() ? RulingKindFromName(kindValue->get<std::string>()) : std::nullopt;
  if (!kind) return json::WrongValue(prefix + "Kind");
  RulingSettings read = d.Ruling;
  read.Kind = *kind;
  const auto fields = RulingFields(*kind);
  for (const auto& [name, setting] : value.items()) {
    const std::string& key = name;
    if (key == "Kind") continue;
    const auto field = std::find_if(fields.begin(), fields.end(),
                                    [&key](const auto& f) { return RulingFieldName(f) == key; });
    if (field == fields.end()) return json::UnknownKey(prefix + key);
    if (!SettingFromJson(*field, setting, read)) return json::WrongValue(prefix + key);
  }
  d.Ruling = read;
  return std::nullopt;
}

}  // namespace

const ExtensionPart& RulingPart() {
  static const ExtensionPart part{kKey, Write, Read, Take, ToJson, FromJson};
  return part;
}

}  // namespace zw
