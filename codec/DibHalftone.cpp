// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>

#include "codec/DibFormat.h"
#include "codec/DibImage.h"

namespace zw {

namespace {

// The halftone palette: a 6 × 6 × 6 colour cube (index 36·r + 6·g + b, levels 0, 51, … 255)
// followed by 40 greys that lie between the cube's six greys, so that the greys form 46 evenly
// spaced levels (k · 255 / 45) and grey textures keep their shading on a palette screen.
constexpr int kCubeLevels = 6;
constexpr int kGreyLevels = 46;

struct HalftoneTables {
  BitmapInfo Colors;
  std::array<std::uint8_t, kGreyLevels> GreyIndex{};
};

const HalftoneTables& Tables() {
  static const HalftoneTables tables = [] {
    HalftoneTables t;
    for (int r = 0; r < kCubeLevels; ++r) {
      for (int g = 0; g < kCubeLevels; ++g) {
        for (int b = 0; b < kCubeLevels; ++b) {
          RgbQuad& q = t.Colors.bmiColors[36 * r + 6 * g + b];
          q.rgbRed = static_cast<std::uint8_t>(51 * r);
          q.rgbGreen = static_cast<std::uint8_t>(51 * g);
          q.rgbBlue = static_cast<std::uint8_t>(51 * b);
        }
      }
    }
    int extra = 216;
    for (int k = 0; k < kGreyLevels; ++k) {
      if (k % 9 == 0) {
        const int c = k / 9;
        t.GreyIndex[k] = static_cast<std::uint8_t>(36 * c + 6 * c + c);
        continue;
      }
      const auto v = static_cast<std::uint8_t>((k * 255 + 22) / 45);
      t.Colors.bmiColors[extra] = RgbQuad{v, v, v, 0};
      t.GreyIndex[k] = static_cast<std::uint8_t>(extra++);
    }
    return t;
  }();
  return tables;
}

// 4 × 4 ordered-dither thresholds, spread over 0..254.
constexpr std::array<int, 16> kBayer = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

int Threshold(std::int32_t x, std::int32_t y) { return (kBayer[(y & 3) * 4 + (x & 3)] * 255) / 16; }

// Level 0..levels-1 for a value 0..255 with threshold d: floor((v·(levels-1) + d) / 255).
int Quantize(int v, int levels, int d) { return (v * (levels - 1) + d) / 255; }

std::uint8_t HalftoneIndex(std::uint8_t r, std::uint8_t g, std::uint8_t b, int d) {
  if (r == g && g == b) return Tables().GreyIndex[Quantize(r, kGreyLevels, d)];
  return static_cast<std::uint8_t>(36 * Quantize(r, kCubeLevels, d) +
                                   6 * Quantize(g, kCubeLevels, d) + Quantize(b, kCubeLevels, d));
}

}  // namespace

TDibImage DIBHalftoneDIBXY(const TDibImage& dib, std::int32_t width, std::int32_t height) {
  if (!HasPicture(dib) || dib.Info == nullptr || width <= 0 || height <= 0) return {};
  const BitmapInfoHeader& h = dib.Info->bmiHeader;
  if (h.biWidth <= 0 || h.biHeight <= 0) return {};
  if (h.biBitCount != 24 && h.biBitCount != 32) return {};
  const int pixelBytes = DibBytesPerPixel(h.biBitCount);

  TDibImage out = newdib(width, height, 8, &Tables().Colors, 256);
  if (!HasPicture(out)) return out;

  // Nearest neighbour at each target pixel's centre.
  const std::int64_t srcW = h.biWidth;
  const std::int64_t srcH = h.biHeight;
  for (std::int32_t y = 0; y < height; ++y) {
    const std::int64_t sy =
        ((2 * static_cast<std::int64_t>(y) + 1) * srcH) / (2 * static_cast<std::int64_t>(height));
    const std::uint8_t* src = dib.Bits + sy * dib.BytesPerLine;
    std::uint8_t* dst = out.Bits + static_cast<std::int64_t>(y) * out.BytesPerLine;
    for (std::int32_t x = 0; x < width; ++x) {
      const std::int64_t sx =
          ((2 * static_cast<std::int64_t>(x) + 1) * srcW) / (2 * static_cast<std::int64_t>(width));
      const std::uint8_t* p = src + sx * pixelBytes;
      dst[x] = HalftoneIndex(p[2], p[1], p[0], Threshold(x, y));
    }
  }
  return out;
}

TDibImage DIBHalftoneDIB(const TDibImage& dib) {
  if (!HasPicture(dib) || dib.Info == nullptr) return {};
  return DIBHalftoneDIBXY(dib, dib.Info->bmiHeader.biWidth, dib.Info->bmiHeader.biHeight);
}

}  // namespace zw
