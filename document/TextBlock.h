// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "document/Color.h"
#include "document/RealFieldSpec.h"
#include "document/Units.h"

namespace zw {

// Where a text block stands. At the head or the foot it keeps clear of a logo in that corner;
// at a distance from an edge it stands exactly where the user put it, over a logo too.
enum class TextPosition : std::uint8_t {
  Head = 0,        // its top at the top margin, below a logo it would touch
  Foot = 1,        // its bottom at the bottom margin, above a logo it would touch
  FromTop = 2,     // its top at its distance below the top of the page
  FromBottom = 3,  // its bottom at its distance above the bottom of the page
};

enum class TextAlign : std::uint8_t {
  Left = 0,    // lines start at the left margin
  Center = 1,  // lines centred between the margins
  Right = 2,   // lines end at the right margin
};

// A text of the letterhead besides the classic free text: several lines (UTF-8, separated by
// '\n'), in a font of its own with its style. What each member holds (limits, default, its
// place in the design file and its JSON key) is its row in TextBlockFields(); the defaults
// here are the rows' and a test holds them equal.
struct TextBlock {
  std::string Text;
  TextPosition Position = TextPosition::Head;
  Real DistanceMm = 0;  // from the page edge, for FromTop and FromBottom
  TextAlign Align = TextAlign::Left;
  std::string FontName = "Arial";  // UTF-8
  std::int32_t FontSize = 11;      // points
  TColor FontColor = 0;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  Real LineSpacing = 1;  // times the font's line height
  friend bool operator==(const TextBlock&, const TextBlock&) = default;
};

// --- The text-block field table. A row's Key is its JSON key inside a block ("Font.Size"
// lives in the block's "Font" object) and the name of its control in the editor; the table
// lists the rows in the order JSON and the editor show them, each row names its place in the
// record (Ordinal) and the record that holds it (Since, see TextBlockRecord.h).

struct BlockFieldCommon {
  std::string_view Key;
  int Ordinal = 0;  // its place in the record, 0 first
  int Since = 1;    // 1: the first text-block record; a later field: the record of later fields
  // The German label of a control the editor makes for the row (marked translatable); empty
  // for the rows the editor lays out by hand.
  std::string_view Label = {};
};

// A real, f64 in the file, limited to its range (a value that is no number reads as New).
// JSON refuses a value outside the range.
struct BlockRealField : BlockFieldCommon {
  RealFieldSpec Limits;
  Real TextBlock::*Member = nullptr;
  Real New = 0;
  std::string_view Suffix = {};  // the unit as the editor shows it (" mm")
};

// A whole number, i32 in the file, limited to Min … Max; JSON refuses one outside.
struct BlockIntField : BlockFieldCommon {
  std::int32_t TextBlock::*Member = nullptr;
  std::int32_t Min = 0;
  std::int32_t Max = 0;
  std::int32_t New = 0;
};

// A colour 0x00BBGGRR, u32 in the file; the top byte is dropped, JSON refuses it set.
struct BlockColorField : BlockFieldCommon {
  TColor TextBlock::*Member = nullptr;
  TColor New = 0;
};

// A flag. Consecutive flags share one byte of the record, the first in bit 0.
struct BlockFlagField : BlockFieldCommon {
  bool TextBlock::*Member = nullptr;
  bool New = false;
};

// A UTF-8 text, u16 length and the bytes in the file, at most MaxBytes (cut at a character
// boundary). JSON refuses a longer one.
struct BlockTextField : BlockFieldCommon {
  std::string TextBlock::*Member = nullptr;
  std::size_t MaxBytes = 0;
  std::string_view New;
  bool Lines = false;  // several lines: '\r' is dropped
};

// One of a few values, u8 code in the file (a code without a name is damage), named in JSON
// by Names[code] and in the editor by Labels[code] (German, marked translatable).
template <class E>
struct BlockChoiceField : BlockFieldCommon {
  E TextBlock::*Member = nullptr;
  std::span<const std::string_view> Names;
  std::span<const std::string_view> Labels;
  E New{};
};

using TextBlockField =
    std::variant<BlockChoiceField<TextPosition>, BlockChoiceField<TextAlign>, BlockRealField,
                 BlockIntField, BlockColorField, BlockFlagField, BlockTextField>;

// Every field of a block, in JSON order.
std::span<const TextBlockField> TextBlockFields();
const BlockFieldCommon& TextBlockFieldInfo(const TextBlockField& field);
// The row keyed `key`, or null.
const TextBlockField* FindTextBlockField(std::string_view key);

// Blocks a design holds at most, and the limits of the table's rows. Sixteen blocks at their
// longest, with the design's other records, stay well within what the design file's extension
// block holds.
inline constexpr std::size_t kMaxTextBlocks = 16;
inline constexpr std::size_t kMaxTextBlockBytes = 2048;
inline constexpr std::size_t kMaxFontNameBytes = 255;
inline constexpr std::int32_t kMinTextFontSize = 1;
inline constexpr std::int32_t kMaxTextFontSize = 500;
inline constexpr Real kMinLineSpacing = 0.5;
inline constexpr Real kMaxLineSpacing = 5;

// A new block: every row's New.
TextBlock NewTextBlock();

// The block with each value held to its row's limits.
TextBlock LimitTextBlock(TextBlock block);

// The lines of a block's text.
std::vector<std::string> TextBlockLines(const std::string& text);

}  // namespace zw
