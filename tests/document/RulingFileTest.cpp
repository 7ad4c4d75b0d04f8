// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// Rulings in the design file: one record in the extension block, the nearest classic design in
// the classic fields.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "document/DesignFields.h"
#include "document/DesignFile.h"
#include "document/DesignFileExtension.h"
#include "document/FieldLimits.h"
#include "tests/support/DesignFileBytes.h"

namespace zw {
namespace {

using test::AsString;
using test::BlockBytes;
using test::BlockRecord;
using test::ByteBuilder;
using test::Bytes;
using test::Concat;
using test::FileBytes;
using test::FileFields;
using test::NewFields;

// Checks that a ruling is saved twice over: exactly, as a record in the extension block, and
// roughly, as line or checkered spacing in the classic fields. Most tests set a ruling on a new
// design, serialize it, compare with bytes laid out by hand, then parse and apply the result to a
// second design. Others feed damaged or out-of-range records straight to the parser. The last test
// leaves files aside and applies the school presets to a design.
constexpr const char* kPath = "/designs/paper.zwk";

DesignResult<ParsedDesign> Parse(const Bytes& bytes) { return ParseDesign(bytes, kPath); }

// The defaults 9 and 5 are what a new design holds, so a case names only the spacing its ruling
// changes. Paper type 0 goes with the rulings that set the checkered spacing, 1 with those that
// set the line spacing.
struct RulingCase {
  const char* what;
  RulingSettings ruling;
  std::uint16_t type;
  Bytes value;  // laid out by hand from the record table
  // The nearest classic design.
  unsigned paperType;
  double lineSpace = 9;
  double caret = 5;  // both checkered spacings
};

std::vector<RulingCase> Cases() {
  std::vector<RulingCase> cases;
  {
    RulingSettings r;
    r.Kind = RulingKind::DotGrid;
    r.DotSpacing = 4.25L;
    r.DotDiameter = 2.5L;
    // The 4.25 mm between dots becomes both checkered spacings; the dot diameter has no classic
    // counterpart and lives in the record alone.
    cases.push_back({"dot grid", r, 0x0010, ByteBuilder().f64(4.25).f64(2.5).bytes(), 0, 9, 4.25});
  }
  {
    RulingSettings r;
    r.Kind = RulingKind::GraphPaper;
    r.GraphSpacing = 1;
    r.GraphMajorEvery = 5;
    r.GraphMajorWidth = 1.25L;
    r.GraphMajorColor = 0x00112233;
    // Only the fine spacing of 1 mm reaches the classic fields. The major lines, their width and
    // their colour are lost to a reader that skips the block.
    cases.push_back({"graph paper", r, 0x0011,
                     ByteBuilder().f64(1).i32(5).f64(1.25).u32(0x00112233).bytes(), 0, 9, 1});
  }
  {
    RulingSettings r;
    r.Kind = RulingKind::School;
    r.SchoolAscender = 4;
    r.SchoolXHeight = 3.5L;
    r.SchoolDescender = 4;
    r.SchoolGap = 6;
    r.SchoolMeanLine = false;
    r.SchoolBand = false;
    r.SchoolBandColor = 0x00ABCDEF;
    // The classic line spacing is the pitch of a whole row: 4 + 3.5 + 4 + 6 = 17.5 mm. In the
    // record come the four heights, then five flag bytes, then the band's colour. The second and
    // fifth flags are 0 for the mean line and the band switched off above.
    cases.push_back({"school rows", r, 0x0012,
                     ByteBuilder()
                         .f64(4)
                         .f64(3.5)
                         .f64(4)
                         .f64(6)
                         .u8(1)
                         .u8(0)
                         .u8(1)
                         .u8(1)
                         .u8(0)
                         .u32(0x00ABCDEF)
                         .bytes(),
                     1, 17.5});
  }
  {
    RulingSettings r;
    r.Kind = RulingKind::Seyes;
    r.SeyesSquare = 8;
    r.SeyesThinWidth = 0.5L;
    r.SeyesThinColor = 0x00FF00FF;
    cases.push_back(
        {"Seyès", r, 0x0013, ByteBuilder().f64(8).f64(0.5).u32(0x00FF00FF).bytes(), 0, 9, 8});
  }
  {
    RulingSettings r;
    r.Kind = RulingKind::MusicStaves;
    r.StaffSpace = 2.5L;
    r.StaffGap = 10;
    // The line spacing is taken from the space within a staff, so the 10 mm gap between staves
    // does not show in the classic design.
    cases.push_back({"music staves", r, 0x0014, ByteBuilder().f64(2.5).f64(10).bytes(), 1, 2.5});
  }
  {
    RulingSettings r;
    r.Kind = RulingKind::Isometric;
    r.IsoSide = 5;
    r.IsoDots = true;
    r.IsoDotDiameter = 2;
    // Rows 5 · √3 / 2 = 4.330… mm apart, as a field holds it.
    cases.push_back({"isometric", r, 0x0015, ByteBuilder().f64(5).u8(1).f64(2).bytes(), 1, 4.33});
  }
  {
    RulingSettings r;
    r.Kind = RulingKind::Isometric;
    // With the dots off, the record still carries their diameter, here the default 1.5, so its
    // length does not depend on the flag.
    r.IsoSide = 1;
    // 0.87 mm rows: below the smallest line spacing, which the classic field takes instead.
    cases.push_back({"isometric below the classic range", r, 0x0015,
                     ByteBuilder().f64(1).u8(0).f64(1.5).bytes(), 1, 1});
  }
  return cases;
}

TEST(RulingFile, RecordAndNearestClassicDesign) {
  for (const RulingCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    TPaperDesign d = NewDesign();
    d.Ruling = c.ruling;
    const auto bytes = SerializeDesign(d, kPath);
    ASSERT_TRUE(bytes.ok());

    // Starting from the fields of a new file and changing just these four shows that a ruling
    // leaves the rest of the classic part alone.
    FileFields classic = NewFields();
    classic.paperType = c.paperType;
    classic.lineSpace = c.lineSpace;
    classic.caretH = classic.caretV = c.caret;
    const Bytes classicBytes = FileBytes(classic);
    const Bytes block = BlockBytes(test::Block({{c.type, AsString(c.value)}}));
    EXPECT_EQ(bytes.value(), Concat(classicBytes, block));

    // This program gets the ruling back, with the classic fields as stored.
    TPaperDesign expected = d;
    // Reading does not restore the classic values the design had before saving. They come back as
    // the nearest classic design: the dot grid, for one, returns with checkered spacings of 4.25
    // in place of 5.
    expected.PaperType = TPaperType(c.paperType);
    // The case holds a double, and 4.33 as a double is not the same number as the Real that
    // reading gives. Passing it through SetRealField rounds both to the same two-decimal value, so
    // that the exact comparison holds.
    expected.LineSpaceEd = SetRealField(DesignRealSpec("LineSpaceEd"), c.lineSpace);
    expected.CaretSpaceHED = expected.CaretSpaceVED =
        SetRealField(DesignRealSpec("CaretSpaceHED"), c.caret);
    const auto parsed = Parse(bytes.value());
    ASSERT_TRUE(parsed.ok());
    EXPECT_TRUE(parsed.value().Warnings.empty());
    EXPECT_EQ(ApplyToDesign(parsed.value(), StartDesign(96)), expected);

    // A reader of the classic fields alone sees the nearest classic design, no ruling.
    const auto classicOnly = Parse(classicBytes);
    // The classic bytes are parsed without their block, which stands in for a program that knows
    // nothing of rulings.
    ASSERT_TRUE(classicOnly.ok());
    TPaperDesign classicDesign = expected;
    classicDesign.Ruling = RulingSettings{};
    EXPECT_EQ(ApplyToDesign(classicOnly.value(), StartDesign(96)), classicDesign);
  }
}

// The settings of the other rulings are not stored: a classic design stays a classic file.
// A ruling whose record type is missing from the known ones would have its record kept as
// unknown on reading and written twice on saving.
TEST(RulingFile, EveryRulingsRecordIsKnown) {
  // Starts at 1 because kind 0 is the classic paper, which has no record.
  for (int k = 1; k < kRulingKindCount; ++k) {
    SCOPED_TRACE(std::string(RulingKindName(RulingKind(k))));
    EXPECT_TRUE(record::IsKnownRecordType(RulingRecordType(RulingKind(k))));
  }
}

TEST(RulingFile, NoRulingNoBlockWhateverTheSettings) {
  // Kind stays classic here, and it alone decides whether a block is written. The three settings
  // changed below are therefore dropped on saving.
  TPaperDesign d = NewDesign();
  d.Ruling.DotSpacing = 7;
  d.Ruling.SchoolBand = false;
  d.Ruling.IsoSide = 12;
  const auto bytes = SerializeDesign(d, kPath);
  ASSERT_TRUE(bytes.ok());
  EXPECT_EQ(bytes.value(), FileBytes(NewFields()));
  // Both sides of the comparison above depend on the same field list, so the fixed size also
  // catches a change made to the two together.
  EXPECT_EQ(bytes.value().size(), 161u);
}

// A classic file opened over a ruling design gives the classic design, not the ruling before.
TEST(RulingFile, ClassicFileEndsTheRuling) {
  TPaperDesign shown = NewDesign();
  // Kind and square are both moved away from their defaults, so the comparison shows that the
  // settings are reset as well, not just the kind.
  shown.Ruling.Kind = RulingKind::Seyes;
  shown.Ruling.SeyesSquare = 10;
  const auto parsed = Parse(FileBytes(NewFields()));
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(ApplyToDesign(parsed.value(), shown).Ruling, RulingSettings{});
}

TEST(RulingFile, TextRecordsFirstThenTheRuling) {
  TPaperDesign d = NewDesign();
  d.Edit1 = "Łukasz";
  d.Ruling.Kind = RulingKind::MusicStaves;
  const auto bytes = SerializeDesign(d, kPath);
  ASSERT_TRUE(bytes.ok());
  FileFields classic = NewFields();
  // The classic text is stored in code page 1252, which has no Ł, so a question mark takes its
  // place and the full name goes into record 0x0003. On reading, the record wins over the classic
  // text.
  classic.text = "?ukasz";
  classic.lineSpace = 2;
  const Bytes expected =
      Concat(FileBytes(classic),
             BlockBytes(test::Block(
                 {{0x0003, "Łukasz"}, {0x0014, AsString(ByteBuilder().f64(2).f64(12).bytes())}})));
  EXPECT_EQ(bytes.value(), expected);
  const auto parsed = Parse(bytes.value());
  ASSERT_TRUE(parsed.ok());
  const TPaperDesign back = ApplyToDesign(parsed.value(), NewDesign());
  EXPECT_EQ(back.Edit1, "Łukasz");
  EXPECT_EQ(back.Ruling.Kind, RulingKind::MusicStaves);
}

// Only the first ruling record counts: staves followed by dots give staves, without a warning. A
// record of the wrong length leaves the paper classic and adds the warning. Two doubles make 16
// bytes, so cutting to 15 or adding one character is enough.
TEST(RulingFile, ReadingRecords) {
  const Bytes classic = FileBytes(NewFields());
  const std::string dots = AsString(ByteBuilder().f64(3).f64(1).bytes());
  const std::string staves = AsString(ByteBuilder().f64(2).f64(9).bytes());
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::vector<BlockRecord> records;
    RulingKind kind;
    bool damaged;
  } cases[] = {
      {"unknown records around it are skipped",
       {{0x7001, "later"}, {0x0010, dots}, {0xFFFF, ""}},
       RulingKind::DotGrid,
       false},
      {"the first ruling counts",
       {{0x0014, staves}, {0x0010, dots}},
       RulingKind::MusicStaves,
       false},
      {"a value one byte short", {{0x0010, dots.substr(0, 15)}}, RulingKind::Classic, true},
      {"a value one byte long", {{0x0010, dots + "x"}}, RulingKind::Classic, true},
      {"an empty value", {{0x0015, ""}}, RulingKind::Classic, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto parsed = Parse(Concat(classic, BlockBytes(test::Block(c.records))));
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.value().Warnings.empty(), !c.damaged);
    if (c.damaged) {
      // A damaged ruling gives exactly one warning, of the same kind as a damaged block.
      EXPECT_EQ(parsed.value().Warnings,
                std::vector<DesignFileWarning>{DesignFileWarning::DamagedExtension});
    }
    const TPaperDesign d = ApplyToDesign(parsed.value(), NewDesign());
    EXPECT_EQ(d.Ruling.Kind, c.kind);
    // The classic fields as stored, whatever became of the ruling.
    EXPECT_EQ(d.PaperType, TPaperType::ptLined);
    EXPECT_EQ(d.LineSpaceEd, 9);
  }

