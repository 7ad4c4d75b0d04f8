// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <optional>

#include "codec/DibImage.h"

namespace zw {

// Pictures of more pixels than this are refused: a QImage of more pixels cannot be made
// anyway.
inline constexpr std::int64_t kMaxImagePixels = std::int64_t(1) << 28;

// Whether QtCanvas can draw the pixels of a picture with header `h`.
bool IsDrawableDibHeader(const BitmapInfoHeader& h);

// `rows` stored rows of a bottom-up DIB starting at `bits` as an image whose top row is the
// last of them.
// 1, 4 and 8 bits through the colour table, 16 bits as 5-5-5, 24 bits as blue, green, red,
// 32 bits as blue, green, red, alpha (an ARGB32 image, drawn blended). A null image for a
// header it cannot read.
QImage DibRowsToImage(const std::uint8_t* bits, const BitmapInfo& info, int rows);

// Pictures written straight into the 32-bit scan lines of `dest` with the pixels QPainter's
// drawImage gives. `rows` stored rows at `bits` are seen as DibRowsToImage makes them;
// `source` is in that image's coordinates, `device` in the destination's. They copy and never
// blend: 32-bit pictures, whose fourth byte is alpha, go through the painter.

// A 1:1 copy of `source` to `device`'s top left. As QPainter does, the source is first
// clipped to the picture with the target following, then the target to the destination with
// the source following. Returns the pixels written.
QRect CopyDibRows(QImage& dest, const QRect& device, const std::uint8_t* bits,
                  const BitmapInfo& info, int rows, const QRect& source);

// `source` copied or scaled (nearest neighbour, as a non-smooth drawImage) into `device`.
// The pixels written, or nothing, having written nothing, where QPainter must draw it.
std::optional<QRect> BlitDibRows(QImage& dest, const QRect& device, const std::uint8_t* bits,
                                 const BitmapInfo& info, int rows, const QRect& source);

}  // namespace zw
