// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures copied onto a QImage skip QPainter: StretchDIBits scales straight into the scan
// lines and SetDIBitsToDevice writes rows straight in. Every pixel must stay the one QPainter
// gives when the picture is converted and drawn with drawImage, which is the reference here.

#include <gtest/gtest.h>

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <functional>
#include <sstream>

#include "codec/DibImage.h"
#include "qt/ConvertedDibCache.h"
#include "qt/DibBlit.h"
#include "qt/QtCanvas.h"
#include "tests/support/qt/PixelTestHelpers.h"

namespace zw {
namespace {

using test::RandomDib;
using test::Where;

QImage Background(QSize size, QImage::Format format) {
  QImage image(size, format);
  // A pattern, so a pixel left unpainted shows as well as one painted wrongly.
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, qRgb(x * 11, y * 13, 77));
  }
  return image;
}

// The picture as QPainter draws it: the stored rows converted, then drawImage.
void ReferenceStretch(QImage& image, int bandTop, const QRect& target, const TDibImage& dib,
                      int srcX, int srcY, int srcWidth, int srcHeight) {
  const int h = dib.Info->bmiHeader.biHeight;
  const int lo = std::clamp(srcY, 0, h);
  const int hi = std::clamp(srcY + srcHeight, 0, h);
  if (hi <= lo) return;
  const QImage rows =
      DibRowsToImage(dib.Bits + std::int64_t(lo) * dib.BytesPerLine, *dib.Info, hi - lo);
  QPainter painter(&image);
  painter.drawImage(target.translated(0, -bandTop), rows,
                    QRect(srcX, hi - srcY - srcHeight, srcWidth, srcHeight));
}

void ReferenceRows(QImage& image, int bandTop, int x, int y, int width, int height, int srcX,
                   int srcY, int startScan, int numScans, const std::uint8_t* bits,
                   const BitmapInfo& info) {
  const int lo = std::max(srcY, startScan);
  const int hi = std::min(srcY + height, startScan + numScans);
  if (hi <= lo) return;
  const QImage rows = DibRowsToImage(bits, info, numScans);
  QPainter painter(&image);
  painter.drawImage(QRect(x, y + (srcY + height - hi), width, hi - lo).translated(0, -bandTop),
                    rows, QRect(srcX, startScan + numScans - hi, width, hi - lo));
}

QtCanvasOptions BandOptions(int top) {
  QtCanvasOptions o;
  o.BandTop = top;
  o.PageSize = QSize(1000, 1000);
  return o;
}

// Draws on a copy of `background` through the canvas and expects the direct path to apply.
QImage ThroughCanvas(const QImage& background, int bandTop,
                     const std::function<void(QtCanvas&)>& draw) {
  QImage image = background.copy();
  QPainter painter(&image);
  QtCanvas canvas(painter, BandOptions(bandTop));
  EXPECT_TRUE(canvas.DrawsPicturesDirectly());
  draw(canvas);
  return image;
}

struct Depth {
  int bits;
  QImage::Format format;
};

class QtCanvasFastStretch : public ::testing::TestWithParam<Depth> {};

TEST_P(QtCanvasFastStretch, ScalesToTheSamePixelsAsQPainter) {
  const int bitCount = GetParam().bits;
  const QImage background = Background(QSize(23, 19), GetParam().format);
  const QSize pictures[] = {{1, 1}, {3, 2}, {7, 5}, {16, 9}};
  const QSize targets[] = {{1, 1}, {2, 3}, {5, 4}, {9, 7}, {13, 11}, {31, 17}, {3, 40}};
  const QPoint positions[] = {{0, 0}, {-3, -2}, {5, 6}, {14, 12}, {-40, 3}};
  unsigned seed = 1;
  for (const QSize picture : pictures) {
    const TDibImage dib = RandomDib(picture.width(), picture.height(), bitCount, seed++);
    const int w = picture.width();
    const int h = picture.height();
    // The whole picture, a part of it, and parts reaching outside it (QPainter clips those).
    const QRect sources[] = {
        {0, 0, w, h}, {w / 2, h / 3, w - w / 2, h - h / 3}, {-1, 0, w + 2, h}, {0, -2, w, h + 1}};
    for (const QRect source : sources) {
      for (const QSize size : targets) {
        for (const QPoint at : positions) {
          for (const int bandTop : {0, 7}) {
            const QRect target(at, size);
            std::ostringstream trace;
            trace << w << "x" << h << " source " << source.x() << "," << source.y() << " "
                  << source.width() << "x" << source.height() << " to " << at.x() << "," << at.y()
                  << " " << size.width() << "x" << size.height() << " band " << bandTop;
            SCOPED_TRACE(trace.str());
            QImage want = background.copy();
            ReferenceStretch(want, bandTop, target, dib, source.x(), source.y(), source.width(),
                             source.height());
            // No stored row inside the source: nothing is drawn.
            const bool rows = source.y() < h && source.y() + source.height() > 0;
            const QImage got = ThroughCanvas(background, bandTop, [&](QtCanvas& dc) {
              dc.SetStretchMode(COLORONCOLOR);
              EXPECT_EQ(dc.StretchDIBits(target.x(), target.y(), size.width(), size.height(),
                                         source.x(), source.y(), source.width(), source.height(),
                                         dib.Bits, *dib.Info, SRCCOPY),
                        rows ? source.height() : 0);
            });
            ASSERT_EQ(got, want) << Where(got, want);
          }
        }
      }
    }
  }
}