  // Values beyond the ranges are limited as a field limits them; any flag byte but 0 is on.
  const std::string graph =
      AsString(ByteBuilder().f64(0.2).i32(1).f64(nan).u32(0x80000005).bytes());
  // Traced through the limits, the heights -1, 1.234, 2000 and 0 become 0, 1.23, 1000 and 0. Flags
  // 7, 255 and 2 all read as on, so a reader must not compare them with 1.
  const std::string school = AsString(ByteBuilder()
                                          .f64(-1)
                                          .f64(1.234)
                                          .f64(2000)
                                          .f64(0)
                                          .u8(7)
                                          .u8(0)
                                          .u8(255)
                                          .u8(1)
                                          .u8(2)
                                          .u32(5)
                                          .bytes());
  const auto parsed = Parse(Concat(classic, BlockBytes(test::Block({{0x0011, graph}}))));
  ASSERT_TRUE(parsed.ok());
  // The spacing 0.2 rises to 1 and the major line count 1 to 2. NaN becomes the minimum width
  // 0.01, as it does in a field, and the colour keeps its high bit because colours have no range.
  const RulingSettings g = ApplyToDesign(parsed.value(), NewDesign()).Ruling;
  EXPECT_EQ(g.GraphSpacing, 1);
  EXPECT_EQ(g.GraphMajorEvery, 2);
  // The expected number is made by SetRealField from the same range, so it is the very value a
  // limited field holds, not a nearby one.
  EXPECT_EQ(g.GraphMajorWidth, SetRealField({"", 0.01L, 1000}, 0.01L));
  EXPECT_EQ(g.GraphMajorColor, 0x80000005u);
  const auto parsedSchool = Parse(Concat(classic, BlockBytes(test::Block({{0x0012, school}}))));
  ASSERT_TRUE(parsedSchool.ok());
  const RulingSettings s = ApplyToDesign(parsedSchool.value(), NewDesign()).Ruling;
  EXPECT_EQ(s.SchoolAscender, 0);
  EXPECT_EQ(s.SchoolXHeight, SetRealField({"", 0, 1000}, 1.23L));
  EXPECT_EQ(s.SchoolDescender, 1000);
  EXPECT_EQ(s.SchoolGap, 0);
  EXPECT_TRUE(s.SchoolAscenderLine);
  EXPECT_FALSE(s.SchoolMeanLine);
  EXPECT_TRUE(s.SchoolBaseLine);
  EXPECT_TRUE(s.SchoolBand);
  EXPECT_EQ(s.SchoolBandColor, 5u);
}

// Every kind's record brings back every one of its settings (each away from New).
TEST(RulingFile, EverySettingRoundTrips) {
  for (int k = 1; k < kRulingKindCount; ++k) {
    TPaperDesign d = NewDesign();
    d.Ruling.Kind = RulingKind(k);
    SCOPED_TRACE(std::string(RulingKindName(d.Ruling.Kind)));
    int n = 0;
    // The loop walks the field list of the kind instead of naming settings, so a setting added to
    // that list is covered without a change here. One that is missing from the list would go
    // unnoticed.
    for (const RulingField& field : RulingFields(d.Ruling.Kind)) {
      // Counting up before use keeps the first setting off its minimum, and gives neighbouring
      // settings different values, so two that were swapped in the record would be found.
      ++n;
      std::visit(
          [&](const auto& f) {
            using Row = std::decay_t<decltype(f)>;
            // The quarter fits in two decimals, so rounding does not eat it: with a minimum of
            // 0.01 the first field gets 1.26.
            if constexpr (std::is_same_v<Row, RulingRealField>)
              d.Ruling.*f.Member = f.Limits.Min + n + 0.25L;
            else if constexpr (std::is_same_v<Row, RulingIntField>)
              d.Ruling.*f.Member = f.Min + n;
            else if constexpr (std::is_same_v<Row, RulingFlagField>)
              d.Ruling.*f.Member = !(d.Ruling.*f.Member);
            else
              d.Ruling.*f.Member = TColor(0x00010203 * std::uint32_t(n));
          },
          field);
    }
    // Sums such as 0.01 + 1 + 0.25 can differ in the last bits from the rounded value that reading
    // gives; limiting first makes the exact comparison possible.
    d = LimitDesign(d);
    const auto bytes = SerializeDesign(d, kPath);
    ASSERT_TRUE(bytes.ok());
    const auto parsed = Parse(bytes.value());
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(ApplyToDesign(parsed.value(), StartDesign(96)).Ruling, d.Ruling);
  }
}

}  // namespace
}  // namespace zw

