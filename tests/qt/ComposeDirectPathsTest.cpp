// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// Composing onto an RGB32 image takes shortcuts past QPainter: pictures scaled straight into
// the scan lines, later texture tiles copied from one drawn before, solid fills and merged
// lines written directly. A painter with a clip region takes none of them, so the same page
// composed through a clipped painter is the reference for every pixel.

#include <gtest/gtest.h>

#include <QPainter>

#include "canvas/CullingCanvas.h"
#include "codec/CpuFeatures.h"
#include "codec/DibImage.h"
#include "qt/DibBlit.h"
#include "qt/QtCanvas.h"
#include "render/ComposePage.h"
#include "render/PageScale.h"
#include "tests/support/qt/PixelTestHelpers.h"

namespace zw {
namespace {

using test::RandomDib;
using test::Where;

struct Page {
  const char* Name;
  TPageScale Scale;
  Technology Tech;
  int Top;   // first page row of the image
  int Rows;  // image rows; 0: the whole page
  TPaperDesign Design;
  int TextureBits;
};

QImage Compose(const Page& p, const TDibImage& logo, const TDibImage& texture, bool direct) {
  const int rows = p.Rows > 0 ? p.Rows : p.Scale.PageHeight;
  QImage image(p.Scale.PageWidth, rows, QImage::Format_RGB32);
  image.fill(qRgb(10, 20, 30));
  QPainter painter(&image);
  if (!direct) painter.setClipRect(image.rect());
  QtCanvasOptions o;
  o.PageSize = QSize(p.Scale.PageWidth, p.Scale.PageHeight);
  o.DpiX = p.Scale.Dpi;
  o.DpiY = p.Scale.Dpi;
  o.Tech = p.Tech;
  o.BandTop = p.Top;
  o.DeferWholeFill = true;
  QtCanvas canvas(painter, o);
  EXPECT_EQ(canvas.DrawsPicturesDirectly(), direct);
  CullingCanvas band = CullingCanvas::Band(canvas, p.Top, rows, CullingCanvas::kDIBCalls);
  ComposePage(band, p.Scale, p.Design, logo, texture);
  return image;
}

TPaperDesign Design(TLineMerge merge, TPaperType type = TPaperType::ptLined) {
  TPaperDesign d = NewDesign();
  d.LineMerge = merge;
  d.PaperType = type;
  d.RightBorderLineCheck = true;
  d.Edit1 = "Zeilwerk";
  return d;
}

TEST(ComposeDirectPaths, SamePixelsAsThroughQPainter) {
  const PrinterPage a4At150{1240, 1754, 150, 150};
  const PrinterPage odd{1333, 1501, 200, 200};  // tiles cut off at the right and bottom
  const PrinterPage a4At600{4960, 7015, 600, 600};
  const TPageScale printer = PrinterPageScale(a4At150, TCalibration{});
  TPaperDesign narrowTiles = Design(TLineMerge::lmInvert, TPaperType::ptCheckered);
  narrowTiles.BreitEd2 = 3;
  narrowTiles.SVerh2Check = false;
  TPaperDesign plain = Design(TLineMerge::lmNone);
  plain.LineColorCombo = 0x0000FF;
  TPaperDesign blank = Design(TLineMerge::lmNone, TPaperType::ptNoLines);
  blank.LeftBorderLineCheck = false;
  blank.RightBorderLineCheck = false;
  blank.Edit1.clear();

  // Dots are written into the scan lines too: big ones cut at the band's edges, in each pen
  // mode.
  TPaperDesign dots = Design(TLineMerge::lmCombine);
  dots.Ruling.Kind = RulingKind::DotGrid;
  dots.Ruling.DotSpacing = 3;
  dots.Ruling.DotDiameter = 9;
  TPaperDesign plainDots = dots;
  plainDots.LineMerge = TLineMerge::lmNone;
  plainDots.Ruling.DotSpacing = 1;
  plainDots.Ruling.DotDiameter = 1;
  TPaperDesign isoDots = Design(TLineMerge::lmInvert);
  isoDots.Ruling.Kind = RulingKind::Isometric;
  isoDots.Ruling.IsoDots = true;
  isoDots.Ruling.IsoDotDiameter = 4;

  const Page pages[] = {
      {"printer page, XOR", printer, Technology::RasterPrinter, 0, 0, Design(TLineMerge::lmCombine),
       24},
      {"band across a tile row's end", printer, Technology::RasterPrinter, 300, 256,
       Design(TLineMerge::lmCombine), 24},
      {"band in the second tile row", printer, Technology::RasterPrinter, 420, 256,
       Design(TLineMerge::lmCombine), 24},
      {"cut tiles, inverted, 8 bits", PrinterPageScale(odd, TCalibration{}),
       Technology::RasterPrinter, 0, 0, narrowTiles, 8},
      {"no merge", printer, Technology::RasterPrinter, 0, 0, plain, 24},
      {"white page only", printer, Technology::RasterPrinter, 0, 0, blank, 0},
      {"printer page at 600 dpi", PrinterPageScale(a4At600, TCalibration{}),
       Technology::RasterPrinter, 0, 0, Design(TLineMerge::lmCombine), 24},
      {"preview zoom 400", ScreenPageScale(a4At600, 96, 400, TCalibration{}),
       Technology::RasterDisplay, 0, 0, Design(TLineMerge::lmCombine), 24},
      {"preview zoom 100", ScreenPageScale(a4At600, 96, 100, TCalibration{}),
       Technology::RasterDisplay, 0, 0, Design(TLineMerge::lmCombine), 24},
      {"preview zoom 37, 8 bits", ScreenPageScale(a4At600, 96, 37, TCalibration{}),
       Technology::RasterDisplay, 0, 0, narrowTiles, 8},
      {"preview zoom 150, band", ScreenPageScale(a4At600, 96, 150, TCalibration{}),
       Technology::RasterDisplay, 500, 300, Design(TLineMerge::lmInvert), 24},
      {"dot grid, XOR", printer, Technology::RasterPrinter, 0, 0, dots, 24},
      {"dot grid, XOR, band", printer, Technology::RasterPrinter, 301, 256, dots, 24},
      {"dot grid of 1 mm, no texture", printer, Technology::RasterPrinter, 0, 0, plainDots, 0},
      {"dot grid of 1 mm, over a texture", printer, Technology::RasterPrinter, 0, 0, plainDots, 24},
      {"isometric dots, inverted, band", printer, Technology::RasterPrinter, 700, 256, isoDots, 8},
      {"dot grid, preview zoom 150, band", ScreenPageScale(a4At600, 96, 150, TCalibration{}),
       Technology::RasterDisplay, 500, 300, dots, 24},
  };
  const TDibImage logo = RandomDib(40, 30, 24, 1);
  for (const Page& p : pages) {
    SCOPED_TRACE(p.Name);
    const TDibImage texture =
        p.TextureBits > 0 ? RandomDib(160, 120, p.TextureBits, 2) : TDibImage{};
    const QImage want = Compose(p, logo, texture, false);
    const QImage got = Compose(p, logo, texture, true);
    EXPECT_EQ(got, want) << Where(got, want);
    // The row fills and copies without their vector stores give the same page.
    ScopedSimdLevel scalar(SimdLevel::Scalar);
    const QImage plain = Compose(p, logo, texture, true);
    EXPECT_EQ(plain, want) << Where(plain, want);
  }
}

// A copy reaches only where every destination pixel on the image has its source there too;
// otherwise nothing changes and the caller draws instead.
TEST(ComposeDirectPaths, CopyPixelsOnlyFromPixelsOnTheImage) {
  QImage image(20, 10, QImage::Format_RGB32);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) image.setPixel(x, y, qRgb(x, y, 0));
  }
  const QImage before = image.copy();
  QPainter painter(&image);
  QtCanvasOptions o;
  o.BandTop = 100;  // page row 100 is image row 0
  QtCanvas dc(painter, o);

