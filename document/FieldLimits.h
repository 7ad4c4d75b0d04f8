// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

#include "document/PaperDesign.h"
#include "document/RealFieldSpec.h"

namespace zw {

// The calibration dialog's fields; the design's are in the field table (DesignFields.h).
namespace fields {
inline constexpr RealFieldSpec LinksEd{"LinksEd", 0, 10};
inline constexpr RealFieldSpec ObenEd{"ObenEd", 0, 10};
inline constexpr RealFieldSpec KalBreitEd{"BreitEd", 70, 130};
inline constexpr RealFieldSpec KalHochEd{"HochEd", 70, 130};
}  // namespace fields

// What a real field holds after the program sets `value`: limited to the range, then
// reduced to the two decimals the field shows. Non-finite values: NaN reads as the minimum
// (it is not a number), infinities as the nearer limit.
Real SetRealField(const RealFieldSpec& spec, Real value);

// The value of a field's text: a number (with '.' or the given decimal separator) as
// typed, unlimited; anything else the minimum. Either character only ever marks the
// decimals: digits are never grouped, so "1.000" is 1 and "1.000,5" is no number.
// Like FormatRealField, it does not depend on the C library's locale.
Real ParseRealField(const RealFieldSpec& spec, std::string_view text, char decimalSeparator = '.');

// The text a field shows for `value` (already limited): two decimals with the separator.
std::string FormatRealField(const RealFieldSpec& spec, Real value, char decimalSeparator = '.');

// Every real of the design limited and reduced to two decimals, as the controls would hold it.
TPaperDesign LimitDesign(const TPaperDesign& in);

}  // namespace zw
