#include "tests/support/DesignFixtures.h"

#include "document/Color.h"

namespace zw::test {

TPaperDesign EveryFieldChangedDesign(const std::string& logo, const std::string& texture) {
  TPaperDesign d;
  d.PaperType = TPaperType::ptCheckered;
  d.LineSpaceEd = 7.456L;
  d.WithoutFirstLineCheck = false;
  d.WithoutLastLineCheck = false;
  d.CaretSpaceHED = 4.25L;
  d.CaretSpaceVED = 6.5L;
  d.LineColorCombo = Rgb(255, 0, 0);
  d.LineWidthEd = 2.125L;
  d.LeftBorderEd = 3;
  d.LeftBorderLineCheck = false;
  d.NoLeftBorderFillCheck = true;
  d.RightBorderEd = 4;
  d.RightBorderLineCheck = false;
  d.NoRightBorderFillCheck = true;
  d.BorderLineColorCombo = Rgb(0, 0, 255);
  d.RRLineWidthED = 3;
  d.BorderTopEd = 1.25L;
  d.BorderBottomEd = 2.75L;
  d.FilenameEdit1 = logo;
  d.LogoCorner = TLogoCorner::lcBottomRight;
  d.PosXEd = 2;
  d.PosYEd = 3;
  d.BreitEd = 4;
  d.HochEd = 5;
  d.SVerhCheck = false;
  d.FilenameEdit2 = texture;
  d.BreitEd2 = 6;
  d.HochEd2 = 7;
  d.SVerh2Check = false;
  d.GrayScaleCheck = false;
  d.LightenCheck = false;
  d.StrongLightCheck = true;
  d.LineMerge = TLineMerge::lmInvert;
  d.Edit1 = "Mit freundlichen Grüßen";
  d.Font.Name = "Liberation Serif";
  d.Font.Size = 14;
  d.Font.Color = Rgb(0, 128, 0);
  d.Font.Charset = 2;
  d.Font.Pitch = TFontPitch::fpFixed;
  d.Font.Style.Italic = true;
  return d;
}

}  // namespace zw::test
