#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "document/Color.h"
#include "document/PaperDesign.h"

namespace zw {

// A design file read and checked as a whole, before anything is applied. Members are in
// file order, so a window can set its controls one by one in that order. Reals are the
// doubles as stored, not yet limited; texts are UTF-8; picture names are already completed
// with the design file's folder.
struct ParsedDesign {
  TPaperType PaperType = TPaperType::ptLined;  // code 1 lined, 0 checkered, else no lines
  double LineSpaceEd = 0;
  bool WithoutFirstLineCheck = false;
  bool WithoutLastLineCheck = false;
  double CaretSpaceHED = 0;
  TColor LineColorCombo = 0;
  double LineWidthEd = 0;
  double LeftBorderEd = 0;
  bool LeftBorderLineCheck = false;
  bool NoLeftBorderFillCheck = false;
  double RightBorderEd = 0;
  bool RightBorderLineCheck = false;
  bool NoRightBorderFillCheck = false;
  TColor BorderLineColorCombo = 0;
  double RRLineWidthED = 0;
  std::string FilenameEdit1;
  std::optional<TLogoCorner> LogoCorner;  // nullopt: unknown code, keep the selection
  double PosXEd = 0;
  double PosYEd = 0;
  double BreitEd = 0;
  double HochEd = 0;
  bool SVerhCheck = false;
  double BorderTopEd = 0;
  double BorderBottomEd = 0;
  std::string FilenameEdit2;
  double BreitEd2 = 0;
  double HochEd2 = 0;
  bool SVerh2Check = false;
  bool GrayScaleCheck = false;
  bool LightenCheck = false;
  std::optional<TLineMerge> LineMerge;  // nullopt: unknown code, keep the selection
  bool StrongLightCheck = false;
  std::string Edit1;
  std::string FontName;
  TColor FontColor = 0;
  std::uint8_t FontCharset = 0;
  std::int32_t FontSize = 0;  // as stored; ApplyToDesign limits it
  std::uint8_t FontPitchCode = 0;
  // nullopt when the file ends after the pitch: the field takes CaretSpaceHED's value.
  std::optional<double> CaretSpaceVED;

  friend bool operator==(const ParsedDesign&, const ParsedDesign&) = default;
};

}  // namespace zw
