// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/DesignFields.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace zw {

namespace {

using D = TPaperDesign;
using F = TDesignFont;
using U = FieldUnit;

// JSON names of the codes, in code order.
constexpr std::array<std::string_view, 3> kPaperTypes = {"ptCheckered", "ptLined", "ptNoLines"};
// The index is the code stored in the file, so lcBottomLeft is 2. Inserting or reordering names
// here would change what existing codes mean in JSON.
constexpr std::array<std::string_view, 4> kLogoCorners = {"lcTopLeft", "lcTopRight", "lcBottomLeft",
                                                          "lcBottomRight"};
constexpr std::array<std::string_view, 3> kLineMerges = {"lmNone", "lmCombine", "lmInvert"};
constexpr std::array<std::string_view, 3> kFontPitches = {"fpDefault", "fpVariable", "fpFixed"};

// In file order. Limits: {name, minimum, maximum}, step 0.1 and two decimals unless given.
const auto kFields = std::to_array<DesignField>({
    // The paper type code: 1 lined, 0 checkered, anything else no lines.
    ChoiceField<TPaperType>{"PaperType", &D::PaperType, kPaperTypes, TPaperType::ptLined,
                            TPaperType::ptNoLines},
    RealField{{"LineSpaceEd", 1, 10000}, &D::LineSpaceEd, U::Millimetre, 9},
    FlagField{"WithoutFirstLineCheck", &D::WithoutFirstLineCheck, true},
    FlagField{"WithoutLastLineCheck", &D::WithoutLastLineCheck, true},
    RealField{{"CaretSpaceHED", 1, 10000}, &D::CaretSpaceHED, U::Millimetre, 5},
    ColorField{"LineColorCombo", &D::LineColorCombo, Rgb(192, 192, 192)},
    RealField{{"LineWidthEd", 0.01L, 1000}, &D::LineWidthEd, U::Point, 0.75L},
    RealField{{"LeftBorderEd", 1, 10000}, &D::LeftBorderEd, U::Centimetre, 2.5L},
    FlagField{"LeftBorderLineCheck", &D::LeftBorderLineCheck, true},
    FlagField{"NoLeftBorderFillCheck", &D::NoLeftBorderFillCheck, false},
    RealField{{"RightBorderEd", 1, 10000}, &D::RightBorderEd, U::Centimetre, 2.5L},
    FlagField{"RightBorderLineCheck", &D::RightBorderLineCheck, true},
    FlagField{"NoRightBorderFillCheck", &D::NoRightBorderFillCheck, false},
    ColorField{"BorderLineColorCombo", &D::BorderLineColorCombo, Rgb(128, 128, 128)},
    RealField{{"RRLineWidthED", 0.01L, 1000}, &D::RRLineWidthED, U::Point, 1.5L},
    TextField{"FilenameEdit1", &D::FilenameEdit1, TextRole::PictureName, "", record::kLogoName},
    // Unknown corner and merge codes leave the selection as it is.
    ChoiceField<TLogoCorner>{"LogoCorner", &D::LogoCorner, kLogoCorners, TLogoCorner::lcTopLeft,
                             std::nullopt},
    RealField{{"PosXEd", 0.01L, 10000}, &D::PosXEd, U::Centimetre, 0.5L},
    RealField{{"PosYEd", 0.01L, 10000}, &D::PosYEd, U::Centimetre, 0.5L},
    RealField{{"BreitEd", 1, 10000}, &D::BreitEd, U::Centimetre, 1.5L},
    RealField{{"HochEd", 1, 10000}, &D::HochEd, U::Centimetre, 1.5L},
    FlagField{"SVerhCheck", &D::SVerhCheck, true},
    RealField{{"BorderTopEd", 0, 100}, &D::BorderTopEd, U::Centimetre, 0.5L},
    RealField{{"BorderBottomEd", 0, 100}, &D::BorderBottomEd, U::Centimetre, 0.5L},
    TextField{"FilenameEdit2", &D::FilenameEdit2, TextRole::PictureName, "", record::kTextureName},
    RealField{{"BreitEd2", 1, 10000}, &D::BreitEd2, U::Centimetre, 5},
    RealField{{"HochEd2", 1, 10000}, &D::HochEd2, U::Centimetre, 5},
    FlagField{"SVerh2Check", &D::SVerh2Check, true},
    FlagField{"GrayScaleCheck", &D::GrayScaleCheck, true},
    FlagField{"LightenCheck", &D::LightenCheck, true},
    ChoiceField<TLineMerge>{"LineMerge", &D::LineMerge, kLineMerges, TLineMerge::lmNone,
                            std::nullopt},
    FlagField{"StrongLightCheck", &D::StrongLightCheck, false},
    TextField{"Edit1", &D::Edit1, TextRole::FreeText, "", record::kFreeText},
    TextField{"Font.Name", &F::Name, TextRole::FreeText, "Arial", record::kFontName},
    ColorField{"Font.Color", &F::Color, Rgb(0, 0, 0)},
    ByteField{"Font.Charset", &F::Charset, 0},  // ANSI_CHARSET
    // The font dialog offers no size outside 1 … 1638.
    IntField{"Font.Size", &F::Size, U::Point, 1, 1638, 9},
    ChoiceField<TFontPitch>{"Font.Pitch", &F::Pitch, kFontPitches, TFontPitch::fpDefault,
                            TFontPitch::fpDefault},
    // Added last to the format: older files end before it.
    RealField{{"CaretSpaceVED", 1, 10000}, &D::CaretSpaceVED, U::Millimetre, 5, "CaretSpaceHED"},
});

}  // namespace