namespace zw {
namespace {

// The presets set the paper as the rulings of the series have it, margins included.
TEST(RulingPresets, RowsCheckeredAndMargins) {
  // The rows are matched to SchoolPresets() by index, so the order of the presets is checked as
  // well as their contents.
  struct Expected {
    std::string_view name;
    RulingKind kind;
    TPaperType paper;
    Real spacing;  // the rows' pitch, or the checkered spacing
    Real margin;   // the outer margin, 0 without one
  } expected[] = {
      {"Lineatur 1", RulingKind::School, TPaperType::ptLined, 20, 0},
      {"Lineatur 2", RulingKind::School, TPaperType::ptLined, 16, 0},
      {"Lineatur 3", RulingKind::School, TPaperType::ptLined, 11.5L, 0},
      {"Lineatur 3R (mit Rand)", RulingKind::School, TPaperType::ptLined, 11.5L, 3.9L},
      {"Lineatur 4", RulingKind::School, TPaperType::ptLined, 10, 0},
      {"Lineatur 9 (4 mit Rand)", RulingKind::School, TPaperType::ptLined, 10, 3.9L},
      {"Lineatur 7 (kariert 7 mm)", RulingKind::Classic, TPaperType::ptCheckered, 7, 0},
      {"Lineatur 5 (kariert 5 mm)", RulingKind::Classic, TPaperType::ptCheckered, 5, 0},
      {"Lineatur 10 (5 mit Rand)", RulingKind::Classic, TPaperType::ptCheckered, 5, 3.9L},
  };
  // Must stop the test on a mismatch, since the loop below indexes the presets by the length of
  // this table.
  ASSERT_EQ(SchoolPresets().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const Expected& e = expected[i];
    SCOPED_TRACE(std::string(e.name));
    const SchoolPreset& p = SchoolPresets()[i];
    EXPECT_EQ(p.Name, e.name);
    TPaperDesign d = NewDesign();
    // The design starts with both border lines and both fill options on, so a preset that merely
    // leaves them alone fails. The right border of 2 is there to be kept by presets without a
    // margin and replaced by 3.9 in the others.
    d.LeftBorderLineCheck = d.RightBorderLineCheck = true;
    d.NoLeftBorderFillCheck = d.NoRightBorderFillCheck = true;
    d.RightBorderEd = 2;
    ApplySchoolPreset(p, d);
    EXPECT_EQ(d.Ruling.Kind, e.kind);
    if (e.kind == RulingKind::School) {
      // The pitch is the sum of the four school heights, so a preset may divide its row
      // differently and still pass as long as the total stays, such as 20 mm for "Lineatur 1".
      EXPECT_EQ(SchoolRowPitch(d.Ruling), e.spacing);
    } else {
      // Paper type and spacing are checked on the design itself only for classic presets. For
      // school rows the type matters once the nearest classic design is formed, which is checked
      // below for both.
      EXPECT_EQ(d.PaperType, e.paper);
      EXPECT_EQ(d.CaretSpaceHED, e.spacing);
      EXPECT_EQ(d.CaretSpaceVED, e.spacing);
    }
    // What the classic fields show of it.
    EXPECT_EQ(NearestClassicDesign(d).PaperType, e.paper);
    EXPECT_FALSE(d.LeftBorderLineCheck);
    EXPECT_FALSE(d.NoLeftBorderFillCheck);
    EXPECT_EQ(d.RightBorderLineCheck, e.margin > 0);
    EXPECT_EQ(d.NoRightBorderFillCheck, e.margin > 0);
    EXPECT_EQ(d.RightBorderEd, e.margin > 0 ? SetRealField({"", 1, 10000}, e.margin) : Real(2));
  }
}

}  // namespace
}  // namespace zw
