// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Pictures and image comparisons shared by the tests of the canvas's direct paths.

#include <QImage>
#include <random>
#include <sstream>
#include <string>

#include "codec/DibImage.h"

namespace zw::test {

// A picture of random bytes (colour table included), so every pixel tells its source apart.
inline TDibImage RandomDib(int w, int h, int bitCount, unsigned seed) {
  std::mt19937 random(seed);
  BitmapInfo colors;
  for (RgbQuad& q : colors.bmiColors) {
    q = RgbQuad{std::uint8_t(random()), std::uint8_t(random()), std::uint8_t(random()), 0};
  }
  TDibImage dib = newdib(w, h, bitCount, bitCount <= 8 ? &colors : nullptr, 256);
  const std::int64_t size = std::int64_t(dib.BytesPerLine) * h;
  for (std::int64_t i = 0; i < size; ++i) dib.Bits[i] = std::uint8_t(random());
  return dib;
}

// Where two images of one size first differ, for a failure message.
inline std::string Where(const QImage& got, const QImage& want) {
  for (int y = 0; y < got.height(); ++y) {
    for (int x = 0; x < got.width(); ++x) {
      if (got.pixel(x, y) != want.pixel(x, y)) {
        std::ostringstream s;
        s << "first difference at " << x << ", " << y << ": " << std::hex << got.pixel(x, y)
          << " instead of " << want.pixel(x, y);
        return s.str();
      }
    }
  }
  return "same pixels";
}

}  // namespace zw::test
