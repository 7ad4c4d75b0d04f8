#include <bit>
#include <cstring>

#include "document/Cp1252.h"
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
  auto logo = PictureText(d.FilenameEdit1, designPath);
  if (!logo) return logo.error();
  auto texture = PictureText(d.FilenameEdit2, designPath);
  if (!texture) return texture.error();

  Writer w;
  w.U8(std::uint8_t(d.PaperType));
  w.F64(d.LineSpaceEd);
  w.Flag(d.WithoutFirstLineCheck);
  w.Flag(d.WithoutLastLineCheck);
  w.F64(d.CaretSpaceHED);
  w.U32(d.LineColorCombo);
  w.F64(d.LineWidthEd);
  w.F64(d.LeftBorderEd);
  w.Flag(d.LeftBorderLineCheck);
  w.Flag(d.NoLeftBorderFillCheck);
  w.F64(d.RightBorderEd);
  w.Flag(d.RightBorderLineCheck);
  w.Flag(d.NoRightBorderFillCheck);
  w.U32(d.BorderLineColorCombo);
  w.F64(d.RRLineWidthED);
  w.ShortString(logo.value());

  w.U8(std::uint8_t(d.LogoCorner));
  w.F64(d.PosXEd);
  w.F64(d.PosYEd);
  w.F64(d.BreitEd);
  w.F64(d.HochEd);
  w.Flag(d.SVerhCheck);
  w.F64(d.BorderTopEd);
  w.F64(d.BorderBottomEd);
  w.ShortString(texture.value());

  w.F64(d.BreitEd2);
  w.F64(d.HochEd2);
  w.Flag(d.SVerh2Check);
  w.Flag(d.GrayScaleCheck);
  w.Flag(d.LightenCheck);
  w.U8(std::uint8_t(d.LineMerge));
  w.Flag(d.StrongLightCheck);
  w.ShortString(CutText(d.Edit1));

  w.ShortString(CutText(d.Font.Name));

  w.U32(d.Font.Color);
  w.U8(d.Font.Charset);
  w.I32(d.Font.Size);
  w.U8(std::uint8_t(d.Font.Pitch));
  // The optional last field is always written.
  w.F64(d.CaretSpaceVED);
  return w.Take();
}

}  // namespace zw
