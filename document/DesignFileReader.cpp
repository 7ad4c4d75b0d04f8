#include <algorithm>
#include <bit>
#include <cstring>

#include "document/Cp1252.h"
#include "document/DesignFile.h"
#include "document/DesignFilePictureNames.h"
#include "document/FieldLimits.h"

namespace zw {

namespace {

// Reads fields from the bytes; every read checks the remaining length first.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool AtEnd() const { return pos_ == bytes_.size(); }
  std::size_t Remaining() const { return bytes_.size() - pos_; }

  bool U8(std::uint8_t& v) {
    if (Remaining() < 1) return false;
    v = bytes_[pos_++];
    return true;
  }
  bool Flag(bool& v) {
    std::uint8_t b = 0;
    if (!U8(b)) return false;
    v = b != 0;
    return true;
  }
  bool U32(std::uint32_t& v) {
    if (Remaining() < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(bytes_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return true;
  }
  bool I32(std::int32_t& v) {
    std::uint32_t u = 0;
    if (!U32(u)) return false;
    v = std::int32_t(u);
    return true;
  }
  bool F64(double& v) {
    if (Remaining() < 8) return false;
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= std::uint64_t(bytes_[pos_ + i]) << (8 * i);
    pos_ += 8;
    v = std::bit_cast<double>(bits);
    return true;
  }
  // A length byte and that many bytes, returned as UTF-8.
  bool ShortString(std::string& v) {
    std::uint8_t n = 0;
    if (!U8(n)) return false;
    if (Remaining() < n) return false;
    v = Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes_.data() + pos_), n));
    pos_ += n;
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

TPaperType PaperTypeFromCode(std::uint8_t code) {
  if (code == 1) return TPaperType::ptLined;
  if (code == 0) return TPaperType::ptCheckered;
  return TPaperType::ptNoLines;
}

std::optional<TLogoCorner> LogoCornerFromCode(std::uint8_t code) {
  if (code > 3) return std::nullopt;
  return TLogoCorner(code);
}

std::optional<TLineMerge> LineMergeFromCode(std::uint8_t code) {
  if (code > 2) return std::nullopt;
  return TLineMerge(code);
}

const DesignFileError kBeyondEnd{DesignFileErrc::ReadBeyondEnd};

}  // namespace

TFontPitch FontPitchFromCode(std::uint8_t code) {
  return code <= 2 ? TFontPitch(code) : TFontPitch::fpDefault;
}

DesignResult<ParsedDesign> ParseDesign(std::span<const std::uint8_t> bytes,
                                       std::string_view designPath) {
  Reader r(bytes);
  ParsedDesign p;
  std::uint8_t code = 0;
  std::string logo, texture;

  if (!(r.U8(code))) return kBeyondEnd;
  p.PaperType = PaperTypeFromCode(code);
  if (!(r.F64(p.LineSpaceEd) && r.Flag(p.WithoutFirstLineCheck) && r.Flag(p.WithoutLastLineCheck) &&
        r.F64(p.CaretSpaceHED) && r.U32(p.LineColorCombo) && r.F64(p.LineWidthEd) &&
        r.F64(p.LeftBorderEd) && r.Flag(p.LeftBorderLineCheck) && r.Flag(p.NoLeftBorderFillCheck) &&
        r.F64(p.RightBorderEd) && r.Flag(p.RightBorderLineCheck) &&
        r.Flag(p.NoRightBorderFillCheck) && r.U32(p.BorderLineColorCombo) &&
        r.F64(p.RRLineWidthED) && r.ShortString(logo)))
    return kBeyondEnd;

  if (!r.U8(code)) return kBeyondEnd;
  p.LogoCorner = LogoCornerFromCode(code);
  if (!(r.F64(p.PosXEd) && r.F64(p.PosYEd) && r.F64(p.BreitEd) && r.F64(p.HochEd) &&
        r.Flag(p.SVerhCheck) && r.F64(p.BorderTopEd) && r.F64(p.BorderBottomEd) &&
        r.ShortString(texture)))
    return kBeyondEnd;

  if (!(r.F64(p.BreitEd2) && r.F64(p.HochEd2) && r.Flag(p.SVerh2Check) &&
        r.Flag(p.GrayScaleCheck) && r.Flag(p.LightenCheck) && r.U8(code)))
    return kBeyondEnd;
  p.LineMerge = LineMergeFromCode(code);
  if (!(r.Flag(p.StrongLightCheck) && r.ShortString(p.Edit1) && r.ShortString(p.FontName) &&
        r.U32(p.FontColor) && r.U8(p.FontCharset) && r.I32(p.FontSize) && r.U8(p.FontPitchCode)))
    return kBeyondEnd;

  // A file that ends inside the optional field is read as one without it.
  double caretSpaceV = 0;
  if (r.F64(caretSpaceV)) p.CaretSpaceVED = caretSpaceV;

  // The names are checked as the file-name fields would, before anything is applied.
  for (std::string* name : {&logo, &texture}) {
    if (!IsAcceptedPictureName(*name))
      return DesignFileError{DesignFileErrc::InvalidFileName, 0, *name};
  }
  p.FilenameEdit1 = CompletePictureName(logo, designPath);
  p.FilenameEdit2 = CompletePictureName(texture, designPath);
  return p;
}

TPaperDesign ApplyToDesign(const ParsedDesign& p, TPaperDesign d) {
  d.PaperType = p.PaperType;
  d.LineSpaceEd = SetRealField(fields::LineSpaceEd, p.LineSpaceEd);
  d.WithoutFirstLineCheck = p.WithoutFirstLineCheck;
  d.WithoutLastLineCheck = p.WithoutLastLineCheck;
  d.CaretSpaceHED = SetRealField(fields::CaretSpaceHED, p.CaretSpaceHED);
  d.LineColorCombo = p.LineColorCombo;
  d.LineWidthEd = SetRealField(fields::LineWidthEd, p.LineWidthEd);
  d.LeftBorderEd = SetRealField(fields::LeftBorderEd, p.LeftBorderEd);
  d.LeftBorderLineCheck = p.LeftBorderLineCheck;
  d.NoLeftBorderFillCheck = p.NoLeftBorderFillCheck;
  d.RightBorderEd = SetRealField(fields::RightBorderEd, p.RightBorderEd);
  d.RightBorderLineCheck = p.RightBorderLineCheck;
  d.NoRightBorderFillCheck = p.NoRightBorderFillCheck;
  d.BorderLineColorCombo = p.BorderLineColorCombo;
  d.RRLineWidthED = SetRealField(fields::RRLineWidthED, p.RRLineWidthED);
  d.FilenameEdit1 = p.FilenameEdit1;
  if (p.LogoCorner) d.LogoCorner = *p.LogoCorner;
  d.PosXEd = SetRealField(fields::PosXEd, p.PosXEd);
  d.PosYEd = SetRealField(fields::PosYEd, p.PosYEd);
  d.BreitEd = SetRealField(fields::BreitEd, p.BreitEd);
  d.HochEd = SetRealField(fields::HochEd, p.HochEd);
  d.SVerhCheck = p.SVerhCheck;
  d.BorderTopEd = SetRealField(fields::BorderTopEd, p.BorderTopEd);
  d.BorderBottomEd = SetRealField(fields::BorderBottomEd, p.BorderBottomEd);
  d.FilenameEdit2 = p.FilenameEdit2;
  d.BreitEd2 = SetRealField(fields::BreitEd2, p.BreitEd2);
  d.HochEd2 = SetRealField(fields::HochEd2, p.HochEd2);
  d.SVerh2Check = p.SVerh2Check;
  d.GrayScaleCheck = p.GrayScaleCheck;
  d.LightenCheck = p.LightenCheck;
  if (p.LineMerge) d.LineMerge = *p.LineMerge;
  d.StrongLightCheck = p.StrongLightCheck;
  d.Edit1 = p.Edit1;
  d.Font.Name = p.FontName;
  d.Font.Color = p.FontColor;
  d.Font.Charset = p.FontCharset;
  d.Font.Size = std::clamp(p.FontSize, kMinDesignFontSize, kMaxDesignFontSize);
  d.Font.Pitch = FontPitchFromCode(p.FontPitchCode);
  // Without the optional field the vertical spacing follows the horizontal one just set.
  d.CaretSpaceVED =
      p.CaretSpaceVED ? SetRealField(fields::CaretSpaceVED, *p.CaretSpaceVED) : d.CaretSpaceHED;
  return d;
}

}  // namespace zw
