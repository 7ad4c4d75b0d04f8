// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

// Where the text blocks of a page go: between the margins' columns, over the page's height,
// clear of what else stands at the head or the foot (the logo, the classic free text).
struct TextBlockArea {
  int Left = 0;   // the left margin's column
  int Right = 0;  // the right margin's column
  int PageHeight = 0;
  std::vector<PixelBox> Taken;
};

// Draws each block in turn: its lines in its font (the size in points at the scale's
// resolution), its line spacing times the font's line height apart, aligned between the margins,
// at its place (TextPosition). A block at the head moves down below, one at the foot up above,
// whatever it would overlap of the area's Taken boxes and the blocks drawn before it; a block
// at a distance from an edge stands there. The canvas keeps the last block's font.
void DrawTextBlocks(DeviceContext& dc, const TPageScale& scale,
                    const std::vector<TextBlock>& blocks, const TextBlockArea& area);

}  // namespace zw
