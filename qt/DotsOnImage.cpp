// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/DotsOnImage.h"

#include <algorithm>

#include "codec/ScanlineKernels.h"

namespace zw {

// Paints dots, given as horizontal spans, directly into 32-bit scan lines, either one dot or the
// same dot at several x positions. Both functions shift each span, cut it to the image and hand
// the remaining pixels to the row routine for the pen mode. Nothing is blended, and spans wholly
// outside the image are skipped.
void DotOnImage(QImage& image, std::span<const DotSpan> spans, int dx, int dy, QRgb colour,
                PenMode mode) {
  const int w = image.width();
  const int h = image.height();
  uchar* bits = image.bits();  // once: scanLine() would check for sharing on every row
  const qsizetype stride = image.bytesPerLine();
  for (const DotSpan& s : spans) {
    const int y = s.Y + dy;
    if (y < 0 || y >= h) continue;
    // Right is exclusive: with dx = -3, a span from 1 to 6 becomes -2 to 3 and is cut to columns 0
    // to 2.
    const int left = std::max(s.Left + dx, 0);
    const int right = std::min(s.Right + dx, w);
    if (left >= right) continue;
    auto* row = reinterpret_cast<QRgb*>(bits + y * stride) + left;
    switch (mode) {
      case PenMode::Copy:
        FillRow(row, right - left, colour, false);
        break;
      case PenMode::Xor:
        XorRow(row, right - left, colour);
        break;
      case PenMode::Not:
        InvertRow(row, right - left);
        break;
    }
  }
}

void DotsOnImage(QImage& image, std::span<const DotSpan> spans, std::span<const int> xs, int dx,
                 int dy, QRgb colour, PenMode mode) {
  const int w = image.width();
  const int h = image.height();
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  for (const DotSpan& s : spans) {
    const int y = s.Y + dy;
    // One test drops this row for every dot in xs, as they share dy.
    if (y < 0 || y >= h) continue;
    auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
    for (const int x : xs) {
      const int left = std::max(x + s.Left + dx, 0);
      const int right = std::min(x + s.Right + dx, w);
      // A dot beyond either side would give a zero or negative count here.
      if (left >= right) continue;
      QRgb* row = line + left;
      const int n = right - left;
      switch (mode) {
        case PenMode::Copy:
          // A dot's row is a few pixels: no call for it.
          if (n < 16)
            std::fill_n(row, n, colour);
          else
            FillRow(row, n, colour, false);
          break;
        case PenMode::Xor:
          XorRow(row, n, colour);
          break;
        case PenMode::Not:
          InvertRow(row, n);
          break;
      }
    }
  }
}

}  // namespace zw
