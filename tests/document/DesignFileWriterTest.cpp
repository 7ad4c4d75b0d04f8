// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "document/DesignFile.h"
#include "tests/support/DesignFileBytes.h"

namespace zw {
namespace {

using test::Bytes;
using test::FileBytes;
using test::FileFields;

// Pairs a design and the path it is saved under with the field values its file must hold.
// FileBytes turns those into the bytes to compare, so a case is written as fields and not as raw
// bytes.
struct GoldenCase {
  const char* name;
  TPaperDesign design;
  const char* designPath;
  FileFields expected;
};

TPaperDesign AllTextsEmpty(TPaperDesign d) {
  d.FilenameEdit1.clear();
  d.FilenameEdit2.clear();
  d.Edit1.clear();
  d.Font.Name.clear();
  return d;
}

// Only the font name needs clearing, as the other three texts in FileFields start out empty.
FileFields EmptyFields(FileFields f) {
  f.fontName.clear();
  return f;
}

TEST(DesignFileWriter, WritesFieldsExactlyAsLaidOut) {
  FileFields newFields;
  newFields.fontColor = 0;  // New sets black
  FileFields start96;       // start: window-text system colour
  FileFields start120 = start96;
  // 12 × 72 / 120 is 7.2 points, stored as 7; at 96 dpi the same 12 pixels make 9.
  start120.fontSize = 7;  // 12 pixels at 120 dpi

  const GoldenCase cases[] = {
      {"start design, texts empty", AllTextsEmpty(StartDesign(96)), "/d/a.zwk",
       EmptyFields(start96)},
      {"new design, texts empty", AllTextsEmpty(NewDesign()), "/d/a.zwk", EmptyFields(newFields)},
      {"start design", StartDesign(96), "/d/a.zwk", start96},
      {"start design at 120 dpi", StartDesign(120), "/d/a.zwk", start120},
      {"every field off its default", test::OffDefaultDesign(), "/designs/a.zwk",
       test::OffDefaultFields()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto bytes = SerializeDesign(c.design, c.designPath);
    ASSERT_TRUE(bytes.ok()) << int(bytes.error().Code);
    EXPECT_EQ(bytes.value(), FileBytes(c.expected));
  }
}

TEST(DesignFileWriter, AllTextsEmptyIs156Bytes) {
  const auto bytes = SerializeDesign(AllTextsEmpty(test::OffDefaultDesign()), "/d/a.zwk");
  ASSERT_TRUE(bytes.ok());
  EXPECT_EQ(bytes.value().size(), 156u);
}

TEST(DesignFileWriter, StartFontColourIsStoredAsSystemColour) {
  const auto bytes = SerializeDesign(StartDesign(96), "/d/a.zwk");
  ASSERT_TRUE(bytes.ok());
  const Bytes& b = bytes.value();
  // The font colour follows the four texts: three empty, "Arial" (1 + 5 bytes).
  const std::size_t at = 63 + 1 + 50 + 1 + 21 + 1 + 1 + 5;
  // The number 0x80000008 is stored with its lowest byte first, at offset 143.
  EXPECT_EQ(Bytes(b.begin() + at, b.begin() + at + 4), (Bytes{0x08, 0x00, 0x00, 0x80}));
}

TEST(DesignFileWriter, LongTextsAreCutWithMatchingLengthByte) {
  TPaperDesign d = StartDesign(96);
  d.Edit1 = std::string(300, 'x');
  // Each ä is two bytes in UTF-8 but one in the file, so the name is one byte too long and loses
  // just its last letter. Cutting the UTF-8 form at 255 bytes instead would split the first ä.
  d.Font.Name = std::string(254, 'f') + "ää";  // 256 bytes in Windows-1252
  FileFields f;
  f.text = std::string(255, 'x');
  f.fontName = std::string(254, 'f') + "\xE4";
  const auto bytes = SerializeDesign(d, "/d/a.zwk");
  ASSERT_TRUE(bytes.ok());
  // The whole file is compared, so this also shows that a text that is merely too long gets no
  // extension block.
  EXPECT_EQ(bytes.value(), FileBytes(f));
}

TEST(DesignFileWriter, UnmappableCharactersInTextsBecomeQuestionMarks) {
  TPaperDesign d = StartDesign(96);
  d.Edit1 = "日本 €";
  FileFields f;
  // One question mark stands for each character, not for each UTF-8 byte; the euro sign has a
  // place in Windows-1252 and is kept.
  f.text = "?? \x80";
  const auto bytes = SerializeDesign(d, "/d/a.zwk");
  ASSERT_TRUE(bytes.ok());
  // The extension block behind the fields keeps the text whole.
  Bytes expected = FileBytes(f);
  const Bytes block = test::BlockBytes(test::Block({{record::kFreeText, "日本 €"}}));
  expected.insert(expected.end(), block.begin(), block.end());
  EXPECT_EQ(bytes.value(), expected);
}

TEST(DesignFileWriter, RefusesPictureNamesItCannotStore) {
  // This folder has 252 characters, so adding logo.png makes 260.
  const std::string longFolder = "/" + std::string(250, 'p') + "/";
  std::string longWide = "/";
  // With the slash in front and /a.png behind, this gives 257 characters. It is over the limit
  // even when counted in characters, although each ł takes two bytes in UTF-8.
  for (int i = 0; i < 250; ++i) longWide += "ł";
  struct Case {
    const char* what;
    std::string logo, texture;
  } cases[] = {
      {"logo path over 255 bytes", longFolder + "logo.png", ""},
      {"texture path over 255 bytes", "", longFolder + "texture.png"},
      // The extension block holds the characters Windows-1252 lacks, the field one byte each.
      {"texture path over 255 characters", "", longWide + "/a.png"},
      {"not UTF-8", "/bilder/\xFF.png", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TPaperDesign d = StartDesign(96);
    d.FilenameEdit1 = c.logo;
    d.FilenameEdit2 = c.texture;
    const auto bytes = SerializeDesign(d, "/designs/a.zwk");
    ASSERT_FALSE(bytes.ok());
    EXPECT_EQ(bytes.error().Code, DesignFileErrc::PictureNameNotStorable);
    // Each case fills just one of the two names, and the error must carry that one, uncut, so that
    // the user can be told which picture is meant.
    EXPECT_EQ(bytes.error().Name, c.logo.empty() ? c.texture : c.logo);
  }
  // The same long path beside the design needs only its name, which fits.
  TPaperDesign d = StartDesign(96);
  d.FilenameEdit1 = longFolder + "logo.png";
  EXPECT_TRUE(SerializeDesign(d, longFolder + "a.zwk").ok());
}

}  // namespace
}  // namespace zw
