// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The extension block after the classic fields: its container, and the texts it keeps whole.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <variant>

#include "document/Cp1252.h"
#include "document/Crc32.h"
#include "document/DesignFields.h"
#include "document/DesignFile.h"
#include "document/DesignFileExtension.h"
#include "tests/support/DesignFileBytes.h"

namespace zw {
namespace {

using test::BlockBytes;
using test::BlockFields;
using test::BlockRecord;
using test::Bytes;
using test::Concat;
using test::FileBytes;
using test::FileFields;

// The bytes are taken by the view's length. A string literal passed here ends at its first zero
// byte, so a value with embedded zeros needs an explicit length.
Bytes AsBytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

// `block` with its checksum made right again, so that only the changed bytes are wrong.
Bytes Resigned(Bytes block) {
  // The checksum covers marker, version, payload length and records, that is, all but the last
  // four bytes. The block must hold at least four bytes, or the subtraction wraps around.
  const std::uint32_t crc = Crc32(std::span(block).first(block.size() - 4));
  // The checksum is stored low byte first: 0xCBF43926 becomes 26 39 F4 CB.
  for (std::size_t i = 0; i < 4; ++i) block[block.size() - 4 + i] = std::uint8_t(crc >> (8 * i));
  return block;
}

TEST(Crc32, KnownValues) {
  EXPECT_EQ(Crc32(AsBytes("123456789")), 0xCBF43926u);
  // Empty input gives 0 because CRC-32's initial and final inversions cancel out.
  EXPECT_EQ(Crc32(AsBytes("")), 0u);
  EXPECT_EQ(Crc32(AsBytes("The quick brown fox jumps over the lazy dog")), 0x414FA339u);
  // Piece by piece gives the value of the whole.
  EXPECT_EQ(Crc32(AsBytes("6789"), Crc32(AsBytes("12345"))), 0xCBF43926u);
}

// --- The container -------------------------------------------------------------------------

TEST(DesignFileExtension, NoRecordsNoBytes) { EXPECT_TRUE(SerializeExtension({}).empty()); }

TEST(DesignFileExtension, LaidOutByteByByte) {
  // The first type has two different bytes, so swapped byte order would show (0x0102 is stored as
  // 02 01). The second record has no value and still takes a full header of 2 type bytes and 4
  // length bytes, which makes the payload 6 + 3 + 6 = 15.
  const ExtensionRecord records[] = {{0x0102, AsBytes("abc")}, {0xFFFF, {}}};
  const Bytes block = SerializeExtension(records);
  const Bytes expected = {
      'Z',  'W',  'K', 'E', 'X', 'T', 0,   1,  // marker
      1,    0,                                 // version
      15,   0,    0,   0,                      // payload: two record headers and "abc"
      0x02, 0x01, 3,   0,   0,   0,   'a', 'b', 'c', 0xFF, 0xFF, 0, 0, 0, 0,
  };
  // Must hold before the slices below, which step back four bytes from the end. The whole block is
  // 14 header bytes, 15 of payload and 4 of checksum, 33 in all.
  ASSERT_EQ(block.size(), expected.size() + 4);
  EXPECT_EQ(Bytes(block.begin(), block.end() - 4), expected);
  // Computed from the hand-written bytes, not from the block under test, so the checksum is
  // checked independently of the serializer's output.
  const std::uint32_t crc = Crc32(expected);
  EXPECT_EQ(Bytes(block.end() - 4, block.end()),
            (Bytes{std::uint8_t(crc), std::uint8_t(crc >> 8), std::uint8_t(crc >> 16),
                   std::uint8_t(crc >> 24)}));
  // Ties the test builder to the serializer. The tests below use the builder's bytes as their
  // reference, so the two have to agree on the layout.
  EXPECT_EQ(block, BlockBytes(test::Block({{0x0102, "abc"}, {0xFFFF, ""}})));
}

TEST(DesignFileExtension, ReadsWhatItWritesAndIgnoresWhatFollows) {
  // Type 7 appears twice to show that duplicates are kept in order. The 300-byte value needs a
  // second length byte (300 is 0x012C), and the last record is empty.
  const ExtensionRecord records[] = {
      {7, AsBytes("x")}, {0x7777, Bytes(300, 0xAB)}, {7, AsBytes("second")}, {1, {}}};
  // Three stray bytes follow the checksum. The payload length alone tells the parser where the
  // block ends, so they must neither become a record nor make the block damaged.
  const Bytes block = Concat(SerializeExtension(records), Bytes{1, 2, 3});
  const ExtensionBlock read = ParseExtension(block);
  EXPECT_EQ(read.State, ExtensionState::Read);
  EXPECT_EQ(read.Records, std::vector<ExtensionRecord>(std::begin(records), std::end(records)));
  ASSERT_NE(read.Find(7), nullptr);
  EXPECT_EQ(read.Find(7)->Value, AsBytes("x"));  // the first of a type
  EXPECT_EQ(read.Find(2), nullptr);
}

TEST(DesignFileExtension, WhatIsNoBlockWhatIsDamaged) {
  const BlockFields good = test::Block({{1, "text"}, {0x4242, "unknown"}});
  const Bytes whole = BlockBytes(good);
  // Works on a fresh copy of the good block for each call, so one case's change never carries over
  // into the next.
  const auto with = [&](auto change) {
    BlockFields f = good;
    change(f);
    return BlockBytes(f);
  };
  Bytes flipped = whole;
  // Offset 20 is the 14-byte block header plus the 6-byte record header, hence the first letter of
  // "text": 't' (0x74) turns into 'u' (0x75). The checksum stays as it was, and that mismatch is
  // what must be noticed.
  flipped[20] ^= 0x01;  // a byte of the first record's value
  Bytes recordTooLong = whole;
  // Offset 16 skips the block header and the 2 type bytes and hits the low byte of the length. It
  // goes from 4 to 200 while the payload has just 6 + 4 + 6 + 7 = 23 bytes. The new checksum makes
  // sure that the length check, not the checksum, has to reject it.
  recordTooLong[16] = 200;  // the first record's length, far past the payload
  recordTooLong = Resigned(recordTooLong);

  // The cases draw the line between None and Damaged: a tail that is a cut-off beginning of the
  // marker is a damaged block, while bytes that differ from the marker are no block at all. A
  // length of 0xFFFFFFFF tests the bounds check itself, since adding the 18 bytes of header and
  // checksum in 32 bits would wrap to 17 and seem to fit. At the limit, the value is 6 bytes
  // shorter than the maximum because the record header counts towards the payload.
  struct Case {
    const char* what;
    Bytes tail;
    ExtensionState state;
  } cases[] = {
      {"nothing", {}, ExtensionState::None},
      {"other bytes", Bytes(40, 0xAB), ExtensionState::None},
      {"another marker", with([](BlockFields& f) { f.marker[7] = 2; }), ExtensionState::None},
      {"whole", whole, ExtensionState::Read},
      {"no records", BlockBytes(test::Block({})), ExtensionState::Read},
      {"marker cut after 1 byte", Bytes(whole.begin(), whole.begin() + 1), ExtensionState::Damaged},
      {"marker cut after 7 bytes", Bytes(whole.begin(), whole.begin() + 7),
       ExtensionState::Damaged},
      {"header cut", Bytes(whole.begin(), whole.begin() + 12), ExtensionState::Damaged},
      {"checksum cut", Bytes(whole.begin(), whole.end() - 1), ExtensionState::Damaged},
      {"payload longer than the file", with([](BlockFields& f) { f.payloadLength = 1000; }),
       ExtensionState::Damaged},
      {"payload length 0xFFFFFFFF", with([](BlockFields& f) { f.payloadLength = 0xFFFFFFFF; }),
       ExtensionState::Damaged},
      {"payload at the limit",
       BlockBytes(test::Block({{1, std::string(kMaxExtensionPayloadSize - 6, 'x')}})),
       ExtensionState::Read},
      {"payload past the limit, whole",
       BlockBytes(test::Block({{1, std::string(kMaxExtensionPayloadSize - 5, 'x')}})),
       ExtensionState::Damaged},
      {"wrong checksum", with([](BlockFields& f) { f.checksum = 0x12345678; }),
       ExtensionState::Damaged},
      {"a changed byte", flipped, ExtensionState::Damaged},
      // Lengths the checksum vouches for but which do not fit.
      {"record length past the payload", recordTooLong, ExtensionState::Damaged},
      {"record header cut", BlockBytes(test::Block({{1, "a"}}, std::string("\x01\x00\x00", 3))),
       ExtensionState::Damaged},
      {"version 0", with([](BlockFields& f) { f.version = 0; }), ExtensionState::Damaged},
      {"version 2", with([](BlockFields& f) { f.version = 2; }), ExtensionState::NewerVersion},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ExtensionBlock read = ParseExtension(c.tail);
    EXPECT_EQ(read.State, c.state);
    // Reading is all or nothing. In "record header cut" the first record is complete before the
    // error is met, and even that one must not be handed out.
    if (c.state != ExtensionState::Read) {
      EXPECT_TRUE(read.Records.empty());
    }
  }
}

// --- Texts kept whole ----------------------------------------------------------------------

constexpr const char* kPath = "/designs/a.zwk";

// The path matters beyond messages: a picture stored as a bare name is looked up in this path's
// folder, so reading and writing must use the same one.
DesignResult<ParsedDesign> Parse(const Bytes& b) { return ParseDesign(b, kPath); }

// Texts with characters Windows-1252 lacks; the texture lies beside the design.
TPaperDesign UnicodeDesign() {
  // The logo lies in another folder and is stored with its full path; the texture lies in the
  // design's folder and is stored as a bare name. Each text mixes characters Windows-1252 has (ó,
  // €, –) with ones it lacks (Ł, ź, 日), so both kinds are tested in one string.
  TPaperDesign d = StartDesign(96);
  d.FilenameEdit1 = "/bilder/Łódź.png";
  d.FilenameEdit2 = "/designs/Żółw €.png";
  d.Edit1 = "Łukasz – 5 €";
  d.Font.Name = "Noto Sans 日本";
  return d;
}

// Its classic fields: the texts with '?' for what Windows-1252 lacks.
FileFields UnicodeClassicFields() {
  FileFields f;
  // The literal is split after \xF3 because a hex escape takes in all hex digits that follow and
  // would swallow the 'd'. Each lost character gives one '?', however many UTF-8 bytes it had.
  f.logo =
      "/bilder/?\xF3"
      "d?.png";
  f.texture = "?\xF3?w \x80.png";
  f.text = "?ukasz \x96 5 \x80";
  f.fontName = "Noto Sans ??";
  return f;
}

// Its block: the same texts whole, in the order of the fields, the texture as stored.
BlockFields UnicodeBlock() {
  // The order of the records counts, since the tests compare whole files byte for byte.
  return test::Block({{record::kLogoName, "/bilder/Łódź.png"},
                      {record::kTextureName, "Żółw €.png"},
                      {record::kFreeText, "Łukasz – 5 €"},
                      {record::kFontName, "Noto Sans 日本"}});
}

TEST(DesignFileTexts, ClassicFieldsWithQuestionMarksAndTheBlockBehind) {
  const auto bytes = SerializeDesign(UnicodeDesign(), kPath);
  ASSERT_TRUE(bytes.ok()) << int(bytes.error().Code);
  // The block starts right behind the last classic field, with no padding and no pointer to it
  // from the classic part.
  EXPECT_EQ(bytes.value(), Concat(FileBytes(UnicodeClassicFields()), BlockBytes(UnicodeBlock())));

  const auto parsed = Parse(bytes.value());
  ASSERT_TRUE(parsed.ok());
  EXPECT_TRUE(parsed.value().Warnings.empty());
  EXPECT_EQ(ApplyToDesign(parsed.value(), StartDesign(96)), UnicodeDesign());
}

// What a reader of the classic format gets: it stops after the last field.
TEST(DesignFileTexts, ClassicReaderGetsTheQuestionMarkForms) {
  const auto bytes = SerializeDesign(UnicodeDesign(), kPath);
  ASSERT_TRUE(bytes.ok());
  const std::size_t classicSize = FileBytes(UnicodeClassicFields()).size();
  const Bytes classic(bytes.value().begin(), bytes.value().begin() + std::ptrdiff_t(classicSize));
  TPaperDesign expected = UnicodeDesign();
  // ó, € and – survive because Windows-1252 has them. The texture gets its folder back even though
  // its name was damaged by the conversion.
  expected.FilenameEdit1 = "/bilder/?ód?.png";
  expected.FilenameEdit2 = "/designs/?ó?w €.png";
  expected.Edit1 = "?ukasz – 5 €";
  expected.Font.Name = "Noto Sans ??";
  // The same bytes with the block, to a reader that takes none: its marker is another.
  Bytes unknownBlock = bytes.value();
  // Changes the last marker byte from 1 to 9. The checksum no longer fits either, but the marker
  // is judged first, so the block counts as foreign and gives no warning.
  unknownBlock[classicSize + 7] = 9;
  for (const Bytes& file : {classic, unknownBlock}) {
    const auto parsed = Parse(file);
    ASSERT_TRUE(parsed.ok());
    EXPECT_TRUE(parsed.value().Warnings.empty());
    EXPECT_EQ(ApplyToDesign(parsed.value(), StartDesign(96)), expected);
  }
}

// Every text field on its own: its record carries its type and brings it back.
TEST(DesignFileTexts, EachTextFieldHasItsOwnRecord) {
  std::set<RecordType> types;
  for (const DesignField& field : DesignFields()) {
    const auto* text = std::get_if<TextField>(&field);
    if (text == nullptr) continue;
    SCOPED_TRACE(std::string(text->Name));
    EXPECT_TRUE(types.insert(text->WholeText).second) << "type used twice";
    TPaperDesign d = NewDesign();
    // The picture lies outside the design's folder, so it is stored with its full path and the
    // record's value equals the field's.
    const std::string value = text->Role == TextRole::PictureName ? "/p/Ω.png" : "Ω";
    text->Path(d) = value;
    const auto bytes = SerializeDesign(d, kPath);
    ASSERT_TRUE(bytes.ok());
    const Bytes& b = bytes.value();
    // The classic part is the file of the '?' form, which needs no block.
    TPaperDesign q = NewDesign();
    // The '?' form can be held by Windows-1252 without loss, so saving it gives a file that ends
    // with the classic fields. Its size is then the place where the other file's block must begin.
    text->Path(q) = text->Role == TextRole::PictureName ? "/p/?.png" : "?";
    const Bytes classic = SerializeDesign(q, kPath).value();
    // Guards the slices below, which would run past the end if no block had been written.
    ASSERT_GT(b.size(), classic.size());
    EXPECT_EQ(Bytes(b.begin(), b.begin() + std::ptrdiff_t(classic.size())), classic);
    const ExtensionBlock block = ParseExtension(std::span(b).subspan(classic.size()));
    ASSERT_EQ(block.State, ExtensionState::Read);
    ASSERT_EQ(block.Records.size(), 1u);
    EXPECT_EQ(block.Records[0], (ExtensionRecord{text->WholeText, AsBytes(value)}));
    const auto parsed = Parse(b);
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(ApplyToDesign(parsed.value(), NewDesign()), d);
  }
}

TEST(DesignFileTexts, BlockOnlyWhenAFieldCannotHoldItsText) {
  // A record is written when the cut text is valid UTF-8 and has a character Windows-1252 lacks.
  // The cut comes first and counts characters, not bytes: 300 times "Ł" is 600 bytes, and the
  // record keeps 255 characters, or 510 bytes. With 255 times 'x' before it, "Ł" is character 256
  // and falls away, so nothing is lost and no block is needed.
  struct Case {
    const char* what;
    std::string text;
    std::string field;  // Windows-1252
    std::string whole;  // the record's text; empty: no block
  } cases[] = {
      {"Windows-1252 letters", "Grüße € – ½",
       "Gr\xFC\xDF"
       "e \x80 \x96 \xBD",
       ""},
      {"C1 control of an unassigned byte", "\u0081", "\x81", ""},
      {"one character outside", "Łukasz", "?ukasz", "Łukasz"},
      {"four-byte character", "a😀b", "a?b", "a😀b"},
      // An invalid byte is no character: nothing to keep whole.
      {"invalid UTF-8 beside Ω", "Ω\xFF", "??", ""},
      // Cut at 255 characters, the record no later than the field.
      {"long text", std::string(300, 'x'), std::string(255, 'x'), ""},
      {"long text outside",
       [] {
         std::string s;
         for (int i = 0; i < 300; ++i) s += "Ł";
         return s;
       }(),
       std::string(255, '?'),
       [] {
         std::string s;
         for (int i = 0; i < 255; ++i) s += "Ł";
         return s;
       }()},
      {"long text, the outside part cut off", std::string(255, 'x') + "Ł", std::string(255, 'x'),
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TPaperDesign d = StartDesign(96);
    d.Edit1 = c.text;
    FileFields f;
    f.text = c.field;
    Bytes expected = FileBytes(f);
    if (!c.whole.empty())
      expected = Concat(expected, BlockBytes(test::Block({{record::kFreeText, c.whole}})));
    const auto bytes = SerializeDesign(d, kPath);
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(bytes.value(), expected);
    const auto parsed = Parse(bytes.value());
    ASSERT_TRUE(parsed.ok());
    // Without a record the text comes back through the classic field, so an invalid byte returns
    // as a plain '?' instead of the original byte.
    EXPECT_EQ(parsed.value().Stored.Edit1, c.whole.empty() ? Cp1252ToUtf8(c.field) : c.whole);
  }
}

TEST(DesignFileTexts, StaleOrInvalidRecordsLeaveTheClassicField) {
  FileFields edited = UnicodeClassicFields();
  // A record is used as long as its text, converted to Windows-1252, still equals the classic
  // field. "Łukasz – 5 €" converts to "?ukasz – 5 €", not "Marek", so the field wins. This is an
  // ordinary outcome and gives no warning.
  edited.text = "Marek";  // changed by a program that dropped the block
  edited.logo =
      "/bilder/?\xF3"
      "d?.gif";  // likewise
  BlockFields invalid = UnicodeBlock();
  invalid.records[3].value = "Noto Sans \xE6\x97";  // cut inside a character

  struct Case {
    const char* what;
    Bytes file;
    TPaperDesign expected;
    std::vector<DesignFileWarning> warnings;
  } cases[] = {
      {"stale texts",
       Concat(FileBytes(edited), BlockBytes(UnicodeBlock())),
       [] {
         // The logo and the free text fall back separately; texture and font name still come from
         // their records.
         TPaperDesign d = UnicodeDesign();
         d.Edit1 = "Marek";
         d.FilenameEdit1 = "/bilder/?ód?.gif";
         return d;
       }(),
       {}},
      {"invalid UTF-8",
       Concat(FileBytes(UnicodeClassicFields()), BlockBytes(invalid)),
       [] {
         TPaperDesign d = UnicodeDesign();
         d.Font.Name = "Noto Sans ??";
         return d;
       }(),
       {DesignFileWarning::DamagedExtension}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto parsed = Parse(c.file);
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.value().Warnings, c.warnings);
    EXPECT_EQ(ApplyToDesign(parsed.value(), StartDesign(96)), c.expected);
  }
}

TEST(DesignFileTexts, UnknownRecordsAreSkipped) {
  BlockFields block = UnicodeBlock();
  // Put in front of the known records, so the reader has to step over 5000 bytes by the stored
  // length to find the rest.
  block.records.insert(block.records.begin(), BlockRecord{0x7001, std::string(5000, '\0')});
  block.records.push_back({0xFFFF, "later"});
  const auto parsed = Parse(Concat(FileBytes(UnicodeClassicFields()), BlockBytes(block)));
  ASSERT_TRUE(parsed.ok());
  EXPECT_TRUE(parsed.value().Warnings.empty());
  EXPECT_EQ(ApplyToDesign(parsed.value(), StartDesign(96)), UnicodeDesign());
}

TEST(DesignFileTexts, DamagedOrNewerBlockGivesTheClassicFieldsAndAWarning) {
  const Bytes classic = FileBytes(UnicodeClassicFields());
  const Bytes block = BlockBytes(UnicodeBlock());
  BlockFields newer = UnicodeBlock();
  newer.version = 2;
  // The second record's length, past the payload.
  Bytes recordOverrun = block;
  // Header 14, record header 6, the logo's 19 bytes and 2 type bytes lead to offset 41, the low
  // byte of the texture's length. It grows from 15 to 127, while 60 bytes of payload are left
  // there.
  recordOverrun[kExtensionHeaderSize + 6 + UnicodeBlock().records[0].value.size() + 2] = 0x7F;
  recordOverrun = Resigned(recordOverrun);
  Bytes badChecksum = block;
  badChecksum.back() ^= 0x80;
  BlockFields beyond = UnicodeBlock();
  // The block's full size is 18 more than its payload, the header and checksum being counted in,
  // so the claimed end lies beyond the file.
  beyond.payloadLength = std::uint32_t(block.size());

  // The 40-byte cut keeps the header and the complete first record (14 + 25 = 39 bytes) plus one
  // byte of the next.
  struct Case {
    const char* what;
    Bytes tail;
    DesignFileWarning warning;
  } cases[] = {
      {"bad checksum", badChecksum, DesignFileWarning::DamagedExtension},
      {"payload length beyond the file", BlockBytes(beyond), DesignFileWarning::DamagedExtension},
      {"truncated marker", Bytes(block.begin(), block.begin() + 5),
       DesignFileWarning::DamagedExtension},
      {"truncated block", Bytes(block.begin(), block.begin() + 40),
       DesignFileWarning::DamagedExtension},
      {"record length overrunning", recordOverrun, DesignFileWarning::DamagedExtension},
      {"newer version", BlockBytes(newer), DesignFileWarning::NewerExtension},
  };
  const auto classicOnly = Parse(classic);
  ASSERT_TRUE(classicOnly.ok());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto parsed = Parse(Concat(classic, c.tail));
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.value().Warnings, std::vector<DesignFileWarning>{c.warning});
    // The stored fields match a file without a block, so even an intact record ahead of the damage
    // has no effect.
    EXPECT_EQ(parsed.value().Stored, classicOnly.value().Stored);
  }
}

// Bytes after a file without the optional last field are a part of that field, never a block.
TEST(DesignFileTexts, NoBlockWithoutTheOptionalField) {
  FileFields f;
  f.withCaretV = false;
  // Behind a file that has the optional field, these seven bytes would be a cut-off marker and
  // give a damage warning. Here they are taken as an incomplete last field, which counts as absent
  // and passes silently.
  const Bytes marker = {'Z', 'W', 'K', 'E', 'X', 'T', 0};
  const auto parsed = Parse(Concat(FileBytes(f), marker));
  ASSERT_TRUE(parsed.ok());
  EXPECT_FALSE(parsed.value().Holds("CaretSpaceVED"));
  EXPECT_TRUE(parsed.value().Warnings.empty());
}

// Today's fixtures are written back byte for byte: no block where none is needed.
TEST(DesignFileTexts, ClassicFixturesKeepTheirBytes) {
  const std::filesystem::path data = std::filesystem::path(ZW_TEST_DATA_DIR) / "../cli/data";
  for (const char* name : {"golden-full.zwk", "golden-empty.zwk"}) {
    SCOPED_TRACE(name);
    const std::string path = (data / name).string();
    const auto parsed = ReadDesignFile(path);
    ASSERT_TRUE(parsed.ok());
    // Saved under the path it was read from, so picture names are made relative to the same folder
    // again. Another path could change the stored names and with them the bytes.
    const auto bytes = SerializeDesign(ApplyToDesign(parsed.value(), StartDesign(96)), path);
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(bytes.value(), test::ReadFile(path));
  }
}

// The longest texts through the disk: the block lies past the classic format's longest file.
TEST(DesignFileTexts, LongestTextsSaveAndOpen) {
  test::TempFolder dir;
  TPaperDesign d = NewDesign();
  std::string longest;
  // Four bytes a character, the most UTF-8 uses, so 255 characters fill 1020 bytes.
  for (int i = 0; i < 255; ++i) longest += "😀";
  d.Edit1 = d.Font.Name = longest;
  // 255 characters each, as stored.
  d.FilenameEdit1 = "/" + longest.substr(0, longest.size() - 4 * 7) + "/a.png";
  // 't', 250 characters and ".png" make 255. The folder isn't counted because the picture lies
  // beside the design and is stored by name.
  d.FilenameEdit2 = dir / ("t" + longest.substr(0, longest.size() - 4 * 5) + ".png");
  ASSERT_TRUE(SaveDesignFile(dir / "a.zwk", d).ok());
  // Makes sure the file really is past the classic maximum; otherwise opening it would not show
  // that the reader accepts the larger size.
  EXPECT_GT(test::ReadFile(dir / "a.zwk").size(), kDesignFileMaxClassicSize);
  const auto parsed = ReadDesignFile(dir / "a.zwk");
  ASSERT_TRUE(parsed.ok());
  EXPECT_TRUE(parsed.value().Warnings.empty());
  EXPECT_EQ(ApplyToDesign(parsed.value(), NewDesign()), d);
}

// --- Records of later versions ---------------------------------------------------------------

// Saving a design opened from `file` again, as the window and convert do.
Bytes SavedAgain(const Bytes& file, const std::function<void(TPaperDesign&)>& edit = {}) {
  const auto parsed = Parse(file);
  // ASSERT_TRUE can't be used here: it returns without a value, and this function returns bytes. A
  // failure is recorded and an empty result handed back.
  EXPECT_TRUE(parsed.ok());
  if (!parsed.ok()) return {};
  TPaperDesign d = ApplyToDesign(parsed.value(), StartDesign(96));
  // Calling an empty std::function throws, so a caller without an edit is told apart here.
  if (edit) edit(d);
  // The kept records are not part of the design and travel beside it. Without this argument the
  // later version's records would be lost on saving.
  const auto bytes = SerializeDesign(d, kPath, parsed.value().Kept);
  EXPECT_TRUE(bytes.ok());
  return bytes.ok() ? bytes.value() : Bytes{};
}

TEST(DesignFileLaterRecords, UnknownRecordsTravelUnchanged) {
  // A later version's records after this version's own: the file comes back byte for byte.
  BlockFields block = UnicodeBlock();
  block.records.push_back({0x7001, std::string(5, 'x')});
  // The length is given because the value starts with a zero byte and would otherwise be empty.
  // Its type is lower than the one before it, so the test also shows that kept records stay in
  // file order and are not sorted.
  block.records.push_back({0x0035, std::string("\0\1\2", 3)});
  const Bytes file = Concat(FileBytes(UnicodeClassicFields()), BlockBytes(block));
  const auto parsed = Parse(file);
  ASSERT_TRUE(parsed.ok());
  EXPECT_TRUE(parsed.value().Warnings.empty());
  EXPECT_EQ(parsed.value().Kept,
            (std::vector<ExtensionRecord>{{0x7001, AsBytes("xxxxx")}, {0x0035, {0, 1, 2}}}));
  EXPECT_EQ(SavedAgain(file), file);

  // A classic design with nothing but a later record keeps it too.
  const Bytes classic =
      Concat(FileBytes(test::NewFields()), BlockBytes(test::Block({{0x7001, "later"}})));
  EXPECT_EQ(SavedAgain(classic), classic);
}

TEST(DesignFileLaterRecords, ARecordOfAPartThisVersionWritesIsDropped) {
  // 0x0016 lies among the rulings, 0x0026 among the page's, 0x7001 in no group of this version.
  const std::vector<BlockRecord> later = {{0x0016, "ruling"}, {0x0026, "page"}, {0x7001, "x"}};
  const Bytes file = Concat(FileBytes(test::NewFields()), BlockBytes(test::Block(later)));
  // Writing a part drops the kept records of its own group and leaves the other groups alone. The
  // check ruler belongs to the page's group, so setting it removes 0x0026 and spares 0x0016.
  const struct {
    const char* what;
    std::function<void(TPaperDesign&)> edit;
    std::vector<RecordType> kept;
  } cases[] = {
      {"nothing of the groups written", {}, {0x0016, 0x0026, 0x7001}},
      {"a ruling written",
       [](TPaperDesign& d) { d.Ruling.Kind = RulingKind::DotGrid; },
       {0x0026, 0x7001}},
      {"the check ruler written", [](TPaperDesign& d) { d.CheckRuler = true; }, {0x0016, 0x7001}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto back = Parse(SavedAgain(file, c.edit));
    ASSERT_TRUE(back.ok());
    std::vector<RecordType> types;
    for (const ExtensionRecord& r : back.value().Kept) types.push_back(r.Type);
    EXPECT_EQ(types, c.kept);
  }
}

TEST(DesignFileLaterRecords, KeptRecordsNeverOverfillTheBlock) {
  // Two later records that together exceed the block's payload: the first fits, the second
  // is left out instead of stopping the program.
  const std::string half(kMaxExtensionPayloadSize / 2, 'h');
  // Each value is 100 bytes short of half the limit and its header adds 6, so the pair stays 188
  // bytes under an even limit and the file itself opens without damage.
  const Bytes file = Concat(FileBytes(test::NewFields()),
                            BlockBytes(test::Block({{0x7001, half.substr(0, half.size() - 100)},
                                                    {0x7002, half.substr(0, half.size() - 100)}})));
  const auto parsed = Parse(file);
  ASSERT_TRUE(parsed.ok());
  // Both records are there after opening, so the loss checked below happens on saving.
  ASSERT_EQ(parsed.value().Kept.size(), 2u);
  const auto back = Parse(SavedAgain(file, [](TPaperDesign& d) {
    d.Edit1 = std::string(200, 'a') + "€";  // a whole text: this version's record comes first
    d.Font.Name = std::string(200, 'b') + "€";
    // Sixteen blocks of 1500 characters ask for 24000 characters of text, far more than the room
    // the two later records leave.
    d.TextBlocks.assign(16, NewTextBlock());
    for (TextBlock& b : d.TextBlocks) b.Text = std::string(1500, 'c');
  }));
  ASSERT_TRUE(back.ok());
  // An overfull payload would be read back as damaged, which would cost all records and not just
  // the one left out.
  EXPECT_TRUE(back.value().Warnings.empty());
  ASSERT_EQ(back.value().Kept.size(), 1u);
  EXPECT_EQ(back.value().Kept[0].Type, 0x7001);
}

TEST(DesignFileLaterRecords, ANewerBlockIsNamedBeforeItIsLost) {
  test::TempFolder dir;
  BlockFields newer = UnicodeBlock();
  newer.version = 2;
  const Bytes newerBlock = BlockBytes(newer);
  test::WriteFile(dir / "newer.zwk", Concat(FileBytes(UnicodeClassicFields()), newerBlock));
  test::WriteFile(dir / "same.zwk",
                  Concat(FileBytes(UnicodeClassicFields()), BlockBytes(UnicodeBlock())));
  const auto found = NewerBlockIn(dir / "newer.zwk");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->Version, 2);
  // The size is that of the complete block, with header and checksum, not of its payload alone.
  EXPECT_EQ(found->Size, newerBlock.size());
  EXPECT_FALSE(NewerBlockIn(dir / "same.zwk").has_value());
  // A file that doesn't exist gives an empty result, the same answer as a file whose block has the
  // current version.
  EXPECT_FALSE(NewerBlockIn(dir / "missing.zwk").has_value());
}

}  // namespace
}  // namespace zw
