// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/PaperDesign.h"

#include <variant>

#include "document/DesignFields.h"

namespace zw {

TPaperDesign StartDesign(int screenDpi) {
  TPaperDesign d = NewDesign();
  d.Font.Color = clWindowText;
  // The window's font is 12 pixels high; its size in points depends on the screen.
  // Same rounding as a font's Size property: MulDiv(12, 72, dpi), halves away from zero.
  d.Font.Size = screenDpi > 0 ? (12 * 72 + screenDpi / 2) / screenDpi : 9;
  return d;
}

TPaperDesign NewDesign(const TFontStyle& previousStyle) {
  TPaperDesign d;
  for (const DesignField& field : DesignFields()) {
    std::visit(
        [&d](const auto& f) {
          if constexpr (requires { f.Role; })
            f.Path(d) = std::string(f.New);
          else
            f.Path(d) = f.New;
        },
        field);
  }
  d.Font.Style = previousStyle;
  return d;
}

}  // namespace zw
