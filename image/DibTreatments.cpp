#include "image/DibTreatments.h"

#include <cstdint>
#include <cstring>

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

// 255 − (255 − c) div 2^shift on each colour byte. In 24-bit rows every byte before the
// padding is a colour byte, so the row is one run the compiler can vectorise.
void Lighten(TDibImage& dib, int shift) {
  if (!HasPicture(dib) || dib.Info == nullptr) return;
  const BitmapInfoHeader& h = dib.Info->bmiHeader;
  if (h.biBitCount == 32) {
    EachColourPixel(dib, [shift](std::uint8_t* p) {
      for (int i = 0; i < 3; ++i) p[i] = static_cast<std::uint8_t>(255 - ((255 - p[i]) >> shift));
    });
    return;
  }
  if (h.biBitCount != 24 || h.biWidth <= 0 || h.biHeight <= 0) return;
  const std::int64_t used = std::int64_t{h.biWidth} * 3;
  if (used > dib.BytesPerLine) return;
  // On a byte, 255 − x is ~x, so the result is ~(~c >> shift): eight bytes at a time, the
  // mask keeping bits from crossing into the next byte.
  const std::uint64_t mask = 0x0101010101010101ull * (0xFFu >> shift);
  for (std::int32_t y = 0; y < h.biHeight; ++y) {
    std::uint8_t* p = dib.Bits + std::int64_t{y} * dib.BytesPerLine;
    std::int64_t i = 0;
    for (; i + 8 <= used; i += 8) {
      std::uint64_t w;
      std::memcpy(&w, p + i, 8);
      w = ~((~w >> shift) & mask);
      std::memcpy(p + i, &w, 8);
    }
    for (; i < used; ++i) p[i] = static_cast<std::uint8_t>(255 - ((255 - p[i]) >> shift));
  }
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
    // x · 5243 >> 19 equals x div 100 for every x up to 25500, without a division.
    const std::uint32_t sum = 30u * p[2] + 59u * p[1] + 11u * p[0];
    const auto g = static_cast<std::uint8_t>((sum * 5243u) >> 19);
    p[0] = p[1] = p[2] = g;
  });
}

void DibLighten(TDibImage& dib) { Lighten(dib, 2); }

void DibStrongLighten(TDibImage& dib) { Lighten(dib, 3); }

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
