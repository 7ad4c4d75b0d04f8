// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/reader/PictureFormat.h"

#include <cstdint>
#include <cstring>

namespace zw {

namespace {

bool StartsWith(const QByteArray& head, const char* magic, int size, int at = 0) {
  return head.size() >= at + size && std::memcmp(head.constData() + at, magic, size) == 0;
}

std::uint32_t Le16(const QByteArray& b, int at) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(b.constData()) + at;
  return p[0] | (p[1] << 8);
}

std::uint32_t Le32(const QByteArray& b, int at) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(b.constData()) + at;
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

int IndexedDepthOf(int bits) { return bits == 1 || bits == 4 || bits == 8 ? bits : 0; }

int BmpIndexedDepth(const QByteArray& head) {
  if (head.size() < 30) return 0;
  const std::uint32_t infoSize = Le32(head, 14);
  // The old OS/2 header keeps the bit count at offset 24, every later one at 28.
  const int bits = static_cast<int>(infoSize == 12 ? Le16(head, 24) : Le16(head, 28));
  return IndexedDepthOf(bits);
}

int PngIndexedDepth(const QByteArray& head) {
  if (head.size() < 26) return 0;
  const int bitDepth = static_cast<std::uint8_t>(head[24]);
  const int colourType = static_cast<std::uint8_t>(head[25]);
  if (colourType != 3) return 0;  // palette pictures only
  return bitDepth == 2 ? 4 : IndexedDepthOf(bitDepth);
}

}  // namespace

PictureHeader ReadPictureHeader(const QByteArray& head) {
  PictureHeader h;
  if (StartsWith(head, "BM", 2)) {
    h.Format = "bmp";
    h.IndexedDepth = BmpIndexedDepth(head);
  } else if (StartsWith(head, "\x89PNG\r\n\x1a\n", 8)) {
    h.Format = "png";
    h.IndexedDepth = PngIndexedDepth(head);
  } else if (StartsWith(head, "\xff\xd8\xff", 3)) {
    h.Format = "jpeg";
  } else if (StartsWith(head, "GIF87a", 6) || StartsWith(head, "GIF89a", 6)) {
    h.Format = "gif";
  } else if (StartsWith(head, "II*\0", 4) || StartsWith(head, "MM\0*", 4)) {
    h.Format = "tiff";
  } else if (StartsWith(head, "RIFF", 4) && StartsWith(head, "WEBP", 4, 8)) {
    h.Format = "webp";
  } else if (StartsWith(head, "\0\0\1\0", 4)) {  // a TGA of image type 2 starts 0 0 2
    h.Format = "ico";
  } else if (StartsWith(head, "icns", 4)) {
    h.Format = "icns";
  } else if (head.size() >= 2 && head[0] == 'P' && head[1] >= '1' && head[1] <= '6') {
    h.Format = "ppm";
  }
  return h;
}

bool GifFirstFrameComplete(const unsigned char* data, std::size_t size) {
  if (data == nullptr || size < 13) return false;
  std::size_t at = 13;
  auto colourTable = [&](std::uint8_t flags) {
    if (flags & 0x80) at += 3 * (std::size_t{2} << (flags & 7));
  };
  // Sub-blocks: a length byte and that many bytes, until a zero length.
  auto subBlocks = [&] {
    while (at < size) {
      const std::size_t n = data[at++];
      if (n == 0) return true;
      at += n;
    }
    return false;
  };
  colourTable(data[10]);
  while (at < size) {
    const std::uint8_t kind = data[at++];
    if (kind == 0x21) {  // extension: label, then sub-blocks
      if (++at > size || !subBlocks()) return false;
    } else if (kind == 0x2C) {  // image: descriptor, own colours, code size, data
      if (size - at < 9) return false;
      const std::uint8_t flags = data[at + 8];
      at += 9;
      colourTable(flags);
      if (++at > size) return false;
      return subBlocks();
    } else {
      return false;  // the trailer before any picture, or bytes that are no block
    }
  }
  return false;
}

std::int64_t ReadingPeakBytes(QSize size, QImage::Format format) {
  if (size.width() <= 0 || size.height() <= 0) return 0;
  const std::int64_t width = size.width();
  const std::int64_t height = size.height();
  // Qt's rows, like the bitmap's, are padded to four bytes.
  const auto rows = [&](int bits) { return (width * bits + 31) / 32 * 4 * height; };
  if (format == QImage::Format_Invalid) format = QImage::Format_ARGB32;
  const int bits = QImage::toPixelFormat(format).bitsPerPixel();
  const std::int64_t decoded = rows(bits);
  switch (format) {
    case QImage::Format_Mono:
      return decoded + rows(1);
    case QImage::Format_MonoLSB:  // turned into Mono first
      return decoded + rows(1) + rows(1);
    case QImage::Format_Indexed8:
      return decoded + rows(8);
    case QImage::Format_RGB32:
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
    case QImage::Format_Grayscale8:
      return decoded + rows(24);
    default:
      break;
  }
  // Everything else becomes ARGB32 or RGB32 first: in place from 32 bits, a copy otherwise.
  const std::int64_t converted = bits == 32 ? 0 : rows(32);
  const bool alpha = QImage::toPixelFormat(format).alphaUsage() == QPixelFormat::UsesAlpha;
  return decoded + converted + rows(alpha ? 32 : 24);
}

std::int64_t ReadingPeakBytes(const QImage& image) {
  // An 8-bit picture without colours goes the way of the colour pictures.
  const bool plain = image.format() == QImage::Format_Indexed8 && image.colorCount() == 0;
  return ReadingPeakBytes(image.size(), plain ? QImage::Format_RGB16 : image.format());
}

}  // namespace zw
