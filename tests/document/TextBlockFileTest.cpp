// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The letterhead's text blocks in the design file: one record in the extension block while
// the design has blocks, none otherwise.

#include <gtest/gtest.h>

#include <string>

#include <algorithm>
#include <vector>

#include "document/DesignFile.h"
#include "document/FieldLimits.h"
#include "document/TextBlocksPart.h"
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

TextBlock Letterhead() {
  TextBlock b;
  b.Text = "Anna Kowalska\nul. Źródlana 5\n00-001 Łódź";
  b.Position = TextPosition::FromTop;
  b.DistanceMm = 12.5;
  b.Align = TextAlign::Center;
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
  TextBlock greek;
  greek.Text = "Γιώργος Παπαδόπουλος\nΟδός Ερμού 10, Αθήνα";
  greek.Align = TextAlign::Right;
  TextBlock cyrillic;
  cyrillic.Text = "Иван Петров\n\nМосква";
  cyrillic.Position = TextPosition::Foot;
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
  TextBlock wild;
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
  TextBlock longest;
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

// Lines drawn through the blocks: one byte after the blocks' record while on; a file without
// it leaves the blocks clear, whatever the window showed, and so does a damaged one.
TEST(TextBlockFile, LinesThroughTheBlocks) {
  TPaperDesign d = NewDesign();
  d.TextBlocks = {Letterhead()};
  const auto clear = SerializeDesign(d, kPath);
  d.LinesThroughTextBlocks = true;
  const auto through = SerializeDesign(d, kPath);
  ASSERT_TRUE(clear.ok() && through.ok());
  const Bytes blocks = clear.value();
  ASSERT_GT(through.value().size(), blocks.size());
  ByteBuilder value;
  value.u8(1).u8(2).u8(1).f64(12.5).f64(1.25).i32(14).u32(0x00336699).u8(3);
  Text16(value, "DejaVu Serif");
  Text16(value, Letterhead().Text);
  const auto fileWith = [&](const std::string& flag) {
    return Concat(FileBytes(NewFields()),
                  BlockBytes(test::Block({{0x0030, AsString(value.bytes())}, {0x0032, flag}})));
  };
  EXPECT_EQ(through.value(), fileWith(std::string("\x01", 1)));

  TPaperDesign shown = NewDesign();
  shown.LinesThroughTextBlocks = true;
  const auto parsedClear = ParseDesign(blocks, kPath);
  ASSERT_TRUE(parsedClear.ok());
  EXPECT_FALSE(ApplyToDesign(parsedClear.value(), shown).LinesThroughTextBlocks);
  const auto parsedThrough = ParseDesign(through.value(), kPath);
  ASSERT_TRUE(parsedThrough.ok());
  EXPECT_TRUE(parsedThrough.value().Warnings.empty());
  EXPECT_EQ(ApplyToDesign(parsedThrough.value(), NewDesign()), LimitDesign(d));

  for (const std::string& damaged :
       {std::string(), std::string("\x02", 1), std::string("\x01\x01", 2)}) {
    SCOPED_TRACE(damaged.size());
    const auto parsed = ParseDesign(fileWith(damaged), kPath);
    ASSERT_TRUE(parsed.ok());
    EXPECT_FALSE(parsed.value().Warnings.empty());
    const TPaperDesign read = ApplyToDesign(parsed.value(), shown);
    EXPECT_FALSE(read.LinesThroughTextBlocks);
    EXPECT_EQ(read.TextBlocks, d.TextBlocks);  // the blocks' record still counts
  }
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

// The table's New values are a block's defaults, and each row keeps to a member of its own, so
// that a row added for a member the struct lacks cannot go unnoticed.
TEST(TextBlockFields, NewValuesAreTheBlocksDefaultsAndKeysAreUnique) {
  EXPECT_EQ(NewTextBlock(), TextBlock{});
  std::vector<std::string_view> keys;
  std::vector<int> ordinals;
  for (const TextBlockField& field : TextBlockFields()) {
    keys.push_back(TextBlockFieldInfo(field).Key);
    ordinals.push_back(TextBlockFieldInfo(field).Ordinal);
    EXPECT_EQ(FindTextBlockField(keys.back()), &field);
  }
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
  std::sort(ordinals.begin(), ordinals.end());
  for (std::size_t i = 0; i < ordinals.size(); ++i) EXPECT_EQ(ordinals[i], int(i));
}

// A field added later goes into the record of later fields. Here the line spacing stands for
// such a field: `later` is a table in which it was added later, `older` one without it.
class TextBlockLaterFields : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const TextBlockField& field : TextBlockFields()) {
      // Fields the table really added later would stand beside the test's own.
      if (TextBlockFieldInfo(field).Since > 1) continue;
      TextBlockField row = field;
      if (TextBlockFieldInfo(field).Key == "LineSpacing") {
        std::get<BlockRealField>(row).Since = 2;
        std::get<BlockRealField>(row).Ordinal = 0;
        later.push_back(row);
        continue;
      }
      if (TextBlockFieldInfo(field).Ordinal > 3)
        --std::visit([](auto& f) -> int& { return f.Ordinal; }, row);
      later.push_back(row);
      older.push_back(row);
    }
  }

  static ExtensionBlock Written(const std::vector<TextBlock>& blocks,
                                const std::vector<TextBlockField>& fields) {
    ExtensionBlock block;
    block.State = ExtensionState::Read;
    WriteTextBlockRecords(blocks, fields, block.Records);
    return block;
  }

  std::vector<TextBlockField> later;
  std::vector<TextBlockField> older;
};