  EXPECT_FALSE(dc.CopyPixels(0, 95, 4, 4, 10, 102));   // the source starts above the image
  EXPECT_FALSE(dc.CopyPixels(18, 100, 4, 4, 0, 100));  // ... or runs off its right edge
  EXPECT_EQ(image, before);
  EXPECT_TRUE(dc.CopyPixels(0, 0, 4, 4, 0, 50));  // neither end on the image: nothing to do
  EXPECT_EQ(image, before);

  // Cut off at the bottom alike: the rows on the image are copied.
  EXPECT_TRUE(dc.CopyPixels(0, 107, 3, 5, 10, 107));
  for (int y = 7; y < 10; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(image.pixel(10 + x, y), qRgb(x, y, 0));
  }
  // Overlapping blocks, downwards and upwards, come out as if read before writing.
  EXPECT_TRUE(dc.CopyPixels(0, 100, 2, 4, 0, 101));
  for (int y = 1; y < 5; ++y) EXPECT_EQ(image.pixel(1, y), qRgb(1, y - 1, 0));
  EXPECT_TRUE(dc.CopyPixels(5, 103, 2, 4, 5, 102));
  for (int y = 2; y < 6; ++y) EXPECT_EQ(image.pixel(6, y), qRgb(6, y + 1, 0));

  // A clipped painter cannot be read back.
  painter.setClipRect(0, 0, 20, 10);
  EXPECT_FALSE(dc.CopyPixels(0, 100, 2, 2, 4, 100));
}

