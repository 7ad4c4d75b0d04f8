// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ExpectedRulings.h"

#include <algorithm>
#include <cmath>

namespace zw::test {

namespace {

// Millimetres per inch as the program counts them (a double), scaled by the calibration's
// measured length in per cent and kept as a double.
double MmPerInch(long double measured) {
  constexpr double kInch = 25.39995;
  return double(measured * (long double)kInch / 100);
}

// A zoom above 0 marks a screen page; otherwise the pixels pass unchanged. The value is still
// fractional here, so 94.49 at zoom 150 becomes 141.73 before any cut.
long double OnScreen(const PageNumbers& page, long double pixels) {
  return page.Zoom > 0 ? page.Zoom * pixels / 100 : pixels;
}

// Cuts toward zero, so −0.5 becomes row 0 and not −1. The value must fit an int.
int Trunc(long double v) { return int(v); }

// A line of the pen `pen` (pixels) from column `left` to `right` − 1 at row y: an even pen
// has its extra pixel above.
Mark Row(int left, int right, int y, int pen, TColor colour) {
  // A pen that comes out as 0 pixels still draws 1. A pen of 4 at y = 10 covers rows 8 to 11, a
  // pen of 3 rows 9 to 11.
  const int p = std::max(1, pen);
  return {Mark::Block, left, y - p / 2, right - left, p, colour};
}

Mark Column(int x, int height, int pen, TColor colour) {
  const int p = std::max(1, pen);
  return {Mark::Block, x - p / 2, 0, p, height, colour};
}

struct Pen {
  TColor Colour;
  int Width;
};

// A grid of checkered paper along one axis: −s/2, −s/2 + s, … by repeated addition in
// double precision, as pixels, while before `limit`.
template <class ToPixels>
std::vector<int> GridLines(long double s, ToPixels toPixels, int limit) {
  std::vector<int> out;
  // The walk begins off the page, so the list can open with a negative pixel: a 5 mm grid at 96
  // dpi starts at −2.5 mm, pixel −9. Callers that need rows on the page must skip it.
  double p = double(-s / 2);
  // The guard ends the walk when the spacing is too small, zero or negative to reach the limit.
  for (int guard = 0; guard < 200000; ++guard) {
    const int px = toPixels(p);
    if (px >= limit) break;
    out.push_back(px);
    // Rounding to double at each step is part of the expected result; computing n × s could land
    // on another pixel after the cut.
    p = double(p + s);
  }
  return out;
}

// The grid positions in millimetres alongside their columns, for the margins to move onto.
std::vector<std::pair<double, int>> GridColumnsMm(const PageNumbers& page, long double s) {
  std::vector<std::pair<double, int>> out;
  double p = double(-s / 2);
  for (int guard = 0; guard < 200000; ++guard) {
    const int px = Across(page, p);
    // Unlike GridLines, this keeps a column exactly at the page width, where the right margin lies
    // when its distance is 0.
    if (px > page.Width) break;
    out.emplace_back(p, px);
    p = double(p + s);
  }
  return out;
}

long double SnapSpacing(const RulingSettings& r) {
  switch (r.Kind) {
    case RulingKind::DotGrid:
      return r.DotSpacing;
    case RulingKind::GraphPaper:
      return r.GraphSpacing;
    case RulingKind::Seyes:
      return r.SeyesSquare;
    default:
      // 0 means the margins stay where they are.
      return 0;
  }
}

}  // namespace

long double AcrossExact(const PageNumbers& page, long double mm) {
  return OnScreen(page, mm / (long double)MmPerInch(page.MeasuredWidth) * page.Dpi);
}

long double DownExact(const PageNumbers& page, long double mm) {
  // The vertical axis uses the same Dpi as the horizontal one; only the measured length differs.
  return OnScreen(page, mm / (long double)MmPerInch(page.MeasuredHeight) * page.Dpi);
}

int Across(const PageNumbers& page, long double mm) { return Trunc(AcrossExact(page, mm)); }
int Down(const PageNumbers& page, long double mm) { return Trunc(DownExact(page, mm)); }

int PointsToPixels(const PageNumbers& page, long double pt) {
  // Points take no calibration: 0.75 pt at 600 dpi is 6.25, cut to 6.
  return Trunc(OnScreen(page, pt / 72 * page.Dpi));
}

std::vector<std::pair<int, int>> DiscPixels(int x, int y, int diameter) {
  const int d = std::max(1, diameter);
  const int left = x - d / 2;
  const int top = y - d / 2;
  const double c = d / 2.0;  // the centre, from the square's top left corner
  std::vector<std::pair<int, int>> out;
  for (int j = 0; j < d; ++j) {
    for (int i = 0; i < d; ++i) {
      const double dx = i + 0.5 - c;
      const double dy = j + 0.5 - c;
      // A pixel belongs to the disc when its centre lies in or on the circle. A diameter of 3
      // fills all nine pixels, while 4 loses the four corners (4.5 > 4) and keeps twelve.
      if (dx * dx + dy * dy <= c * c) out.emplace_back(left + i, top + j);
    }
  }
  return out;
}

ExpectedPage ExpectRuling(const PageNumbers& page, const TPaperDesign& d) {
  ExpectedPage e;
  const RulingSettings& r = d.Ruling;
  const int W = page.Width;
  const int H = page.Height;
  const auto X = [&](long double mm) { return Across(page, mm); };
  const auto Y = [&](long double mm) { return Down(page, mm); };
  // On paper the left offset is taken off both margins: a border of 2.5 and an offset of 3 mm give
  // 22 mm on each side. A zoomed page ignores it.
  const long double offset = page.Zoom > 0 ? 0 : page.LeftOffset;

  // The margins, moved onto the grid columns between them on grid rulings.
  long double leftMm = d.LeftBorderEd * 10 - offset;
  const long double rightMm = d.RightBorderEd * 10 - offset;
  int leftX = X(leftMm);
  int rightX = W - X(rightMm);
  // The left margin moves right to the first grid column and the right margin left to the last
  // one. With 5 mm spacing a 25 mm margin moves to 27.5 mm, from pixel 590 to 649 at 600 dpi.
  // leftMm moves along because the graph paper counts its major columns from it. With no column
  // between them, both margins stay.
  if (const long double s = SnapSpacing(r); s > 0) {
    std::vector<std::pair<double, int>> between;
    for (const auto& column : GridColumnsMm(page, s)) {
      if (column.second >= leftX && column.second <= rightX) between.push_back(column);
    }
    if (!between.empty()) {
      leftMm = between.front().first;
      leftX = between.front().second;
      rightX = between.back().second;
    }
  }
  e.LeftMarginX = leftX;
  e.RightMarginX = rightX;
  // The ruling stops at the margin only when the check is set; otherwise it runs to the page edge.
  e.LeftLimit = d.NoLeftBorderFillCheck ? leftX : 0;
  e.RightLimit = d.NoRightBorderFillCheck ? rightX : W;
  const int left = e.LeftLimit;
  const int right = e.RightLimit;

  const Pen line{d.LineColorCombo, PointsToPixels(page, d.LineWidthEd)};
  const auto hline = [&](int y, const Pen& pen) {
    e.Marks.push_back(Row(left, right, y, pen.Width, pen.Colour));
    e.LineRows.push_back(y);
  };
  const auto vline = [&](int x, const Pen& pen) {
    e.Marks.push_back(Column(x, H, pen.Width, pen.Colour));
  };
  const auto dot = [&](int x, int y, int diameter) {
    e.Marks.push_back({Mark::Dot, x, y, diameter, diameter, d.LineColorCombo});
    e.Dots.emplace_back(x, y);
  };
  const auto toX = [&](double mm) { return X(mm); };
  const auto toY = [&](double mm) { return Y(mm); };
  const long double top = d.BorderTopEd * 10;
  // The distance is cut first and then subtracted, which can differ by a pixel from cutting the
  // difference.
  const int bottom = H - Y(d.BorderBottomEd * 10);

  switch (r.Kind) {
    case RulingKind::DotGrid: {
      const int diameter = std::max(1, PointsToPixels(page, r.DotDiameter));
      const std::vector<int> xs = GridLines(r.DotSpacing, toX, W);
      for (const int y : GridLines(r.DotSpacing, toY, H)) {
        if (y < 0) continue;
        for (const int x : xs) {
          // Dots on either limit are kept, whereas the vertical lines of the graph and Seyes
          // rulings leave the limits free.
          if (x >= left && x <= right && x >= 0 && x < W) dot(x, y, diameter);
        }
      }
      break;
    }
    case RulingKind::GraphPaper: {
      const long double s = r.GraphSpacing;
      const std::vector<int> ys = GridLines(s, toY, H);
      const std::vector<int> xs = GridLines(s, toX, W);
      // Counted from the first line at or below the top margin and the first column at or
      // right of the (moved) left margin.
      const int topY = Y(top);
      const int leftColumn = X(leftMm);
      const long firstRow =
          std::find_if(ys.begin(), ys.end(), [&](int y) { return y >= topY; }) - ys.begin();
      const long firstColumn =
          std::find_if(xs.begin(), xs.end(), [&](int x) { return x >= leftColumn; }) - xs.begin();
      const long every = r.GraphMajorEvery;
      const auto major = [&](long n, long first) {
        // The second remainder handles lines before the first one, where % gives a negative
        // result: with every fifth line major, n − first = −3 becomes 2, and −5 becomes 0, a major
        // line.
        return (((n - first) % every) + every) % every == 0;
      };
      const Pen majorPen{r.GraphMajorColor, PointsToPixels(page, r.GraphMajorWidth)};
      // Minor lines go in first, so the major marks follow them in the list.
      for (const bool majors : {false, true}) {
        for (long j = 0; j < long(ys.size()); ++j) {
          if (major(j, firstRow) == majors) hline(ys[std::size_t(j)], majors ? majorPen : line);
        }
        for (long i = 0; i < long(xs.size()); ++i) {
          const int x = xs[std::size_t(i)];
          if (x > left && x < right && major(i, firstColumn) == majors)
            vline(x, majors ? majorPen : line);
        }
      }
      break;
    }
    case RulingKind::Seyes: {
      const long double s = r.SeyesSquare;
      const Pen thin{r.SeyesThinColor, PointsToPixels(page, r.SeyesThinWidth)};
      for (long n = 0;; ++n) {
        // Quarter steps from −s/2: for s = 8 they fall at −4, −2, 0, 2, 4. Each fourth one is a
        // main line, added below through GridLines. The spacing must be above 0, since the loop
        // ends only when y reaches H.
        const int y = Y(-s / 2 + n * s / 4);
        if (y >= H) break;
        if (n % 4 != 0) hline(y, thin);
      }
      for (const int y : GridLines(s, toY, H)) hline(y, line);
      for (const int x : GridLines(s, toX, W)) {
        if (x > left && x < right) vline(x, line);
      }
      break;
    }
    case RulingKind::School: {
      const long double a = r.SchoolAscender;
      const long double x = r.SchoolXHeight;
      const long double dd = r.SchoolDescender;
      const long double pitch = a + x + dd + r.SchoolGap;
      // Without a positive pitch the rows would never move down to the bottom margin and the loop
      // would not end.
      if (pitch <= 0) break;
      for (long k = 0;; ++k) {
        const long double t = top + k * pitch;
        // A row is drawn whole or not at all, judged by its descender line even if that line is
        // switched off.
        if (Y(t + a + x + dd) >= bottom) break;
        const int mean = Y(t + a);
        const int base = Y(t + a + x);
        if (r.SchoolBand && base > mean) {
          e.Marks.push_back(
              {Mark::Block, left, mean, right - left, base - mean, r.SchoolBandColor});
        }
        std::vector<int> rows;
        const auto add = [&](bool on, long double mm) {
          // Guide lines that fall on the same pixel row give one mark, as when a zone has zero
          // height.
          if (on && std::find(rows.begin(), rows.end(), Y(mm)) == rows.end()) rows.push_back(Y(mm));
        };
        add(r.SchoolAscenderLine, t);
        add(r.SchoolMeanLine, t + a);
        add(r.SchoolBaseLine, t + a + x);
        add(r.SchoolDescenderLine, t + a + x + dd);
        for (const int y : rows) hline(y, line);
      }
      break;
    }
    case RulingKind::MusicStaves: {
      const long double ls = r.StaffSpace;
      const long double pitch = 4 * ls + r.StaffGap;
      for (long k = 0;; ++k) {
        // The fifth line must lie above the bottom margin, or the whole staff is left out.
        const long double t = top + k * pitch;
        if (Y(t + 4 * ls) >= bottom) break;
        // Each line is cut from its own position, so gaps vary by a pixel: 2 mm spaces at 96 dpi
        // from 0 give rows 0, 7, 15, 22 and 30.
        for (int i = 0; i < 5; ++i) hline(Y(t + i * ls), line);
      }
      break;
    }
    case RulingKind::Isometric: {
      const long double side = r.IsoSide;
      // The height of an equilateral triangle: a side of 10 mm puts the rows 8.66 mm apart.
      const long double h = side * std::sqrt(3.0L) / 2;
      // Rows top + k·h for every whole k whose pixel row lies on the page.
      long kFirst = -long(std::floor(top / h)) - 2;
      while (Y(top + kFirst * h) >= 0) --kFirst;
      const int diameter = std::max(1, PointsToPixels(page, r.IsoDotDiameter));
      for (long k = kFirst;; ++k) {
        const int y = Y(top + k * h);
        if (y < 0) continue;
        if (y >= H) break;
        if (!r.IsoDots) {
          hline(y, line);
          continue;
        }
        // Odd rows shift by half a side, counted from the row at the top margin. The test is
        // against 0 because −1 % 2 is −1 in C++.
        const long double shift = (k % 2 != 0) ? side / 2 : 0;
        const long iFirst = -long(std::ceil((leftMm + shift) / side)) - 2;
        for (long i = iFirst;; ++i) {
          const int x = X(leftMm + shift + i * side);
          if (x > right || x >= W) break;
          if (x >= left && x >= 0) dot(x, y, diameter);
        }
      }
      if (!r.IsoDots) {
        // Through each corner of the top row, half a side across per row down.
        const long double x0 = AcrossExact(page, leftMm);
        const long double sideX = AcrossExact(page, side);
        const long double y0 = DownExact(page, top);
        const long double slope = sideX / 2 / DownExact(page, h);
        // The farthest a slant can drift sideways over the page, so the loop below also takes in
        // lines whose corner lies outside the limits but which cross the area further down.
        const long double reach = (H + std::abs(y0)) * slope;
        e.SlantPen = std::max(1, line.Width);
        for (long i = long(std::floor((left - x0 - reach) / sideX)) - 1;
             i <= long(std::ceil((right - x0 + reach) / sideX)) + 1; ++i) {
          e.Slants.push_back({x0 + i * sideX, y0, slope});
          e.Slants.push_back({x0 + i * sideX, y0, -slope});
        }
      }
      break;
    }
    case RulingKind::Classic:
      break;
  }

  const Pen border{d.BorderLineColorCombo, PointsToPixels(page, d.RRLineWidthED)};
  // The border lines come last in the marks and stand at the moved margins, even where the ruling
  // itself runs to the page edge.
  if (d.LeftBorderLineCheck) vline(leftX, border);
  if (d.RightBorderLineCheck) vline(rightX, border);
  return e;
}

}  // namespace zw::test
