// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/reader/PictureFormat.h"

#include <algorithm>
#include <cstdint>

#include "codec/reader/PictureFormats.h"

namespace zw {

PictureHeader ReadPictureHeader(const QByteArray& head) {
  PictureHeader h;
  if (const PictureFormatRow* row = PictureFormatOfSignature(head)) {
    h.Format = row->QtFormat;
    if (row->IndexedDepth != nullptr) h.IndexedDepth = row->IndexedDepth(head);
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

DecoderCanvas DecoderCanvasOf(const QByteArray& format, const QByteArray& head) {
  const auto* b = reinterpret_cast<const unsigned char*>(head.constData());
  const auto n = static_cast<std::size_t>(head.size());
  const auto le16 = [&](std::size_t at) { return int(b[at] | b[at + 1] << 8); };
  const auto le24 = [&](std::size_t at) { return int(b[at] | b[at + 1] << 8 | b[at + 2] << 16); };
  DecoderCanvas canvas;
  if (format == "gif" && n >= 10) {
    canvas.Size = QSize(le16(6), le16(8));
  } else if (format == "webp" && n >= 30 && head.mid(12, 4) == "VP8X" && (b[20] & 0x02) != 0) {
    // The extended header of an animation: flags, then the canvas's width and height less
    // one, 24 bits each. The decoder keeps the canvas being drawn and the one before.
    canvas.Size = QSize(le24(24) + 1, le24(27) + 1);
    canvas.Spare = 2;
  }
  return canvas;
}

std::int64_t ReadingPeakBytes(const DecoderCanvas& canvas, QImage::Format format) {
  const std::int64_t spare =
      std::int64_t{canvas.Spare} * canvas.Size.width() * std::max(canvas.Size.height(), 0) * 4;
  const std::int64_t peak = ReadingPeakBytes(canvas.Size, format);
  return peak > 0 ? peak + spare : 0;
}

std::int64_t ReadingPeakBytes(const QImage& image) {
  // An 8-bit picture without colours goes the way of the colour pictures.
  const bool plain = image.format() == QImage::Format_Indexed8 && image.colorCount() == 0;
  return ReadingPeakBytes(image.size(), plain ? QImage::Format_RGB16 : image.format());
}

}  // namespace zw
