// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/PagePart.h"

#include <cstdint>

#include "document/ByteStream.h"
#include "document/FieldLimits.h"
#include "document/JsonValues.h"

namespace zw {

namespace {

using json::Json;
using json::OrderedJson;

constexpr std::string_view kKey = "Page";

// Paper u8, orientation u8, width and height of the sheet in portrait in mm, f64 each.
constexpr std::size_t kPageRecordSize = 1 + 1 + 8 + 8;

void Write(const TPaperDesign& d, std::vector<ExtensionRecord>& records) {
  const PageSettings page = LimitPageSetup(d.PageSetup);
  const auto sheet = PortraitSheetMm(page);
  if (!sheet) return;
  ByteWriter w;
  w.U8(std::uint8_t(page.Paper));
  w.U8(std::uint8_t(page.Orientation));
  // A named paper stores its size too: a reader that does not know the name prints the
  // same sheet as a custom one.
  w.F64(sheet->Width);
  w.F64(sheet->Height);
  records.push_back({record::kPage, w.Take()});
}

RecordState Read(const ExtensionBlock& block, TPaperDesign& d) {
  const ExtensionRecord* record = block.Find(record::kPage);
  if (record == nullptr) return RecordState::None;
  if (record->Value.size() != kPageRecordSize || record->Value[0] == 0) return RecordState::Damaged;
  PageSettings read;
  read.Paper = PaperSize(record->Value[0]);
  if (read.Paper != PaperSize::Custom && FindNamedPaper(read.Paper) == nullptr)
    read.Paper = PaperSize::Custom;
  read.Orientation = record->Value[1] == 1 ? PageOrientation::Landscape : PageOrientation::Portrait;
  if (read.Paper == PaperSize::Custom) {
    // The length was checked above: both sizes are there.
    ByteReader in(std::span(record->Value).subspan(2));
    double width = 0;
    double height = 0;
    in.F64(width);
    in.F64(height);
    read.WidthMm = width;
    read.HeightMm = height;
  }
  d.PageSetup = LimitPageSetup(read);
  return RecordState::Read;
}

// The printer's page in a file without a page record.
void Take(const TPaperDesign& from, TPaperDesign& to) {
  to.PageSetup = LimitPageSetup(from.PageSetup);
}

constexpr std::string_view OrientationName(PageOrientation o) {
  return o == PageOrientation::Landscape ? "Landscape" : "Portrait";
}

std::optional<OrderedJson> ToJson(const TPaperDesign& d) {
  if (d.PageSetup.Paper == PaperSize::Printer) return std::nullopt;
  const PageSettings p = LimitPageSetup(d.PageSetup);
  OrderedJson j = OrderedJson::object();
  j["Paper"] = std::string(PaperSizeName(p.Paper));
  j["Orientation"] = std::string(OrientationName(p.Orientation));
  if (p.Paper == PaperSize::Custom) {
    j[std::string(kPaperWidthSpec.Name)] = json::Real2(p.WidthMm);
    j[std::string(kPaperHeightSpec.Name)] = json::Real2(p.HeightMm);
  }
  return j;
}

std::optional<std::string> FromJson(const Json& value, TPaperDesign& d) {
  const std::string prefix = std::string(kKey) + ".";
  if (!value.is_object()) return json::WrongValue(kKey);
  const auto paperValue = value.find("Paper");
  if (paperValue == value.end()) return json::MissingKey(prefix + "Paper");
  const auto paper =
      paperValue->is_string() ? PaperSizeFromName(paperValue->get<std::string>()) : std::nullopt;
  if (!paper) return json::WrongValue(prefix + "Paper");
  PageSettings read = d.PageSetup;
  read.Paper = *paper;
  for (const auto& [key, setting] : value.items()) {
    if (key == "Paper") continue;
    if (key == "Orientation" && *paper != PaperSize::Printer) {
      if (setting == OrientationName(PageOrientation::Portrait))
        read.Orientation = PageOrientation::Portrait;
      else if (setting == OrientationName(PageOrientation::Landscape))
        read.Orientation = PageOrientation::Landscape;
      else
        return json::WrongValue(prefix + key);
    } else if ((key == kPaperWidthSpec.Name || key == kPaperHeightSpec.Name) &&
               *paper == PaperSize::Custom) {
      if (!setting.is_number()) return json::WrongValue(prefix + key);
      const bool width = key == kPaperWidthSpec.Name;
      (width ? read.WidthMm : read.HeightMm) =
          SetRealField(width ? kPaperWidthSpec : kPaperHeightSpec, setting.get<double>());
    } else {
      return json::UnknownKey(prefix + key);
    }
  }
  d.PageSetup = LimitPageSetup(read);
  return std::nullopt;
}

}  // namespace

const ExtensionPart& PagePart() {
  static const ExtensionPart part{kKey, Write, Read, Take, ToJson, FromJson};
  return part;
}

}  // namespace zw
