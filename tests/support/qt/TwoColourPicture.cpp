// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/qt/TwoColourPicture.h"

#include <cstdint>

namespace zw::test {

// Fills a new 24-bit picture pixel by pixel, packing red into the lowest byte; the split is w / 2,
// so of 5 columns 2 get `left` and 3 `right`.
TDibImage TwoColourPicture(int w, int h, QRgb left, QRgb right) {
  TDibImage dib = newdib(w, h, 24, nullptr, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const QRgb c = x < w / 2 ? left : right;
      setpixel(
          dib, x, y,
          std::uint32_t(qRed(c)) | std::uint32_t(qGreen(c)) << 8 | std::uint32_t(qBlue(c)) << 16);
    }
  }
  return dib;
}

}  // namespace zw::test
