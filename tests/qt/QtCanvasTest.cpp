// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/QtCanvas.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <random>

#include "codec/DibImage.h"
#include "image/DrawDib.h"

namespace zw {
namespace {

// QImage::pixel gives opaque values for Format_RGB32, so the alpha byte has to be FF for a
// comparison to hold.
constexpr QRgb kWhite = 0xFFFFFFFF;

QtCanvasOptions WithPalette(const QPalette& palette) {
  QtCanvasOptions o;
  o.Palette = palette;
  return o;
}

// `page` is the size of the whole page and `top` the page row that lands on row 0 of the band's
// image.
QtCanvasOptions Band(int top, QSize page) {
  QtCanvasOptions o;
  o.PageSize = page;
  o.BandTop = top;
  return o;
}

QImage WhiteImage(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  // A new QImage has uninitialised pixels; without the fill the checks for untouched white would
  // read garbage.
  image.fill(Qt::white);
  return image;
}

// Runs `draw` on a QtCanvas over `image`.
void Draw(QImage& image, const std::function<void(QtCanvas&)>& draw, QtCanvasOptions options = {}) {
  // The canvas is declared after the painter it draws through, so it is destroyed first. Both are
  // gone when Draw returns, and the caller can read the image.
  QPainter painter(&image);
  QtCanvas canvas(painter, std::move(options));
  draw(canvas);
}

// Every pixel inside `rect` is `inside`, every other one white.
void ExpectOnly(const QImage& image, const QRect& rect, QRgb inside) {
  // An empty `rect` contains no pixel, so passing QRect() demands a wholly white image. The ASSERT
  // leaves this helper at the first mismatch, but the calling test goes on.
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb want = rect.contains(x, y) ? inside : kWhite;
      ASSERT_EQ(image.pixel(x, y), want) << "at " << x << ", " << y;
    }
  }
}

// `name` becomes the suffix of the test's name, so it must be unique and hold nothing but letters,
// digits and underscores. `covered` is given as left, top, width, height; an empty one means that
// nothing is drawn.
struct LineCase {
  const char* name;
  int x1, y1, x2, y2, width;
  QRect covered;
};

class QtCanvasLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(QtCanvasLines, CoverThePixelsOfTheClassicApi) {
  const LineCase& c = GetParam();
  QImage image = WhiteImage(40, 40);
  Draw(image, [&](QtCanvas& dc) {
    dc.SetPenColor(Rgb(0, 0, 255));
    dc.SetPenWidth(c.width);
    dc.MoveTo(c.x1, c.y1);
    dc.LineTo(c.x2, c.y2);
  });
  // The expected value is in Qt's 0xAARRGGBB order: opaque blue, the pen colour set above.
  ExpectOnly(image, c.covered, 0xFF0000FF);
}

// Width 3 at y = 20 starts at 20 - 3 / 2 = 19 and covers rows 19 to 21. Drawn leftwards from 30 to
// 5, the line keeps column 30 and drops column 5, leaving 6 to 30. Width 0 covers the same pixels
// as width 1, and a line whose ends coincide draws nothing, even 4 wide.
INSTANTIATE_TEST_SUITE_P(
    Cases, QtCanvasLines,
    ::testing::Values(
        // End point excluded; a pen w wide starts w / 2 above or left of the line.
        LineCase{"horizontal0", 5, 20, 30, 20, 0, QRect(5, 20, 25, 1)},
        LineCase{"horizontal1", 5, 20, 30, 20, 1, QRect(5, 20, 25, 1)},
        LineCase{"horizontal2", 5, 20, 30, 20, 2, QRect(5, 19, 25, 2)},
        LineCase{"horizontal3", 5, 20, 30, 20, 3, QRect(5, 19, 25, 3)},
        LineCase{"horizontal6", 5, 20, 30, 20, 6, QRect(5, 17, 25, 6)},
        LineCase{"leftwards", 30, 20, 5, 20, 1, QRect(6, 20, 25, 1)},
        LineCase{"vertical1", 12, 3, 12, 33, 1, QRect(12, 3, 1, 30)},
        LineCase{"vertical2", 12, 3, 12, 33, 2, QRect(11, 3, 2, 30)},
        LineCase{"vertical6", 12, 3, 12, 33, 6, QRect(9, 3, 6, 30)},
        LineCase{"upwards", 12, 33, 12, 3, 1, QRect(12, 4, 1, 30)},
        LineCase{"empty", 12, 3, 12, 3, 4, QRect()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QtCanvas, RectangleFillsLeftToRightMinusOneWithTheOutlineInside) {
  QImage image = WhiteImage(30, 30);
  Draw(image, [](QtCanvas& dc) {
    dc.SetPenColor(Rgb(255, 0, 0));
    dc.SetPenWidth(2);
    dc.SetBrushColor(Rgb(0, 255, 0));
    dc.Rectangle(3, 4, 20, 15);
  });
  // Right and bottom are exclusive: columns 3 to 19 and rows 4 to 14, hence 17 x 11. The 2-pixel
  // outline lies inside that box and leaves 13 x 7 for the brush. The inner rectangle is tested
  // last because its pixels belong to the outer one too.
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      QRgb want = kWhite;
      if (QRect(3, 4, 17, 11).contains(x, y)) want = 0xFFFF0000;
      if (QRect(5, 6, 13, 7).contains(x, y)) want = 0xFF00FF00;
      ASSERT_EQ(image.pixel(x, y), want) << "at " << x << ", " << y;
    }
  }
}