// A held-back white page is white wherever no picture was written since, also where a copy
// took pixels from a place nothing had covered yet, and once the canvas is gone.
TEST(ComposeDirectPaths, HeldBackFillEndsWhiteWhereNothingCoveredIt) {
  QImage image(24, 12, QImage::Format_RGB32);
  image.fill(qRgb(10, 20, 30));
  const TDibImage dib = RandomDib(4, 4, 24, 5);
  {
    QPainter painter(&image);
    QtCanvasOptions o;
    o.DeferWholeFill = true;
    QtCanvas dc(painter, o);
    dc.SetPenColor(0xFFFFFF);
    dc.SetBrushColor(0xFFFFFF);
    dc.Rectangle(0, 0, 24, 12);
    dc.StretchDIBits(0, 0, 4, 4, 0, 0, 4, 4, dib.Bits, *dib.Info, SRCCOPY);
    EXPECT_TRUE(dc.CopyPixels(0, 0, 4, 4, 8, 0));   // drawn since the fill
    EXPECT_TRUE(dc.CopyPixels(0, 4, 4, 4, 16, 4));  // not drawn since: white
    EXPECT_TRUE(dc.CopyPixels(2, 2, 4, 4, 16, 8));  // partly drawn
  }
  QImage want(24, 12, QImage::Format_RGB32);
  want.fill(Qt::white);
  {
    QPainter painter(&want);
    const QImage picture = DibRowsToImage(dib.Bits, *dib.Info, 4);
    painter.drawImage(0, 0, picture);
    painter.drawImage(8, 0, picture);
    painter.drawImage(QPoint(16, 8), picture, QRect(2, 2, 2, 2));
  }
  EXPECT_EQ(image, want) << Where(image, want);

  // Any colour, on rows that do not start or end on a wide boundary.
  QImage odd(37, 5, QImage::Format_RGB32);
  odd.fill(qRgb(10, 20, 30));
  {
    QPainter painter(&odd);
    QtCanvasOptions o;
    o.DeferWholeFill = true;
    QtCanvas dc(painter, o);
    dc.SetPenColor(0x123456);
    dc.SetBrushColor(0x123456);
    dc.Rectangle(-3, -1, 40, 9);
  }
  QImage filled(37, 5, QImage::Format_RGB32);
  filled.fill(qRgb(0x56, 0x34, 0x12));
  EXPECT_EQ(odd, filled) << Where(odd, filled);
}

QRgb Pattern(int x, int y) { return qRgb(x * 3, y * 5, 90); }

// Large text is rendered once and then drawn as an image. It must be QPainter's drawText on a
// patterned background, for a repeat of the same text (drawn from the kept rendering) and
// after the text, size or colour changes. Where the soft edges of two glyphs overlap, the
// coverage is rounded once more on the way through the image: a few such pixels may differ
// by a few levels, nothing else.
TEST(ComposeDirectPaths, LargeTextIsQPaintersText) {
  struct Case {
    const char* Text;
    int Pixels;
    TColor Colour;
  };
  const Case cases[] = {{"Zeilwerk – persönliches Briefpapier", 150, 0x000000},
                        {"Zeilwerk – persönliches Briefpapier", 150, 0x000000},
                        {"Zeilwerk – persönliches Briefpapier", 150, 0x3366CC},
                        {"Hg Äy", 150, 0x3366CC},
                        {"Hg Äy", 80, 0x3366CC},
                        {"Hg Äy", 20, 0x3366CC}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Text << " " << c.Pixels);
    QImage want(1600, 400, QImage::Format_RGB32);
    for (int y = 0; y < want.height(); ++y) {
      for (int x = 0; x < want.width(); ++x) want.setPixel(x, y, Pattern(x, y));
    }
    QImage got = want.copy();
    CanvasFont font;
    font.Name = "DejaVu Sans";
    font.Height = -c.Pixels;
    font.Color = c.Colour;
    {
      QPainter painter(&got);
      QtCanvas dc(painter);
      dc.SetFont(font);
      dc.SetBkMode(BkMode::Transparent);
      dc.TextOut(13, 40, c.Text);
    }
    {
      QPainter painter(&want);
      QFont f("DejaVu Sans");
      f.setPixelSize(c.Pixels);
      painter.setFont(f);
      painter.setPen(QColor(GetRValue(c.Colour), GetGValue(c.Colour), GetBValue(c.Colour)));
      painter.drawText(QPoint(13, 40 + QFontMetrics(f, &want).ascent()), QString::fromUtf8(c.Text));
    }
    int painted = 0;
    int differing = 0;
    int largest = 0;
    for (int y = 0; y < got.height(); ++y) {
      for (int x = 0; x < got.width(); ++x) {
        const QRgb a = got.pixel(x, y);
        const QRgb b = want.pixel(x, y);
        if (b != Pattern(x, y)) ++painted;
        if (a == b) continue;
        ++differing;
        largest = std::max({largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                            std::abs(qBlue(a) - qBlue(b))});
      }
    }
    EXPECT_GT(painted, 100);
    EXPECT_LE(differing, painted / 500) << "of " << painted << " painted pixels";
    EXPECT_LE(largest, 6);
  }
}

}  // namespace
}  // namespace zw
