// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "canvas/DeviceContext.h"
#include "document/TextBlock.h"
#include "render/PageScale.h"

namespace zw {

// A rectangle in device pixels; Right and Bottom lie just outside it.
struct PixelBox {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

// Where the text blocks of a page go: between the margins' columns, the head below the top
// margin and the foot above the bottom margin, clear of what else stands at the head or the
// foot (the logo, the classic free text).
struct TextBlockArea {
  int Left = 0;    // the left margin's column
  int Right = 0;   // the right margin's column
  int Top = 0;     // the top margin's row: where the head starts
  int Bottom = 0;  // the bottom margin's row: where the foot ends (the row below it)
  int PageHeight = 0;
  std::vector<PixelBox> Taken;
};

// A block laid out on the page: its lines, where each starts and the box they take.
struct PlacedTextBlock {
  const TextBlock* Block = nullptr;
  std::vector<std::string> Lines;
  std::vector<int> Xs;  // each line's left end
  int Step = 0;         // from one line's top to the next
  PixelBox Box;
  // Anchored to the top of the page (at the head or a distance from the top), else to the
  // bottom.
  bool AtHead() const;
};

// Lays out each block with text in turn: its lines in its font (the size in points at the
// scale's resolution), its line spacing times the font's line height apart, aligned between
// the margins, at its place (TextPosition). A block at the head starts at the top margin and
// moves down below, one at the foot ends at the bottom margin and moves up above, whatever it
// would overlap of the area's Taken boxes and the blocks laid out before it; a block at a
// distance from an edge stands there. Sets the blocks' fonts on the canvas to measure them.
std::vector<PlacedTextBlock> PlaceTextBlocks(DeviceContext& dc, const TPageScale& scale,
                                             const std::vector<TextBlock>& blocks,
                                             const TextBlockArea& area);

// Draws the blocks where they were placed. The canvas keeps the last block's font.
void DrawTextBlocks(DeviceContext& dc, const TPageScale& scale,
                    const std::vector<PlacedTextBlock>& blocks);

}  // namespace zw
