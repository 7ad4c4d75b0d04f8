// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/DibFormat.h"

#include <algorithm>

namespace zw {

// Fills all 256 slots, so a pixel index past the declared colours still reads as opaque black.
void ReadDibColorTable(const BitmapInfo& info, std::uint32_t (&table)[256]) {
  const BitmapInfoHeader& h = info.bmiHeader;
  const int full = 1 << std::min<int>(h.biBitCount, 8);
  // Limiting to 256 before the cast keeps a huge biClrUsed from turning negative; 20 declared at 4
  // bits gives 16.
  const int colors =
      h.biClrUsed > 0 ? std::min<int>(int(std::min<std::uint32_t>(h.biClrUsed, 256)), full) : full;
  for (int i = 0; i < 256; ++i) {
    const RgbQuad& q = info.bmiColors[std::size_t(i)];
    table[i] = i < colors ? OpaqueRgb(q.rgbRed, q.rgbGreen, q.rgbBlue) : OpaqueRgb(0, 0, 0);
  }
}

}  // namespace zw
