// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/Ruling.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/TranslatableText.h"
#include "document/DesignFields.h"
#include "document/FieldLimits.h"
#include "document/PaperDesign.h"

namespace zw {

namespace {

using R = RulingSettings;
using RF = RulingRealField;

constexpr std::array<std::string_view, kRulingKindCount> kKindNames = {
    "None", "DotGrid", "GraphPaper", "School", "Seyes", "MusicStaves", "Isometric"};

// {name, minimum, maximum}; step 0.1 and two decimals like the classic fields.
const auto kDotGrid = std::to_array<RulingField>({
    RF{{"Spacing", 1, 10000}, &R::DotSpacing, RF::Millimetre},
    RF{{"DotDiameter", 0.1L, 100}, &R::DotDiameter, RF::Point},
});
const auto kGraphPaper = std::to_array<RulingField>({
    RF{{"Spacing", 1, 10000}, &R::GraphSpacing, RF::Millimetre},
    RulingIntField{"MajorEvery", &R::GraphMajorEvery, 2, 1000},
    RF{{"MajorWidth", 0.01L, 1000}, &R::GraphMajorWidth, RF::Point},
    RulingColorField{"MajorColor", &R::GraphMajorColor},
});
const auto kSchool = std::to_array<RulingField>({
    RF{{"Ascender", 0, 1000}, &R::SchoolAscender, RF::Millimetre},
    RF{{"XHeight", 0, 1000}, &R::SchoolXHeight, RF::Millimetre},
    RF{{"Descender", 0, 1000}, &R::SchoolDescender, RF::Millimetre},
    RF{{"Gap", 0, 1000}, &R::SchoolGap, RF::Millimetre},
    RulingFlagField{"AscenderLine", &R::SchoolAscenderLine},
    RulingFlagField{"MeanLine", &R::SchoolMeanLine},
    RulingFlagField{"BaseLine", &R::SchoolBaseLine},
    RulingFlagField{"DescenderLine", &R::SchoolDescenderLine},
    RulingFlagField{"Band", &R::SchoolBand},
    RulingColorField{"BandColor", &R::SchoolBandColor},
});
const auto kSeyes = std::to_array<RulingField>({
    RF{{"Square", 2, 1000}, &R::SeyesSquare, RF::Millimetre},
    RF{{"ThinWidth", 0.01L, 1000}, &R::SeyesThinWidth, RF::Point},
    RulingColorField{"ThinColor", &R::SeyesThinColor},
});
const auto kMusicStaves = std::to_array<RulingField>({
    RF{{"LineSpacing", 0.5L, 100}, &R::StaffSpace, RF::Millimetre},
    RF{{"StaffGap", 0, 1000}, &R::StaffGap, RF::Millimetre},
});
const auto kIsometric = std::to_array<RulingField>({
    RF{{"Side", 1, 10000}, &R::IsoSide, RF::Millimetre},
    RulingFlagField{"Dots", &R::IsoDots},
    RF{{"DotDiameter", 0.1L, 100}, &R::IsoDotDiameter, RF::Point},
});

// Dimensions of the German primary-school rulings 1 to 4 (four lines 5 mm and 4 mm apart;
// two lines 3.5 mm apart with 8 mm to the next row; one line every 10 mm), of their variants
// with a 3.9 cm outer margin (3R, 9) and of the checkered ones (7 mm; 5 mm without and with
// the outer margin). Gaps the sources leave open (rulings 1 and 2) are the program's.
constexpr std::array<SchoolPreset, 9> kSchoolPresets = {{
    {ZW_TRANSLATABLE("SchoolPresets", "Lineatur 1"), 5, 5, 5, 5, true, true, true, true, true,
     std::nullopt, std::nullopt},
    {ZW_TRANSLATABLE("SchoolPresets", "Lineatur 2"), 4, 4, 4, 4, true, true, true, true, true,
     std::nullopt, std::nullopt},
    {ZW_TRANSLATABLE("SchoolPresets", "Lineatur 3"), 0, 3.5L, 0, 8, false, true, true, false, false,
     std::nullopt, std::nullopt},
    {ZW_TRANSLATABLE("SchoolPresets", "Lineatur 3R (mit Rand)"), 0, 3.5L, 0, 8, false, true, true,
     false, false, 3.9L, std::nullopt},
    {ZW_TRANSLATABLE("SchoolPresets", "Lineatur 4"), 0, 0, 0, 10, false, false, true, false, false,
     std::nullopt, std::nullopt},
    {ZW_TRANSLATABLE("SchoolPresets", "Lineatur 9 (4 mit Rand)"), 0, 0, 0, 10, false, false, true,
     false, false, 3.9L, std::nullopt},
    {ZW_TRANSLATABLE("SchoolPresets", "Lineatur 7 (kariert 7 mm)"), 0, 0, 0, 0, false, false, false,
     false, false, std::nullopt, 7},
    {ZW_TRANSLATABLE("SchoolPresets", "Lineatur 5 (kariert 5 mm)"), 0, 0, 0, 0, false, false, false,
     false, false, std::nullopt, 5},
    {ZW_TRANSLATABLE("SchoolPresets", "Lineatur 10 (5 mit Rand)"), 0, 0, 0, 0, false, false, false,
     false, false, 3.9L, 5},
}};

// A real as a classic field holds it.
Real ClassicReal(std::string_view field, Real value) {
  return SetRealField(DesignRealSpec(field), value);
}

}  // namespace

std::string_view RulingFieldName(const RulingField& field) {
  return std::visit(
      [](const auto& f) -> std::string_view {
        if constexpr (requires { f.Limits; })
          return f.Limits.Name;
        else
          return f.Name;
      },
      field);
}

std::string_view RulingKindName(RulingKind kind) {
  const auto i = std::size_t(kind);
  return i < kKindNames.size() ? kKindNames[i] : std::string_view();
}

std::optional<RulingKind> RulingKindFromName(std::string_view name) {
  const auto* const it = std::find(kKindNames.begin(), kKindNames.end(), name);
  if (it == kKindNames.end()) return std::nullopt;
  return RulingKind(it - kKindNames.begin());
}

std::span<const RulingField> RulingFields(RulingKind kind) {
  switch (kind) {
    case RulingKind::DotGrid:
      return kDotGrid;
    case RulingKind::GraphPaper:
      return kGraphPaper;
    case RulingKind::School:
      return kSchool;
    case RulingKind::Seyes:
      return kSeyes;
    case RulingKind::MusicStaves:
      return kMusicStaves;
    case RulingKind::Isometric:
      return kIsometric;
    case RulingKind::Classic:
      break;
  }
  return {};
}

RecordType RulingRecordType(RulingKind kind) {
  switch (kind) {
    case RulingKind::DotGrid:
      return record::kDotGrid;
    case RulingKind::GraphPaper:
      return record::kGraphPaper;
    case RulingKind::School:
      return record::kSchoolRuling;
    case RulingKind::Seyes:
      return record::kSeyes;
    case RulingKind::MusicStaves:
      return record::kMusicStaves;
    case RulingKind::Isometric:
      return record::kIsometric;
    case RulingKind::Classic:
      break;
  }
  return 0;
}

RulingSettings LimitRuling(const RulingSettings& in) {
  RulingSettings r = in;
  for (int k = 1; k < kRulingKindCount; ++k) {
    for (const RulingField& field : RulingFields(RulingKind(k))) {
      std::visit(
          [&r](const auto& f) {
            if constexpr (requires { f.Limits; })
              r.*f.Member = SetRealField(f.Limits, r.*f.Member);
            else if constexpr (requires { f.Min; })
              r.*f.Member = std::clamp(r.*f.Member, f.Min, f.Max);
          },
          field);
    }
  }
  return r;
}

Real SchoolRowPitch(const RulingSettings& r) {
  return r.SchoolAscender + r.SchoolXHeight + r.SchoolDescender + r.SchoolGap;
}

Real StaffPitch(const RulingSettings& r) { return 4 * r.StaffSpace + r.StaffGap; }

double IsoRowHeight(const RulingSettings& r) { return double(r.IsoSide) * std::sqrt(3.0) / 2; }

TPaperDesign NearestClassicDesign(const TPaperDesign& design) {
  TPaperDesign d = design;
  const RulingSettings& r = design.Ruling;
  const auto checkered = [&d](Real spacing) {
    d.PaperType = TPaperType::ptCheckered;
    d.CaretSpaceHED = ClassicReal("CaretSpaceHED", spacing);
    d.CaretSpaceVED = ClassicReal("CaretSpaceVED", spacing);
  };
  const auto lined = [&d](Real spacing) {
    d.PaperType = TPaperType::ptLined;
    d.LineSpaceEd = ClassicReal("LineSpaceEd", spacing);
  };
  switch (r.Kind) {
    case RulingKind::DotGrid:
      checkered(r.DotSpacing);
      break;
    case RulingKind::GraphPaper:
      checkered(r.GraphSpacing);
      break;
    case RulingKind::Seyes:
      checkered(r.SeyesSquare);
      break;
    case RulingKind::School:
      lined(SchoolRowPitch(r));
      break;
    case RulingKind::MusicStaves:
      lined(r.StaffSpace);
      break;
    case RulingKind::Isometric:
      lined(Real(IsoRowHeight(r)));
      break;
    case RulingKind::Classic:
      break;
  }
  return d;
}

std::span<const SchoolPreset> SchoolPresets() { return kSchoolPresets; }

void ApplySchoolPreset(const SchoolPreset& p, TPaperDesign& d) {
  RulingSettings& r = d.Ruling;
  if (p.CheckeredMm) {
    r.Kind = RulingKind::Classic;
    d.PaperType = TPaperType::ptCheckered;
    d.CaretSpaceHED = ClassicReal("CaretSpaceHED", *p.CheckeredMm);
    d.CaretSpaceVED = ClassicReal("CaretSpaceVED", *p.CheckeredMm);
  } else {
    r.Kind = RulingKind::School;
    r.SchoolAscender = p.Ascender;
    r.SchoolXHeight = p.XHeight;
    r.SchoolDescender = p.Descender;
    r.SchoolGap = p.Gap;
    r.SchoolAscenderLine = p.AscenderLine;
    r.SchoolMeanLine = p.MeanLine;
    r.SchoolBaseLine = p.BaseLine;
    r.SchoolDescenderLine = p.DescenderLine;
    r.SchoolBand = p.Band;
  }
  // The inner side has no margin; the outer one only in a margin variant.
  d.LeftBorderLineCheck = false;
  d.NoLeftBorderFillCheck = false;
  d.RightBorderLineCheck = p.RightMarginCm.has_value();
  d.NoRightBorderFillCheck = p.RightMarginCm.has_value();
  if (p.RightMarginCm) d.RightBorderEd = ClassicReal("RightBorderEd", *p.RightMarginCm);
}

}  // namespace zw