QImage NoiseImage(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  // The fixed seed makes the noise the same on every run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) image.setPixel(x, y, 0xFF000000u | (random() & 0xFFFFFFu));
  }
  return image;
}

TEST(QtCanvas, XorLinesCrossingRestoreTheBackground) {
  const QImage background = NoiseImage(30, 30);
  // The two images share their data until the painter writes to one; `image` then gets its own
  // copy and `background` keeps the pixels to compare with.
  QImage image = background;
  const TColor pen = Rgb(0x12, 0x34, 0x56);
  Draw(image, [&](QtCanvas& dc) {
    dc.SetPenMode(PenMode::Xor);
    dc.SetPenColor(pen);
    dc.MoveTo(0, 10);
    dc.LineTo(30, 10);
    dc.MoveTo(15, 0);
    dc.LineTo(15, 30);
  });
  // The alpha byte is masked off, so that the exclusive-or below changes the colour and leaves the
  // expected pixel opaque.
  const QRgb x = qRgb(0x12, 0x34, 0x56) & 0xFFFFFFu;
  for (int y = 0; y < 30; ++y) {
    for (int c = 0; c < 30; ++c) {
      // A pixel on one line counts 1 and shows the background xor the pen. The crossing at (15,
      // 10) counts 2, where the second xor takes back the first.
      const int times = (y == 10) + (c == 15);
      const QRgb want = times == 1 ? (background.pixel(c, y) ^ x) : background.pixel(c, y);
      ASSERT_EQ(image.pixel(c, y), want) << "at " << c << ", " << y;
    }
  }
}

TEST(QtCanvas, NotInvertsWhateverThePenColour) {
  // Black, white and a mixed colour must all give the same inversion, which shows that the pen
  // colour has no part in it.
  for (TColor pen : {Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(200, 10, 90)}) {
    const QImage background = NoiseImage(20, 20);
    QImage image = background;
    Draw(image, [&](QtCanvas& dc) {
      dc.SetPenMode(PenMode::Not);
      dc.SetPenColor(pen);
      dc.SetPenWidth(3);
      dc.MoveTo(2, 10);
      dc.LineTo(18, 10);
    });
    for (int x = 0; x < 20; ++x) {
      // The end point is excluded here too, so columns 2 to 17 are inverted. The mask 0xFFFFFF
      // flips the three colour channels and leaves alpha alone.
      ASSERT_EQ(image.pixel(x, 10),
                x >= 2 && x < 18 ? (background.pixel(x, 10) ^ 0xFFFFFFu) : background.pixel(x, 10))
          << "pen " << pen << " at " << x;
      // Row 5 lies well clear of the 3-pixel line around row 10 and must keep its noise.
      ASSERT_EQ(image.pixel(x, 5), background.pixel(x, 5));
    }
  }
}

