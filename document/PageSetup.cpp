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
    NamedPaper{TPaperSize::psA3, "A3", ZW_TRANSLATABLE("PaperSize", "A3"), 6, 297, 420, kMm},
    NamedPaper{TPaperSize::psA4, "A4", ZW_TRANSLATABLE("PaperSize", "A4"), 7, 210, 297, kMm},
    NamedPaper{TPaperSize::psA5, "A5", ZW_TRANSLATABLE("PaperSize", "A5"), 8, 148, 210, kMm},
    NamedPaper{TPaperSize::psA6, "A6", ZW_TRANSLATABLE("PaperSize", "A6"), 9, 105, 148, kMm},
    NamedPaper{TPaperSize::psB5, "B5", ZW_TRANSLATABLE("PaperSize", "B5"), 19, 176, 250, kMm},
    NamedPaper{TPaperSize::psLetter, "Letter", ZW_TRANSLATABLE("PaperSize", "Letter"), 0, 8.5, 11,
               kInch},
    NamedPaper{TPaperSize::psLegal, "Legal", ZW_TRANSLATABLE("PaperSize", "Legal"), 1, 8.5, 14,
               kInch},
    NamedPaper{TPaperSize::psHalfLetter, "HalfLetter", ZW_TRANSLATABLE("PaperSize", "Half Letter"),
               74, 5.5, 8.5, kInch},
    NamedPaper{TPaperSize::psExecutive, "Executive", ZW_TRANSLATABLE("PaperSize", "Executive"), 71,
               7.25, 10.5, kInch},
    NamedPaper{TPaperSize::psTabloid, "Tabloid", ZW_TRANSLATABLE("PaperSize", "Tabloid"), 30, 11,
               17, kInch},
};

constexpr std::string_view kPrinterName = "Printer";
constexpr std::string_view kCustomName = "Custom";

}  // namespace

std::span<const NamedPaper> NamedPapers() { return kNamedPapers; }

const NamedPaper* FindNamedPaper(TPaperSize paper) {
  for (const NamedPaper& p : kNamedPapers)
    if (p.Paper == paper) return &p;
  return nullptr;
}

std::string_view PaperSizeName(TPaperSize paper) {
  if (paper == TPaperSize::psCustom) return kCustomName;
  if (const NamedPaper* p = FindNamedPaper(paper)) return p->Name;
  return kPrinterName;
}

std::optional<TPaperSize> PaperSizeFromName(std::string_view name) {
  if (name == kPrinterName) return TPaperSize::psPrinter;
  if (name == kCustomName) return TPaperSize::psCustom;
  for (const NamedPaper& p : kNamedPapers)
    if (p.Name == name) return p.Paper;
  return std::nullopt;
}

std::optional<SheetSizeMm> PortraitSheetMm(const TPageSetup& page) {
  if (page.Paper == TPaperSize::psPrinter) return std::nullopt;
  if (const NamedPaper* p = FindNamedPaper(page.Paper)) {
    const double perUnit = p->Unit == NamedPaper::Inch ? 25.4 : 1;
    return SheetSizeMm{p->Width * perUnit, p->Height * perUnit};
  }
  return SheetSizeMm{double(page.WidthMm), double(page.HeightMm)};
}

TPageSetup LimitPageSetup(const TPageSetup& in) {
  TPageSetup out;
  if (in.Paper == TPaperSize::psPrinter) return out;
  // A code this program does not name is no paper it could print on.
  if (in.Paper != TPaperSize::psCustom && FindNamedPaper(in.Paper) == nullptr) return out;
  out.Paper = in.Paper;
  out.Orientation = in.Orientation == TPageOrientation::poLandscape ? TPageOrientation::poLandscape
                                                                    : TPageOrientation::poPortrait;
  out.WidthMm = SetRealField(kPaperWidthSpec, in.WidthMm);
  out.HeightMm = SetRealField(kPaperHeightSpec, in.HeightMm);
  return out;
}

}  // namespace zw
