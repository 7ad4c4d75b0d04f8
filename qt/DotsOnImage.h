// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <span>

#include "canvas/DeviceContext.h"
#include "canvas/DotSpans.h"

namespace zw {

// The rows of a dot written straight into the scan lines of an RGB32 image, with the pixels
// QPainter's fill gives in each pen mode (copied, combined by exclusive-or, inverted). Page
// point (x, y) is image pixel (x + dx, y + dy); rows and columns off the image are cut.
//
// The fast path of QtCanvas::Dot on images: a dot grid of 1 mm at 600 dpi has half a million
// rows of a few pixels, where a fill through the painter for each costs far more than its
// pixels.
void DotOnImage(QImage& image, std::span<const DotSpan> spans, int dx, int dy, QRgb colour,
                PenMode mode);

// The dot `spans` at each of `xs` (moved by dx as well), written scan line by scan line: a row
// of a dot grid passes each line of the image once rather than once per dot. The same pixels
// as DotOnImage at each x in turn, in every pen mode: a dot's rows never overlap, so a pixel
// where dots overlap still meets them in the order of `xs`.
void DotsOnImage(QImage& image, std::span<const DotSpan> spans, std::span<const int> xs, int dx,
                 int dy, QRgb colour, PenMode mode);

}  // namespace zw