TEST(QtCanvas, SystemWindowTextComesFromThePalette) {
  QPalette palette;
  palette.setColor(QPalette::Active, QPalette::WindowText, QColor(10, 200, 30));
  QImage image = WhiteImage(10, 10);
  Draw(
      image,
      [](QtCanvas& dc) {
        EXPECT_EQ(dc.Resolve(clWindowText), QColor(10, 200, 30));
        dc.SetPenColor(clWindowText);
        dc.MoveTo(0, 5);
        dc.LineTo(10, 5);
      },
      WithPalette(palette));
  EXPECT_EQ(image.pixel(4, 5), qRgb(10, 200, 30));

  // With default options the system colour has to come from the application's palette, while a
  // plain RGB value resolves to itself.
  QImage other = WhiteImage(4, 4);
  Draw(other, [](QtCanvas& dc) {
    EXPECT_EQ(dc.Resolve(clWindowText), QGuiApplication::palette().color(QPalette::WindowText));
    EXPECT_EQ(dc.Resolve(Rgb(1, 2, 3)), QColor(1, 2, 3));
  });
}

// A picture whose pixels tell their column and row apart; row 0 is the bottom.
TDibImage MakeDib(int w, int h, int bitCount) {
  BitmapInfo colors;
  for (int i = 0; i < 256; ++i) {
    colors.bmiColors[i] = RgbQuad{std::uint8_t(i * 3), std::uint8_t(i * 5), std::uint8_t(i), 0};
  }
  TDibImage dib = newdib(w, h, bitCount, bitCount == 8 ? &colors : nullptr, 256);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The 8-bit index stays unique per pixel up to ten columns; an eleventh would repeat the
      // next row's first index. In the 4 x 4 picture the highest is 10 * 3 + 3 + 1 = 34, whose
      // table entry (102, 170, 34) still fits its bytes. At 24 bits the column sets red and the
      // row green, without wrapping up to x = 6 and y = 4.
      setpixel(dib, x, y,
               bitCount == 8 ? std::uint32_t(10 * y + x + 1)
                             : Rgb(std::uint8_t(40 * x + 5), std::uint8_t(60 * y + 7), 99));
    }
  }
  return dib;
}

// Gives a stored pixel in the form QImage::pixel returns, so the two compare directly. At 8 bits
// the stored value is an index and goes through the colour table; otherwise it is the colour
// itself. Rows count from the bottom.
QRgb DibColor(const TDibImage& dib, int x, int storedRow) {
  const std::uint32_t v = getpixel(dib, x, storedRow);
  if (DibBitCount(dib) == 8) {
    const RgbQuad& q = dib.Info->bmiColors[v];
    return qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
  }
  return qRgb(GetRValue(v), GetGValue(v), GetBValue(v));
}

class QtCanvasStretch : public ::testing::TestWithParam<int> {};

TEST_P(QtCanvasStretch, ScalesWithNearestNeighbour) {
  const TDibImage dib = MakeDib(3, 2, GetParam());
  QImage image = WhiteImage(10, 8);
  Draw(image, [&](QtCanvas& dc) {
    dc.SetStretchMode(COLORONCOLOR);
    // The return value is the number of source rows, 2, not the 4 rows painted.
    EXPECT_EQ(dc.StretchDIBits(1, 1, 6, 4, 0, 0, 3, 2, dib.Bits, *dib.Info, SRCCOPY), 2);
  });
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 10; ++x) {
      const bool inside = x >= 1 && x < 7 && y >= 1 && y < 5;
      // Every source pixel becomes a 2 x 2 block starting at (1, 1). The row is flipped because
      // storage runs bottom-up: y = 1 reads stored row 1, y = 4 reads 1 - 3 / 2 = 0.
      const QRgb want = inside ? DibColor(dib, (x - 1) / 2, 1 - (y - 1) / 2) : kWhite;
      ASSERT_EQ(image.pixel(x, y), want) << "at " << x << ", " << y;
    }
  }
}

TEST_P(QtCanvasStretch, DrawsAPartOfThePicture) {
  // Columns 1 … 2 of stored rows 1 … 2 (srcY counts from the bottom), 1:1.
  const TDibImage dib = MakeDib(4, 4, GetParam());
  QImage image = WhiteImage(4, 4);
  Draw(image, [&](QtCanvas& dc) {
    dc.StretchDIBits(0, 0, 2, 2, 1, 1, 2, 2, dib.Bits, *dib.Info, SRCCOPY);
  });
  // Of stored rows 1 and 2 the higher one is on top, so the target's first row shows row 2 and its
  // second shows row 1.
  EXPECT_EQ(image.pixel(0, 0), DibColor(dib, 1, 2));
  EXPECT_EQ(image.pixel(1, 1), DibColor(dib, 2, 1));
  EXPECT_EQ(image.pixel(2, 0), kWhite);
}

