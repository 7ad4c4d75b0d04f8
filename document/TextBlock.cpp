// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/TextBlock.h"

#include <algorithm>
#include <cmath>

#include "base/TranslatableText.h"

namespace zw {

namespace {

using B = TextBlock;

constexpr std::array<std::string_view, 4> kPositionNames = {"Head", "Foot", "FromTop",
                                                            "FromBottom"};
constexpr std::array<std::string_view, 4> kPositionLabels = {
    ZW_TRANSLATABLE("TextBlocksEditor", "Am Seitenkopf"),
    ZW_TRANSLATABLE("TextBlocksEditor", "Am Seitenfuß"),
    ZW_TRANSLATABLE("TextBlocksEditor", "Abstand vom oberen Rand"),
    ZW_TRANSLATABLE("TextBlocksEditor", "Abstand vom unteren Rand")};
constexpr std::array<std::string_view, 3> kAlignNames = {"Left", "Center", "Right"};
constexpr std::array<std::string_view, 3> kAlignLabels = {
    ZW_TRANSLATABLE("TextBlocksEditor", "Linksbündig"),
    ZW_TRANSLATABLE("TextBlocksEditor", "Zentriert"),
    ZW_TRANSLATABLE("TextBlocksEditor", "Rechtsbündig")};

// In JSON order; {key, place in the record}. The record: position, alignment, distance, line
// spacing, font size, colour, the four style flags in one byte, font name, text.
const auto kFields = std::to_array<TextBlockField>({
    BlockTextField{{"Text", 11}, &B::Text, kMaxTextBlockBytes, "", true},
    BlockChoiceField<TextPosition>{
        {"Position", 0}, &B::Position, kPositionNames, kPositionLabels, TextPosition::Head},
    BlockRealField{{"DistanceMm", 2}, {"DistanceMm", 0, 1000, 1, 1}, &B::DistanceMm, 0, " mm"},
    BlockChoiceField<TextAlign>{
        {"Align", 1}, &B::Align, kAlignNames, kAlignLabels, TextAlign::Left},
    BlockTextField{{"Font.Name", 10}, &B::FontName, kMaxFontNameBytes, "Arial"},
    BlockIntField{{"Font.Size", 4}, &B::FontSize, kMinTextFontSize, kMaxTextFontSize, 11},
    BlockColorField{{"Font.Color", 5}, &B::FontColor, 0},
    BlockFlagField{{"Font.Bold", 6}, &B::Bold, false},
    BlockFlagField{{"Font.Italic", 7}, &B::Italic, false},
    BlockFlagField{{"Font.Underline", 8}, &B::Underline, false},
    BlockFlagField{{"Font.StrikeOut", 9}, &B::StrikeOut, false},
    BlockRealField{{"LineSpacing", 3},
                   {"LineSpacing", kMinLineSpacing, kMaxLineSpacing, 0.1L, 2},
                   &B::LineSpacing,
                   1},
});

// `text` cut to at most `limit` bytes without splitting a UTF-8 character.
std::string CutUtf8(std::string text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

}  // namespace

std::span<const TextBlockField> TextBlockFields() { return kFields; }

const BlockFieldCommon& TextBlockFieldInfo(const TextBlockField& field) {
  return std::visit([](const auto& f) -> const BlockFieldCommon& { return f; }, field);
}

const TextBlockField* FindTextBlockField(std::string_view key) {
  const auto* const it = std::find_if(kFields.begin(), kFields.end(), [key](const auto& f) {
    return TextBlockFieldInfo(f).Key == key;
  });
  return it == kFields.end() ? nullptr : &*it;
}

TextBlock NewTextBlock() {
  TextBlock b;
  for (const TextBlockField& field : kFields)
    std::visit(
        [&b](const auto& f) {
          using T = std::remove_reference_t<decltype(b.*f.Member)>;
          b.*f.Member = T(f.New);
        },
        field);
  return b;
}

TextBlock LimitTextBlock(TextBlock block) {
  for (const TextBlockField& field : kFields) {
    std::visit(
        [&block](const auto& f) {
          using Row = std::decay_t<decltype(f)>;
          auto& v = block.*f.Member;
          if constexpr (std::is_same_v<Row, BlockTextField>) {
            if (f.Lines) std::erase(v, '\r');
            v = CutUtf8(std::move(v), f.MaxBytes);
          } else if constexpr (std::is_same_v<Row, BlockRealField>) {
            v = std::isfinite(double(v)) ? std::clamp(v, f.Limits.Min, f.Limits.Max) : f.New;
          } else if constexpr (std::is_same_v<Row, BlockIntField>) {
            v = std::clamp(v, f.Min, f.Max);
          } else if constexpr (std::is_same_v<Row, BlockColorField>) {
            v &= 0x00FFFFFF;
          } else if constexpr (requires { f.Names; }) {
            if (std::size_t(v) >= f.Names.size()) v = f.New;
          }
        },
        field);
  }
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