TEST_P(QtCanvasFastStretch, RowsWrittenOneToOneAreQPaintersPixels) {
  const int bitCount = GetParam().bits;
  const QImage background = Background(QSize(21, 9), GetParam().format);
  unsigned seed = 100;
  for (const int width : {1, 3, 8, 17}) {
    const TDibImage dib = RandomDib(width, 4, bitCount, seed++);
    struct Call {
      int x, y, width, height, srcX, srcY, startScan, numScans, row;
    };
    // One row as the row paths hand it over; rows reaching past any edge; a block of rows
    // of which only some are drawn.
    const Call calls[] = {
        {2, 3, width, 1, 0, 0, 0, 1, 2},         {-2, 0, width, 1, 0, 0, 0, 1, 0},
        {15, 8, width, 1, 0, 0, 0, 1, 3},        {4, -1, width, 1, 0, 0, 0, 1, 1},
        {3, 2, width + 3, 1, 0, 0, 0, 1, 1},     {3, 2, width, 1, -2, 0, 0, 1, 1},
        {1, 1, width, 2, width / 2, 1, 0, 4, 0}, {0, 5, width, 3, 0, 0, 1, 2, 0},
    };
    for (const Call& c : calls) {
      for (const int bandTop : {0, 3}) {
        SCOPED_TRACE(testing::Message() << "width " << width << " at " << c.x << "," << c.y
                                        << " srcX " << c.srcX << " band " << bandTop);
        const std::uint8_t* bits = dib.Bits + std::int64_t(c.row) * dib.BytesPerLine;
        QImage want = background.copy();
        ReferenceRows(want, bandTop, c.x, c.y, c.width, c.height, c.srcX, c.srcY, c.startScan,
                      c.numScans, bits, *dib.Info);
        const QImage got = ThroughCanvas(background, bandTop, [&](QtCanvas& dc) {
          EXPECT_EQ(dc.SetDIBitsToDevice(c.x, c.y, c.width, c.height, c.srcX, c.srcY, c.startScan,
                                         c.numScans, bits, *dib.Info),
                    c.numScans);
        });
        ASSERT_EQ(got, want) << Where(got, want);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Depths, QtCanvasFastStretch,
    ::testing::Values(Depth{1, QImage::Format_RGB32}, Depth{4, QImage::Format_RGB32},
                      Depth{8, QImage::Format_RGB32}, Depth{16, QImage::Format_RGB32},
                      Depth{24, QImage::Format_RGB32}, Depth{32, QImage::Format_RGB32},
                      Depth{8, QImage::Format_ARGB32_Premultiplied},
                      Depth{24, QImage::Format_ARGB32_Premultiplied}));

// Texture tiles as a printed page draws them: a large picture shrunk by an uneven ratio, in
// a band that holds the last rows and columns of the tiles, where rounding decides whether
// QPainter paints the last column and row of a tile.
TEST(QtCanvasFastStretch, PageTilesInABandMatchQPainter) {
  const TDibImage texture = RandomDib(1600, 1200, 24, 7);
  const int tile = 1181;
  const QImage background = Background(QSize(4960, 40), QImage::Format_RGB32);
  for (const int bandTop : {tile - 20, 5 * tile - 5, 2 * tile + 300}) {
    SCOPED_TRACE(bandTop);
    QImage want = background.copy();
    const QImage got = ThroughCanvas(background, bandTop, [&](QtCanvas& dc) {
      for (int y = 0; y < 7015; y += tile) {
        for (int x = 0; x < 4960; x += tile) {
          if (y + tile <= bandTop || y >= bandTop + 40) continue;
          ReferenceStretch(want, bandTop, QRect(x, y, tile, tile), texture, 0, 0, 1600, 1200);
          dc.StretchDIBits(x, y, tile, tile, 0, 0, 1600, 1200, texture.Bits, *texture.Info,
                           SRCCOPY);
        }
      }
    });
    ASSERT_EQ(got, want) << Where(got, want);
  }
}

TEST(QtCanvasFastStretch, TranslatedPainterStillMatchesAndOtherPaintersTakeQPainter) {
  const TDibImage dib = RandomDib(7, 5, 24, 3);
  const QImage background = Background(QSize(30, 20), QImage::Format_RGB32);
  QImage want = background.copy();
  {
    QPainter painter(&want);
    painter.translate(4, -3);
    painter.drawImage(QRect(2, 5, 17, 9), DibRowsToImage(dib.Bits, *dib.Info, 5),
                      QRect(0, 0, 7, 5));
  }
  QImage got = background.copy();
  {
    QPainter painter(&got);
    painter.translate(4, -3);
    QtCanvas dc(painter);
    EXPECT_TRUE(dc.DrawsPicturesDirectly());
    dc.StretchDIBits(2, 5, 17, 9, 0, 0, 7, 5, dib.Bits, *dib.Info, SRCCOPY);
  }
  EXPECT_EQ(got, want) << Where(got, want);

  QImage image = background.copy();
  QPainter painter(&image);
  {
    QtCanvas dc(painter);
    painter.setClipRect(0, 0, 10, 10);
    EXPECT_FALSE(dc.DrawsPicturesDirectly());
    painter.setClipping(false);
    painter.scale(2, 2);
    EXPECT_FALSE(dc.DrawsPicturesDirectly());
    painter.resetTransform();
    painter.translate(0.5, 0);
    EXPECT_FALSE(dc.DrawsPicturesDirectly());
    painter.resetTransform();
    painter.setOpacity(0.5);
    EXPECT_FALSE(dc.DrawsPicturesDirectly());
  }
  QImage rgb888(4, 4, QImage::Format_RGB888);
  QPainter other(&rgb888);
  EXPECT_FALSE(QtCanvas(other).DrawsPicturesDirectly());
}

// Through QPainter the last converted picture is kept for the next tile. Whatever is drawn
// next must show its own pixels: a picture changed in place at the same address, in its
// colour table or in its very last byte, is converted afresh.
TEST(QtCanvasSourceCache, APictureChangedInPlaceIsConvertedAfresh) {
  TDibImage dib = RandomDib(9, 6, 8, 11);
  const QImage background = Background(QSize(24, 16), QImage::Format_RGB32);
  QImage image = background.copy();
  QImage want = background.copy();
  QPainter painter(&image);
  painter.setClipRect(image.rect());  // QPainter draws: the converted picture is kept
  QtCanvas dc(painter);
  ASSERT_FALSE(dc.DrawsPicturesDirectly());

  const std::function<void(TDibImage&)> changes[] = {
      [](TDibImage&) {},  // the same picture again
      [](TDibImage& d) { d.Bits[0] ^= 0x5A; },
      [](TDibImage& d) { d.Bits[std::int64_t(d.BytesPerLine) * 5 + 8] ^= 0x01; },
      [](TDibImage& d) { d.Info->bmiColors[d.Bits[3]].rgbGreen ^= 0x80; },
      [](TDibImage& d) { d.Info->bmiHeader.biClrUsed = 4; },
  };
  int x = 0;
  for (const auto& change : changes) {
    change(dib);
    SCOPED_TRACE(x);
    ReferenceStretch(want, 0, QRect(x, x / 2, 14, 11), dib, 0, 0, 9, 6);
    dc.StretchDIBits(x, x / 2, 14, 11, 0, 0, 9, 6, dib.Bits, *dib.Info, SRCCOPY);
    ASSERT_EQ(image, want) << Where(image, want);
    x += 2;
  }

  // Another picture of the same size and depth in the same memory.
  const TDibImage other = RandomDib(9, 6, 8, 12);
  std::memcpy(dib.Bits, other.Bits, std::size_t(dib.BytesPerLine) * 6);
  *dib.Info = *other.Info;
  ReferenceStretch(want, 0, QRect(1, 1, 14, 11), dib, 0, 0, 9, 6);
  dc.StretchDIBits(1, 1, 14, 11, 0, 0, 9, 6, dib.Bits, *dib.Info, SRCCOPY);
  EXPECT_EQ(image, want) << Where(image, want);
}

// A print job's copies draw the texture and the logo in turn: both stay converted, each as the
// very image of its first conversion (one cache key, which a PDF stores once). A third picture
// pushes out the one used least recently.
TEST(QtCanvasSourceCache, TwoPicturesDrawnInTurnKeepTheirImages) {
  ConvertedDibCache cache;
  const TDibImage a = RandomDib(9, 6, 24, 1);
  const TDibImage b = RandomDib(7, 5, 8, 2);
  const TDibImage c = RandomDib(5, 4, 24, 3);
  const auto get = [&cache](const TDibImage& d) {
    const QImage image = cache.Get(d.Bits, *d.Info, d.Info->bmiHeader.biHeight);
    EXPECT_EQ(image, DibRowsToImage(d.Bits, *d.Info, d.Info->bmiHeader.biHeight));
    return image.cacheKey();
  };
  const qint64 ka = get(a);
  const qint64 kb = get(b);
  EXPECT_EQ(get(a), ka);
  EXPECT_EQ(get(b), kb);
  EXPECT_EQ(get(a), ka);
  const qint64 kc = get(c);  // b, used least recently, goes
  EXPECT_EQ(get(a), ka);
  EXPECT_EQ(get(c), kc);
  EXPECT_NE(get(b), kb);  // converted afresh
}

}  // namespace
}  // namespace zw
