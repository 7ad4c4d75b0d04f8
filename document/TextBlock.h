// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "document/Color.h"
#include "document/Units.h"

namespace zw {

// Where a text block stands. At the head or the foot it keeps clear of a logo in that corner;
// at a distance from an edge it stands exactly where the user put it, over a logo too.
enum class TTextPosition : std::uint8_t {
  tpHead = 0,        // its top at the top of the page, below a logo it would touch
  tpFoot = 1,        // its bottom at the bottom of the page, above a logo it would touch
  tpFromTop = 2,     // its top DistanceMm below the top of the page
  tpFromBottom = 3,  // its bottom DistanceMm above the bottom of the page
};

enum class TTextAlign : std::uint8_t {
  taLeft = 0,    // lines start at the left margin
  taCenter = 1,  // lines centred between the margins
  taRight = 2,   // lines end at the right margin
};

// A text of the letterhead besides the classic free text: several lines (UTF-8, separated by
// '\n'), in a font of its own with its style.
struct TTextBlock {
  std::string Text;
  TTextPosition Position = TTextPosition::tpHead;
  Real DistanceMm = 0;  // from the page edge, for tpFromTop and tpFromBottom
  TTextAlign Align = TTextAlign::taLeft;
  std::string FontName = "Arial";  // UTF-8
  std::int32_t FontSize = 11;      // points
  TColor FontColor = 0;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  Real LineSpacing = 1;  // times the font's line height
  friend bool operator==(const TTextBlock&, const TTextBlock&) = default;
};

// The limits a block's values are held to (the file, JSON and the window alike). Sixteen
// blocks at their longest, with the design's other records, stay well within what the
// design file's extension block holds.
inline constexpr std::size_t kMaxTextBlocks = 16;
inline constexpr std::size_t kMaxTextBlockBytes = 2048;
inline constexpr std::size_t kMaxFontNameBytes = 255;
inline constexpr Real kMaxTextDistanceMm = 1000;
inline constexpr std::int32_t kMinTextFontSize = 1;
inline constexpr std::int32_t kMaxTextFontSize = 500;
inline constexpr Real kMinLineSpacing = 0.5;
inline constexpr Real kMaxLineSpacing = 5;

// The block with each value held to its limits ('\r' dropped from the text, which ends at a
// character boundary within kMaxTextBlockBytes).
TTextBlock LimitTextBlock(TTextBlock block);

// The lines of a block's text.
std::vector<std::string> TextBlockLines(const std::string& text);

}  // namespace zw
