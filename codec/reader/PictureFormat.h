// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <cstddef>
#include <cstdint>

namespace zw {

// What the first bytes of a picture file tell before decoding.
struct PictureHeader {
  QByteArray Format;     // Qt's format name, empty when the bytes carry no known signature
  int IndexedDepth = 0;  // 1, 4 or 8 when the file stores colour indices at that depth
};

// The installed format of the picture table (PictureFormats.h) whose signature the file
// carries; the depth of indexed BMP and PNG files.
PictureHeader ReadPictureHeader(const QByteArray& head);

// Whether a GIF file holds its first picture in full: Qt's decoder hands back the rows of a
// file cut short as if it were whole.
bool GifFirstFrameComplete(const unsigned char* data, std::size_t size);

// The picture a decoder makes where it is not the one the file declares: a GIF is decoded
// into its logical screen, an animated WebP into its canvas, beside which the decoder keeps
// two more (`Spare`). An empty size for every other file, a still WebP included.
struct DecoderCanvas {
  QSize Size;
  int Spare = 0;
};
DecoderCanvas DecoderCanvasOf(const QByteArray& format, const QByteArray& head);
// The most memory reading such a picture holds when its decoder gives `format`:
// ReadingPeakBytes of the canvas and the spare canvases at 32 bits. 0 for an empty size.
std::int64_t ReadingPeakBytes(const DecoderCanvas& canvas, QImage::Format format);

// How many bytes ReadPictureHeader wants to see.
inline constexpr int kPictureHeaderBytes = 64;

// The most memory reading a picture of `size` holds at once when its decoder gives `format`:
// the decoder's image, the conversion ImageToDib makes of it (none where Qt converts in place)
// and the bitmap. An unknown format counts as 32 bits with alpha. 0 for an unknown size.
std::int64_t ReadingPeakBytes(QSize size, QImage::Format format);
// The same for a picture the decoder has made.
std::int64_t ReadingPeakBytes(const QImage& image);

}  // namespace zw