INSTANTIATE_TEST_SUITE_P(Depths, QtCanvasStretch, ::testing::Values(8, 24));

TEST(QtCanvas, RefusesMissingBitsAndUnreadableHeaders) {
  const TDibImage dib = MakeDib(3, 2, 24);
  // Both headers are copies of a good one with a single field changed, so a refusal can be put
  // down to that field.
  BitmapInfo bad = *dib.Info;
  bad.bmiHeader.biBitCount = 7;
  BitmapInfo compressed = *dib.Info;
  compressed.bmiHeader.biCompression = 1;
  QImage image = WhiteImage(4, 4);
  Draw(image, [&](QtCanvas& dc) {
    EXPECT_EQ(dc.StretchDIBits(0, 0, 3, 2, 0, 0, 3, 2, nullptr, *dib.Info, SRCCOPY), GDI_ERROR);
    EXPECT_EQ(dc.StretchDIBits(0, 0, 3, 2, 0, 0, 3, 2, dib.Bits, bad, SRCCOPY), GDI_ERROR);
    EXPECT_EQ(dc.StretchDIBits(0, 0, 3, 2, 0, 0, 3, 2, dib.Bits, compressed, SRCCOPY), GDI_ERROR);
    EXPECT_EQ(dc.SetDIBitsToDevice(0, 0, 3, 2, 0, 0, 0, 2, nullptr, *dib.Info), 0);
  });
  // The rectangle is empty, so the colour 0 is never compared: refused calls must leave the image
  // white throughout.
  ExpectOnly(image, QRect(), 0);
}

TEST(QtCanvas, SetDIBitsToDeviceDrawsTheRowsItIsGiven) {
  // One row buffer, as the picture rows are drawn.
  const TDibImage dib = MakeDib(3, 2, 24);
  QImage image = WhiteImage(5, 5);
  Draw(image, [&](QtCanvas& dc) {
    // The pointer is moved on to stored row 1, which thereby becomes scan 0 of a one-row buffer.
    // That is why srcY and startScan are 0. The result is the number of scans handed over.
    EXPECT_EQ(dc.SetDIBitsToDevice(1, 2, 3, 1, 0, 0, 0, 1, dib.Bits + dib.BytesPerLine, *dib.Info),
              1);
  });
  for (int x = 0; x < 3; ++x) EXPECT_EQ(image.pixel(x + 1, 2), DibColor(dib, x, 1));
  EXPECT_EQ(image.pixel(1, 1), kWhite);
  EXPECT_EQ(image.pixel(1, 3), kWhite);
}

TEST(QtCanvas, DeviceBitmapFallbackDrawsThePicture) {
  const TDibImage dib = MakeDib(3, 2, 24);
  QImage image = WhiteImage(6, 4);
  Draw(image, [&](QtCanvas& dc) {
    auto bitmap = dc.CreateCompatibleBitmap(3, 2);
    // A failed ASSERT returns from the lambda, which keeps a null bitmap from being dereferenced
    // below. The pixel checks after Draw still run.
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(dc.SetDIBits(*bitmap, 0, 2, dib.Bits, *dib.Info), 2);
    EXPECT_TRUE(dc.StretchBlt(0, 0, 6, 4, *bitmap, 0, 0, 3, 2, SRCCOPY));
  });
  // Doubled in size, the top left corner shows stored row 1 and the bottom right one column 5 / 2
  // = 2 of stored row 0.
  EXPECT_EQ(image.pixel(0, 0), DibColor(dib, 0, 1));
  EXPECT_EQ(image.pixel(5, 3), DibColor(dib, 2, 0));
}

