// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The lines and dots of a page composed on an RGB32 image are held and written row by row
// (FastRowFills): the same pixels as each fill drawn by QPainter in its turn. A painter with a
// clip region takes no direct path, so the page composed through one is the reference.

#include <gtest/gtest.h>

#include <QPainter>
#include <random>
#include <string>
#include <vector>

#include "canvas/CullingCanvas.h"
#include "qt/FastRowFills.h"
#include "qt/QtCanvas.h"
#include "render/ComposePage.h"
#include "render/PageScale.h"
#include "tests/support/qt/PixelTestHelpers.h"

namespace zw {
namespace {

using test::RandomDib;
using test::Where;

QPainter::CompositionMode Composition(PenMode mode) {
  switch (mode) {
    case PenMode::Xor:
      return QPainter::RasterOp_SourceXorDestination;
    case PenMode::Not:
      return QPainter::RasterOp_NotDestination;
    case PenMode::Copy:
      break;
  }
  return QPainter::CompositionMode_SourceOver;
}

// Overlapping fills in every mode, written row by row over a picture and over a page of one
// colour, against QPainter filling them one after the other.
TEST(FastRowFills, EveryPixelMeetsItsFillsInTheirOrder) {
  std::mt19937 random(7);
  const auto between = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  const QRgb colours[] = {qRgb(0, 0, 200), qRgb(255, 255, 255), qRgb(12, 200, 77)};
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    const int w = between(1, 90);
    const int h = between(1, 70);
    struct F {
      QRect R;
      QRgb C;
      PenMode M;
    };
    std::vector<F> fills;
    const int count = between(0, 60);
    for (int i = 0; i < count; ++i) {
      // Whole rows, whole columns and small blocks, as lines, margins and dots are.
      const int kind = between(0, 2);
      const int x = between(0, w - 1);
      const int y = between(0, h - 1);
      QRect r = kind == 0   ? QRect(0, y, w, between(1, 3))
                : kind == 1 ? QRect(x, 0, between(1, 3), h)
                            : QRect(x, y, between(1, 5), between(1, 5));
      fills.push_back({r & QRect(0, 0, w, h), colours[between(0, 2)], PenMode(between(0, 2))});
    }
    for (const bool overPicture : {false, true}) {
      QImage want(w, h, QImage::Format_RGB32);
      want.fill(qRgb(250, 240, 230));
      if (overPicture) {
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) want.setPixel(x, y, qRgb(x * 3, y * 5, (x ^ y) & 0xFF));
      }
      QImage got = want.copy();
      if (!overPicture) got.fill(Qt::black);  // the base colour replaces it
      {
        QPainter p(&want);
        for (const F& f : fills) {
          p.setCompositionMode(Composition(f.M));
          p.fillRect(f.R, QColor::fromRgb(f.C));
        }
      }
      FastRowFills queued;
      for (const F& f : fills) queued.Add(f.R, f.C, f.M);
      EXPECT_EQ(queued.Size(), fills.size());
      queued.Write(got, overPicture ? std::nullopt : std::optional<QRgb>(qRgb(250, 240, 230)));
      EXPECT_TRUE(queued.Empty());
      EXPECT_EQ(got, want) << (overPicture ? "over a picture: " : "over one colour: ")
                           << Where(got, want);
    }
  }
}

struct Page {
  std::string Name;
  TPageScale Scale;
  Technology Tech;
  TPaperDesign Design;
  bool Texture = false;
};

// The page composed in bands of `rows` (0: whole) through the direct paths, or through a
// clipped painter that takes none of them.
QImage Compose(const Page& p, const TDibImage& texture, int rows, bool direct) {
  const int h = p.Scale.PageHeight;
  if (rows <= 0) rows = h;
  QImage page(p.Scale.PageWidth, h, QImage::Format_RGB32);
  const TDibImage none;
  for (int top = 0; top < h; top += rows) {
    QImage band(p.Scale.PageWidth, std::min(rows, h - top), QImage::Format_RGB32);
    band.fill(qRgb(10, 20, 30));
    {
      QPainter painter(&band);
      if (!direct) painter.setClipRect(band.rect());
      QtCanvasOptions o;
      o.PageSize = QSize(p.Scale.PageWidth, h);
      o.DpiX = p.Scale.Dpi;
      o.DpiY = p.Scale.Dpi;
      o.Tech = p.Tech;
      o.BandTop = top;
      o.DeferWholeFill = true;
      QtCanvas canvas(painter, o);
      CullingCanvas culled =
          CullingCanvas::Band(canvas, top, band.height(), CullingCanvas::kDIBCalls);
      ComposePage(culled, p.Scale, p.Design, none, p.Texture ? texture : none);
    }
    for (int y = 0; y < band.height(); ++y)
      std::copy_n(band.constScanLine(y), band.bytesPerLine(), page.scanLine(top + y));
  }
  return page;
}

TPaperDesign Ruled(RulingKind kind, TLineMerge merge = TLineMerge::lmNone) {
  TPaperDesign d = NewDesign();
  d.Ruling.Kind = kind;
  d.LineMerge = merge;
  d.RightBorderLineCheck = true;
  d.Edit1.clear();
  return d;
}

