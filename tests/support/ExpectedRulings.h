// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the marks of a ruling belong on a page, worked out from the rules in docs/RULINGS.md
// with nothing but the page's numbers (resolution, size, calibration, zoom): the reference
// the pixel tests hold the drawing against. It shares no code with render/: a fault there
// must not show up here as well.

#include <utility>
#include <vector>

#include "document/Color.h"
#include "document/PaperDesign.h"

namespace zw::test {

// The numbers a page is built from, as the window and the printer give them.
struct PageNumbers {
  int Width = 0;  // pixels
  int Height = 0;
  int Dpi = 0;
  long double MeasuredWidth = 100;  // calibration, per cent
  long double MeasuredHeight = 100;
  long double LeftOffset = 0;  // mm; moves the margins of printed pages only
  long double Zoom = 0;        // per cent on the screen; 0 for a printed page
};

// One mark in drawing order: a block of pixels (lines, bands) or a dot.
struct Mark {
  enum Kind { Block, Dot } Shape = Block;
  int X = 0;  // Block: left, top, width, height; Dot: the dot's point and its diameter
  int Y = 0;
  int W = 0;
  int H = 0;
  TColor Colour = 0;
};

// A slanted line of the isometric grid in pixel space: x = X0 + Slope · (y − Y0).
struct Slant {
  long double X0 = 0;
  long double Y0 = 0;
  long double Slope = 0;
  long double XAt(long double y) const { return X0 + Slope * (y - Y0); }
};

struct ExpectedPage {
  std::vector<Mark> Marks;    // ruling, then the margin lines
  std::vector<Slant> Slants;  // drawn by the painter: compared within a pixel
  int SlantPen = 1;
  int LeftLimit = 0;
  int RightLimit = 0;
  int LeftMarginX = 0;  // the margin lines' columns (moved onto the grid where one is)
  int RightMarginX = 0;
  // The pixel rows of the ruling's horizontal lines and dots, for checks that look at rows.
  std::vector<int> LineRows;
  std::vector<std::pair<int, int>> Dots;  // centres
};

// Lengths along each axis and point sizes in whole pixels of `page`.
int Across(const PageNumbers& page, long double mm);
int Down(const PageNumbers& page, long double mm);
int PointsToPixels(const PageNumbers& page, long double pt);
long double AcrossExact(const PageNumbers& page, long double mm);
long double DownExact(const PageNumbers& page, long double mm);

ExpectedPage ExpectRuling(const PageNumbers& page, const TPaperDesign& design);

// The pixels of a dot of diameter d at (x, y): those whose centres lie within the circle
// inscribed in the d × d square whose top left pixel is (x − d/2, y − d/2); d below 1 is 1.
std::vector<std::pair<int, int>> DiscPixels(int x, int y, int diameter);

}  // namespace zw::test
