// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "codec/DibImage.h"

namespace zw {

// How the pixels of a bitmap record are laid out: row size, the depths that can be read, the
// colour table and one pixel per depth. Every path that reads DIB pixels uses these, so a
// picture looks the same whichever path draws it.

// Bytes per stored row: width · bitCount bits, padded to whole 32-bit words. No range check
// (DibRowBytes adds one).
constexpr std::int64_t DibStride(std::int64_t width, int bitCount) {
  return (width * bitCount + 31) / 32 * 4;
}
inline std::int64_t DibStride(const BitmapInfoHeader& h) {
  return DibStride(h.biWidth, h.biBitCount);
}

// Bytes at the start of a row that hold pixels; the padding after them is never read.
inline std::int64_t DibPixelBytes(const BitmapInfoHeader& h) {
  return (std::int64_t(h.biWidth) * h.biBitCount + 7) / 8;
}

// Bytes per pixel of a depth of 8 bits or more.
constexpr int DibBytesPerPixel(int bitCount) { return bitCount / 8; }

constexpr bool IsDibDepth(int bitCount) {
  return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
         bitCount == 32;
}

// Whether the pixels of `h` can be read: one of the depths above, uncompressed, a positive
// width and height (rows bottom-up) and at most `maxPixels` pixels.
inline bool IsReadableDibHeader(const BitmapInfoHeader& h, std::int64_t maxPixels) {
  if (!IsDibDepth(h.biBitCount)) return false;
  if (h.biCompression != 0 || h.biWidth <= 0 || h.biHeight <= 0) return false;
  return std::int64_t(h.biWidth) * h.biHeight <= maxPixels;
}

// An opaque colour as a 32-bit image row holds it: 0xFFRRGGBB.
constexpr std::uint32_t OpaqueRgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return 0xFF000000u | ((r & 0xFFu) << 16) | ((g & 0xFFu) << 8) | (b & 0xFFu);
}

// A 5-5-5 pixel with each channel widened to 8 bits by repeating its top bits.
constexpr std::uint32_t Expand555(std::uint16_t v) {
  auto five = [](std::uint32_t x) { return (x << 3) | (x >> 2); };
  return OpaqueRgb(five((v >> 10) & 31u), five((v >> 5) & 31u), five(v & 31u));
}

// The colour table of a picture of 8 bits or less as opaque colours; entries past biClrUsed
// (and past the depth's own count) are black.
void ReadDibColorTable(const BitmapInfo& info, std::uint32_t (&table)[256]);

// The colour index of pixel x in a stored row of 1, 4 or 8 bits.
template <int kBits>
inline unsigned DibIndex(const std::uint8_t* row, std::int64_t x) {
  static_assert(kBits == 1 || kBits == 4 || kBits == 8);
  if constexpr (kBits == 1) {
    return (row[x >> 3] >> (7 - (x & 7))) & 1u;
  } else if constexpr (kBits == 4) {
    return (x & 1) ? row[x >> 1] & 0x0Fu : unsigned(row[x >> 1] >> 4);
  } else {
    return row[x];
  }
}

// The raw value of pixel x in a stored row of 16 bits (little-endian).
inline std::uint16_t DibValue16(const std::uint8_t* row, std::int64_t x) {
  return std::uint16_t(row[2 * x] | (row[2 * x + 1] << 8));
}

// Pixel x of a stored row as an opaque colour: 1, 4 and 8 bits through `table` (see
// ReadDibColorTable), 16 bits as 5-5-5, 24 bits as blue, green, red, 32 bits as blue, green,
// red, unused.
template <int kBits>
inline std::uint32_t ReadDibPixel(const std::uint8_t* row, int x, const std::uint32_t* table) {
  if constexpr (kBits == 1 || kBits == 4 || kBits == 8) {
    return table[DibIndex<kBits>(row, x)];
  } else if constexpr (kBits == 16) {
    return Expand555(DibValue16(row, x));
  } else if constexpr (kBits == 24) {
    const std::ptrdiff_t i = std::ptrdiff_t(x) * 3;
    return OpaqueRgb(row[i + 2], row[i + 1], row[i]);
  } else {
    const std::ptrdiff_t i = std::ptrdiff_t(x) * 4;
    return OpaqueRgb(row[i + 2], row[i + 1], row[i]);
  }
}

// Where pixel x starts in its row: a byte offset for 24 and 32 bits, else x itself.
template <int kBits>
constexpr int DibPixelKey(int x) {
  if constexpr (kBits == 24 || kBits == 32) return x * (kBits / 8);
  return x;
}

// ReadDibPixel by key. Blue, green, red in the low three bytes of a little-endian load are
// already the colour; the alpha byte covers whatever the fourth byte holds. A three-byte
// pixel read so must not be the last pixel in memory (`wide` false there).
template <int kBits, bool wide = true>
inline std::uint32_t ReadDibPixelAt(const std::uint8_t* row, int key, const std::uint32_t* table) {
  if constexpr ((kBits == 24 || kBits == 32) && wide &&
                std::endian::native == std::endian::little) {
    std::uint32_t v = 0;
    std::memcpy(&v, row + key, sizeof v);
    return v | 0xFF000000u;
  } else if constexpr (kBits == 24 || kBits == 32) {
    return OpaqueRgb(row[key + 2], row[key + 1], row[key]);
  } else {
    return ReadDibPixel<kBits>(row, key, table);
  }
}

// Calls f with std::integral_constant<int, bitCount> for a readable depth; nothing otherwise.
template <typename F>
void WithDibBitCount(int bitCount, F&& f) {
  switch (bitCount) {
    case 1:
      return f(std::integral_constant<int, 1>{});
    case 4:
      return f(std::integral_constant<int, 4>{});
    case 8:
      return f(std::integral_constant<int, 8>{});
    case 16:
      return f(std::integral_constant<int, 16>{});
    case 24:
      return f(std::integral_constant<int, 24>{});
    case 32:
      return f(std::integral_constant<int, 32>{});
    default:
      break;
  }
}

}  // namespace zw
