// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/TextBlockRecord.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "document/ByteStream.h"
#include "document/Cp1252.h"

namespace zw {

namespace {

enum StyleBits : std::uint8_t { kBold = 1, kItalic = 2, kUnderline = 4, kStrikeOut = 8 };

// A u16 length and the bytes.
void WriteText(ByteWriter& w, const std::string& s) {
  w.U16(std::uint16_t(s.size()));
  w.Bytes(s);
}

// A u16 length of at most `limit` and that many bytes of UTF-8.
bool ReadText(ByteReader& r, std::size_t limit, std::string& s) {
  std::uint16_t n = 0;
  return r.U16(n) && n <= limit && r.Bytes(n, s) && IsValidUtf8(s);
}

}  // namespace

std::optional<ExtensionRecord> TextBlocksRecord(const std::vector<TTextBlock>& blocks) {
  if (blocks.empty()) return std::nullopt;
  ByteWriter w;
  const std::size_t count = std::min(blocks.size(), kMaxTextBlocks);
  w.U8(std::uint8_t(count));
  for (std::size_t i = 0; i < count; ++i) {
    const TTextBlock b = LimitTextBlock(blocks[i]);
    w.U8(std::uint8_t(b.Position));
    w.U8(std::uint8_t(b.Align));
    w.F64(b.DistanceMm);
    w.F64(b.LineSpacing);
    w.I32(b.FontSize);
    w.U32(b.FontColor);
    w.U8(std::uint8_t((b.Bold ? kBold : 0) | (b.Italic ? kItalic : 0) |
                      (b.Underline ? kUnderline : 0) | (b.StrikeOut ? kStrikeOut : 0)));
    WriteText(w, b.FontName);
    WriteText(w, b.Text);
  }
  return ExtensionRecord{record::kTextBlocks, w.Take()};
}

TextBlocksRecordState ReadTextBlocksRecord(const ExtensionBlock& block,
                                           std::vector<TTextBlock>& blocks) {
  const ExtensionRecord* record = block.Find(record::kTextBlocks);
  if (record == nullptr) return TextBlocksRecordState::None;
  ByteReader r(record->Value);
  std::uint8_t count = 0;
  if (!r.U8(count) || count == 0 || count > kMaxTextBlocks) return TextBlocksRecordState::Damaged;
  std::vector<TTextBlock> read;
  for (std::size_t i = 0; i < count; ++i) {
    TTextBlock b;
    std::uint8_t position = 0;
    std::uint8_t align = 0;
    double distance = 0;
    double spacing = 0;
    std::uint8_t style = 0;
    if (!r.U8(position) || !r.U8(align) || !r.F64(distance) || !r.F64(spacing) ||
        !r.I32(b.FontSize) || !r.U32(b.FontColor) || !r.U8(style) ||
        !ReadText(r, kMaxFontNameBytes, b.FontName) || !ReadText(r, kMaxTextBlockBytes, b.Text) ||
        position > std::uint8_t(TTextPosition::tpFromBottom) ||
        align > std::uint8_t(TTextAlign::taRight))
      return TextBlocksRecordState::Damaged;
    b.Position = TTextPosition(position);
    b.Align = TTextAlign(align);
    b.DistanceMm = Real(distance);
    b.LineSpacing = Real(spacing);
    b.Bold = (style & kBold) != 0;
    b.Italic = (style & kItalic) != 0;
    b.Underline = (style & kUnderline) != 0;
    b.StrikeOut = (style & kStrikeOut) != 0;
    read.push_back(LimitTextBlock(std::move(b)));
  }
  if (!r.AtEnd()) return TextBlocksRecordState::Damaged;
  blocks = std::move(read);
  return TextBlocksRecordState::Read;
}

}  // namespace zw
