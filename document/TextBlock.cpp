// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/TextBlock.h"

#include <algorithm>
#include <cmath>

namespace zw {

namespace {

Real Clamped(Real v, Real lo, Real hi, Real otherwise) {
  if (!std::isfinite(double(v))) return otherwise;
  return std::clamp(v, lo, hi);
}

// `text` cut to at most `limit` bytes without splitting a UTF-8 character.
std::string CutUtf8(std::string text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

}  // namespace

TTextBlock LimitTextBlock(TTextBlock block) {
  std::erase(block.Text, '\r');
  block.Text = CutUtf8(std::move(block.Text), kMaxTextBlockBytes);
  block.FontName = CutUtf8(std::move(block.FontName), kMaxFontNameBytes);
  if (std::uint8_t(block.Position) > std::uint8_t(TTextPosition::tpFromBottom))
    block.Position = TTextPosition::tpHead;
  if (std::uint8_t(block.Align) > std::uint8_t(TTextAlign::taRight))
    block.Align = TTextAlign::taLeft;
  block.DistanceMm = Clamped(block.DistanceMm, 0, kMaxTextDistanceMm, 0);
  block.FontSize = std::clamp(block.FontSize, kMinTextFontSize, kMaxTextFontSize);
  block.FontColor &= 0x00FFFFFF;
  block.LineSpacing = Clamped(block.LineSpacing, kMinLineSpacing, kMaxLineSpacing, 1);
  return block;
}

std::vector<std::string> TextBlockLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace zw
