#include "document/PaperDesign.h"

namespace zw {

TPaperDesign StartDesign(int screenDpi) {
  TPaperDesign d;
  d.Font.Color = clWindowText;
  // The window's font is 12 pixels high; its size in points depends on the screen.
  // Same rounding as a font's Size property: MulDiv(12, 72, dpi), halves away from zero.
  d.Font.Size = screenDpi > 0 ? (12 * 72 + screenDpi / 2) / screenDpi : 9;
  return d;
}

TPaperDesign NewDesign(const TFontStyle& previousStyle) {
  TPaperDesign d;
  d.Font.Name = "Arial";
  d.Font.Color = Rgb(0, 0, 0);
  d.Font.Charset = 0;
  d.Font.Size = 9;
  d.Font.Pitch = TFontPitch::fpDefault;
  d.Font.Style = previousStyle;
  return d;
}

}  // namespace zw
