// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <bit>
#include <cstring>
#include <optional>
#include <type_traits>
#include <variant>

#include "document/Cp1252.h"
#include "document/DesignFields.h"
#include "document/DesignFile.h"
#include "document/DesignFilePictureNames.h"

namespace zw {

namespace {

class Writer {
 public:
  void U8(std::uint8_t v) { bytes_.push_back(v); }
  void Flag(bool v) { U8(v ? 1 : 0); }
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(std::uint8_t(v >> (8 * i)));
  }
  void I32(std::int32_t v) { U32(std::uint32_t(v)); }
  void F64(Real v) {
    const auto bits = std::bit_cast<std::uint64_t>(double(v));
    for (int i = 0; i < 8; ++i) U8(std::uint8_t(bits >> (8 * i)));
  }
  // `text` is already Windows-1252 and at most 255 bytes: the length byte always matches.
  void ShortString(std::string_view text) {
    U8(std::uint8_t(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
  }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Free text and font name lose their tail; the stored text is still a valid prefix.
std::string CutText(std::string_view utf8) {
  std::string s = Utf8ToCp1252(utf8);
  if (s.size() > kMaxShortStringBytes) s.resize(kMaxShortStringBytes);
  return s;
}

// A picture name stored cut or with replaced characters would name another file.
DesignResult<std::string> PictureText(std::string_view name, std::string_view designPath) {
  const std::string stored = StoredPictureName(name, designPath);
  std::string s = Utf8ToCp1252(stored);
  if (s.size() > kMaxShortStringBytes || !IsCp1252Representable(stored))
    return DesignFileError{DesignFileErrc::PictureNameNotStorable, 0, std::string(name)};
  return s;
}

}  // namespace

DesignResult<std::vector<std::uint8_t>> SerializeDesign(const TPaperDesign& d,
                                                        std::string_view designPath) {
  Writer w;
  for (const DesignField& field : DesignFields()) {
    std::optional<DesignFileError> refused;
    std::visit(
        [&](const auto& f) {
          using Row = std::decay_t<decltype(f)>;
          if constexpr (std::is_same_v<Row, RealField>) {
            w.F64(f.Path(d));
          } else if constexpr (std::is_same_v<Row, FlagField>) {
            w.Flag(f.Path(d));
          } else if constexpr (std::is_same_v<Row, ColorField>) {
            w.U32(f.Path(d));
          } else if constexpr (std::is_same_v<Row, TextField>) {
            if (f.Role == TextRole::FreeText) {
              w.ShortString(CutText(f.Path(d)));
              return;
            }
            auto stored = PictureText(f.Path(d), designPath);
            if (stored)
              w.ShortString(stored.value());
            else
              refused = stored.error();
          } else if constexpr (std::is_same_v<Row, IntField>) {
            w.I32(f.Path(d));
          } else if constexpr (std::is_same_v<Row, ByteField>) {
            w.U8(f.Path(d));
          } else {  // a choice
            w.U8(std::uint8_t(f.Path(d)));
          }
        },
        field);
    if (refused) return *refused;
  }
  // The optional last field is always written.
  return w.Take();
}

}  // namespace zw
