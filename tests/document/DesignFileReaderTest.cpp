// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "DesignFileInvariants.h"
#include "document/DesignFields.h"
#include "document/DesignFile.h"
#include "tests/support/DesignFileBytes.h"

namespace zw {
namespace {

using test::Bytes;
using test::FileBytes;
using test::FileFields;

// The path serves to complete bare picture names, so tests that do not look at pictures can leave
// it at the default.
DesignResult<ParsedDesign> Parse(const Bytes& b, std::string_view path = "/d/a.zwk") {
  return ParseDesign(b, path);
}

TEST(DesignFileReader, ReadsEveryField) {
  const auto parsed = Parse(FileBytes(test::OffDefaultFields()), "/designs/a.zwk");
  ASSERT_TRUE(parsed.ok()) << int(parsed.error().Code);
  TPaperDesign current = StartDesign(96);
  // The file holds no font style, so ApplyToDesign keeps the one in current. It has to be set to
  // the expected style here for the comparison of whole designs to hold.
  current.Font.Style = {true, true, false, false};
  EXPECT_EQ(ApplyToDesign(parsed.value(), current), test::OffDefaultDesign());
}

TEST(DesignFileReader, WithoutOptionalFieldTakesHorizontalSpacing) {
  FileFields f;
  f.caretH = 7.5;
  f.withCaretV = false;
  f.text = "abc";
  const Bytes b = FileBytes(f);
  ASSERT_EQ(b.size(), 148u + 3 + 5);  // the text and the font name "Arial"
  // A tail of one to seven bytes of the optional field counts as no field.
  for (std::size_t tail = 0; tail < 8; ++tail) {
    SCOPED_TRACE(tail);
    Bytes partial = b;
    // The vertical spacing is an eight-byte double, so up to seven extra bytes cannot make one.
    // The filler must be neither an error nor part of a value.
    partial.insert(partial.end(), tail, 0x40);
    const auto parsed = Parse(partial);
    ASSERT_TRUE(parsed.ok());
    EXPECT_FALSE(parsed.value().Holds("CaretSpaceVED"));
    TPaperDesign current = StartDesign(96);
    // A value unlike 7.5 shows that the spacing comes from the file's horizontal field and is not
    // simply left as the program held it.
    current.CaretSpaceVED = 33;
    EXPECT_EQ(ApplyToDesign(parsed.value(), current).CaretSpaceVED, 7.5L);
  }
  // The horizontal spacing is limited first; the vertical one takes the limited value.
  f.caretH = 0.2;
  EXPECT_EQ(ApplyToDesign(Parse(FileBytes(f)).value(), StartDesign(96)).CaretSpaceVED, 1.0L);
}

TEST(DesignFileReader, MinimalFileWithoutOptionalFieldIs148Bytes) {
  FileFields f;
  f.fontName.clear();
  f.withCaretV = false;
  const Bytes b = FileBytes(f);
  // With all four texts empty, each still takes its length byte. The writer's file for empty texts
  // is eight bytes longer, 156, because it includes the vertical spacing.
  ASSERT_EQ(b.size(), 148u);
  const auto parsed = Parse(b);
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(ApplyToDesign(parsed.value(), StartDesign(96)).CaretSpaceVED, 5.0L);
}

TEST(DesignFileReader, BytesAfterTheOptionalFieldAreIgnored) {
  FileFields f;
  Bytes b = FileBytes(f);
  const auto plain = Parse(b);
  // The writer puts its extension block at this place, so the reader has to tell a block from
  // stray bytes. These nine are not taken for one, and the parsed result equals that of the plain
  // file.
  b.insert(b.end(), {1, 2, 3, 4, 5, 6, 7, 8, 9});
  const auto longer = Parse(b);
  ASSERT_TRUE(plain.ok() && longer.ok());
  EXPECT_EQ(plain.value(), longer.value());
}

TEST(DesignFileReader, CodesAndTheirFallbacks) {
  struct Case {
    unsigned paper, corner, merge;
    TPaperType paperType;
    TLogoCorner logoCorner;
    TLineMerge lineMerge;
  } cases[] = {
      {1, 0, 0, TPaperType::ptLined, TLogoCorner::lcTopLeft, TLineMerge::lmNone},
      {0, 1, 1, TPaperType::ptCheckered, TLogoCorner::lcTopRight, TLineMerge::lmCombine},
      {2, 2, 2, TPaperType::ptNoLines, TLogoCorner::lcBottomLeft, TLineMerge::lmInvert},
      {7, 3, 0, TPaperType::ptNoLines, TLogoCorner::lcBottomRight, TLineMerge::lmNone},
      // Unknown corner and merge codes keep what the program held: here BottomLeft, Combine.
      {255, 9, 5, TPaperType::ptNoLines, TLogoCorner::lcBottomLeft, TLineMerge::lmCombine},
      {1, 4, 3, TPaperType::ptLined, TLogoCorner::lcBottomLeft, TLineMerge::lmCombine},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.paper << " " << c.corner << " " << c.merge);
    FileFields f;
    f.paperType = c.paper;
    f.corner = c.corner;
    f.merge = c.merge;
    const auto parsed = Parse(FileBytes(f));
    ASSERT_TRUE(parsed.ok());
    // An unknown corner or merge code is no error: the field is marked as not held, and
    // ApplyToDesign then leaves the current value alone. The paper type works differently, as
    // codes 7 and 255 both become ptNoLines whatever the program held.
    EXPECT_EQ(parsed.value().Holds("LogoCorner"), c.corner <= 3);
    EXPECT_EQ(parsed.value().Holds("LineMerge"), c.merge <= 2);
    TPaperDesign current = StartDesign(96);
    current.LogoCorner = TLogoCorner::lcBottomLeft;
    current.LineMerge = TLineMerge::lmCombine;
    const TPaperDesign d = ApplyToDesign(parsed.value(), current);
    EXPECT_EQ(d.PaperType, c.paperType);
    EXPECT_EQ(d.LogoCorner, c.logoCorner);
    EXPECT_EQ(d.LineMerge, c.lineMerge);
  }
}

// Values are rounded to two decimals and brought into the field's range: 9.876 becomes 9.88, and
// 0.2 is raised to 1 for the line spacing but stays 0.2 for the border, whose minimum is 0. NaN
// ends at the minimum, and each infinity at the limit on its side.
TEST(DesignFileReader, RealsAreLimitedAsTheFieldsHoldThem) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double stored;
    Real lineSpace;  // LineSpaceEd: 1 to 10000
    Real borderTop;  // BorderTopEd: 0 to 100
  } cases[] = {
      {0.2, 1, 0.2L}, {9.876, 9.88L, 9.88L}, {-5, 1, 0},   {1e300, 10000, 100},
      {nan, 1, 0},    {inf, 10000, 100},     {-inf, 1, 0}, {5e-324, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    FileFields f;
    f.lineSpace = c.stored;
    f.borderTop = c.stored;
    const auto parsed = Parse(FileBytes(f));
    ASSERT_TRUE(parsed.ok());
    const TPaperDesign d = ApplyToDesign(parsed.value(), StartDesign(96));
    EXPECT_EQ(d.LineSpaceEd, c.lineSpace);
    // The expected value goes through SetRealField as well, so both sides carry the same
    // representation of a fraction such as 0.2.
    EXPECT_EQ(d.BorderTopEd, SetRealField(DesignRealSpec("BorderTopEd"), c.borderTop));
  }
}

