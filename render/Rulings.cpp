// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/Rulings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/ComposePage.h"
#include "render/GridLines.h"

namespace zw {

namespace {

using grid::Advances;
using grid::HorizontalLine;
using grid::VerticalLine;

void Pen(DeviceContext& dc, const TPageScale& scale, TColor color, Real widthPt) {
  dc.SetPenColor(color);
  dc.SetPenWidth(PointPixels(scale, widthPt));
}

struct Page {
  const TPageScale& Scale;
  const TPaperDesign& Design;
  const RulingArea& Area;
  int Width() const { return Scale.PageWidth; }
  int Height() const { return Scale.PageHeight; }
  int X(double mm) const { return HorzPixels(Scale, mm); }
  int Y(double mm) const { return VertPixels(Scale, mm); }
  Real TopMm() const { return Design.BorderTopEd * 10; }
  int BottomLimit() const { return Height() - VertPixels(Scale, Design.BorderBottomEd * 10); }
};

// The columns of a checkered grid of spacing s whose vertical lines stand between the
// limits, as checkered paper draws them: x > LeftLimit and x < RightLimit.
std::vector<int> GridColumns(const Page& pg, Real s) {
  std::vector<int> xs;
  grid::ForEachLine(
      double(-s / 2), s, [&](double p) { return pg.X(p); }, pg.Area.RightLimit,
      [&](int, double, int x) { xs.push_back(x); });
  return xs;
}

void DrawDotGrid(DeviceContext& dc, const Page& pg) {
  const RulingSettings& r = pg.Design.Ruling;
  const Real s = r.DotSpacing;
  // Dots also on the columns of the limits themselves: no grid line stands there to show
  // the column when the margin line is off.
  std::vector<int> xs;
  const int right = std::min(pg.Area.RightLimit, pg.Width() - 1);
  grid::ForEachLine(
      double(-s / 2), s, [&](double p) { return pg.X(p); }, right + 1,
      [&](int, double, int x) {
        if (x >= pg.Area.LeftLimit && x >= 0) xs.push_back(x);
      });
  dc.SetPenColor(pg.Design.LineColorCombo);
  const int diameter = std::max(1, PointPixels(pg.Scale, r.DotDiameter));
  grid::ForEachLine(
      double(-s / 2), s, [&](double p) { return pg.Y(p); }, pg.Height(),
      [&](int, double, int y) {
        if (y >= 0) dc.DotRow(xs, y, diameter);
      });
}

// The index of the first line at or after `from` (in pixels) of a grid along one axis, by
// the same repeated addition; the major lines count from it.
template <class ToPixels>
int FirstLineFrom(Real s, ToPixels toPixels, int from) {
  if (!Advances(s)) return 0;
  double p = double(-s / 2);
  for (int n = 0; n < kMaxLinesPerLoop; ++n) {
    if (toPixels(p) >= from) return n;
    p = grid::Advance(p, s);
  }
  return 0;
}

void DrawGraphPaper(DeviceContext& dc, const Page& pg) {
  const RulingSettings& r = pg.Design.Ruling;
  const TPaperDesign& d = pg.Design;
  const Real s = r.GraphSpacing;
  const int every = std::max(2, r.GraphMajorEvery);
  const auto toX = [&](double p) { return pg.X(p); };
  const auto toY = [&](double p) { return pg.Y(p); };
  // Major lines run along the top margin and the left margin (on the grid, as the margins
  // move onto it), and every N-th line from there.
  const int firstRow = FirstLineFrom(s, toY, pg.Y(double(pg.TopMm())));
  const int firstColumn = FirstLineFrom(s, toX, pg.X(pg.Area.LeftMarginMm));
  const auto major = [every](int n, int first) {
    return ((n - first) % every + every) % every == 0;
  };
  const auto drawLines = [&](bool majors) {
    grid::ForEachLine(double(-s / 2), s, toY, pg.Height(), [&](int n, double, int y) {
      if (major(n, firstRow) == majors)
        HorizontalLine(dc, pg.Area.LeftLimit, pg.Area.RightLimit, y);
    });
    grid::ForEachLine(double(-s / 2), s, toX, pg.Area.RightLimit, [&](int n, double, int x) {
      if (x > pg.Area.LeftLimit && major(n, firstColumn) == majors)
        VerticalLine(dc, x, pg.Height());
    });
  };
  // The major lines last, over the minor ones.
  Pen(dc, pg.Scale, d.LineColorCombo, d.LineWidthEd);
  drawLines(false);
  Pen(dc, pg.Scale, r.GraphMajorColor, r.GraphMajorWidth);
  drawLines(true);
}

void DrawSeyes(DeviceContext& dc, const Page& pg) {
  const RulingSettings& r = pg.Design.Ruling;
  const TPaperDesign& d = pg.Design;
  const Real s = r.SeyesSquare;
  const auto toY = [&](double p) { return pg.Y(p); };
  // Rows a quarter square apart; every fourth is a heavy line of the squares.
  Pen(dc, pg.Scale, r.SeyesThinColor, r.SeyesThinWidth);
  grid::ForEachLine(double(-s / 2), s / 4, toY, pg.Height(), [&](int n, double, int y) {
    if (n % 4 != 0) HorizontalLine(dc, pg.Area.LeftLimit, pg.Area.RightLimit, y);
  });
  Pen(dc, pg.Scale, d.LineColorCombo, d.LineWidthEd);
  grid::ForEachLine(double(-s / 2), s, toY, pg.Height(), [&](int, double, int y) {
    HorizontalLine(dc, pg.Area.LeftLimit, pg.Area.RightLimit, y);
  });
  for (const int x : GridColumns(pg, s))
    if (x > pg.Area.LeftLimit) VerticalLine(dc, x, pg.Height());
}

// Rows from the top margin down, each `pitch` below the last, while the row's lowest line
// (`depth` below its top) lies above the bottom margin: f(top of the row in mm). A row whose
// lines in the line pen would not lie whole within the rows clear of text blocks is left out.
template <class F>
void ForEachRow(const Page& pg, Real pitch, Real depth, F f) {
  if (!Advances(pitch)) return;
  const int bottom = pg.BottomLimit();
  const int pen = PointPixels(pg.Scale, pg.Design.LineWidthEd);
  for (int k = 0; k < kMaxLinesPerLoop; ++k) {
    const Real top = pg.TopMm() + k * pitch;
    const int last = pg.Y(double(top + depth));
    if (last >= bottom) break;
    if (!pg.Area.Clear.Limited() ||
        pg.Area.Clear.Holds(FirstRowOf(pg.Y(double(top)), pen), LastRowOf(last, pen)))
      f(top);
  }
}

void DrawSchool(DeviceContext& dc, const Page& pg) {
  const RulingSettings& r = pg.Design.Ruling;
  const TPaperDesign& d = pg.Design;
  const Real a = r.SchoolAscender;
  const Real b = r.SchoolXHeight;
  const Real c = r.SchoolDescender;
  ForEachRow(pg, SchoolRowPitch(r), a + b + c, [&](Real top) {
    if (r.SchoolBand) {
      const int y1 = pg.Y(double(top + a));
      const int y2 = pg.Y(double(top + a + b));
      if (y2 > y1) {
        dc.SetPenColor(r.SchoolBandColor);
        dc.SetBrushColor(r.SchoolBandColor);
        dc.Rectangle(pg.Area.LeftLimit, y1, pg.Area.RightLimit, y2);
      }
    }
    // Lines that fall on the same row of pixels are drawn once: a merge with the texture
    // would otherwise take one back.
    std::vector<int> ys;
    const auto add = [&](bool on, Real mm) {
      const int y = pg.Y(double(mm));
      if (on && std::find(ys.begin(), ys.end(), y) == ys.end()) ys.push_back(y);
    };
    add(r.SchoolAscenderLine, top);
    add(r.SchoolMeanLine, top + a);
    add(r.SchoolBaseLine, top + a + b);
    add(r.SchoolDescenderLine, top + a + b + c);
    Pen(dc, pg.Scale, d.LineColorCombo, d.LineWidthEd);
    for (const int y : ys) HorizontalLine(dc, pg.Area.LeftLimit, pg.Area.RightLimit, y);
  });
}

void DrawMusicStaves(DeviceContext& dc, const Page& pg) {
  const RulingSettings& r = pg.Design.Ruling;
  const Real ls = r.StaffSpace;
  Pen(dc, pg.Scale, pg.Design.LineColorCombo, pg.Design.LineWidthEd);
  ForEachRow(pg, StaffPitch(r), 4 * ls, [&](Real top) {
    for (int i = 0; i < 5; ++i)
      HorizontalLine(dc, pg.Area.LeftLimit, pg.Area.RightLimit, pg.Y(double(top + i * ls)));
  });
}

// The part of the line x = x0 + slope · y (pixels) inside left ≤ x ≤ right, top ≤ y ≤ bottom.
void SlantedLine(DeviceContext& dc, double x0, double slope, double left, double right, double top,
                 double bottom) {
  double y1 = top;
  double y2 = bottom;
  // x rises with y for a positive slope: the left limit bounds the start, the right the end.
  const double yAtLeft = (left - x0) / slope;
  const double yAtRight = (right - x0) / slope;
  y1 = std::max(y1, std::min(yAtLeft, yAtRight));
  y2 = std::min(y2, std::max(yAtLeft, yAtRight));
  if (!(y2 > y1)) return;
  // Each end on the line at its truncated row, so that truncating a cut point's row does
  // not move the line off the lattice; kept within the limits, which a cut point computed
  // a hair outside them would leave by a pixel.
  const int lo = TruncPixels(std::min(left, right));  // crossed limits (huge margins) too
  const int hi = TruncPixels(std::max(left, right));
  const auto end = [&](double y) {
    return std::clamp(TruncPixels(x0 + slope * TruncPixels(y)), lo, hi);
  };
  dc.MoveTo(end(y1), TruncPixels(y1));
  dc.LineTo(end(y2), TruncPixels(y2));
}

void DrawIsometric(DeviceContext& dc, const Page& pg) {
  const RulingSettings& r = pg.Design.Ruling;
  const TPaperDesign& d = pg.Design;
  const Real side = r.IsoSide;
  const Real rowHeight = Real(IsoRowHeight(r));
  if (!Advances(side) || !Advances(rowHeight)) return;
  const double h = pg.Height();
  const Real topMm = pg.TopMm();
  const Real leftMm = Real(pg.Area.LeftMarginMm);
  // The lattice starts at the top left corner of the writing area and covers the page: its
  // rows k = kFirst … run from the top edge down.
  const auto rowY = [&](long k) { return VertPixelsExact(pg.Scale, topMm + k * rowHeight); };
  // A row belongs to the page by its pixel row: one less than a pixel above the edge
  // truncates to row 0.
  const auto onPage = [&](long k) { return TruncPixels(rowY(k)) >= 0; };
  long kFirst = -long(std::floor(double(topMm / rowHeight)));
  while (onPage(kFirst - 1) && kFirst > -kMaxLinesPerLoop) --kFirst;
  while (!onPage(kFirst)) ++kFirst;
  if (r.IsoDots) {
    dc.SetPenColor(d.LineColorCombo);
    const int diameter = std::max(1, PointPixels(pg.Scale, r.IsoDotDiameter));
    for (long k = kFirst, n = 0; rowY(k) < h && n < kMaxLinesPerLoop; ++k, ++n) {
      const int y = TruncPixels(rowY(k));
      // Odd rows sit half a side across.
      const Real shift = ((k % 2) + 2) % 2 == 1 ? side / 2 : 0;
      long i = -long(std::ceil(double((leftMm + shift) / side)));
      for (int guard = 0; guard < kMaxLinesPerLoop; ++guard, ++i) {
        const int x = TruncPixels(HorzPixelsExact(pg.Scale, leftMm + shift + i * side));
        if (x > pg.Area.RightLimit || x >= pg.Width()) break;
        if (x >= pg.Area.LeftLimit && x >= 0) dc.Dot(x, y, diameter);
      }
    }
    return;
  }
  Pen(dc, pg.Scale, d.LineColorCombo, d.LineWidthEd);
  for (long k = kFirst, n = 0; rowY(k) < h && n < kMaxLinesPerLoop; ++k, ++n)
    HorizontalLine(dc, pg.Area.LeftLimit, pg.Area.RightLimit, TruncPixels(rowY(k)));
  // The slanted lines pass through the lattice points of the top row: x = x0 + i · side,
  // moving half a side across for every row down.
  const double sideX = double(HorzPixelsExact(pg.Scale, side));
  const double x0 = double(HorzPixelsExact(pg.Scale, leftMm));
  const double y0 = double(VertPixelsExact(pg.Scale, topMm));
  const double slope = sideX / 2 / double(VertPixelsExact(pg.Scale, rowHeight));
  if (!std::isfinite(slope) || !(sideX > 0)) return;
  const double left = pg.Area.LeftLimit;
  const double right = pg.Area.RightLimit;
  // Within the page and the band, cut there as the band's canvas would cut them (half the pen
  // and a pixel inside), but at points of the line itself, so that they keep their pixels.
  const LineBand& band = pg.Area.Band;
  const int inset = SlantedInset(PointPixels(pg.Scale, d.LineWidthEd));
  const double top = band.Top == LineBand{}.Top ? 0 : std::max(0.0, double(band.Top) + inset);
  const double bottom =
      band.Bottom == LineBand{}.Bottom ? h : std::min(h, double(band.Bottom) - 1 - inset);
  // Lines far enough left or right to miss the area are not drawn.
  const double reach = (h + std::abs(y0)) * slope;
  const long iFirst = long(std::floor((left - x0 - reach) / sideX)) - 1;
  const long iLast = long(std::ceil((right - x0 + reach) / sideX)) + 1;
  for (long i = iFirst; i <= iLast && i - iFirst < kMaxLinesPerLoop; ++i) {
    const double at = x0 + double(i) * sideX;  // where the line crosses the top row
    SlantedLine(dc, at - slope * y0, slope, left, right, top, bottom);
    SlantedLine(dc, at + slope * y0, -slope, left, right, top, bottom);
  }
}

}  // namespace

Real RulingSnapSpacing(const RulingSettings& r) {
  switch (r.Kind) {
    case RulingKind::DotGrid:
      return r.DotSpacing;
    case RulingKind::GraphPaper:
      return r.GraphSpacing;
    case RulingKind::Seyes:
      return r.SeyesSquare;
    case RulingKind::School:
    case RulingKind::MusicStaves:
    case RulingKind::Isometric:
    case RulingKind::Classic:
      break;
  }
  return 0;
}

void DrawRuling(DeviceContext& dc, const TPageScale& scale, const TPaperDesign& design,
                const RulingArea& area) {
  const Page pg{scale, design, area};
  switch (design.Ruling.Kind) {
    case RulingKind::DotGrid:
      DrawDotGrid(dc, pg);
      break;
    case RulingKind::GraphPaper:
      DrawGraphPaper(dc, pg);
      break;
    case RulingKind::School:
      DrawSchool(dc, pg);
      break;
    case RulingKind::Seyes:
      DrawSeyes(dc, pg);
      break;
    case RulingKind::MusicStaves:
      DrawMusicStaves(dc, pg);
      break;
    case RulingKind::Isometric:
      DrawIsometric(dc, pg);
      break;
    case RulingKind::Classic:
      break;
  }
}

}  // namespace zw
