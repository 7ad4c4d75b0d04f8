// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/RulingPart.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <variant>

#include "document/FieldLimits.h"
#include "document/JsonValues.h"

namespace zw {

namespace {

using json::Json;
using json::OrderedJson;

constexpr std::string_view kKey = "Ruling";

void Put(std::vector<std::uint8_t>& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

std::uint64_t Get(const std::uint8_t* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= std::uint64_t(p[i]) << (8 * i);
  return v;
}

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

TRulingKind KindOfRecord(RecordType type) {
  for (int k = 1; k < kRulingKindCount; ++k)
    if (RulingRecordType(TRulingKind(k)) == type) return TRulingKind(k);
  return TRulingKind::rkNone;
}

void Write(const TPaperDesign& d, std::vector<ExtensionRecord>& records) {
  const TRuling& r = d.Ruling;
  if (r.Kind == TRulingKind::rkNone) return;
  ExtensionRecord record{RulingRecordType(r.Kind), {}};
  for (const RulingField& field : RulingFields(r.Kind)) {
    std::visit(
        [&](const auto& f) {
          using Row = std::decay_t<decltype(f)>;
          if constexpr (std::is_same_v<Row, RulingRealField>)
            Put(record.Value, std::bit_cast<std::uint64_t>(double(r.*f.Member)), 8);
          else if constexpr (std::is_same_v<Row, RulingFlagField>)
            Put(record.Value, r.*f.Member ? 1 : 0, 1);
          else
            Put(record.Value, std::uint32_t(r.*f.Member), 4);
        },
        field);
  }
  records.push_back(std::move(record));
}

RecordState Read(const ExtensionBlock& block, TPaperDesign& d) {
  for (const ExtensionRecord& record : block.Records) {
    const TRulingKind kind = KindOfRecord(record.Type);
    if (kind == TRulingKind::rkNone) continue;
    std::size_t size = 0;
    for (const RulingField& field : RulingFields(kind)) size += std::size_t(Size(field));
    if (record.Value.size() != size) return RecordState::Damaged;
    TRuling r = d.Ruling;
    r.Kind = kind;
    const std::uint8_t* p = record.Value.data();
    for (const RulingField& field : RulingFields(kind)) {
      std::visit(
          [&](const auto& f) {
            using Row = std::decay_t<decltype(f)>;
            if constexpr (std::is_same_v<Row, RulingRealField>)
              r.*f.Member = SetRealField(f.Limits, std::bit_cast<double>(Get(p, 8)));
            else if constexpr (std::is_same_v<Row, RulingFlagField>)
              r.*f.Member = p[0] != 0;
            else if constexpr (std::is_same_v<Row, RulingIntField>)
              r.*f.Member = std::clamp(std::int32_t(std::uint32_t(Get(p, 4))), f.Min, f.Max);
            else
              r.*f.Member = TColor(Get(p, 4));
          },
          field);
      p += Size(field);
    }
    d.Ruling = r;
    return RecordState::Read;
  }
  return RecordState::None;
}

// The ruling is the file's: none in a classic file, whatever the window showed before.
void Take(const TPaperDesign& from, TPaperDesign& to) { to.Ruling = LimitRuling(from.Ruling); }

std::optional<OrderedJson> ToJson(const TPaperDesign& d) {
  const TRuling& r = d.Ruling;
  if (r.Kind == TRulingKind::rkNone) return std::nullopt;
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
bool SettingFromJson(const RulingField& field, const Json& v, TRuling& r) {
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
  TRuling read = d.Ruling;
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
