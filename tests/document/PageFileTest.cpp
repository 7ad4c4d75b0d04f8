// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The design's paper in the design file: one record in the extension block, none for the
// printer's page.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "document/DesignFile.h"
#include "document/FieldLimits.h"
#include "document/PageSetup.h"
#include "tests/support/DesignFileBytes.h"

namespace zw {
namespace {

using test::AsString;
using test::BlockBytes;
using test::ByteBuilder;
using test::Bytes;
using test::Concat;
using test::FileBytes;
using test::FileFields;
using test::NewFields;

// Checks how a design's page settings become bytes and come back. Designs are serialized and
// compared byte for byte with a classic file built by hand plus a block holding record 0x0020,
// then parsed and applied to another design. Hand-made records, damaged or out of range, go
// through the same parse and apply steps. The last test ties the paper names, sizes and codes
// together.
constexpr const char* kPath = "/designs/paper.zwk";

// The default 210 by 297 is what a named paper holds in its custom size fields after reading, so
// the expected pages below can leave both out.
PageSettings Page(PaperSize paper, PageOrientation orientation, Real w = 210, Real h = 297) {
  return {paper, orientation, w, h};
}

// The value takes 18 bytes: paper code, orientation, then width and height in millimetres as
// doubles. The size is written upright even for landscape, so A5 landscape is 4, 1, 148, 210 and
// not 210, 148.
TEST(PageFile, RecordLayoutAndRoundTrip) {
  constexpr auto kLand = PageOrientation::Landscape;
  constexpr auto kPort = PageOrientation::Portrait;
  struct Case {
    const char* what;
    PageSettings page;
    Bytes value;  // laid out by hand from the record table
  } cases[] = {
      {"A5 landscape", Page(PaperSize::A5, kLand),
       ByteBuilder().u8(4).u8(1).f64(148).f64(210).bytes()},
      {"Letter in inches", Page(PaperSize::Letter, kPort),
       ByteBuilder().u8(7).u8(0).f64(8.5 * 25.4).f64(11 * 25.4).bytes()},
      {"half letter", Page(PaperSize::HalfLetter, kLand),
       ByteBuilder().u8(9).u8(1).f64(5.5 * 25.4).f64(8.5 * 25.4).bytes()},
      {"custom", Page(PaperSize::Custom, kPort, 100.5L, 150),
       ByteBuilder().u8(1).u8(0).f64(100.5).f64(150).bytes()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPaperDesign d = NewDesign();
    d.PageSetup = c.page;
    const auto bytes = SerializeDesign(d, kPath);
    ASSERT_TRUE(bytes.ok());
    // Comparing the whole file also shows that a paper changes nothing in the classic part; the
    // record is the only addition.
    EXPECT_EQ(bytes.value(), Concat(FileBytes(NewFields()),
                                    BlockBytes(test::Block({{0x0020, AsString(c.value)}}))));
    const auto parsed = ParseDesign(bytes.value(), kPath);
    ASSERT_TRUE(parsed.ok());
    EXPECT_TRUE(parsed.value().Warnings.empty());
    // The parsed values have passed the field limits, so the design is limited too before
    // comparing. The start design differs from a new one in its font, which the file overwrites.
    EXPECT_EQ(ApplyToDesign(parsed.value(), StartDesign(96)), LimitDesign(d));
  }
}

// A design on the printer's page keeps the classic file, whatever the window holds for the
// orientation and a custom size; and a classic file opened over a design with a paper gives
// the printer's page.
TEST(PageFile, PrinterPageIsTheClassicFile) {
  TPaperDesign d = NewDesign();
  // Landscape and 80 by 90 would show up in the bytes if anything but the paper decided whether a
  // record is written.
  d.PageSetup = Page(PaperSize::Printer, PageOrientation::Landscape, 80, 90);
  const auto bytes = SerializeDesign(d, kPath);
  ASSERT_TRUE(bytes.ok());
  EXPECT_EQ(bytes.value(), FileBytes(NewFields()));

  // Without a record the page must be reset, not left alone: keeping A3 landscape from the design
  // on screen would give the opened file a paper it never had.
  TPaperDesign shown = NewDesign();
  shown.PageSetup = Page(PaperSize::A3, PageOrientation::Landscape);
  const auto parsed = ParseDesign(FileBytes(NewFields()), kPath);
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(ApplyToDesign(parsed.value(), shown).PageSetup, PageSettings{});
}

// Records follow in rising type order, 0x0014 before 0x0020. The staves also reach the classic
// part, where their staff space of 2 mm becomes the line spacing; the page leaves no trace there.
TEST(PageFile, RulingFirstThenThePage) {
  TPaperDesign d = NewDesign();
  d.Ruling.Kind = RulingKind::MusicStaves;
  d.PageSetup = Page(PaperSize::A4, PageOrientation::Landscape);
  const auto bytes = SerializeDesign(d, kPath);
  ASSERT_TRUE(bytes.ok());
  FileFields classic = NewFields();
  classic.lineSpace = 2;
  EXPECT_EQ(
      bytes.value(),
      Concat(FileBytes(classic),
             BlockBytes(test::Block(
                 {{0x0014, AsString(ByteBuilder().f64(2).f64(12).bytes())},
                  {0x0020, AsString(ByteBuilder().u8(3).u8(1).f64(210).f64(297).bytes())}}))));
}

// A value of the wrong length, or paper code 0, costs only the page: it falls back to the default
// with a warning, and the file still opens. Odd contents of the right length are mended without a
// warning. A custom size of 10 by NaN becomes 50 by 50, and 5000 by 123.456 becomes 1000 by
// 123.46. The stored size matters for code 200, which is unknown and so becomes a custom sheet of
// 182 by 257, but not for A5, where 1 by 2 is ignored.
TEST(PageFile, ReadingRecords) {
  const Bytes classic = FileBytes(NewFields());
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::string a5 = AsString(ByteBuilder().u8(4).u8(1).f64(148).f64(210).bytes());
  struct Case {
    const char* what;
    std::string value;
    PageSettings page;  // as read
    bool damaged;
  } cases[] = {
      {"a value one byte short", a5.substr(0, 17), {}, true},
      {"a value one byte long", a5 + "x", {}, true},
      {"an empty value", "", {}, true},
      {"paper code 0", AsString(ByteBuilder().u8(0).u8(0).f64(148).f64(210).bytes()), {}, true},
      {"a named paper takes its own size, not the stored one",
       AsString(ByteBuilder().u8(4).u8(1).f64(1).f64(2).bytes()),
       Page(PaperSize::A5, PageOrientation::Landscape), false},
      {"an unknown orientation is portrait",
       AsString(ByteBuilder().u8(4).u8(7).f64(148).f64(210).bytes()),
       Page(PaperSize::A5, PageOrientation::Portrait), false},
      {"an unknown paper is a custom sheet of the stored size",
       AsString(ByteBuilder().u8(200).u8(1).f64(182).f64(257).bytes()),
       Page(PaperSize::Custom, PageOrientation::Landscape, 182, 257), false},
      {"a custom size is limited as the fields limit it",
       AsString(ByteBuilder().u8(1).u8(0).f64(10).f64(nan).bytes()),
       Page(PaperSize::Custom, PageOrientation::Portrait, 50, 50), false},
      {"and from above, reduced to two decimals",
       AsString(ByteBuilder().u8(1).u8(0).f64(5000).f64(123.456).bytes()),
       Page(PaperSize::Custom, PageOrientation::Portrait, 1000,
            SetRealField(kPaperHeightSpec, 123.46L)),
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto parsed =
        ParseDesign(Concat(classic, BlockBytes(test::Block({{0x0020, c.value}}))), kPath);
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.value().Warnings.empty(), !c.damaged);
    const TPaperDesign d = ApplyToDesign(parsed.value(), NewDesign());
    EXPECT_EQ(d.PageSetup, c.page);
    EXPECT_EQ(d.LineSpaceEd, 9);  // the classic fields as stored
  }
}

// Names and papers must map both ways, and each code must survive saving, so a paper added to the
// list but not to the file format fails here. Names are case-sensitive: "a5" finds nothing.
TEST(PageSetup, NamedSizesAndNames) {
  for (const NamedPaper& p : NamedPapers()) {
    SCOPED_TRACE(std::string(p.Name));
    EXPECT_EQ(PaperSizeFromName(p.Name), p.Paper);
    EXPECT_EQ(PaperSizeName(p.Paper), p.Name);
    EXPECT_LT(p.Width, p.Height);  // portrait
    ASSERT_NE(p.DisplayName, nullptr);
    EXPECT_STRNE(p.DisplayName, "");
    // The paper's code goes through the design file and back.
    TPaperDesign d = NewDesign();
    d.PageSetup = Page(p.Paper, PageOrientation::Landscape);
    const auto bytes = SerializeDesign(d, kPath);
    ASSERT_TRUE(bytes.ok());
    const auto parsed = ParseDesign(bytes.value(), kPath);
    ASSERT_TRUE(parsed.ok());
    EXPECT_TRUE(parsed.value().Warnings.empty());
    EXPECT_EQ(ApplyToDesign(parsed.value(), NewDesign()).PageSetup, d.PageSetup);
  }
  EXPECT_EQ(PaperSizeFromName("Custom"), PaperSize::Custom);
  EXPECT_EQ(PaperSizeFromName("Printer"), PaperSize::Printer);
  EXPECT_EQ(PaperSizeFromName("a5"), std::nullopt);
  // The sheet stays upright whatever the orientation: B5 landscape still gives 176 by 250. A
  // caller has to swap the sides itself.
  const auto b5 = PortraitSheetMm(Page(PaperSize::B5, PageOrientation::Landscape));
  ASSERT_TRUE(b5);
  EXPECT_EQ(b5->Width, 176);
  EXPECT_EQ(b5->Height, 250);
  const auto tabloid = PortraitSheetMm(Page(PaperSize::Tabloid, PageOrientation::Portrait));
  ASSERT_TRUE(tabloid);
  // Tabloid is 11 by 17 inches, and times 25.4 that is 279.4 by 431.8. Such products need not be
  // exact in binary, hence the comparison with a small tolerance.
  EXPECT_DOUBLE_EQ(tabloid->Width, 279.4);
  EXPECT_DOUBLE_EQ(tabloid->Height, 431.8);
  // The default page is the printer's, which has no size of its own, so callers must expect an
  // empty result.
  EXPECT_FALSE(PortraitSheetMm(PageSettings{}));
}

}  // namespace
}  // namespace zw
