// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Builds design files byte by byte for the tests, independently of the program's writer:
// the field order and widths below are written out from the format's tables.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "document/Crc32.h"
#include "document/FieldLimits.h"
#include "document/PaperDesign.h"

namespace zw::test {

using Bytes = std::vector<std::uint8_t>;

class ByteBuilder {
 public:
  ByteBuilder& u8(unsigned v) {
    b_.push_back(std::uint8_t(v));
    return *this;
  }
  ByteBuilder& flag(bool v) { return u8(v ? 1 : 0); }
  ByteBuilder& u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) u8((v >> (8 * i)) & 0xFF);
    return *this;
  }
  ByteBuilder& i32(std::int32_t v) { return u32(std::uint32_t(v)); }
  ByteBuilder& f64(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) u8((bits >> (8 * i)) & 0xFF);
    return *this;
  }
  // `text` holds Windows-1252 bytes already.
  ByteBuilder& str(const std::string& text) {
    u8(unsigned(text.size()));
    b_.insert(b_.end(), text.begin(), text.end());
    return *this;
  }
  ByteBuilder& raw(const Bytes& more) {
    b_.insert(b_.end(), more.begin(), more.end());
    return *this;
  }
  Bytes bytes() const { return b_; }

 private:
  Bytes b_;
};

// The raw values of one design file, as stored. Texts are Windows-1252.
struct FileFields {
  unsigned paperType = 1;
  double lineSpace = 9;
  bool withoutFirst = true, withoutLast = true;
  double caretH = 5;
  std::uint32_t lineColor = 0x00C0C0C0;
  double lineWidth = 0.75, leftBorder = 2.5;
  bool leftLine = true, noLeftFill = false;
  double rightBorder = 2.5;
  bool rightLine = true, noRightFill = false;
  std::uint32_t borderColor = 0x00808080;
  double rrWidth = 1.5;
  std::string logo;
  unsigned corner = 0;
  double posX = 0.5, posY = 0.5, breit = 1.5, hoch = 1.5;
  bool sverh = true;
  double borderTop = 0.5, borderBottom = 0.5;
  std::string texture;
  double breit2 = 5, hoch2 = 5;
  bool sverh2 = true, gray = true, lighten = true;
  unsigned merge = 0;
  bool strong = false;
  std::string text;
  std::string fontName = "Arial";
  std::uint32_t fontColor = 0x80000008;
  unsigned charset = 0;
  std::int32_t fontSize = 9;
  unsigned pitch = 0;
  bool withCaretV = true;
  double caretV = 5;
};

// `a` followed by `b`.
inline Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline std::string AsString(const Bytes& b) { return std::string(b.begin(), b.end()); }

// The classic fields New writes.
inline FileFields NewFields() {
  FileFields f;
  f.fontColor = 0;
  return f;
}

inline Bytes FileBytes(const FileFields& f) {
  ByteBuilder b;
  b.u8(f.paperType).f64(f.lineSpace).flag(f.withoutFirst).flag(f.withoutLast).f64(f.caretH);
  b.u32(f.lineColor).f64(f.lineWidth).f64(f.leftBorder).flag(f.leftLine).flag(f.noLeftFill);
  b.f64(f.rightBorder).flag(f.rightLine).flag(f.noRightFill).u32(f.borderColor).f64(f.rrWidth);
  b.str(f.logo);
  b.u8(f.corner).f64(f.posX).f64(f.posY).f64(f.breit).f64(f.hoch).flag(f.sverh);
  b.f64(f.borderTop).f64(f.borderBottom).str(f.texture);
  b.f64(f.breit2).f64(f.hoch2).flag(f.sverh2).flag(f.gray).flag(f.lighten).u8(f.merge);
  b.flag(f.strong).str(f.text);
  b.str(f.fontName);
  b.u32(f.fontColor).u8(f.charset).i32(f.fontSize).u8(f.pitch);
  if (f.withCaretV) b.f64(f.caretV);
  return b.bytes();
}

// An extension block laid out field by field: marker, version, payload length, the records,
// CRC-32. The lengths and the checksum are those of the content unless a case sets them.
struct BlockRecord {
  std::uint16_t type;
  std::string value;
};

struct BlockFields {
  std::vector<BlockRecord> records;
  std::string afterRecords;  // raw bytes at the end of the payload
  std::string marker = std::string("ZWKEXT\0\1", 8);
  std::uint16_t version = 1;
  std::optional<std::uint32_t> payloadLength;
  std::optional<std::uint32_t> checksum;
};

inline BlockFields Block(std::vector<BlockRecord> records, std::string afterRecords = {}) {
  BlockFields f;
  f.records = std::move(records);
  f.afterRecords = std::move(afterRecords);
  return f;
}

inline Bytes BlockBytes(const BlockFields& f) {
  ByteBuilder payload;
  for (const auto& r : f.records) {
    payload.u8(r.type & 0xFF).u8(r.type >> 8).u32(std::uint32_t(r.value.size()));
    payload.raw(Bytes(r.value.begin(), r.value.end()));
  }
  payload.raw(Bytes(f.afterRecords.begin(), f.afterRecords.end()));
  ByteBuilder b;
  b.raw(Bytes(f.marker.begin(), f.marker.end())).u8(f.version & 0xFF).u8(f.version >> 8);
  b.u32(f.payloadLength.value_or(std::uint32_t(payload.bytes().size()))).raw(payload.bytes());
  b.u32(f.checksum.value_or(Crc32(b.bytes())));
  return b.bytes();
}

