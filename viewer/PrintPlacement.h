// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace zw {

// The two percentage fields of the picture print dialog take whole per cents in this range.
inline constexpr int kMinPrintPercent = 1;
inline constexpr int kMaxPrintPercent = 100;

// The print dialog's choices, as its controls hold them.
struct PlacementOptions {
  bool UseFull = true;          // "Seite voll nutzen" (otherwise the percentages)
  int WidthPercent = 50;        // BreitEdit
  int HeightPercent = 50;       // HochEdit
  bool KeepProportions = true;  // SverhCheck
  bool Centred = true;          // ZentrCheck
};

struct PlacementRect {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const PlacementRect&) const = default;
};

// Nearest integer, halves to the even neighbour; values beyond int saturate, NaN gives 0.
int RoundHalfEven(double v);

// Where a picture of picWidth × picHeight pixels goes on a page of pageWidth × pageHeight
// whose top-left corner is (x0, y0). The whole page keeps the picture's proportions by
// integer division (truncating); the percentages are rounded halves-to-even. Products are
// exact (64 bits), so a tall picture on a high-resolution page cannot wrap. A picture or
// page without area gives an empty rectangle at (x0, y0). Percentages are used as given,
// also outside 1 … 100 while they are being typed.
PlacementRect PlacePicture(int pageWidth, int pageHeight, int x0, int y0, int picWidth,
                           int picHeight, const PlacementOptions& options);

// The printer page shrunk into the preview box: the longer side fills the box, the other
// follows by truncating division, centred. A page without area gives an empty box in the
// centre.
PlacementRect PreviewPageBox(int pageWidth, int pageHeight, int boxWidth, int boxHeight);

// The width-to-height coupling that keeps the picture's proportions on the page: the new
// height percentage, and the width percentage derived back once when the height had to be
// limited to 1 … 100 (unset: the width field keeps what it holds).
struct WidthToHeight {
  int Height = kMinPrintPercent;
  std::optional<int> Width;
  bool operator==(const WidthToHeight&) const = default;
};
WidthToHeight CoupleWidthToHeight(int picWidth, int picHeight, int pageWidth, int pageHeight,
                                  int widthPercent);

// The same with the roles exchanged.
struct HeightToWidth {
  int Width = kMinPrintPercent;
  std::optional<int> Height;
  bool operator==(const HeightToWidth&) const = default;
};
HeightToWidth CoupleHeightToWidth(int picWidth, int picHeight, int pageWidth, int pageHeight,
                                  int heightPercent);

// The percentage a stored value restores: unset when nothing is stored (the field keeps its
// value); a text that is not a whole number counts as 0; the result lies in 1 … 100.
std::optional<int> RestoredPercent(const std::optional<std::string>& stored);

}  // namespace zw
