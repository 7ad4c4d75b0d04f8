// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/PageSetup.h"

#include <array>

#include "base/TranslatableText.h"
#include "document/FieldLimits.h"

namespace zw {

namespace {

// Every name of a paper is here: the window, the design file, JSON, zeilwerk-cli and its bash
// completion take them from this table (adding a paper: docs/ARCHITECTURE.md). The Qt id is
// Qt's standard size of exactly that width and height in that unit.
constexpr auto kMm = NamedPaper::Millimetre;
constexpr auto kInch = NamedPaper::Inch;
constexpr std::array kNamedPapers{
    // code, JSON name, window's name, QPageSize::PageSizeId, width, height, unit
    NamedPaper{PaperSize::A3, "A3", ZW_TRANSLATABLE("PaperSize", "A3"), 6, 297, 420, kMm},
    NamedPaper{PaperSize::A4, "A4", ZW_TRANSLATABLE("PaperSize", "A4"), 7, 210, 297, kMm},
    NamedPaper{PaperSize::A5, "A5", ZW_TRANSLATABLE("PaperSize", "A5"), 8, 148, 210, kMm},
    NamedPaper{PaperSize::A6, "A6", ZW_TRANSLATABLE("PaperSize", "A6"), 9, 105, 148, kMm},
    NamedPaper{PaperSize::B5, "B5", ZW_TRANSLATABLE("PaperSize", "B5"), 19, 176, 250, kMm},
    NamedPaper{PaperSize::Letter, "Letter", ZW_TRANSLATABLE("PaperSize", "Letter"), 0, 8.5, 11,
               kInch},
    NamedPaper{PaperSize::Legal, "Legal", ZW_TRANSLATABLE("PaperSize", "Legal"), 1, 8.5, 14, kInch},
    NamedPaper{PaperSize::HalfLetter, "HalfLetter", ZW_TRANSLATABLE("PaperSize", "Half Letter"), 74,
               5.5, 8.5, kInch},
    NamedPaper{PaperSize::Executive, "Executive", ZW_TRANSLATABLE("PaperSize", "Executive"), 71,
               7.25, 10.5, kInch},
    NamedPaper{PaperSize::Tabloid, "Tabloid", ZW_TRANSLATABLE("PaperSize", "Tabloid"), 30, 11, 17,
               kInch},
};

constexpr std::string_view kPrinterName = "Printer";
constexpr std::string_view kCustomName = "Custom";

}  // namespace

std::span<const NamedPaper> NamedPapers() { return kNamedPapers; }

const NamedPaper* FindNamedPaper(PaperSize paper) {
  for (const NamedPaper& p : kNamedPapers)
    if (p.Paper == paper) return &p;
  return nullptr;
}

std::string_view PaperSizeName(PaperSize paper) {
  if (paper == PaperSize::Custom) return kCustomName;
  if (const NamedPaper* p = FindNamedPaper(paper)) return p->Name;
  return kPrinterName;
}

std::optional<PaperSize> PaperSizeFromName(std::string_view name) {
  if (name == kPrinterName) return PaperSize::Printer;
  if (name == kCustomName) return PaperSize::Custom;
  for (const NamedPaper& p : kNamedPapers)
    if (p.Name == name) return p.Paper;
  return std::nullopt;
}

std::optional<SheetSizeMm> PortraitSheetMm(const PageSettings& page) {
  if (page.Paper == PaperSize::Printer) return std::nullopt;
  if (const NamedPaper* p = FindNamedPaper(page.Paper)) {
    const double perUnit = p->Unit == NamedPaper::Inch ? 25.4 : 1;
    return SheetSizeMm{p->Width * perUnit, p->Height * perUnit};
  }
  return SheetSizeMm{double(page.WidthMm), double(page.HeightMm)};
}

PageSettings LimitPageSetup(const PageSettings& in) {
  PageSettings out;
  if (in.Paper == PaperSize::Printer) return out;
  // A code this program does not name is no paper it could print on.
  if (in.Paper != PaperSize::Custom && FindNamedPaper(in.Paper) == nullptr) return out;
  out.Paper = in.Paper;
  out.Orientation = in.Orientation == PageOrientation::Landscape ? PageOrientation::Landscape
                                                                 : PageOrientation::Portrait;
  out.WidthMm = SetRealField(kPaperWidthSpec, in.WidthMm);
  out.HeightMm = SetRealField(kPaperHeightSpec, in.HeightMm);
  return out;
}

}  // namespace zw
