// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/CheckRulerRecord.h"

#include <cstdint>

namespace zw {

std::optional<ExtensionRecord> CheckRulerRecord(bool on) {
  if (!on) return std::nullopt;
  // The record exists only while the flag is on, so this code never writes a value byte of 0,
  // though reading accepts one.
  return ExtensionRecord{record::kCheckRuler, {1}};
}

CheckRulerRecordState ReadCheckRulerRecord(const ExtensionBlock& block, bool& on) {
  const ExtensionRecord* record = block.Find(record::kCheckRuler);
  if (record == nullptr) return CheckRulerRecordState::None;
  // The size is tested first, so an empty value is never indexed.
  if (record->Value.size() != 1 || record->Value[0] > 1) return CheckRulerRecordState::Damaged;
  on = record->Value[0] == 1;
  return CheckRulerRecordState::Read;
}

}  // namespace zw