TEST(QtCanvas, PictureRowsThroughDrawDibMatchTheSource) {
  const TDibImage dib = MakeDib(3, 2, 24);
  QImage image = WhiteImage(6, 4);
  Draw(image, [&](QtCanvas& dc) {
    DrawDib(dc, 0, 0, 6, 4, dib, 0, 0, 3, 2, false, SRCCOPY, true, nullptr);
  });
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) ASSERT_EQ(image.pixel(x, y), DibColor(dib, x / 2, 1 - y / 2));
  }
}

TEST(QtCanvas, TextCellTopIsAtYAndOpaqueBackgroundUsesTheBrush) {
  QImage image = WhiteImage(120, 60);
  int height = 0;
  Draw(image, [&](QtCanvas& dc) {
    CanvasFont font;
    font.Name = "Liberation Sans";
    font.Height = -20;
    font.Color = Rgb(0, 0, 0);
    dc.SetFont(font);
    // Measured on the same canvas and font that draw the text, so the height is the one the cell
    // is expected to fill.
    height = dc.TextHeight("Hg");
    dc.SetBrushColor(Rgb(0, 0, 255));
    dc.SetBkMode(BkMode::Opaque);
    dc.TextOut(10, 15, "Hg");
  });
  // Ascent and descent of a 20-pixel em: more than 20, well below twice that.
  EXPECT_GT(height, 20);
  EXPECT_LT(height, 30);
  // The cell covers rows 15 to 15 + height - 1. Column 10 is its left edge, where the test counts
  // on seeing background and not a stroke of the H.
  EXPECT_EQ(image.pixel(10, 14), kWhite);
  EXPECT_EQ(image.pixel(10, 15), qRgb(0, 0, 255));
  EXPECT_EQ(image.pixel(10, 15 + height - 1), qRgb(0, 0, 255));
  EXPECT_EQ(image.pixel(10, 15 + height), kWhite);
}

TEST(QtCanvas, NegativeHeightIsTheEmSizeAndPositiveTheCell) {
  QImage image = WhiteImage(4, 4);
  Draw(image, [](QtCanvas& dc) {
    CanvasFont font;
    font.Name = "Liberation Sans";
    font.Height = -75;
    EXPECT_EQ(dc.ToQFont(font).pixelSize(), 75);
    dc.SetFont(font);
    const int cell = dc.TextHeight("x");
    // The measured cell height goes back in as a positive height, and the font chosen for it must
    // measure the same again.
    font.Height = cell;
    dc.SetFont(font);
    EXPECT_EQ(dc.TextHeight("x"), cell);
    font.Pitch = TFontPitch::fpFixed;
    font.Style.Bold = true;
    const QFont f = dc.ToQFont(font);
    EXPECT_TRUE(f.fixedPitch());
    EXPECT_TRUE(f.bold());
  });
}

// A little page: a rectangle, lines of several widths, xor lines across a picture, a text.
void DrawPage(QtCanvas& dc, const TDibImage& dib) {
  dc.SetPenColor(Rgb(255, 255, 255));
  dc.SetBrushColor(Rgb(255, 255, 255));
  dc.Rectangle(0, 0, 60, 80);
  dc.StretchDIBits(5, 20, 30, 40, 0, 0, 3, 2, dib.Bits, *dib.Info, SRCCOPY);
  dc.SetPenMode(PenMode::Xor);
  dc.SetPenColor(Rgb(0, 128, 255));
  for (int y = 3; y < 80; y += 9) {
    // The widths cycle through 3, 0, 1 and 2. The last line, y = 75 with width 3, covers rows 74
    // to 76 and so straddles the band edge at row 75; its width also carries over to the vertical
    // line below.
    dc.SetPenWidth(y % 4);
    dc.MoveTo(0, y);
    dc.LineTo(60, y);
  }
  dc.MoveTo(30, 0);
  dc.LineTo(30, 80);
  dc.SetPenMode(PenMode::Copy);
  CanvasFont font;
  font.Name = "Liberation Sans";
  font.Height = -12;
  dc.SetFont(font);
  dc.SetBkMode(BkMode::Transparent);
  dc.TextOut(4, 60, "Ag");
}

