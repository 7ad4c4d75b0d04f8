// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the design file reader. Whatever opens must hold values inside
// every field's range and must save and open again, without a warning, to the same design.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <variant>

#include "document/DesignFields.h"
#include "document/DesignFile.h"
#include "document/FieldLimits.h"
#include "document/PageSetup.h"
#include "document/TextBlock.h"

namespace {

constexpr const char* kDesignPath = "/fuzz/designs/design.zwk";

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckReal(const zw::RealFieldSpec& spec, zw::Real v) {
  Check(std::isfinite(v) && v >= spec.Min && v <= spec.Max);
  Check(zw::SetRealField(spec, v) == v);
}

void CheckInRange(const zw::TPaperDesign& d) {
  for (const zw::DesignField& field : zw::DesignFields()) {
    if (const auto* real = std::get_if<zw::RealField>(&field))
      CheckReal(real->Limits, real->Path(d));
    if (const auto* size = std::get_if<zw::IntField>(&field))
      Check(size->Path(d) >= size->Min && size->Path(d) <= size->Max);
  }
  Check(unsigned(d.PaperType) <= 2 && unsigned(d.LogoCorner) <= 3 && unsigned(d.LineMerge) <= 2);
  Check(unsigned(d.Font.Pitch) <= 2);
  Check(unsigned(d.Ruling.Kind) < unsigned(zw::kRulingKindCount));
  Check(zw::LimitRuling(d.Ruling) == d.Ruling);
  // Limiting the page keeps it: its custom size is within its range, with two decimals (the
  // printer's page holds the default size).
  Check(zw::LimitPageSetup(d.PageSetup) == d.PageSetup);
  Check(d.TextBlocks.size() <= zw::kMaxTextBlocks);
  for (const zw::TextBlock& block : d.TextBlocks) Check(zw::LimitTextBlock(block) == block);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parsed = zw::ParseDesign(std::span(data, size), kDesignPath);
  if (!parsed) {
    // Only the two errors of the file's own content can come from bytes in memory.
    const zw::DesignFileErrc code = parsed.error().Code;
    Check(code == zw::DesignFileErrc::ReadBeyondEnd || code == zw::DesignFileErrc::InvalidFileName);
    return 0;
  }
  const zw::TPaperDesign design = zw::ApplyToDesign(parsed.value(), zw::StartDesign(96));
  CheckInRange(design);

  const auto bytes = zw::SerializeDesign(design, kDesignPath);
  Check(bytes.ok());
  Check(bytes.value().size() >= zw::kDesignFileMinSize &&
        bytes.value().size() <= zw::kDesignFileMaxReadSize);
  const auto again = zw::ParseDesign(bytes.value(), kDesignPath);
  Check(again.ok());
  Check(again.value().Warnings.empty());
  Check(zw::ApplyToDesign(again.value(), zw::StartDesign(96)) == zw::NearestClassicDesign(design));
  return 0;
}