TEST(DesignFileReader, EveryValueInRangeWhateverTheRealsHold) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // 0.004999 lies just under half a hundredth and so rounds to zero, which fields with a higher
  // minimum must still raise.
  for (double v : {nan, -nan, inf, -inf, 0.0, -0.0, 1e308, -1e308, 0.004999}) {
    SCOPED_TRACE(v);
    FileFields f;
    for (double* real : {&f.lineSpace, &f.caretH, &f.lineWidth, &f.leftBorder, &f.rightBorder,
                         &f.rrWidth, &f.posX, &f.posY, &f.breit, &f.hoch, &f.borderTop,
                         &f.borderBottom, &f.breit2, &f.hoch2, &f.caretV})
      *real = v;
    // NaN is not greater than 0, so both NaN rounds use the smallest font size, as do the zeros
    // and the negative values. The positive ones use the largest, so both ends of the 1 to 1638
    // range are tried.
    f.fontSize =
        v > 0 ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int32_t>::min();
    // The pitch has codes 0 to 2 only; ExpectInRange checks that 200 does not get through.
    f.pitch = 200;
    const auto parsed = Parse(FileBytes(f));
    ASSERT_TRUE(parsed.ok());
    test::ExpectInRange(ApplyToDesign(parsed.value(), StartDesign(96)));
  }
}