TEST(FastRowFills, FineGridsAsThroughQPainter) {
  const TPageScale at300 = PrinterPageScale(PrinterPage{1200, 900, 300, 300}, TCalibration{});
  TCalibration stretched;
  stretched.MeasuredWidth = 93;
  stretched.MeasuredHeight = 108;
  stretched.LeftOffset = 2;
  const TPageScale calibrated = PrinterPageScale(PrinterPage{1100, 900, 200, 200}, stretched);
  const TPageScale at600 = PrinterPageScale(PrinterPage{1500, 1000, 600, 600}, TCalibration{});
  const TPageScale preview =
      ScreenPageScale(PrinterPage{2480, 3508, 300, 300}, 96, 60, TCalibration{});
  const TPageScale small = PrinterPageScale(PrinterPage{420, 310, 150, 150}, stretched);

  TPaperDesign graph = Ruled(RulingKind::GraphPaper);
  graph.Ruling.GraphSpacing = 1;
  TPaperDesign graphWide = graph;
  graphWide.Ruling.GraphSpacing = 0.7L;
  graphWide.Ruling.GraphMajorEvery = 5;
  graphWide.Ruling.GraphMajorWidth = 2;
  graphWide.LineWidthEd = 0.1L;
  graphWide.LineColorCombo = Rgb(255, 255, 255);  // white minor lines: copies equal the page
  TPaperDesign graphXor = Ruled(RulingKind::GraphPaper, TLineMerge::lmCombine);
  graphXor.Ruling.GraphSpacing = 1;
  TPaperDesign checkered = Ruled(RulingKind::Classic);
  checkered.PaperType = TPaperType::ptCheckered;
  checkered.CaretSpaceHED = 1;
  checkered.CaretSpaceVED = 1.3L;
  checkered.NoLeftBorderFillCheck = true;
  checkered.NoRightBorderFillCheck = true;
  TPaperDesign checkeredNot = checkered;
  checkeredNot.LineMerge = TLineMerge::lmInvert;
  TPaperDesign seyes = Ruled(RulingKind::Seyes);
  seyes.Ruling.SeyesSquare = 1;
  TPaperDesign seyes8 = Ruled(RulingKind::Seyes, TLineMerge::lmCombine);
  TPaperDesign dots = Ruled(RulingKind::DotGrid);
  dots.Ruling.DotSpacing = 1;
  dots.Ruling.DotDiameter = 1;
  TPaperDesign bigDots = Ruled(RulingKind::DotGrid, TLineMerge::lmCombine);
  bigDots.Ruling.DotSpacing = 1.5L;
  bigDots.Ruling.DotDiameter = 4;
  bigDots.LineColorCombo = 0x80000005;  // a system colour, through the palette
  TPaperDesign halfDots = Ruled(RulingKind::DotGrid, TLineMerge::lmInvert);
  halfDots.Ruling.DotSpacing = 0.5L;
  TPaperDesign school = Ruled(RulingKind::School);
  school.Ruling.SchoolBand = true;
  TPaperDesign staves = Ruled(RulingKind::MusicStaves, TLineMerge::lmCombine);
  TPaperDesign isoDots = Ruled(RulingKind::Isometric);
  isoDots.Ruling.IsoDots = true;
  isoDots.Ruling.IsoSide = 1;
  TPaperDesign lined = Ruled(RulingKind::Classic, TLineMerge::lmCombine);
  lined.LineSpaceEd = 0.9L;

  const std::vector<Page> pages = {
      {"graph paper 1 mm, 300 dpi", at300, Technology::RasterPrinter, graph},
      {"graph paper 0.7 mm, thin white minor lines, wide majors, calibrated", calibrated,
       Technology::RasterPrinter, graphWide},
      {"graph paper 1 mm, xor over a texture, 600 dpi", at600, Technology::RasterPrinter, graphXor,
       true},
      {"checkered 1 x 1.3 mm, kept out of the margins, calibrated", calibrated,
       Technology::RasterPrinter, checkered},
      {"checkered, inverted over a texture, preview", preview, Technology::RasterDisplay,
       checkeredNot, true},
      {"Seyes 1 mm, 300 dpi", at300, Technology::RasterPrinter, seyes},
      {"Seyes 8 mm, xor over a texture", calibrated, Technology::RasterPrinter, seyes8, true},
      {"dot grid 1 mm, 300 dpi", at300, Technology::RasterPrinter, dots},
      {"dot grid 1.5 mm of 4 pt in a system colour, xor", at600, Technology::RasterPrinter, bigDots,
       true},
      {"dot grid 0.5 mm, inverted, preview", preview, Technology::RasterDisplay, halfDots, true},
      {"school ruling with its band", calibrated, Technology::RasterPrinter, school},
      {"music staves, xor", at300, Technology::RasterPrinter, staves, true},
      {"isometric dots of 1 mm", calibrated, Technology::RasterPrinter, isoDots},
      {"lined 0.9 mm, xor", preview, Technology::RasterDisplay, lined, true},
      {"graph paper 1 mm, small page in bands of every height", small, Technology::RasterPrinter,
       graph},
      {"dot grid 1.5 mm, xor, small page in bands of every height", small,
       Technology::RasterPrinter, bigDots, true},
  };
  const TDibImage texture = RandomDib(50, 37, 24, 3);
  for (const Page& p : pages) {
    SCOPED_TRACE(p.Name);
    // Whole, in the print path's bands, and in bands of odd heights that start within lines,
    // dots and rows of a texture tile.
    for (const int rows : {0, 256, 333, 7, 1}) {
      // A page per band costs too long for many bands.
      if (rows > 0 && p.Scale.PageHeight / rows > 320) continue;
      const QImage want = Compose(p, texture, rows, false);
      const QImage got = Compose(p, texture, rows, true);
      ASSERT_EQ(got.size(), want.size());
      EXPECT_EQ(got, want) << rows << " rows: " << Where(got, want);
    }
  }
}

}  // namespace
}  // namespace zw
