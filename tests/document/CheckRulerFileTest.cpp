// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The check ruler in the design file: one record in the extension block while it is on, none
// while it is off.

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
using test::FileFields;
using test::NewFields;

// Checks how the ruler switch is written to and read from design files, byte for byte against
// files put together by the test helpers. Reading takes two steps: ParseDesign turns bytes into
// values and warnings, and ApplyToDesign lays them over a given design. That design matters, since
// a leftover ruler setting in it must not show through. A damaged ruler record costs a warning and
// leaves the ruler off, while the file still opens.
constexpr const char* kPath = "/designs/ruler.zwk";

TEST(CheckRulerFile, RecordLayoutAndRoundTrip) {
  TPaperDesign d = NewDesign();
  d.CheckRuler = true;
  const auto bytes = SerializeDesign(d, kPath);
  ASSERT_TRUE(bytes.ok());
  EXPECT_EQ(bytes.value(),
            Concat(FileBytes(NewFields()), BlockBytes(test::Block({{0x0021, "\x01"}}))));
  const auto parsed = ParseDesign(bytes.value(), kPath);
  ASSERT_TRUE(parsed.ok());
  EXPECT_TRUE(parsed.value().Warnings.empty());
  // Applied over a fresh start design, not over d, so the ruler can only have come from the bytes.
  EXPECT_EQ(ApplyToDesign(parsed.value(), StartDesign(96)), LimitDesign(d));
}

// Without the ruler the file is the classic one; a classic file opened over a design with the
// ruler turns it off.
TEST(CheckRulerFile, OffIsTheClassicFile) {
  const auto bytes = SerializeDesign(NewDesign(), kPath);
  ASSERT_TRUE(bytes.ok());
  EXPECT_EQ(bytes.value(), FileBytes(NewFields()));

  TPaperDesign shown = NewDesign();
  shown.CheckRuler = true;
  const auto parsed = ParseDesign(FileBytes(NewFields()), kPath);
  ASSERT_TRUE(parsed.ok());
  EXPECT_TRUE(parsed.value().Warnings.empty());
  // The design underneath has the ruler on, so false here proves that a missing record resets it.
  EXPECT_FALSE(ApplyToDesign(parsed.value(), shown).CheckRuler);
}

TEST(CheckRulerFile, AfterTheRulingAndThePage) {
  TPaperDesign d = NewDesign();
  d.Ruling.Kind = RulingKind::MusicStaves;
  d.PageSetup = {PaperSize::A4, PageOrientation::Landscape, 210, 297};
  d.CheckRuler = true;
  const auto bytes = SerializeDesign(d, kPath);
  ASSERT_TRUE(bytes.ok());
  FileFields classic = NewFields();
  // The ruling also changes the classic part: the line space becomes 2, where an untouched new
  // design stores 9.
  classic.lineSpace = 2;
  // The records are expected in rising order of their ids, 0x0014, 0x0020, 0x0021. The page record
  // is 18 bytes long: two single bytes, then two 8-byte numbers.
  EXPECT_EQ(bytes.value(),
            Concat(FileBytes(classic),
                   BlockBytes(test::Block(
                       {{0x0014, AsString(ByteBuilder().f64(2).f64(12).bytes())},
                        {0x0020, AsString(ByteBuilder().u8(3).u8(1).f64(210).f64(297).bytes())},
                        {0x0021, "\x01"}}))));
  const auto parsed = ParseDesign(bytes.value(), kPath);
  ASSERT_TRUE(parsed.ok());
  const TPaperDesign read = ApplyToDesign(parsed.value(), NewDesign());
  EXPECT_EQ(read.Ruling, d.Ruling);
  EXPECT_EQ(read.PageSetup, d.PageSetup);
  EXPECT_TRUE(read.CheckRuler);
}

TEST(CheckRulerFile, ReadingRecords) {
  const Bytes classic = FileBytes(NewFields());
  struct Case {
    const char* what;
    // A std::string with an explicit length, because "\x00" given as a plain literal would end at
    // its zero byte and become the empty case.
    std::string value;
    bool on;  // as read
    bool damaged;
  } cases[] = {
      {"on", std::string("\x01", 1), true, false},
      {"off written out", std::string("\x00", 1), false, false},
      {"an empty value", "", false, true},
      {"one byte long", std::string("\x01\x01", 2), false, true},
      {"neither 0 nor 1", std::string("\x02", 1), false, true},
      {"all bits set", std::string("\xFF", 1), false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto parsed =
        ParseDesign(Concat(classic, BlockBytes(test::Block({{0x0021, c.value}}))), kPath);
    ASSERT_TRUE(parsed.ok());
    // A written-out 0 is valid and gives no warning, although the writer leaves the record out
    // when the ruler is off. The value 01 01 has a good first byte but the wrong length, so it
    // warns and reads as off.
    EXPECT_EQ(parsed.value().Warnings.empty(), !c.damaged);
    const TPaperDesign d = ApplyToDesign(parsed.value(), NewDesign());
    EXPECT_EQ(d.CheckRuler, c.on);
    EXPECT_EQ(d.LineSpaceEd, 9);  // the classic fields as stored
  }
  // The first record counts.
  const auto twice =
      ParseDesign(Concat(classic, BlockBytes(test::Block({{0x0021, std::string("\x01", 1)},
                                                          {0x0021, std::string("\x00", 1)}}))),
                  kPath);
  ASSERT_TRUE(twice.ok());
  // The records say on, then off; if the later one won, this would be false.
  EXPECT_TRUE(ApplyToDesign(twice.value(), NewDesign()).CheckRuler);
}

}  // namespace
}  // namespace zw