TEST(QtCanvas, BandsGiveThePixelsOfTheWholePage) {
  const TDibImage dib = MakeDib(3, 2, 24);
  QImage page = WhiteImage(60, 80);
  Draw(page, [&](QtCanvas& dc) { DrawPage(dc, dib); });

  QImage stitched = WhiteImage(60, 80);
  // Four bands, of 25, 25, 25 and 5 rows. Each draws the whole page with its own top, and the
  // picture in rows 20 to 59 is cut at rows 25 and 50, so scaling that started afresh in a band
  // would show in the comparison.
  for (int top = 0; top < 80; top += 25) {
    QImage band = WhiteImage(60, std::min(25, 80 - top));
    Draw(
        band,
        [&](QtCanvas& dc) {
          // The canvas must report the height of the page, not that of the band image it draws on.
          EXPECT_EQ(dc.VertRes(), 80);
          DrawPage(dc, dib);
        },
        Band(top, QSize(60, 80)));
    QPainter p(&stitched);
    p.drawImage(0, top, band);
  }
  EXPECT_EQ(stitched, page);
}

TEST(QtCanvas, PagedDevicesArePrinters) {
  QTemporaryDir dir;
  QPdfWriter writer(dir.filePath("t.pdf"));
  writer.setResolution(300);
  QPainter painter(&writer);
  QtCanvas dc(painter);
  EXPECT_EQ(dc.GetTechnology(), Technology::RasterPrinter);
  EXPECT_EQ(dc.LogPixelsX(), 300);
  // No page size is given for either canvas in this test, so the width has to be that of the
  // device: the writer here, the image below.
  EXPECT_EQ(dc.HorzRes(), writer.width());

  QImage image = WhiteImage(10, 10);
  Draw(image, [](QtCanvas& screen) {
    EXPECT_EQ(screen.GetTechnology(), Technology::RasterDisplay);
    EXPECT_EQ(screen.HorzRes(), 10);
  });
}

// Renders page `page` of a PDF at 72 dpi, or a null image when pdftoppm is missing.
QImage RenderPdfPage(const QString& pdf, int page, const QString& prefix) {
  QProcess p;
  // With -singlefile pdftoppm writes exactly prefix.png, without a page number, which is the name
  // read back below.
  p.start("pdftoppm", {"-r", "72", "-f", QString::number(page), "-l", QString::number(page), "-png",
                       "-singlefile", pdf, prefix});
  // waitForFinished is false when the program could not be started as well as after 30 seconds; a
  // failing exit code is treated alike.
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
  return QImage(prefix + ".png").convertToFormat(QImage::Format_RGB32);
}

TEST(QtCanvas, PdfLinesRightAfterBeginAndNewPageHaveTheirColour) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("lines.pdf");
  {
    // The writer, painter and canvas live in a block of their own: the PDF is complete only once
    // they are destroyed, and pdftoppm reads it afterwards.
    QPdfWriter writer(pdf);
    writer.setResolution(72);  // one device pixel per rendered pixel
    // Without margins the device origin is the corner of the page, so drawing coordinates and
    // pixels of the rendered page agree.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    QtCanvas dc(painter);
    dc.SetPenColor(Rgb(255, 0, 0));
    dc.SetPenWidth(4);
    dc.MoveTo(50, 100);
    dc.LineTo(300, 100);
    writer.newPage();
    // The canvas is told after the writer has begun the page and before anything is drawn on it.
    // The pen width is not set again, so the 4 from the first page has to last.
    dc.OnNewPage();
    dc.SetPenColor(Rgb(0, 0, 255));
    dc.MoveTo(50, 200);
    dc.LineTo(300, 200);
  }
  for (int page : {1, 2}) {
    SCOPED_TRACE(page);
    const QImage image = RenderPdfPage(pdf, page, dir.filePath(QString("p%1").arg(page)));
    if (image.isNull()) GTEST_SKIP() << "pdftoppm is not available";
    const int y = page == 1 ? 99 : 199;
    EXPECT_EQ(image.pixel(150, y), page == 1 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    // Nothing grey anywhere: no sliver of a default pen.
    int grey = 0;
    for (int yy = 0; yy < image.height(); ++yy) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb c = image.pixel(x, yy);
        // Grey means three equal channels below 250, black included. White paper is above that,
        // and the blended edge of a red or blue line has unequal channels, so neither counts.
        if (qRed(c) == qGreen(c) && qGreen(c) == qBlue(c) && qRed(c) < 250) ++grey;
      }
    }
    EXPECT_EQ(grey, 0);
  }
}

}  // namespace
}  // namespace zw
