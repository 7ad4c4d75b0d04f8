// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/PageSetup.h"

#include <array>

#include "document/FieldLimits.h"

namespace zw {

namespace {

constexpr std::array kNamedPapers{
    NamedPaper{TPaperSize::psA3, "A3", 297, 420, NamedPaper::Millimetre},
    NamedPaper{TPaperSize::psA4, "A4", 210, 297, NamedPaper::Millimetre},
    NamedPaper{TPaperSize::psA5, "A5", 148, 210, NamedPaper::Millimetre},
    NamedPaper{TPaperSize::psA6, "A6", 105, 148, NamedPaper::Millimetre},
    NamedPaper{TPaperSize::psB5, "B5", 176, 250, NamedPaper::Millimetre},
    NamedPaper{TPaperSize::psLetter, "Letter", 8.5, 11, NamedPaper::Inch},
    NamedPaper{TPaperSize::psLegal, "Legal", 8.5, 14, NamedPaper::Inch},
    NamedPaper{TPaperSize::psHalfLetter, "HalfLetter", 5.5, 8.5, NamedPaper::Inch},
    NamedPaper{TPaperSize::psExecutive, "Executive", 7.25, 10.5, NamedPaper::Inch},
    NamedPaper{TPaperSize::psTabloid, "Tabloid", 11, 17, NamedPaper::Inch},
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
