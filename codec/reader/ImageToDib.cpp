// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/reader/ImageToDib.h"

#include <cstring>

namespace zw {

namespace {

using RowFn = std::function<void(int, int)>;

// Calls `copy(dst, src)` for every row, the picture's top row going to the bitmap's last.
template <typename Copy>
void EachRow(const QImage& image, TDibImage& dib, const RowFn& rows, Copy copy) {
  const int height = image.height();
  // Limits the callback to about twenty calls: 100 rows give a step of 6, so it reports after rows
  // 6, 12 and so on up to 96. Below 20 rows the step is 1 and each row is reported.
  const int step = height / 20 + 1;
  for (int y = 0; y < height; ++y) {
    copy(dib.Bits + static_cast<qsizetype>(height - 1 - y) * dib.BytesPerLine,
         image.constScanLine(y));
    if (rows && (y + 1) % step == 0) rows(y + 1, height);
  }
  // The loop misses the last row when the height is no multiple of the step, so completion is
  // reported here. When it is a multiple, the callback hears the full count twice.
  if (rows) rows(height, height);
}

// Alpha in the table is dropped, as the reserved byte is set to 0. Entries past the end of a short
// table stay black, and those past 256 are ignored.
BitmapInfo ColourTable(const QList<QRgb>& table) {
  BitmapInfo info;
  const qsizetype n = std::min<qsizetype>(table.size(), 256);
  for (qsizetype i = 0; i < n; ++i) {
    const QRgb c = table[i];
    info.bmiColors[i] =
        RgbQuad{static_cast<std::uint8_t>(qBlue(c)), static_cast<std::uint8_t>(qGreen(c)),
                static_cast<std::uint8_t>(qRed(c)), 0};
  }
  return info;
}

// The smallest of 1, 4 and 8 bits that holds every index, no smaller than the file asks.
int IndexedDepth(const QImage& image, int fileDepth) {
  // Both 0 and 8 end here, so a file without a known index depth gets 8 bits.
  if (fileDepth != 1 && fileDepth != 4) return 8;
  const int limit = 1 << fileDepth;
  if (image.colorCount() > limit) return 8;
  // A short colour table does not prove that the pixels stay within it. The packing in FromIndexed
  // does not mask, so with 4 bits an index of 16 would spill into its neighbour's half of the
  // byte; one such pixel keeps the whole picture at 8 bits.
  for (int y = 0; y < image.height(); ++y) {
    const uchar* src = image.constScanLine(y);
    for (int x = 0; x < image.width(); ++x) {
      if (src[x] >= limit) return 8;
    }
  }
  return fileDepth;
}

TDibImage FromMono(QImage& image, const RowFn& rows) {
  // Format_MonoLSB keeps the leftmost pixel in the lowest bit, while the bitmap wants it in the
  // highest. After this the rows can be copied bytewise.
  if (image.format() != QImage::Format_Mono) image.convertTo(QImage::Format_Mono);
  if (image.isNull()) return {};
  const BitmapInfo colors = ColourTable(image.colorTable());
  TDibImage dib = newdib(image.width(), image.height(), 1, &colors,
                         static_cast<int>(std::min<qsizetype>(image.colorCount(), 2)));
  if (!HasPicture(dib)) return dib;
  const int used = (image.width() + 7) / 8;
  const int spare = used * 8 - image.width();
  // A width of 13 uses 2 bytes with 3 spare bits, so the mask is 0xF8. When the width is a
  // multiple of 8 nothing is spare and the mask is 0xFF.
  const auto lastMask = static_cast<std::uint8_t>(0xFF << spare);
  EachRow(image, dib, rows, [&](std::uint8_t* dst, const uchar* src) {
    // Only the used bytes are copied, since the source's row padding need not match the bitmap's.
    // The rest of the row keeps the zeros from newdib.
    std::memcpy(dst, src, used);
    dst[used - 1] &= lastMask;  // bits beyond the last pixel stay zero
  });
  return dib;
}

TDibImage FromIndexed(const QImage& image, int fileDepth, const RowFn& rows) {
  const int depth = IndexedDepth(image, fileDepth);
  const BitmapInfo colors = ColourTable(image.colorTable());
  // The count is capped at what the depth can address, 2, 16 or 256, even if the picture's table
  // is longer.
  TDibImage dib = newdib(image.width(), image.height(), depth, &colors,
                         static_cast<int>(std::min<qsizetype>(image.colorCount(), 1 << depth)));
  if (!HasPicture(dib)) return dib;
  const int width = image.width();
  if (depth == 8) {
    EachRow(image, dib, rows,
            [&](std::uint8_t* dst, const uchar* src) { std::memcpy(dst, src, width); });
  } else if (depth == 4) {
    EachRow(image, dib, rows, [&](std::uint8_t* dst, const uchar* src) {
      for (int x = 0; x + 1 < width; x += 2)
        dst[x / 2] = static_cast<std::uint8_t>(src[x] << 4 | src[x + 1]);
      // An odd width leaves one pixel without a partner. With width 5 the loop fills bytes 0 and
      // 1, and the last index goes into the high half of byte 2 with the low half zero.
      if (width & 1) dst[width / 2] = static_cast<std::uint8_t>(src[width - 1] << 4);
    });
  } else {
    EachRow(image, dib, rows, [&](std::uint8_t* dst, const uchar* src) {
      for (int x = 0; x < width; ++x) {
        // Bits are only ever set here, never cleared, which relies on newdib handing out zeroed
        // rows.
        if (src[x]) dst[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
    });
  }
  return dib;
}

// Reads each pixel as a 32-bit QRgb, so the caller must have converted to ARGB32 first. It stops
// at the first pixel that is not fully opaque.
bool AllOpaque(const QImage& argb) {
  for (int y = 0; y < argb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x) {
      if (qAlpha(row[x]) != 255) return false;
    }
  }
  return true;
}

TDibImage FromColour(QImage& image, const RowFn& rows);

// 32 bits only when some pixel is not opaque: decoders (TGA, WebP) report an alpha channel
// for pictures that have none in use.
TDibImage FromAlpha(QImage& image, const RowFn& rows) {
  // This also turns premultiplied colours back into plain ones, so the bytes copied below are the
  // true colours.
  if (image.format() != QImage::Format_ARGB32) image.convertTo(QImage::Format_ARGB32);
  if (image.isNull()) return {};
  if (AllOpaque(image)) return FromColour(image, rows);
  TDibImage dib = newdib(image.width(), image.height(), 32, nullptr, 0);
  if (!HasPicture(dib)) return dib;
  // ARGB32 lies in memory as blue, green, red, alpha: the bitmap's own order.
  const auto bytes = static_cast<size_t>(image.width()) * 4;
  EachRow(image, dib, rows,
          [&](std::uint8_t* dst, const uchar* src) { std::memcpy(dst, src, bytes); });
  return dib;
}

TDibImage FromColour(QImage& image, const RowFn& rows) {
  // These formats have a copy loop below and need no second image. ARGB32 is among them because
  // FromAlpha passes opaque pictures on unconverted. A format added here also needs its own case
  // in the second switch, whose default reads four bytes per pixel.
  switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
    case QImage::Format_Grayscale8:
      break;
    default:
      image.convertTo(QImage::Format_RGB32);
      if (image.isNull()) return {};
  }
  TDibImage dib = newdib(image.width(), image.height(), 24, nullptr, 0);
  if (!HasPicture(dib)) return dib;
  const int width = image.width();
  switch (image.format()) {
    case QImage::Format_RGB888:
      EachRow(image, dib, rows, [&](std::uint8_t* dst, const uchar* src) {
        for (int x = 0; x < width; ++x, dst += 3, src += 3) {
          // RGB888 stores red first and the bitmap blue first, so the outer bytes change places.
          dst[0] = src[2];
          dst[1] = src[1];
          dst[2] = src[0];
        }
      });
      break;
    case QImage::Format_BGR888:
      EachRow(image, dib, rows, [&](std::uint8_t* dst, const uchar* src) {
        std::memcpy(dst, src, static_cast<size_t>(width) * 3);
      });
      break;
    case QImage::Format_Grayscale8:
      EachRow(image, dib, rows, [&](std::uint8_t* dst, const uchar* src) {
        for (int x = 0; x < width; ++x, dst += 3) dst[0] = dst[1] = dst[2] = src[x];
      });
      break;
    default:  // RGB32 / ARGB32: blue, green, red, alpha in memory
      EachRow(image, dib, rows, [&](std::uint8_t* dst, const uchar* src) {
        for (int x = 0; x < width; ++x, dst += 3, src += 4) {
          dst[0] = src[0];
          dst[1] = src[1];
          dst[2] = src[2];
        }
      });
      break;
  }
  return dib;
}

}  // namespace

TDibImage ImageToDib(QImage image, int indexedDepth, const RowFn& rows) {
  if (image.isNull()) return {};
  // The palette formats are tested before the alpha channel, because Qt also reports alpha for a
  // colour table with transparent entries. Such pictures keep their indices and lose the
  // transparency.
  switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
      return FromMono(image, rows);
    case QImage::Format_Indexed8:
      // Without a colour table the indices have no colours to refer to, so the picture goes on to
      // the alpha and colour paths.
      if (image.colorCount() > 0) return FromIndexed(image, indexedDepth, rows);
      break;
    default:
      break;
  }
  if (image.hasAlphaChannel()) return FromAlpha(image, rows);
  return FromColour(image, rows);
}

}  // namespace zw
