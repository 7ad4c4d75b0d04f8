// Feeds arbitrary bytes to the design file reader. Whatever opens must hold values inside
// every field's range and must save and open again to the same design.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "document/DesignFile.h"
#include "document/FieldLimits.h"

namespace {

constexpr const char* kDesignPath = "/fuzz/designs/design.zwk";

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckReal(const zw::RealFieldSpec& spec, zw::Real v) {
  Check(std::isfinite(v) && v >= spec.Min && v <= spec.Max);
  Check(zw::SetRealField(spec, v) == v);
}

void CheckInRange(const zw::TPaperDesign& d) {
  namespace f = zw::fields;
  CheckReal(f::LineSpaceEd, d.LineSpaceEd);
  CheckReal(f::CaretSpaceHED, d.CaretSpaceHED);
  CheckReal(f::CaretSpaceVED, d.CaretSpaceVED);
  CheckReal(f::LineWidthEd, d.LineWidthEd);
  CheckReal(f::LeftBorderEd, d.LeftBorderEd);
  CheckReal(f::RightBorderEd, d.RightBorderEd);
  CheckReal(f::RRLineWidthED, d.RRLineWidthED);
  CheckReal(f::BorderTopEd, d.BorderTopEd);
  CheckReal(f::BorderBottomEd, d.BorderBottomEd);
  CheckReal(f::PosXEd, d.PosXEd);
  CheckReal(f::PosYEd, d.PosYEd);
  CheckReal(f::BreitEd, d.BreitEd);
  CheckReal(f::HochEd, d.HochEd);
  CheckReal(f::BreitEd2, d.BreitEd2);
  CheckReal(f::HochEd2, d.HochEd2);
  Check(unsigned(d.PaperType) <= 2 && unsigned(d.LogoCorner) <= 3 && unsigned(d.LineMerge) <= 2);
  Check(unsigned(d.Font.Pitch) <= 2);
  Check(d.Font.Size >= zw::kMinDesignFontSize && d.Font.Size <= zw::kMaxDesignFontSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parsed = zw::ParseDesign(std::span(data, size), kDesignPath);
  if (!parsed) {
    // Only the two errors of the file's own content can come from bytes in memory.
    const zw::DesignFileErrc code = parsed.error().Code;
    Check(code == zw::DesignFileErrc::ReadBeyondEnd || code == zw::DesignFileErrc::InvalidFileName);
    return 0;
  }
  const zw::TPaperDesign design = zw::ApplyToDesign(parsed.value(), zw::StartDesign(96));
  CheckInRange(design);

  const auto bytes = zw::SerializeDesign(design, kDesignPath);
  Check(bytes.ok());
  Check(bytes.value().size() >= zw::kDesignFileMinSize &&
        bytes.value().size() <= zw::kDesignFileMaxUsefulSize);
  const auto again = zw::ParseDesign(bytes.value(), kDesignPath);
  Check(again.ok());
  Check(zw::ApplyToDesign(again.value(), zw::StartDesign(96)) == design);
  return 0;
}
