// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The letterhead's text blocks in the design file: one record in the extension block while
// the design has blocks, none otherwise.

#include <gtest/gtest.h>

#include <string>

#include "document/DesignFile.h"
#include "document/FieldLimits.h"
#include "tests/support/DesignFileBytes.h"

namespace zw {
namespace {

using test::AsString;
using test::BlockBytes;
using test::ByteBuilder;
using test::Bytes;
using test::Concat;
using test::FileBytes;
using test::NewFields;

constexpr const char* kPath = "/designs/letterhead.zwk";

// A u16 length and the bytes, as the record stores font names and texts.
ByteBuilder& Text16(ByteBuilder& b, const std::string& s) {
  b.u8(s.size() & 0xFF).u8(s.size() >> 8);
  for (const char c : s) b.u8(static_cast<unsigned char>(c));
  return b;
}

TTextBlock Letterhead() {
  TTextBlock b;
  b.Text = "Anna Kowalska\nul. Źródlana 5\n00-001 Łódź";
  b.Position = TTextPosition::tpFromTop;
  b.DistanceMm = 12.5;
  b.Align = TTextAlign::taCenter;
  b.FontName = "DejaVu Serif";
  b.FontSize = 14;
  b.FontColor = 0x00336699;
  b.Bold = true;
  b.Italic = true;
  b.LineSpacing = 1.25;
  return b;
}

TEST(TextBlockFile, RecordLayoutAndRoundTrip) {
  TPaperDesign d = NewDesign();
  d.TextBlocks = {Letterhead()};
  const auto bytes = SerializeDesign(d, kPath);
  ASSERT_TRUE(bytes.ok());
  ByteBuilder value;
  value.u8(1).u8(2).u8(1).f64(12.5).f64(1.25).i32(14).u32(0x00336699).u8(3);
  Text16(value, "DejaVu Serif");
  Text16(value, Letterhead().Text);
  EXPECT_EQ(bytes.value(), Concat(FileBytes(NewFields()),
                                  BlockBytes(test::Block({{0x0030, AsString(value.bytes())}}))));
  const auto parsed = ParseDesign(bytes.value(), kPath);
  ASSERT_TRUE(parsed.ok());
  EXPECT_TRUE(parsed.value().Warnings.empty());
  EXPECT_EQ(ApplyToDesign(parsed.value(), StartDesign(96)), LimitDesign(d));
}

// Texts in any script and several blocks keep their order and every character.
TEST(TextBlockFile, UnicodeBlocksRoundTrip) {
  TPaperDesign d = NewDesign();
  TTextBlock greek;
  greek.Text = "Γιώργος Παπαδόπουλος\nΟδός Ερμού 10, Αθήνα";
  greek.Align = TTextAlign::taRight;
  TTextBlock cyrillic;
  cyrillic.Text = "Иван Петров\n\nМосква";
  cyrillic.Position = TTextPosition::tpFoot;
  cyrillic.Underline = true;
  cyrillic.StrikeOut = true;
  d.TextBlocks = {Letterhead(), greek, cyrillic};
  const auto bytes = SerializeDesign(d, kPath);
  ASSERT_TRUE(bytes.ok());
  const auto parsed = ParseDesign(bytes.value(), kPath);
  ASSERT_TRUE(parsed.ok());
  EXPECT_TRUE(parsed.value().Warnings.empty());
  EXPECT_EQ(ApplyToDesign(parsed.value(), NewDesign()).TextBlocks, d.TextBlocks);
}

// Without blocks the file is the classic one; a classic file opened over a design with blocks
// has none.
TEST(TextBlockFile, NoBlocksIsTheClassicFile) {
  const auto bytes = SerializeDesign(NewDesign(), kPath);
  ASSERT_TRUE(bytes.ok());
  EXPECT_EQ(bytes.value(), FileBytes(NewFields()));
  TPaperDesign shown = NewDesign();
  shown.TextBlocks = {Letterhead()};
  const auto parsed = ParseDesign(FileBytes(NewFields()), kPath);
  ASSERT_TRUE(parsed.ok());
  EXPECT_TRUE(ApplyToDesign(parsed.value(), shown).TextBlocks.empty());
}

TEST(TextBlockFile, LimitsOnWriting) {
  TPaperDesign d = NewDesign();
  TTextBlock wild;
  wild.Text = "a\r\nb";
  wild.FontSize = 9000;
  wild.DistanceMm = -3;
  wild.LineSpacing = 50;
  wild.FontColor = 0xFF123456;
  d.TextBlocks.assign(kMaxTextBlocks + 2, wild);
  const auto bytes = SerializeDesign(d, kPath);
  ASSERT_TRUE(bytes.ok());
  const auto parsed = ParseDesign(bytes.value(), kPath);
  ASSERT_TRUE(parsed.ok());
  const auto read = ApplyToDesign(parsed.value(), NewDesign()).TextBlocks;
  ASSERT_EQ(read.size(), kMaxTextBlocks);
  EXPECT_EQ(read[0].Text, "a\nb");
  EXPECT_EQ(read[0].FontSize, kMaxTextFontSize);
  EXPECT_EQ(read[0].DistanceMm, 0);
  EXPECT_EQ(read[0].LineSpacing, kMaxLineSpacing);
  EXPECT_EQ(read[0].FontColor, 0x00123456U);
}

// Sixteen blocks at their longest, beside the longest whole texts of the classic fields, fit
// the extension block.
TEST(TextBlockFile, TheLongestBlocksFit) {
  TPaperDesign d = NewDesign();
  d.Edit1 = std::string(255, 'x') + "Ω";
  d.Font.Name = std::string(255, 'y') + "Ω";
  TTextBlock longest;
  longest.Text = std::string(kMaxTextBlockBytes - 2, 'z') + "Ω";
  longest.FontName = std::string(kMaxFontNameBytes, 'f');
  d.TextBlocks.assign(kMaxTextBlocks, longest);
  const auto bytes = SerializeDesign(d, kPath);
  ASSERT_TRUE(bytes.ok());
  EXPECT_LE(bytes.value().size(), kDesignFileMaxReadSize);
  const auto parsed = ParseDesign(bytes.value(), kPath);
  ASSERT_TRUE(parsed.ok());
  EXPECT_TRUE(parsed.value().Warnings.empty());
  EXPECT_EQ(ApplyToDesign(parsed.value(), NewDesign()).TextBlocks, d.TextBlocks);
}

TEST(TextBlockFile, DamagedRecordsChangeNothing) {
  const Bytes classic = FileBytes(NewFields());
  const auto block = [](unsigned count, unsigned position, unsigned align, const std::string& name,
                        const std::string& text) {
    ByteBuilder b;
    b.u8(count).u8(position).u8(align).f64(0).f64(1).i32(11).u32(0).u8(0);
    Text16(b, name);
    Text16(b, text);
    return AsString(b.bytes());
  };
  const std::string good = block(1, 0, 0, "Arial", "Hallo");
  struct Case {
    const char* what;
    std::string value;
  } cases[] = {
      {"no blocks", std::string("\x00", 1)},
      {"more than sixteen", block(17, 0, 0, "Arial", "Hallo")},
      {"a count beyond the blocks", block(2, 0, 0, "Arial", "Hallo")},
      {"an unknown position", block(1, 4, 0, "Arial", "Hallo")},
      {"an unknown alignment", block(1, 0, 3, "Arial", "Hallo")},
      {"cut short", good.substr(0, good.size() - 1)},
      {"bytes after the blocks", good + "x"},
      {"a text that is not UTF-8", block(1, 0, 0, "Arial", "Gr\xFC\xDF")},
      {"a font name too long", block(1, 0, 0, std::string(256, 'a'), "Hallo")},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto parsed =
        ParseDesign(Concat(classic, BlockBytes(test::Block({{0x0030, c.value}}))), kPath);
    ASSERT_TRUE(parsed.ok());
    EXPECT_FALSE(parsed.value().Warnings.empty());
    TPaperDesign shown = NewDesign();
    shown.TextBlocks = {Letterhead()};
    EXPECT_TRUE(ApplyToDesign(parsed.value(), shown).TextBlocks.empty());
  }
  const auto parsed =
      ParseDesign(Concat(classic, BlockBytes(test::Block({{0x0030, good}}))), kPath);
  ASSERT_TRUE(parsed.ok());
  EXPECT_TRUE(parsed.value().Warnings.empty());
  ASSERT_EQ(ApplyToDesign(parsed.value(), NewDesign()).TextBlocks.size(), 1U);
}

}  // namespace
}  // namespace zw