TEST(DesignFileReader, StartFontColourOpensAsSystemColour) {
  const auto bytes = SerializeDesign(StartDesign(96), "/d/a.zwk");
  ASSERT_TRUE(bytes.ok());
  const auto parsed = Parse(bytes.value());
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(parsed.value().Stored.Font.Color, 0x80000008u);
  // NewDesign has a black font, so the window-text colour can only have come from the file.
  EXPECT_EQ(ApplyToDesign(parsed.value(), NewDesign()).Font.Color, clWindowText);
}

TEST(DesignFileReader, EveryTruncationFailsCleanlyOrOpens) {
  FileFields f = test::OffDefaultFields();
  const Bytes full = FileBytes(f);
  f.withCaretV = false;
  // Leaving out the vertical spacing gives the length of the part every file must have. A shorter
  // file fails, while one cut inside the eight bytes after it opens without that field.
  const std::size_t required = FileBytes(f).size();  // up to and including the pitch
  // The upper bound is included so that the uncut file is tried too, the only length at which the
  // vertical spacing is held.
  for (std::size_t n = 0; n <= full.size(); ++n) {
    SCOPED_TRACE(n);
    const Bytes cut(full.begin(), full.begin() + n);
    const auto parsed = Parse(cut, "/designs/a.zwk");
    if (n < required) {
      ASSERT_FALSE(parsed.ok());
      EXPECT_EQ(parsed.error().Code, DesignFileErrc::ReadBeyondEnd);
    } else {
      ASSERT_TRUE(parsed.ok());
      EXPECT_EQ(parsed.value().Holds("CaretSpaceVED"), n == full.size());
    }
  }
}

TEST(DesignFileReader, LengthBytesPastTheEnd) {
  // Each text field in turn claims 255 bytes while the file ends ten bytes into it.
  const std::size_t starts[] = {63, 63 + 1 + 50, 63 + 1 + 50 + 1 + 21, 63 + 1 + 50 + 1 + 21 + 1};
  for (int field = 0; field < 4; ++field) {
    SCOPED_TRACE(field);
    FileFields f;
    f.fontName.clear();
    std::string* texts[] = {&f.logo, &f.texture, &f.text, &f.fontName};
    *texts[field] = std::string(255, 'a');
    Bytes b = FileBytes(f);
    // Confirms the computed offsets before the cut relies on them. The length bytes of logo,
    // texture, text and font name lie at 63, 114, 136 and 137 as long as the texts before them are
    // empty.
    ASSERT_EQ(b[starts[field]], 255);
    // Keeps the length byte and ten of the 255 characters it announces; for the logo that is a
    // file of 74 bytes.
    b.resize(starts[field] + 1 + 10);
    const auto parsed = Parse(b);
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error().Code, DesignFileErrc::ReadBeyondEnd);
  }
  // Nothing but 0xFF bytes.
  const auto parsed = Parse(Bytes(70, 0xFF));
  // Here the logo's length byte at offset 63 asks for 255 characters with only six bytes behind
  // it.
  ASSERT_FALSE(parsed.ok());
  EXPECT_EQ(parsed.error().Code, DesignFileErrc::ReadBeyondEnd);
}

TEST(DesignFileReader, RefusedPictureNameNamesItAndChangesNothing) {
  struct Case {
    std::string logo, texture, reported;
  } cases[] = {
      {"C:\\a<b.png", "", "C:\\a<b.png"},
      {"", "tex|ture.png", "tex|ture.png"},
      {"[x].png", "", "[x].png"},
      {"ok.png", "\"q\".png", "\"q\".png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reported);
    FileFields f;
    f.logo = c.logo;
    f.texture = c.texture;
    const auto parsed = Parse(FileBytes(f));
    // The error takes the place of the parsed design, so there is nothing to hand to ApplyToDesign
    // and the design in the program stays as it is.
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error().Code, DesignFileErrc::InvalidFileName);
    // The name is reported as the file holds it, without the design's folder: tex|ture.png, not
    // /d/tex|ture.png. In the last case the logo is acceptable, so the check must go on to the
    // texture.
    EXPECT_EQ(parsed.error().Name, c.reported);
  }
}

TEST(DesignFileReader, TextsAreReadAsWindows1252) {
  FileFields f;
  // Byte 0x80 is the euro sign in Windows-1252. 0x81 has no character there and is read as U+0081
  // instead of making the file fail.
  f.text = "\x80 \xE4\xF6\xFC\xDF \x81";
  f.fontName = "Gr\xFCn";
  const auto parsed = Parse(FileBytes(f));
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(parsed.value().Stored.Edit1, "€ äöüß \u0081");
  EXPECT_EQ(parsed.value().Stored.Font.Name, "Grün");
}

}  // namespace
}  // namespace zw
