// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/DibBlit.h"

#include <QtMath>
#include <cstring>
#include <vector>

#include "codec/DibFormat.h"
#include "codec/ScanlineKernels.h"

namespace zw {

namespace {

// Stored rows of a bottom-up picture seen as an image whose row 0 is the top one, as
// DibRowsToImage makes it.
struct DibRows {
  const std::uint8_t* Bits;
  std::int64_t Stride;
  int Width;
  int Rows;
  std::uint32_t Table[256];

  DibRows(const std::uint8_t* bits, const BitmapInfo& info, int rows)
      : Bits(bits), Stride(DibStride(info.bmiHeader)), Width(info.bmiHeader.biWidth), Rows(rows) {
    if (info.bmiHeader.biBitCount <= 8) ReadDibColorTable(info, Table);
  }
  const std::uint8_t* Row(int imageRow) const {
    return Bits + std::int64_t(Rows - 1 - imageRow) * Stride;
  }
  // The top image row is the last stored row, at the highest address.
  bool EndsMemory(int imageRow) const { return imageRow == 0; }
};

// A destination image as plain 32-bit scan lines.
struct Scanlines {
  uchar* Bits;
  qsizetype BytesPerLine;
  QRect Rect;

  explicit Scanlines(QImage& image)
      : Bits(image.bits()), BytesPerLine(image.bytesPerLine()), Rect(image.rect()) {}
  QRgb* Line(int y) const { return reinterpret_cast<QRgb*>(Bits + y * BytesPerLine); }
};

template <int kBits>
QRect CopyRows(const Scanlines& dest, QRect target, const DibRows& src, QRect source) {
  const QPoint shift = target.topLeft() - source.topLeft();
  source &= QRect(0, 0, src.Width, src.Rows);
  target = source.translated(shift) & dest.Rect;
  if (target.isEmpty()) return {};
  source = target.translated(-shift);
  const int w = target.width();
  for (int r = 0; r < target.height(); ++r) {
    const int row = source.top() + r;
    const bool endsMemory = src.EndsMemory(row) && source.right() == src.Width - 1;
    ConvertDibRow<kBits>(dest.Line(target.top() + r) + target.left(), src.Row(row), source.left(),
                         w, endsMemory, src.Table);
  }
  return target;
}

// Nearest-neighbour scaling as the raster engine does it for a non-smooth drawImage of
// whole-pixel rectangles, reproduced step for step so the pixels are QPainter's: 16.16
// fixed-point steps starting half a pixel in, and a last column or row whose sample would
// fall outside the image left unpainted. Returns false, having written nothing, where a
// sample would still fall outside the image; the caller then lets QPainter draw. `painted`
// receives the pixels written.
template <int kBits>
bool ScaleRows(const Scanlines& dest, const QRect& target, const DibRows& src, const QRect& source,
               QRect& painted) {
  painted = QRect();
  const qreal sx = qreal(source.width()) / qreal(target.width());
  const qreal sy = qreal(source.height()) / qreal(target.height());
  const int ix = int(0x00010000 * sx);
  const int iy = int(0x00010000 * sy);
  const QRect t = target & dest.Rect;
  if (t.isEmpty()) return true;
  int w = t.width();
  int h = t.height();
  const int dstx = qCeil((t.left() + qreal(0.5) - qreal(target.left())) * sx * 65536) - 1;
  const int dsty = qCeil((t.top() + qreal(0.5) - qreal(target.top())) * sy * 65536) - 1;
  const quint32 basex = quint32(qreal(source.left()) * 65536) + quint32(dstx);
  const quint32 basey = quint32(qreal(source.top()) * 65536) + quint32(dsty);
  // The 32-bit positions wrap as the engine's do.
  if (int((basey + quint32(iy) * quint32(h - 1)) >> 16) >= src.Rows) --h;
  if (int((basex + quint32(ix) * quint32(w - 1)) >> 16) >= src.Width) --w;
  if (w <= 0 || h <= 0) return true;
  // Every sample inside the image, without wrapping, or QPainter draws.
  const std::uint64_t lastX = std::uint64_t(basex) + std::uint64_t(quint32(ix)) * (w - 1);
  const std::uint64_t lastY = std::uint64_t(basey) + std::uint64_t(quint32(iy)) * (h - 1);
  if (ix < 0 || iy < 0 || lastX >= (std::uint64_t(src.Width) << 16) ||
      lastY >= (std::uint64_t(src.Rows) << 16)) {
    return false;
  }

  painted = QRect(t.left(), t.top(), w, h);
  std::vector<int> keys(std::size_t(w), 0);
  quint32 srcx = basex;
  for (int i = 0; i < w; ++i, srcx += quint32(ix)) {
    keys[std::size_t(i)] = DibPixelKey<kBits>(int(srcx >> 16));
  }
  const int lastKey = DibPixelKey<kBits>(src.Width - 1);

  quint32 srcy = basey;
  int previousRow = -1;
  const QRgb* previous = nullptr;
  for (int r = 0; r < h; ++r, srcy += quint32(iy)) {
    const int row = int(srcy >> 16);
    QRgb* out = dest.Line(t.top() + r) + t.left();
    if (row == previousRow) {
      // Enlarged pictures repeat rows: the line just written is the same.
      std::memcpy(out, previous, std::size_t(w) * sizeof(QRgb));
    } else {
      SampleDibRow<kBits>(out, src.Row(row), keys.data(), w, src.EndsMemory(row), lastKey,
                          src.Table);
      previousRow = row;
    }
    previous = out;
  }
  return true;
}

// Beyond these device coordinates the raster engine scales pictures another way.
bool ExceedsScalePrecision(const QRect& device) {
  const std::int64_t left = device.left();
  const std::int64_t top = device.top();
  return device.width() > 0x7fff || device.height() > 0x7fff || left < -0x7fff || top < -0x7fff ||
         left + device.width() > 0x7fff || top + device.height() > 0x7fff;
}

}  // namespace

bool IsDrawableDibHeader(const BitmapInfoHeader& h) {
  return IsReadableDibHeader(h, kMaxImagePixels);
}

QImage DibRowsToImage(const std::uint8_t* bits, const BitmapInfo& info, int rows) {
  const BitmapInfoHeader& h = info.bmiHeader;
  if (!bits || rows <= 0 || !IsDrawableDibHeader(h)) return {};
  const int width = h.biWidth;
  const std::int64_t stride = DibStride(h);
  // The fourth byte of a 32-bit picture is its alpha: the reader makes 32 bits only for
  // pictures with transparent pixels, which are drawn over what lies beneath.
  const bool alpha = h.biBitCount == 32;
  QImage image(width, rows, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (image.isNull()) return {};

  std::uint32_t table[256];
  if (h.biBitCount <= 8) ReadDibColorTable(info, table);
  uchar* const data = image.bits();
  const qsizetype bytesPerLine = image.bytesPerLine();
  WithDibBitCount(h.biBitCount, [&](auto bitCount) {
    constexpr int kBits = decltype(bitCount)::value;
    for (int i = 0; i < rows; ++i) {
      const std::uint8_t* in = bits + std::int64_t(rows - 1 - i) * stride;
      auto* out = reinterpret_cast<QRgb*>(data + i * bytesPerLine);
      for (int x = 0; x < width; ++x) out[x] = ReadDibPixel<kBits>(in, x, table);
      if (alpha) {
        for (int x = 0; x < width; ++x) out[x] = (out[x] & 0x00FFFFFFu) | QRgb(in[4 * x + 3]) << 24;
      }
    }
  });
  return image;
}

QRect CopyDibRows(QImage& dest, const QRect& device, const std::uint8_t* bits,
                  const BitmapInfo& info, int rows, const QRect& source) {
  const DibRows src(bits, info, rows);
  const Scanlines lines(dest);
  QRect painted;
  WithDibBitCount(info.bmiHeader.biBitCount, [&](auto bitCount) {
    painted = CopyRows<decltype(bitCount)::value>(lines, device, src, source);
  });
  return painted;
}

std::optional<QRect> BlitDibRows(QImage& dest, const QRect& device, const std::uint8_t* bits,
                                 const BitmapInfo& info, int rows, const QRect& source) {
  const DibRows src(bits, info, rows);
  const Scanlines lines(dest);
  std::optional<QRect> painted;
  WithDibBitCount(info.bmiHeader.biBitCount, [&](auto bitCount) {
    constexpr int kBits = decltype(bitCount)::value;
    if (source.size() == device.size()) {
      painted = CopyRows<kBits>(lines, device, src, source);
    } else if (QRect(0, 0, src.Width, src.Rows).contains(source) && source.size() != QSize(1, 1) &&
               !ExceedsScalePrecision(device)) {
      // (QPainter fills a target from a single source pixel.)
      QRect scaled;
      if (ScaleRows<kBits>(lines, device, src, source, scaled)) painted = scaled;
    }
  });
  return painted;
}

}  // namespace zw
