// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "document/DesignFileRecordTypes.h"
#include "document/FieldLimits.h"
#include "document/PaperDesign.h"

namespace zw {

// Where a field of the design lives: a member of the design or of its font.
template <class T>
struct FieldPath {
  constexpr FieldPath(T TPaperDesign::*member) : Design(member) {}
  constexpr FieldPath(T TDesignFont::*member) : Font(member) {}

  T& operator()(TPaperDesign& d) const { return Design ? d.*Design : d.Font.*Font; }
  const T& operator()(const TPaperDesign& d) const { return Design ? d.*Design : d.Font.*Font; }
  bool InFont() const { return Font != nullptr; }

  T TPaperDesign::*Design = nullptr;
  T TDesignFont::*Font = nullptr;
};

enum class FieldUnit : std::uint8_t { None, Millimetre, Centimetre, Point };

// A real of a spin field: a little-endian double in the file, limited and reduced to its
// decimals wherever a value comes in. `WhenMissing` names the field whose value it takes
// when a file ends before it.
struct RealField {
  RealFieldSpec Limits;  // its Name is the field's name
  FieldPath<Real> Path;
  FieldUnit Unit;
  Real New;
  std::string_view WhenMissing = {};
  constexpr std::string_view Name() const { return Limits.Name; }
};

// A check box: one byte, any value but 0 reads as ticked.
struct FlagField {
  std::string_view Name;
  FieldPath<bool> Path;
  bool New;
};

// A colour value (0x00BBGGRR or a system colour): four bytes.
struct ColorField {
  std::string_view Name;
  FieldPath<TColor> Path;
  TColor New;
};

// How a text is stored: a length byte and at most 255 Windows-1252 bytes, one per character,
// '?' for a character Windows-1252 lacks. Such a text is kept whole as UTF-8 in the record
// `WholeText` of the extension block as well. Free texts lose their tail past 255
// characters; a picture name is stored relative to the design file's folder and refused
// when it is longer.
enum class TextRole : std::uint8_t { FreeText, PictureName };

struct TextField {
  std::string_view Name;
  FieldPath<std::string> Path;
  TextRole Role;
  std::string_view New;
  RecordType WholeText;
};

// A whole number: four bytes, signed, limited to Min … Max when it comes in.
struct IntField {
  std::string_view Name;
  FieldPath<std::int32_t> Path;
  FieldUnit Unit;
  std::int32_t Min;
  std::int32_t Max;
  std::int32_t New;
};

// One byte taken as it is.
struct ByteField {
  std::string_view Name;
  FieldPath<std::uint8_t> Path;
  std::uint8_t New;
};

// One of a few values, stored as its code (one byte) and named in JSON by `Names[code]`. A
// code without a name reads as `Unknown`; without one the value already held is kept.
template <class E>
struct ChoiceField {
  std::string_view Name;
  FieldPath<E> Path;
  std::span<const std::string_view> Names;
  E New;
  std::optional<E> Unknown;
};

// One row of the design-field table.
using DesignField = std::variant<RealField, FlagField, ColorField, TextField, IntField, ByteField,
                                 ChoiceField<TPaperType>, ChoiceField<TLogoCorner>,
                                 ChoiceField<TLineMerge>, ChoiceField<TFontPitch>>;

// Every field of a design, in the order of the design file. A field's name is the name of
// the member (and of the main window's control that holds it); fields of the font are
// named "Font." and the member. JSON uses the names as keys, the font's fields in an
// object "Font". The font's style is not a field: design files do not hold it.
std::span<const DesignField> DesignFields();

// The same rows in the order JSON lists them: the file's, but for the font's size, which
// JSON gives right after the font's name.
std::span<const DesignField* const> DesignFieldsInJsonOrder();

std::string_view FieldName(const DesignField& field);

// The row named `name`, or null.
const DesignField* FindDesignField(std::string_view name);

// `field` as a picture name field, or null when it holds something else.
const TextField* PictureNameField(const DesignField& field);

// The limits of the real field `name`; the name must be one of the table's reals.
const RealFieldSpec& DesignRealSpec(std::string_view name);

// The value `field` holds after the program sets `value` (a real limited to its field, a
// whole number to its range); other kinds are taken as they are.
Real LimitField(const RealField& field, Real value);
std::int32_t LimitField(const IntField& field, std::int64_t value);

}  // namespace zw
