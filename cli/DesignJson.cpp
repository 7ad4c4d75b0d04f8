#include "cli/DesignJson.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/ErrorTexts.h"
#include "document/DesignFile.h"
#include "document/DesignFilePictureNames.h"
#include "document/FieldLimits.h"

namespace zw::cli {

namespace {

using Json = nlohmann::json;

constexpr std::array<std::string_view, 3> kPaperTypes = {"ptCheckered", "ptLined", "ptNoLines"};
constexpr std::array<std::string_view, 4> kLogoCorners = {"lcTopLeft", "lcTopRight", "lcBottomLeft",
                                                          "lcBottomRight"};
constexpr std::array<std::string_view, 3> kLineMerges = {"lmNone", "lmCombine", "lmInvert"};
constexpr std::array<std::string_view, 3> kFontPitches = {"fpDefault", "fpVariable", "fpFixed"};

// A field value as the JSON shows it: the field's two decimals, as a double.
double JsonReal(Real v) { return double(std::round(v * 100) / 100); }

// One field of the design: its key, how it is written and how it is read.
struct Field {
  std::string_view Key;
  std::function<void(nlohmann::ordered_json&, const TPaperDesign&)> Write;
  // Reads the value into the design; false on a wrong type or value.
  std::function<bool(const Json&, TPaperDesign&, const std::string& jsonPath)> Read;
  bool IsPicture = false;
};

Field RealField(std::string_view key, const RealFieldSpec& spec, zw::Real TPaperDesign::*member) {
  return {key, [key, member](auto& j, const TPaperDesign& d) { j[key] = JsonReal(d.*member); },
          [&spec, member](const Json& v, TPaperDesign& d, const std::string&) {
            if (!v.is_number()) return false;
            d.*member = SetRealField(spec, v.get<double>());
            return true;
          }};
}

Field Flag(std::string_view key, bool TPaperDesign::*member) {
  return {key, [key, member](auto& j, const TPaperDesign& d) { j[key] = d.*member; },
          [member](const Json& v, TPaperDesign& d, const std::string&) {
            if (!v.is_boolean()) return false;
            d.*member = v.get<bool>();
            return true;
          }};
}

bool ReadUnsigned(const Json& v, std::uint64_t max, std::uint64_t& out) {
  if (!v.is_number_unsigned() && !(v.is_number_integer() && v.get<std::int64_t>() >= 0))
    return false;
  out = v.get<std::uint64_t>();
  return out <= max;
}

Field Colour(std::string_view key, TColor TPaperDesign::*member) {
  return {key, [key, member](auto& j, const TPaperDesign& d) { j[key] = d.*member; },
          [member](const Json& v, TPaperDesign& d, const std::string&) {
            std::uint64_t c;
            if (!ReadUnsigned(v, 0xFFFFFFFFu, c)) return false;
            d.*member = TColor(c);
            return true;
          }};
}

Field Text(std::string_view key, std::string TPaperDesign::*member) {
  return {key, [key, member](auto& j, const TPaperDesign& d) { j[key] = d.*member; },
          [member](const Json& v, TPaperDesign& d, const std::string&) {
            if (!v.is_string()) return false;
            d.*member = v.get<std::string>();
            return true;
          }};
}

// Picture names are read as a design file gives them to the file-name fields.
Field Picture(std::string_view key, std::string TPaperDesign::*member) {
  return {key, [key, member](auto& j, const TPaperDesign& d) { j[key] = d.*member; },
          [member](const Json& v, TPaperDesign& d, const std::string& jsonPath) {
            if (!v.is_string()) return false;
            d.*member = CompletePictureName(v.get<std::string>(), jsonPath);
            return true;
          },
          true};
}

template <class Enum, std::size_t N>
Field Choice(std::string_view key, Enum TPaperDesign::*member,
             const std::array<std::string_view, N>& names) {
  return {key,
          [key, member, &names](auto& j, const TPaperDesign& d) {
            j[key] = names[std::size_t(d.*member)];
          },
          [member, &names](const Json& v, TPaperDesign& d, const std::string&) {
            if (!v.is_string()) return false;
            for (std::size_t i = 0; i < N; ++i) {
              if (names[i] == v.get<std::string>()) {
                d.*member = Enum(i);
                return true;
              }
            }
            return false;
          }};
}

bool ReadFont(const Json& v, TPaperDesign& d, std::string& badKey) {
  if (!v.is_object()) return false;
  for (const auto& [key, value] : v.items()) {
    badKey = "Font." + key;
    std::uint64_t u;
    if (key == "Name") {
      if (!value.is_string()) return false;
      d.Font.Name = value.get<std::string>();
    } else if (key == "Size") {
      if (!value.is_number_integer()) return false;
      // Limited as a size read from a design file.
      const auto size =
          value.is_number_unsigned()
              ? std::int64_t(std::min<std::uint64_t>(value.get<std::uint64_t>(), 1u << 30))
              : value.get<std::int64_t>();
      d.Font.Size =
          std::int32_t(std::clamp<std::int64_t>(size, kMinDesignFontSize, kMaxDesignFontSize));
    } else if (key == "Color") {
      if (!ReadUnsigned(value, 0xFFFFFFFFu, u)) return false;
      d.Font.Color = TColor(u);
    } else if (key == "Charset") {
      if (!ReadUnsigned(value, 255, u)) return false;
      d.Font.Charset = std::uint8_t(u);
    } else if (key == "Pitch") {
      if (!value.is_string()) return false;
      bool found = false;
      for (std::size_t i = 0; i < kFontPitches.size(); ++i) {
        if (kFontPitches[i] == value.get<std::string>()) {
          d.Font.Pitch = TFontPitch(i);
          found = true;
        }
      }
      if (!found) return false;
    } else {
      return false;
    }
  }
  return true;
}

const std::vector<Field>& Fields() {
  using D = TPaperDesign;
  static const std::vector<Field> all = {
      Choice("PaperType", &D::PaperType, kPaperTypes),
      RealField("LineSpaceEd", fields::LineSpaceEd, &D::LineSpaceEd),
      Flag("WithoutFirstLineCheck", &D::WithoutFirstLineCheck),
      Flag("WithoutLastLineCheck", &D::WithoutLastLineCheck),
      RealField("CaretSpaceHED", fields::CaretSpaceHED, &D::CaretSpaceHED),
      Colour("LineColorCombo", &D::LineColorCombo),
      RealField("LineWidthEd", fields::LineWidthEd, &D::LineWidthEd),
      RealField("LeftBorderEd", fields::LeftBorderEd, &D::LeftBorderEd),
      Flag("LeftBorderLineCheck", &D::LeftBorderLineCheck),
      Flag("NoLeftBorderFillCheck", &D::NoLeftBorderFillCheck),
      RealField("RightBorderEd", fields::RightBorderEd, &D::RightBorderEd),
      Flag("RightBorderLineCheck", &D::RightBorderLineCheck),
      Flag("NoRightBorderFillCheck", &D::NoRightBorderFillCheck),
      Colour("BorderLineColorCombo", &D::BorderLineColorCombo),
      RealField("RRLineWidthED", fields::RRLineWidthED, &D::RRLineWidthED),
      Picture("FilenameEdit1", &D::FilenameEdit1),
      Choice("LogoCorner", &D::LogoCorner, kLogoCorners),
      RealField("PosXEd", fields::PosXEd, &D::PosXEd),
      RealField("PosYEd", fields::PosYEd, &D::PosYEd),
      RealField("BreitEd", fields::BreitEd, &D::BreitEd),
      RealField("HochEd", fields::HochEd, &D::HochEd),
      Flag("SVerhCheck", &D::SVerhCheck),
      RealField("BorderTopEd", fields::BorderTopEd, &D::BorderTopEd),
      RealField("BorderBottomEd", fields::BorderBottomEd, &D::BorderBottomEd),
      Picture("FilenameEdit2", &D::FilenameEdit2),
      RealField("BreitEd2", fields::BreitEd2, &D::BreitEd2),
      RealField("HochEd2", fields::HochEd2, &D::HochEd2),
      Flag("SVerh2Check", &D::SVerh2Check),
      Flag("GrayScaleCheck", &D::GrayScaleCheck),
      Flag("LightenCheck", &D::LightenCheck),
      Choice("LineMerge", &D::LineMerge, kLineMerges),
      Flag("StrongLightCheck", &D::StrongLightCheck),
      Text("Edit1", &D::Edit1),
      RealField("CaretSpaceVED", fields::CaretSpaceVED, &D::CaretSpaceVED),
  };
  return all;
}

}  // namespace

nlohmann::ordered_json DesignToJson(const TPaperDesign& d) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& f : Fields()) {
    if (f.Key == "CaretSpaceVED") break;  // after the font, as in the file
    f.Write(j, d);
  }
  nlohmann::ordered_json font = nlohmann::ordered_json::object();
  font["Name"] = d.Font.Name;
  font["Size"] = d.Font.Size;
  font["Color"] = d.Font.Color;
  font["Charset"] = d.Font.Charset;
  font["Pitch"] = kFontPitches[std::size_t(d.Font.Pitch)];
  j["Font"] = std::move(font);
  Fields().back().Write(j, d);
  return j;
}

std::variant<TPaperDesign, std::string> DesignFromJson(const nlohmann::json& json,
                                                       const TPaperDesign& base,
                                                       const std::string& jsonPath) {
  if (!json.is_object()) return std::string("the design is not a JSON object");
  TPaperDesign d = base;
  for (const auto& [key, value] : json.items()) {
    if (key == "Font") {
      std::string badKey = "Font";
      if (!ReadFont(value, d, badKey)) return "wrong type or value for key '" + badKey + "'";
      continue;
    }
    const Field* field = nullptr;
    for (const auto& f : Fields())
      if (f.Key == key) field = &f;
    if (!field) return "unknown key '" + key + "'";
    if (!field->Read(value, d, jsonPath)) return "wrong type or value for key '" + key + "'";
    // The file-name fields refuse some characters, with their own message.
    if (field->IsPicture && !IsAcceptedPictureName(value.get<std::string>()))
      return DesignFileErrorText({DesignFileErrc::InvalidFileName, 0, value.get<std::string>()});
  }
  return d;
}

}  // namespace zw::cli
