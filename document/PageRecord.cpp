// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/PageRecord.h"

#include <bit>
#include <cstdint>

namespace zw {

namespace {

// Paper u8, orientation u8, width and height of the sheet in portrait in mm, f64 each.
constexpr std::size_t kPageRecordSize = 1 + 1 + 8 + 8;

void PutF64(std::vector<std::uint8_t>& out, double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  for (int i = 0; i < 8; ++i) out.push_back(std::uint8_t(bits >> (8 * i)));
}

double GetF64(const std::uint8_t* p) {
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= std::uint64_t(p[i]) << (8 * i);
  return std::bit_cast<double>(v);
}

}  // namespace

std::optional<ExtensionRecord> PageRecord(const TPageSetup& page) {
  const auto sheet = PortraitSheetMm(page);
  if (!sheet) return std::nullopt;
  ExtensionRecord record{record::kPage, {}};
  record.Value.push_back(std::uint8_t(page.Paper));
  record.Value.push_back(std::uint8_t(page.Orientation));
  // A named paper stores its size too: a reader that does not know the name prints the
  // same sheet as a custom one.
  PutF64(record.Value, sheet->Width);
  PutF64(record.Value, sheet->Height);
  return record;
}

PageRecordState ReadPageRecord(const ExtensionBlock& block, TPageSetup& page) {
  const ExtensionRecord* record = block.Find(record::kPage);
  if (record == nullptr) return PageRecordState::None;
  if (record->Value.size() != kPageRecordSize || record->Value[0] == 0)
    return PageRecordState::Damaged;
  TPageSetup read;
  read.Paper = TPaperSize(record->Value[0]);
  if (read.Paper != TPaperSize::psCustom && FindNamedPaper(read.Paper) == nullptr)
    read.Paper = TPaperSize::psCustom;
  read.Orientation =
      record->Value[1] == 1 ? TPageOrientation::poLandscape : TPageOrientation::poPortrait;
  if (read.Paper == TPaperSize::psCustom) {
    read.WidthMm = GetF64(record->Value.data() + 2);
    read.HeightMm = GetF64(record->Value.data() + 10);
  }
  page = LimitPageSetup(read);
  return PageRecordState::Read;
}

}  // namespace zw
