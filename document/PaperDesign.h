// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/Color.h"
#include "document/PageSetup.h"
#include "document/Ruling.h"
#include "document/TextBlock.h"
#include "document/Units.h"

namespace zw {

// Codes are the ones the design file stores.
enum class TPaperType : std::uint8_t { ptCheckered = 0, ptLined = 1, ptNoLines = 2 };
enum class TLogoCorner : std::uint8_t {
  lcTopLeft = 0,
  lcTopRight = 1,
  lcBottomLeft = 2,
  lcBottomRight = 3
};
enum class TLineMerge : std::uint8_t { lmNone = 0, lmCombine = 1, lmInvert = 2 };
enum class TFontPitch : std::uint8_t { fpDefault = 0, fpVariable = 1, fpFixed = 2 };

struct TFontStyle {
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  friend bool operator==(const TFontStyle&, const TFontStyle&) = default;
};

// The font of the free text. Size is in points; the style is not stored in design files.
struct TDesignFont {
  std::string Name;  // UTF-8
  std::int32_t Size{};
  TColor Color{};
  std::uint8_t Charset{};
  TFontPitch Pitch{};
  TFontStyle Style;
  friend bool operator==(const TDesignFont&, const TDesignFont&) = default;
};

// Every setting of one design. Each field bears the name of the main window control that
// holds it; reals are the values their fields read (limited, two decimals). Texts and file
// names are UTF-8. Kinds, units, limits, defaults and the file layout of the fields are in
// the field table (DesignFields.h); a value made here holds zeros, NewDesign() the defaults.
struct TPaperDesign {
  TPaperType PaperType{};
  Real LineSpaceEd{};
  bool WithoutFirstLineCheck{};
  bool WithoutLastLineCheck{};
  Real CaretSpaceHED{};
  Real CaretSpaceVED{};
  TColor LineColorCombo{};
  Real LineWidthEd{};
  Real LeftBorderEd{};
  bool LeftBorderLineCheck{};
  bool NoLeftBorderFillCheck{};
  Real RightBorderEd{};
  bool RightBorderLineCheck{};
  bool NoRightBorderFillCheck{};
  TColor BorderLineColorCombo{};
  Real RRLineWidthED{};
  Real BorderTopEd{};
  Real BorderBottomEd{};
  std::string FilenameEdit1;
  TLogoCorner LogoCorner{};
  Real PosXEd{};
  Real PosYEd{};
  Real BreitEd{};
  Real HochEd{};
  bool SVerhCheck{};
  std::string FilenameEdit2;
  Real BreitEd2{};
  Real HochEd2{};
  bool SVerh2Check{};
  bool GrayScaleCheck{};
  bool LightenCheck{};
  bool StrongLightCheck{};
  TLineMerge LineMerge{};
  std::string Edit1;
  TDesignFont Font;
  // Beyond the classic fields: kept in the design file's extension block.
  RulingSettings Ruling;
  PageSettings PageSetup;
  // A millimetre ruler printed along the top and left edges of the writing area, for checking
  // a print's calibration with a ruler.
  bool CheckRuler = false;
  // The letterhead's texts besides the classic free text (Edit1), drawn in this order.
  std::vector<TextBlock> TextBlocks;
  // The line pattern and the margin lines run through the text blocks too; by default they
  // leave the rows of the blocks at the head and at the foot clear.
  bool LinesThroughTextBlocks = false;

  friend bool operator==(const TPaperDesign&, const TPaperDesign&) = default;
};

// The design the main window shows at start: the font in the window-text system colour,
// 12 pixels high on the screen (9 points at 96 dpi), no style.
TPaperDesign StartDesign(int screenDpi = 96);

// The design New sets; the font style is kept from `previousStyle`.
TPaperDesign NewDesign(const TFontStyle& previousStyle = {});

}  // namespace zw