// A design with every field away from its start and New value.
inline TPaperDesign OffDefaultDesign() {
  TPaperDesign d;
  d.PaperType = TPaperType::ptCheckered;
  d.LineSpaceEd = 7.25L;
  d.WithoutFirstLineCheck = false;
  d.WithoutLastLineCheck = false;
  d.CaretSpaceHED = 4.5L;
  d.CaretSpaceVED = 6.75L;
  d.LineColorCombo = 0x00123456;
  d.LineWidthEd = 0.13L;
  d.LeftBorderEd = 3.1L;
  d.LeftBorderLineCheck = false;
  d.NoLeftBorderFillCheck = true;
  d.RightBorderEd = 1.9L;
  d.RightBorderLineCheck = false;
  d.NoRightBorderFillCheck = true;
  d.BorderLineColorCombo = 0x8000000F;
  d.RRLineWidthED = 2.2L;
  d.BorderTopEd = 0.07L;
  d.BorderBottomEd = 99.99L;
  d.FilenameEdit1 = "/pictures/logo.png";
  d.LogoCorner = TLogoCorner::lcBottomRight;
  d.PosXEd = 0.01L;
  d.PosYEd = 12.34L;
  d.BreitEd = 3.3L;
  d.HochEd = 4.4L;
  d.SVerhCheck = false;
  d.FilenameEdit2 = "/pictures/Grün.jpg";
  d.BreitEd2 = 10000;
  d.HochEd2 = 1;
  d.SVerh2Check = false;
  d.GrayScaleCheck = false;
  d.LightenCheck = false;
  d.StrongLightCheck = true;
  d.LineMerge = TLineMerge::lmInvert;
  d.Edit1 = "Grüße – 5 €";
  d.Font.Name = "Liberation Serif";
  d.Font.Size = 14;
  d.Font.Color = 0x000000FF;
  d.Font.Charset = 238;
  d.Font.Pitch = TFontPitch::fpFixed;
  d.Font.Style = {true, true, false, false};
  return LimitDesign(d);
}

// The file bytes of OffDefaultDesign() saved away from its pictures' folder.
inline FileFields OffDefaultFields() {
  FileFields f;
  f.paperType = 0;
  f.lineSpace = 7.25;
  f.withoutFirst = f.withoutLast = false;
  f.caretH = 4.5;
  f.lineColor = 0x00123456;
  f.lineWidth = 0.13;
  f.leftBorder = 3.1;
  f.leftLine = false;
  f.noLeftFill = true;
  f.rightBorder = 1.9;
  f.rightLine = false;
  f.noRightFill = true;
  f.borderColor = 0x8000000F;
  f.rrWidth = 2.2;
  f.logo = "/pictures/logo.png";
  f.corner = 3;
  f.posX = 0.01;
  f.posY = 12.34;
  f.breit = 3.3;
  f.hoch = 4.4;
  f.sverh = false;
  f.borderTop = 0.07;
  f.borderBottom = 99.99;
  f.texture = "/pictures/Gr\xFCn.jpg";
  f.breit2 = 10000;
  f.hoch2 = 1;
  f.sverh2 = f.gray = f.lighten = false;
  f.merge = 2;
  f.strong = true;
  f.text =
      "Gr\xFC\xDF"
      "e \x96 5 \x80";
  f.fontName = "Liberation Serif";
  f.fontColor = 0x000000FF;
  f.charset = 238;
  f.fontSize = 14;
  f.pitch = 2;
  f.caretV = 6.75;
  return f;
}

// The file name `utf8` (the core's form) as a path, and a path in the core's form: on Windows
// the system's names are UTF-16, and a narrow std::string is read in the ANSI code page.
inline std::filesystem::path PathOf(const std::string& utf8) {
#ifdef _WIN32
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
#else
  return utf8;
#endif
}

inline std::string Utf8Of(const std::filesystem::path& path) {
#ifdef _WIN32
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
#else
  return path.string();
#endif
}

// A fresh, empty folder below the system's temporary folder, removed at the end.
class TempFolder {
 public:
  TempFolder() {
#ifdef _WIN32
    // No mkdtemp: a random name, taken when the folder could be made.
    std::random_device seed;
    for (int attempt = 0;; ++attempt) {
      if (attempt == 100) std::abort();
      path_ = std::filesystem::temp_directory_path() / ("zw-design-" + std::to_string(seed()));
      std::error_code ec;
      if (std::filesystem::create_directory(path_, ec)) break;
    }
#else
    std::string tmpl = (std::filesystem::temp_directory_path() / "zw-design-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
    path_ = tmpl;
#endif
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
#ifdef _WIN32
    // Windows removes no read-only file.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ec)) {
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::add, ec);
    }
#endif
    std::filesystem::remove_all(path_, ec);
  }
  // The file `name` (UTF-8) in the folder, in the core's form.
  std::string operator/(const std::string& name) const { return Utf8Of(path_ / PathOf(name)); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The names in `folder` (UTF-8), sorted: a temporary file left behind by a save shows here.
inline std::vector<std::string> Entries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    names.push_back(Utf8Of(e.path().filename()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(PathOf(path), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline Bytes ReadFile(const std::string& path) {
  std::ifstream in(PathOf(path), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

}  // namespace zw::test
