// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// A page printed in raster bands, exported or previewed is one page: composed in bands of any
// height it has the pixels of the page composed whole, for every ruling and the classic paper
// types, with and without pictures, merged lines, text blocks and the check ruler.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <string>
#include <vector>

#include "qt/PageRenderer.h"
#include "render/PageScale.h"
#include "tests/support/qt/PixelTestHelpers.h"

namespace zw {
namespace {

using test::RandomDib;
using test::Where;

struct PageCase {
  std::string Name;
  TPaperDesign Design;
  bool Logo = false;
  bool Texture = false;
  // Slanted lines, which Qt's rasteriser draws: within a band it cuts a line at the band's
  // edges and snaps the cut ends to its 1/64 pixel grid before scanning, so a line's pixels
  // may move by a column next to where the whole page has them. Only that is allowed here.
  bool Slanted = false;
};

TPaperDesign Classic(TPaperType type) {
  TPaperDesign d = NewDesign();
  d.PaperType = type;
  d.LineColorCombo = Rgb(0, 0, 200);
  d.BorderLineColorCombo = Rgb(200, 0, 0);
  d.RightBorderLineCheck = true;
  d.Edit1 = "Zeilwerk";
  return d;
}

TPaperDesign Ruled(RulingKind kind) {
  TPaperDesign d = Classic(TPaperType::ptLined);
  d.Ruling.Kind = kind;
  d.Ruling.GraphMajorColor = Rgb(0, 140, 0);
  return d;
}

TextBlock Block(const std::string& text, TextPosition position) {
  TextBlock b;
  b.Text = text;
  b.Position = position;
  b.FontName = "Liberation Sans";
  b.FontSize = 14;
  return b;
}

// Textures of 3 cm tiles: their pictures are scaled by no whole factor, so each band meets
// tile rows that start between the picture's rows.
std::vector<PageCase> Cases() {
  std::vector<PageCase> cases;
  const auto add = [&](std::string name, TPaperDesign d, bool logo = false, bool texture = false) {
    d.BreitEd2 = 3;
    d.HochEd2 = 3;
    const bool slanted = d.Ruling.Kind == RulingKind::Isometric && !d.Ruling.IsoDots;
    cases.push_back({std::move(name), std::move(d), logo, texture, slanted});
  };
  const std::pair<const char*, TLineMerge> merges[] = {{"not merged", TLineMerge::lmNone},
                                                       {"merged by xor", TLineMerge::lmCombine},
                                                       {"inverted", TLineMerge::lmInvert}};
  // The classic paper types: plain, over a texture merged and not, with a logo.
  for (const TPaperType type :
       {TPaperType::ptLined, TPaperType::ptCheckered, TPaperType::ptNoLines}) {
    const std::string name = type == TPaperType::ptLined       ? "lined"
                             : type == TPaperType::ptCheckered ? "checkered"
                                                               : "blank";
    add(name, Classic(type));
    for (const auto& [merge, m] : merges) {
      TPaperDesign d = Classic(type);
      d.LineMerge = m;
      add(name + ", texture " + merge + ", logo", d, true, true);
    }
  }
  TPaperDesign noMargins = Classic(TPaperType::ptCheckered);
  noMargins.LeftBorderLineCheck = false;
  noMargins.RightBorderLineCheck = false;
  noMargins.NoLeftBorderFillCheck = true;
  noMargins.NoRightBorderFillCheck = true;
  add("checkered kept out of the margins, no margin lines", noMargins);
  TPaperDesign blocks = Classic(TPaperType::ptCheckered);
  blocks.TextBlocks = {Block("Kopf\nzweite Zeile", TextPosition::Head),
                       Block("Fuß", TextPosition::Foot)};
  add("checkered clear of text blocks", blocks);
  blocks.LineMerge = TLineMerge::lmCombine;
  add("checkered clear of text blocks, merged", blocks, true, true);
  TPaperDesign ruler = Classic(TPaperType::ptLined);
  ruler.CheckRuler = true;
  add("lined with the check ruler", ruler);

  // Every ruling, plain and merged by xor over a texture; the fine ones at 1 mm.
  for (int k = 1; k < kRulingKindCount; ++k) {
    const auto kind = RulingKind(k);
    TPaperDesign d = Ruled(kind);
    d.Ruling.DotSpacing = 1;
    d.Ruling.GraphSpacing = 1;
    const std::string name(RulingKindName(kind));
    add(name, d);
    d.LineMerge = TLineMerge::lmCombine;
    add(name + ", texture merged by xor", d, false, true);
    if (kind == RulingKind::Isometric) {
      TPaperDesign dots = Ruled(kind);
      dots.Ruling.IsoDots = true;
      dots.Ruling.IsoDotDiameter = 3;
      add(name + " dots", dots);
      TPaperDesign wide = Ruled(kind);
      wide.LineWidthEd = 2;
      wide.LineMerge = TLineMerge::lmInvert;
      add(name + ", 2 pt, inverted over a texture", wide, false, true);
      TPaperDesign cleared = Ruled(kind);
      cleared.TextBlocks = {Block("Kopf", TextPosition::Head), Block("Fuß", TextPosition::Foot)};
      add(name + ", clear of text blocks", cleared);
    }
    if (kind == RulingKind::School) {
      TPaperDesign band = Ruled(kind);
      band.Ruling.SchoolBand = true;
      band.LineMerge = TLineMerge::lmCombine;
      add(name + " with its band, merged", band, false, true);
    }
  }
  return cases;
}

// The page composed in bands of `rows`, each on an image of its own, put together.
QImage InBands(const TPageScale& scale, int rows, const TPaperDesign& d, const TDibImage& logo,
               const TDibImage& texture) {
  QImage page(scale.PageWidth, scale.PageHeight, QImage::Format_RGB32);
  for (int top = 0; top < scale.PageHeight; top += rows) {
    QImage band(scale.PageWidth, std::min(rows, scale.PageHeight - top), QImage::Format_RGB32);
    band.fill(Qt::black);
    ComposeOnImage(band, top, scale, d, logo, texture);
    for (int y = 0; y < band.height(); ++y)
      std::copy_n(band.constScanLine(y), band.bytesPerLine(), page.scanLine(top + y));
  }
  return page;
}

int Differing(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  return n;
}

// Whether every pixel where the pages differ lies within a pixel of a line in both, a line
// pixel being one that differs from the page without the grid: the lines moved, nothing else.
bool OnlyLinesMoved(const QImage& banded, const QImage& whole, const QImage& withoutLines) {
  const auto lineNear = [&](const QImage& image, int x, int y) {
    for (int j = y - 1; j <= y + 1; ++j)
      for (int i = x - 1; i <= x + 1; ++i)
        if (image.valid(i, j) && image.pixel(i, j) != withoutLines.pixel(i, j)) return true;
    return false;
  };
  for (int y = 0; y < whole.height(); ++y) {
    for (int x = 0; x < whole.width(); ++x) {
      if (banded.pixel(x, y) == whole.pixel(x, y)) continue;
      if (!lineNear(whole, x, y) || !lineNear(banded, x, y)) {
        ADD_FAILURE() << "a difference off the lines at " << x << ", " << y;
        return false;
      }
    }
  }
  return true;
}

TEST(BandsEqualPage, EveryRulingAndPaperTypeInBandsOfAnyHeight) {
  // 200 dpi with a calibration that stretches the page: no line spacing is a whole number of
  // pixels.
  TCalibration cal;
  cal.MeasuredWidth = 97;
  cal.MeasuredHeight = 103;
  const TPageScale scale = PrinterPageScale(PrinterPage{900, 1250, 200, 200}, cal);
  const TDibImage logo = RandomDib(60, 45, 24, 1);
  const TDibImage texture = RandomDib(97, 61, 24, 2);
  const TDibImage none;
  for (const PageCase& c : Cases()) {
    SCOPED_TRACE(c.Name);
    const TDibImage& l = c.Logo ? logo : none;
    const TDibImage& t = c.Texture ? texture : none;
    const QImage whole = RenderPageToImage(scale, c.Design, l, t);
    ASSERT_FALSE(whole.isNull());
    // The same page without its grid (a side of 0 draws none), for telling where lines lie.
    QImage withoutLines;
    if (c.Slanted) {
      TPaperDesign none = c.Design;
      none.Ruling.IsoSide = 0;
      withoutLines = RenderPageToImage(scale, none, l, t);
    }
    for (const int rows : {1, 7, 64, kPrintBandRows, 333}) {
      const QImage banded = InBands(scale, rows, c.Design, l, t);
      if (c.Slanted) {
        EXPECT_TRUE(OnlyLinesMoved(banded, whole, withoutLines)) << rows << " rows";
        continue;
      }
      EXPECT_EQ(banded, whole) << rows << " rows: " << Differing(banded, whole)
                               << " pixels differ, " << Where(banded, whole);
    }
  }
}

}  // namespace
}  // namespace zw