TEST_F(TextBlockLaterFields, WrittenOnlyWhenABlockHoldsOtherThanTheDefault) {
  TextBlock plain = Letterhead();
  plain.LineSpacing = 1;
  EXPECT_EQ(Written({plain}, later).Records.size(), 1U);
  // The first record is the one an older reader knows, without the later field.
  EXPECT_EQ(Written({plain}, later).Records[0], Written({plain}, older).Records[0]);

  TextBlock spaced = Letterhead();
  const ExtensionBlock both = Written({plain, spaced}, later);
  ASSERT_EQ(both.Records.size(), 2U);
  EXPECT_EQ(both.Records[1].Type, record::kTextBlocksLater);
  // Count, then per block a u16 length and the f64.
  EXPECT_EQ(both.Records[1].Value.size(), 1U + 2 * (2 + 8));

  std::vector<TextBlock> read;
  ASSERT_EQ(ReadTextBlockRecords(both, later, read), RecordState::Read);
  EXPECT_EQ(read, (std::vector<TextBlock>{plain, spaced}));
  // An older reader takes the blocks without the field it does not know.
  ASSERT_EQ(ReadTextBlockRecords(both, older, read), RecordState::Read);
  EXPECT_EQ(read, (std::vector<TextBlock>{plain, plain}));
}

TEST_F(TextBlockLaterFields, ReadersSkipWhatTheyDoNotKnowAndKeepDefaultsForWhatIsMissing) {
  TextBlock spaced = Letterhead();
  ExtensionBlock block = Written({spaced}, later);
  ASSERT_EQ(block.Records.size(), 2U);
  std::vector<std::uint8_t>& more = block.Records[1].Value;
  // A newer writer's block: two more bytes of a field this reader does not know.
  more[1] = 10;
  more.insert(more.end(), {0xAB, 0xCD});
  std::vector<TextBlock> read;
  ASSERT_EQ(ReadTextBlockRecords(block, later, read), RecordState::Read);
  EXPECT_EQ(read, std::vector<TextBlock>{spaced});
  // A writer that knew none of the later fields: their defaults.
  more = {1, 0, 0};
  ASSERT_EQ(ReadTextBlockRecords(block, later, read), RecordState::Read);
  TextBlock plain = spaced;
  plain.LineSpacing = 1;
  EXPECT_EQ(read, std::vector<TextBlock>{plain});
}

TEST_F(TextBlockLaterFields, DamagedRecordOfLaterFieldsChangesNothing) {
  const ExtensionBlock good = Written({Letterhead()}, later);
  const std::vector<std::vector<std::uint8_t>> damaged = {
      {},                     // no count
      {2, 8, 0},              // another count than the blocks'
      {1, 8, 0, 1, 2, 3},     // a length beyond the record
      {1, 4, 0, 1, 2, 3, 4},  // a field cut inside
      {1, 0, 0, 9},           // bytes after the blocks
  };
  for (const auto& value : damaged) {
    SCOPED_TRACE(testing::PrintToString(value));
    ExtensionBlock block = good;
    block.Records[1].Value = value;
    std::vector<TextBlock> read = {TextBlock{}};
    EXPECT_EQ(ReadTextBlockRecords(block, later, read), RecordState::Damaged);
    EXPECT_EQ(read, std::vector<TextBlock>{TextBlock{}});
  }
}

}  // namespace
}  // namespace zw
