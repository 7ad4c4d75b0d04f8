// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/RulingRecord.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <variant>

#include "document/FieldLimits.h"

namespace zw {

namespace {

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

}  // namespace

std::optional<ExtensionRecord> RulingRecord(const TRuling& r) {
  if (r.Kind == TRulingKind::rkNone) return std::nullopt;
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
  return record;
}

RulingRecordState ReadRulingRecord(const ExtensionBlock& block, TRuling& ruling) {
  for (const ExtensionRecord& record : block.Records) {
    const TRulingKind kind = KindOfRecord(record.Type);
    if (kind == TRulingKind::rkNone) continue;
    std::size_t size = 0;
    for (const RulingField& field : RulingFields(kind)) size += std::size_t(Size(field));
    if (record.Value.size() != size) return RulingRecordState::Damaged;
    TRuling r = ruling;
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
    ruling = r;
    return RulingRecordState::Read;
  }
  return RulingRecordState::None;
}

}  // namespace zw
