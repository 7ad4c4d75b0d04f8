// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/TextBlocks.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace zw {

namespace {

CanvasFont FontOf(const TPageScale& scale, const TextBlock& block) {
  CanvasFont font;
  font.Name = block.FontName;
  font.Height = -PointPixels(scale, Real(block.FontSize));
  font.Color = block.FontColor;
  font.Style = TFontStyle{block.Bold, block.Italic, block.Underline, block.StrikeOut};
  return font;
}

bool Overlap(int a0, int a1, int b0, int b1) { return a0 < b1 && b0 < a1; }

bool Overlaps(int left, int right, int top, int bottom, const PixelBox& box) {
  return Overlap(left, right, box.Left, box.Right) && Overlap(top, bottom, box.Top, box.Bottom);
}

PlacedTextBlock PlaceTextBlock(DeviceContext& dc, const TPageScale& scale, const TextBlock& block,
                               const TextBlockArea& area, const std::vector<PixelBox>& taken) {
  PlacedTextBlock placed;
  placed.Block = &block;
  dc.SetFont(FontOf(scale, block));
  placed.Lines = TextBlockLines(block.Text);
  // One line height for every line, so that empty lines keep their room.
  const int lineHeight = dc.TextHeight("Ag");
  placed.Step = int(std::lround(double(lineHeight) * double(block.LineSpacing)));
  const int height = placed.Step * int(placed.Lines.size() - 1) + lineHeight;

  int left = area.Right;
  int right = area.Left;
  for (const std::string& line : placed.Lines) {
    const int w = dc.TextWidth(line);
    int x = area.Left;
    if (block.Align == TextAlign::Center) x = area.Left + (area.Right - area.Left - w) / 2;
    if (block.Align == TextAlign::Right) x = area.Right - w;
    placed.Xs.push_back(x);
    if (w > 0) {
      left = std::min(left, x);
      right = std::max(right, x + w);
    }
  }

  int top = 0;
  const bool head = block.Position == TextPosition::Head;
  switch (block.Position) {
    case TextPosition::Head:
    case TextPosition::Foot:
      top = head ? area.Top : area.Bottom - height;
      // Moving past one box may reach another: at most one pass per box.
      for (std::size_t pass = 0; pass <= taken.size(); ++pass) {
        bool moved = false;
        for (const PixelBox& box : taken) {
          if (!Overlaps(left, right, top, top + height, box)) continue;
          top = head ? box.Bottom : box.Top - height;
          moved = true;
        }
        if (!moved) break;
      }
      break;
    case TextPosition::FromTop:
      top = VertPixels(scale, block.DistanceMm);
      break;
    case TextPosition::FromBottom:
      top = area.PageHeight - VertPixels(scale, block.DistanceMm) - height;
      break;
  }
  placed.Box = PixelBox{left, top, right, top + height};
  return placed;
}

}  // namespace

bool PlacedTextBlock::AtHead() const {
  return Block->Position == TextPosition::Head || Block->Position == TextPosition::FromTop;
}

std::vector<PlacedTextBlock> PlaceTextBlocks(DeviceContext& dc, const TPageScale& scale,
                                             const std::vector<TextBlock>& blocks,
                                             const TextBlockArea& area) {
  std::vector<PlacedTextBlock> placed;
  std::vector<PixelBox> taken = area.Taken;
  for (const TextBlock& block : blocks) {
    if (block.Text.empty()) continue;
    placed.push_back(PlaceTextBlock(dc, scale, block, area, taken));
    taken.push_back(placed.back().Box);
  }
  return placed;
}

void DrawTextBlocks(DeviceContext& dc, const TPageScale& scale,
                    const std::vector<PlacedTextBlock>& blocks) {
  if (blocks.empty()) return;
  dc.SetBkMode(BkMode::Transparent);
  for (const PlacedTextBlock& placed : blocks) {
    dc.SetFont(FontOf(scale, *placed.Block));
    for (std::size_t i = 0; i < placed.Lines.size(); ++i) {
      if (!placed.Lines[i].empty())
        dc.TextOut(placed.Xs[i], placed.Box.Top + placed.Step * int(i), placed.Lines[i]);
    }
  }
  dc.SetBkMode(BkMode::Opaque);
}

}  // namespace zw
