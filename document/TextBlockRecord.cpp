// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/TextBlockRecord.h"

#include <bit>
#include <cstdint>
#include <span>
#include <string>

#include "document/Cp1252.h"

namespace zw {

namespace {

enum StyleBits : std::uint8_t { kBold = 1, kItalic = 2, kUnderline = 4, kStrikeOut = 8 };

class Writer {
 public:
  explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
  void U8(std::uint8_t v) { out_.push_back(v); }
  void U16(std::uint16_t v) { Le(v, 2); }
  void U32(std::uint32_t v) { Le(v, 4); }
  void F64(double v) { Le(std::bit_cast<std::uint64_t>(v), 8); }
  void Text(const std::string& s) {
    U16(std::uint16_t(s.size()));
    out_.insert(out_.end(), s.begin(), s.end());
  }

 private:
  void Le(std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out_.push_back(std::uint8_t(v >> (8 * i)));
  }
  std::vector<std::uint8_t>& out_;
};

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> in) : in_(in) {}
  bool Ok() const { return ok_; }
  bool AtEnd() const { return pos_ == in_.size(); }
  std::uint8_t U8() { return std::uint8_t(Le(1)); }
  std::uint16_t U16() { return std::uint16_t(Le(2)); }
  std::uint32_t U32() { return std::uint32_t(Le(4)); }
  double F64() { return std::bit_cast<double>(Le(8)); }
  std::string Text(std::size_t limit) {
    const std::size_t n = U16();
    if (!ok_ || n > limit || in_.size() - pos_ < n) {
      ok_ = false;
      return {};
    }
    std::string s(in_.begin() + std::ptrdiff_t(pos_), in_.begin() + std::ptrdiff_t(pos_ + n));
    pos_ += n;
    if (!IsValidUtf8(s)) ok_ = false;
    return s;
  }

 private:
  std::uint64_t Le(int bytes) {
    if (!ok_ || in_.size() - pos_ < std::size_t(bytes)) {
      ok_ = false;
      return 0;
    }
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= std::uint64_t(in_[pos_ + std::size_t(i)]) << (8 * i);
    pos_ += std::size_t(bytes);
    return v;
  }
  std::span<const std::uint8_t> in_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace

std::optional<ExtensionRecord> TextBlocksRecord(const std::vector<TTextBlock>& blocks) {
  if (blocks.empty()) return std::nullopt;
  ExtensionRecord record{record::kTextBlocks, {}};
  Writer w(record.Value);
  const std::size_t count = std::min(blocks.size(), kMaxTextBlocks);
  w.U8(std::uint8_t(count));
  for (std::size_t i = 0; i < count; ++i) {
    const TTextBlock b = LimitTextBlock(blocks[i]);
    w.U8(std::uint8_t(b.Position));
    w.U8(std::uint8_t(b.Align));
    w.F64(double(b.DistanceMm));
    w.F64(double(b.LineSpacing));
    w.U32(std::uint32_t(b.FontSize));
    w.U32(b.FontColor);
    w.U8(std::uint8_t((b.Bold ? kBold : 0) | (b.Italic ? kItalic : 0) |
                      (b.Underline ? kUnderline : 0) | (b.StrikeOut ? kStrikeOut : 0)));
    w.Text(b.FontName);
    w.Text(b.Text);
  }
  return record;
}

TextBlocksRecordState ReadTextBlocksRecord(const ExtensionBlock& block,
                                           std::vector<TTextBlock>& blocks) {
  const ExtensionRecord* record = block.Find(record::kTextBlocks);
  if (record == nullptr) return TextBlocksRecordState::None;
  Reader r(record->Value);
  const std::size_t count = r.U8();
  if (count == 0 || count > kMaxTextBlocks) return TextBlocksRecordState::Damaged;
  std::vector<TTextBlock> read;
  for (std::size_t i = 0; i < count && r.Ok(); ++i) {
    TTextBlock b;
    const std::uint8_t position = r.U8();
    const std::uint8_t align = r.U8();
    if (position > std::uint8_t(TTextPosition::tpFromBottom) ||
        align > std::uint8_t(TTextAlign::taRight))
      return TextBlocksRecordState::Damaged;
    b.Position = TTextPosition(position);
    b.Align = TTextAlign(align);
    b.DistanceMm = Real(r.F64());
    b.LineSpacing = Real(r.F64());
    b.FontSize = std::int32_t(r.U32());
    b.FontColor = r.U32();
    const std::uint8_t style = r.U8();
    b.Bold = (style & kBold) != 0;
    b.Italic = (style & kItalic) != 0;
    b.Underline = (style & kUnderline) != 0;
    b.StrikeOut = (style & kStrikeOut) != 0;
    b.FontName = r.Text(kMaxFontNameBytes);
    b.Text = r.Text(kMaxTextBlockBytes);
    read.push_back(LimitTextBlock(std::move(b)));
  }
  if (!r.Ok() || !r.AtEnd()) return TextBlocksRecordState::Damaged;
  blocks = std::move(read);
  return TextBlocksRecordState::Read;
}

}  // namespace zw
