#include "image/DibTreatments.h"

#include <array>
#include <cstdint>

namespace zw {

namespace {

// Calls `fn(pixel)` with the blue, green and red bytes of every pixel of a 24- or 32-bit
// bitmap, row by row within each row's pixel bytes; other depths are skipped.
template <typename Fn>
void EachColourPixel(TDibImage& dib, Fn fn) {
  if (!HasPicture(dib) || dib.Info == nullptr) return;
  const BitmapInfoHeader& h = dib.Info->bmiHeader;
  if (h.biBitCount != 24 && h.biBitCount != 32) return;
  if (h.biWidth <= 0 || h.biHeight <= 0) return;
  const int size = h.biBitCount / 8;
  const std::int64_t used = std::int64_t{h.biWidth} * size;
  if (used > dib.BytesPerLine) return;  // a record that does not add up is left alone
  for (std::int32_t y = 0; y < h.biHeight; ++y) {
    std::uint8_t* p = dib.Bits + std::int64_t{y} * dib.BytesPerLine;
    std::uint8_t* const end = p + used;
    for (; p != end; p += size) fn(p);
  }
}

// A byte-to-byte table, applied to each colour byte.
void MapColourBytes(TDibImage& dib, const std::array<std::uint8_t, 256>& table) {
  EachColourPixel(dib, [&](std::uint8_t* p) {
    p[0] = table[p[0]];
    p[1] = table[p[1]];
    p[2] = table[p[2]];
  });
}

std::array<std::uint8_t, 256> LightenTable(int divisor) {
  std::array<std::uint8_t, 256> t{};
  for (int c = 0; c < 256; ++c) t[c] = static_cast<std::uint8_t>(255 - (255 - c) / divisor);
  return t;
}

}  // namespace

void DibTo24Bit(TDibImage& dib) {
  if (!HasPicture(dib) || dib.Info == nullptr) return;
  const BitmapInfoHeader& h = dib.Info->bmiHeader;
  const int bits = h.biBitCount;
  if (bits != 1 && bits != 4 && bits != 8) return;
  const std::int32_t width = h.biWidth;
  const std::int32_t height = h.biHeight;

  TDibImage out = newdib(width, height, 24, nullptr, 0);
  if (out.Handle == 0) return;

  for (std::int32_t y = 0; y < height; ++y) {
    std::uint8_t* dst = out.Bits + std::int64_t{y} * out.BytesPerLine;
    if (bits == 1) {
      for (std::int32_t x = 0; x < width; ++x) {
        setpixel(out, x, y, getpixel(dib, x, y) == 0 ? 0x000000u : 0xFFFFFFu);
      }
      continue;
    }
    const std::uint8_t* src = dib.Bits + std::int64_t{y} * dib.BytesPerLine;
    for (std::int32_t x = 0; x < width; ++x, dst += 3) {
      const std::uint8_t index =
          bits == 8 ? src[x] : ((x & 1) ? (src[x / 2] & 0x0F) : (src[x / 2] >> 4));
      const PaletteEntry& e = dib.LogPalette.palPalEntry[index];
      dst[0] = e.peBlue;
      dst[1] = e.peGreen;
      dst[2] = e.peRed;
    }
  }
  deldib(dib);
  dib = std::move(out);
}

void DibGrayScale(TDibImage& dib) {
  EachColourPixel(dib, [](std::uint8_t* p) {
    const auto g = static_cast<std::uint8_t>((30 * p[2] + 59 * p[1] + 11 * p[0]) / 100);
    p[0] = p[1] = p[2] = g;
  });
}

void DibLighten(TDibImage& dib) {
  static const std::array<std::uint8_t, 256> table = LightenTable(4);
  MapColourBytes(dib, table);
}

void DibStrongLighten(TDibImage& dib) {
  static const std::array<std::uint8_t, 256> table = LightenTable(8);
  MapColourBytes(dib, table);
}

void PrepareTexture(TDibImage& dib, bool gray, bool lighten, bool strong) {
  if (!HasPicture(dib) || !(gray || lighten)) return;
  DibTo24Bit(dib);
  if (HasPicture(dib) && gray) DibGrayScale(dib);
  if (HasPicture(dib) && lighten) {
    if (strong) {
      DibStrongLighten(dib);
    } else {
      DibLighten(dib);
    }
  }
}

}  // namespace zw
