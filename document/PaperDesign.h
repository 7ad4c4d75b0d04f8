#pragma once

#include <cstdint>
#include <string>

#include "document/Color.h"
#include "document/Units.h"

namespace zw {

// Codes are the ones the design file stores.
enum class TPaperType : std::uint8_t { ptCheckered = 0, ptLined = 1, ptNoLines = 2 };
enum class TLogoCorner : std::uint8_t { lcTopLeft = 0, lcTopRight = 1, lcBottomLeft = 2, lcBottomRight = 3 };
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
  std::string Name = "Arial";  // UTF-8
  std::int32_t Size = 9;
  TColor Color = clWindowText;
  std::uint8_t Charset = 0;  // ANSI_CHARSET
  TFontPitch Pitch = TFontPitch::fpDefault;
  TFontStyle Style;
  friend bool operator==(const TDesignFont&, const TDesignFont&) = default;
};

// Every setting of one design. Each field bears the name of the main window control that
// holds it; reals are the values their fields read (limited, two decimals). Texts and file
// names are UTF-8.
struct TPaperDesign {
  TPaperType PaperType = TPaperType::ptLined;
  Real LineSpaceEd = 9;
  bool WithoutFirstLineCheck = true;
  bool WithoutLastLineCheck = true;
  Real CaretSpaceHED = 5;
  Real CaretSpaceVED = 5;
  TColor LineColorCombo = Rgb(192, 192, 192);
  Real LineWidthEd = 0.75L;
  Real LeftBorderEd = 2.5L;
  bool LeftBorderLineCheck = true;
  bool NoLeftBorderFillCheck = false;
  Real RightBorderEd = 2.5L;
  bool RightBorderLineCheck = true;
  bool NoRightBorderFillCheck = false;
  TColor BorderLineColorCombo = Rgb(128, 128, 128);
  Real RRLineWidthED = 1.5L;
  Real BorderTopEd = 0.5L;
  Real BorderBottomEd = 0.5L;
  std::string FilenameEdit1;
  TLogoCorner LogoCorner = TLogoCorner::lcTopLeft;
  Real PosXEd = 0.5L;
  Real PosYEd = 0.5L;
  Real BreitEd = 1.5L;
  Real HochEd = 1.5L;
  bool SVerhCheck = true;
  std::string FilenameEdit2;
  Real BreitEd2 = 5;
  Real HochEd2 = 5;
  bool SVerh2Check = true;
  bool GrayScaleCheck = true;
  bool LightenCheck = true;
  bool StrongLightCheck = false;
  TLineMerge LineMerge = TLineMerge::lmNone;
  std::string Edit1;
  TDesignFont Font;

  friend bool operator==(const TPaperDesign&, const TPaperDesign&) = default;
};

// The design the main window shows at start: the font in the window-text system colour,
// 12 pixels high on the screen (9 points at 96 dpi), no style.
TPaperDesign StartDesign(int screenDpi = 96);

// The design New sets; the font style is kept from `previousStyle`.
TPaperDesign NewDesign(const TFontStyle& previousStyle = {});

}  // namespace zw