// The span and the pointers handed out below refer to this one constant table, so callers may keep
// them while the program runs.
std::span<const DesignField> DesignFields() { return kFields; }

// Copies pointers to the rows in file order but moves one: Font.Size is skipped at its own place
// and inserted behind Font.Name. The font rows thus come out as Name, Size, Color, Charset, Pitch.
std::span<const DesignField* const> DesignFieldsInJsonOrder() {
  static const auto order = [] {
    // The array fits exactly because one row is skipped and one inserted. This relies on Font.Name
    // and Font.Size each standing in the table once; otherwise a null pointer would remain or the
    // writes would run past the end.
    std::array<const DesignField*, kFields.size()> rows{};
    std::size_t n = 0;
    for (const DesignField& f : kFields) {
      if (FieldName(f) == "Font.Size") continue;
      rows[n++] = &f;
      if (FieldName(f) == "Font.Name") rows[n++] = FindDesignField("Font.Size");
    }
    return rows;
  }();
  return order;
}

std::string_view FieldName(const DesignField& field) {
  // RealField needs its own branch because its name sits inside its limits and is reached through
  // a function, while the other kinds have a data member. A new kind of field with a `Name` member
  // works here without a change.
  return std::visit(
      [](const auto& f) -> std::string_view {
        if constexpr (std::is_same_v<std::decay_t<decltype(f)>, RealField>)
          return f.Name();
        else
          return f.Name;
      },
      field);
}

const DesignField* FindDesignField(std::string_view name) {
  // A linear search for the exact name, case included. Font fields are found only with their
  // prefix: "Font.Size" matches, "Size" does not.
  const auto* const it = std::find_if(kFields.begin(), kFields.end(), [name](const DesignField& f) {
    return FieldName(f) == name;
  });
  return it == kFields.end() ? nullptr : &*it;
}

const TextField* PictureNameField(const DesignField& field) {
  // get_if gives null for another kind of field, so the role is read only from a real text. Edit1
  // and Font.Name are texts too, but their FreeText role makes the result null.
  const auto* text = std::get_if<TextField>(&field);
  return text != nullptr && text->Role == TextRole::PictureName ? text : nullptr;
}

const RealFieldSpec& DesignRealSpec(std::string_view name) {
  const DesignField* field = FindDesignField(name);
  // A reference cannot say "not found", so an unknown name or a field of another kind ends the
  // program. The null test must come first, as the second test dereferences `field`.
  if (field == nullptr || !std::holds_alternative<RealField>(*field)) std::abort();
  // Refers into the table itself, not to a copy, so the result stays valid after the return.
  return std::get<RealField>(*field).Limits;
}

// The rounding and limiting are left to SetRealField; the field's unit plays no part, so `value`
// must already be in that unit.
Real LimitField(const RealField& field, Real value) { return SetRealField(field.Limits, value); }

std::int32_t LimitField(const IntField& field, std::int64_t value) {
  // Clamping in 64 bits before narrowing keeps large values from wrapping: for Font.Size,
  // 3000000000 becomes 1638 and 0 becomes 1.
  return std::int32_t(std::clamp<std::int64_t>(value, field.Min, field.Max));
}

}  // namespace zw
