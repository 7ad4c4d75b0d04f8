// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "document/Color.h"
#include "document/DesignFileRecordTypes.h"
#include "document/RealFieldSpec.h"
#include "document/Units.h"

namespace zw {

struct TPaperDesign;

// The rulings beyond the three classic paper types. A design with a ruling keeps its classic
// fields: the ruling takes the line colour and width, the margins, the margin lines and the
// fill rules from them, and the design file stores the nearest classic design in them so
// that a program knowing only those shows a sensible page (NearestClassicDesign).
enum class RulingKind : std::uint8_t {
  Classic = 0,  // the classic paper type alone
  DotGrid = 1,
  GraphPaper = 2,
  School = 3,
  Seyes = 4,
  MusicStaves = 5,
  Isometric = 6,
};
inline constexpr int kRulingKindCount = 7;

// The settings of every ruling, kept while another is chosen so that switching back finds
// them. Lengths in millimetres, widths and diameters in points; reals hold two decimals.
struct RulingSettings {
  RulingKind Kind = RulingKind::Classic;

  // Dots on the points of a square grid, in the line colour.
  Real DotSpacing = 5;
  Real DotDiameter = 1.5L;

  // Checkered lines in the line colour and width, every N-th in its own.
  Real GraphSpacing = 1;
  std::int32_t GraphMajorEvery = 10;
  Real GraphMajorWidth = 1;
  TColor GraphMajorColor = 0x00808080;

  // Rows of the four-line system: ascender band, x-height band, descender band, then the
  // gap to the next row. Each of the four lines may be left out; the x-height band may be
  // filled (contrast ruling).
  Real SchoolAscender = 5;
  Real SchoolXHeight = 5;
  Real SchoolDescender = 5;
  Real SchoolGap = 5;
  bool SchoolAscenderLine = true;
  bool SchoolMeanLine = true;
  bool SchoolBaseLine = true;
  bool SchoolDescenderLine = true;
  bool SchoolBand = true;
  TColor SchoolBandColor = 0x00DDF0DD;

  // Squares with heavy lines (line colour and width) and three thin horizontal lines
  // between two heavy ones.
  Real SeyesSquare = 8;
  Real SeyesThinWidth = 0.25L;
  TColor SeyesThinColor = 0x00E6B4B4;

  // Staves of five lines.
  Real StaffSpace = 2;
  Real StaffGap = 12;

  // Equilateral triangles of the given side (lines at 0°, 60° and 120°), or dots on their
  // corners.
  Real IsoSide = 5;
  bool IsoDots = false;
  Real IsoDotDiameter = 1.5L;

  friend bool operator==(const RulingSettings&, const RulingSettings&) = default;
};

// One setting of a ruling: a row of the ruling field table. `Name` is its key inside the
// ruling's JSON object and its label in code; the record of the kind holds the kind's rows
// in table order.
struct RulingRealField {
  RealFieldSpec Limits;  // Limits.Name is the row's name
  Real RulingSettings::*Member = nullptr;
  enum Unit : std::uint8_t { Millimetre, Point } Unit = Millimetre;
};
struct RulingIntField {
  std::string_view Name;
  std::int32_t RulingSettings::*Member = nullptr;
  std::int32_t Min = 0;
  std::int32_t Max = 0;
};
struct RulingFlagField {
  std::string_view Name;
  bool RulingSettings::*Member = nullptr;
};
struct RulingColorField {
  std::string_view Name;
  TColor RulingSettings::*Member = nullptr;
};
using RulingField =
    std::variant<RulingRealField, RulingIntField, RulingFlagField, RulingColorField>;

std::string_view RulingFieldName(const RulingField& field);

// The kind's name in JSON ("DotGrid", …); "None" for RulingKind::Classic.
std::string_view RulingKindName(RulingKind kind);
std::optional<RulingKind> RulingKindFromName(std::string_view name);

// The settings of `kind`, in record order; empty for RulingKind::Classic.
std::span<const RulingField> RulingFields(RulingKind kind);

// The record type that holds `kind`'s settings; 0 for RulingKind::Classic.
RecordType RulingRecordType(RulingKind kind);

// Every setting limited to its range and its reals reduced to two decimals, as a field of
// the window would hold them.
RulingSettings LimitRuling(const RulingSettings& in);

// The row pitch of a school ruling (bands and gap), of a stave (four spaces and the gap)
// and of the horizontal lines of an isometric grid, in millimetres.
Real SchoolRowPitch(const RulingSettings& r);
Real StaffPitch(const RulingSettings& r);
double IsoRowHeight(const RulingSettings& r);

// The design as the classic fields show it: with a ruling, the classic paper type and
// spacing that come nearest (a dot grid, graph paper and Seyès as checkered paper of their
// spacing; a school ruling as lined paper of its row pitch, staves of their line spacing,
// an isometric grid of its row height), limited as the fields are. Without a ruling the
// design as it is. The ruling itself is kept.
TPaperDesign NearestClassicDesign(const TPaperDesign& design);

// Ready-made school rulings: the German primary-school rulings, their variants with an outer
// margin and the checkered ones of the same series. Applying one sets the ruling (or, for a
// checkered one, the classic checkered paper), and the margins as the paper has them: without
// a margin the lines run to the edges and no margin line is drawn; with one the lines stop at
// the outer (right) margin, which has its line. The line colour and width stay.
struct SchoolPreset {
  std::string_view Name;  // as the window lists it
  Real Ascender;
  Real XHeight;
  Real Descender;
  Real Gap;
  bool AscenderLine;
  bool MeanLine;
  bool BaseLine;
  bool DescenderLine;
  bool Band;
  std::optional<Real> RightMarginCm;  // a margin variant: its outer margin
  std::optional<Real> CheckeredMm;    // checkered paper of this spacing instead of rows
};
std::span<const SchoolPreset> SchoolPresets();
void ApplySchoolPreset(const SchoolPreset& preset, TPaperDesign& design);

}  // namespace zw
