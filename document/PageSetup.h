// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "document/RealFieldSpec.h"
#include "document/Units.h"

namespace zw {

// The sheet a design is printed on. Codes are the ones the design file stores; PaperSize::Printer
// is never stored (a design without a page record prints on the printer's page).
enum class PaperSize : std::uint8_t {
  Printer = 0,  // the printer's own page: what every classic design prints on
  Custom = 1,   // width × height as the design holds them
  A3 = 2,
  A4 = 3,
  A5 = 4,
  A6 = 5,
  B5 = 6,  // ISO B5, 176 × 250 mm
  Letter = 7,
  Legal = 8,
  HalfLetter = 9,
  Executive = 10,
  Tabloid = 11,
};

enum class PageOrientation : std::uint8_t { Portrait = 0, Landscape = 1 };

// The width and height of a custom sheet in portrait, millimetres.
inline constexpr RealFieldSpec kPaperWidthSpec{"WidthMm", 50, 1000, 1};
inline constexpr RealFieldSpec kPaperHeightSpec{"HeightMm", 50, 1000, 1};

struct PageSettings {
  PaperSize Paper = PaperSize::Printer;
  PageOrientation Orientation = PageOrientation::Portrait;
  // The sheet in portrait for PaperSize::Custom; landscape turns it. Other papers ignore them.
  Real WidthMm = 210;
  Real HeightMm = 297;

  friend bool operator==(const PageSettings&, const PageSettings&) = default;
};

// A paper a design can hold, with every name it goes by; one row of the one table of them
// (PageSetup.cpp). The size is in the unit its standard defines it in (whole inches or
// millimetres), so that a pixel size comes out whole.
struct NamedPaper {
  PaperSize Paper;          // the design file's code
  std::string_view Name;    // JSON's and zeilwerk-cli's --paper: "HalfLetter"
  const char* DisplayName;  // the window's, in German, translated in kPaperNameContext
  int QtPageSizeId;         // Qt's QPageSize::PageSizeId of the size, checked in the qt/ tests
  double Width;             // portrait
  double Height;
  enum Unit : std::uint8_t { Millimetre, Inch } Unit;
};

// The translation context of NamedPaper::DisplayName, as the table marks it.
inline constexpr const char* kPaperNameContext = "PaperSize";

// Every named sheet, in the order the window lists them.
std::span<const NamedPaper> NamedPapers();
const NamedPaper* FindNamedPaper(PaperSize paper);

// The paper's name in JSON ("A5", "Custom"); "Printer" for PaperSize::Printer.
std::string_view PaperSizeName(PaperSize paper);
std::optional<PaperSize> PaperSizeFromName(std::string_view name);

// The sheet in portrait in millimetres (an inch is 25.4 mm); none for PaperSize::Printer.
struct SheetSizeMm {
  double Width;
  double Height;
};
std::optional<SheetSizeMm> PortraitSheetMm(const PageSettings& page);

// The page as the controls would hold it: a custom size within its limits with two decimals,
// and for the printer's paper nothing but that (portrait, the default size), so that what the
// file does not store does not differ. A paper code this program does not name is the
// printer's.
PageSettings LimitPageSetup(const PageSettings& in);

}  // namespace zw
