// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/DibImage.h"

#include "codec/DibFormat.h"

namespace zw {

namespace {

// The address of pixel row y, or nullptr when (x, y) lies outside the bitmap.
std::uint8_t* RowAt(const TDibImage& dib, std::int32_t x, std::int32_t y) {
  if (dib.Bits == nullptr || dib.Info == nullptr) return nullptr;
  const BitmapInfoHeader& h = dib.Info->bmiHeader;
  // Checking x here as well lets getpixel and setpixel index into the returned row without a range
  // test of their own. The last valid column is biWidth - 1.
  if (x < 0 || y < 0 || x >= h.biWidth || y >= h.biHeight) return nullptr;
  return dib.Bits + static_cast<std::int64_t>(y) * dib.BytesPerLine;
}

}  // namespace

std::uint32_t getpixel(const TDibImage& dib, std::int32_t x, std::int32_t y) {
  const std::uint8_t* row = RowAt(dib, x, y);
  if (row == nullptr) return 0;
  switch (dib.Info->bmiHeader.biBitCount) {
    case 1:
      return DibIndex<1>(row, x);
    case 4:
      return DibIndex<4>(row, x);
    case 8:
      return DibIndex<8>(row, x);
    case 16:
      return DibValue16(row, x);
    case 24:
    case 32: {
      const int size = DibBytesPerPixel(dib.Info->bmiHeader.biBitCount);
      const std::uint8_t* p = row + static_cast<std::int64_t>(size) * x;
      // The stored bytes are blue, green, red, and blue ends up highest: bytes 0x10, 0x20, 0x30
      // give 0x00102030. The fourth byte of a 32-bit pixel is not returned.
      return static_cast<std::uint32_t>(p[2]) | (static_cast<std::uint32_t>(p[1]) << 8) |
             (static_cast<std::uint32_t>(p[0]) << 16);
    }
    default:
      return 0;
  }
}

void setpixel(TDibImage& dib, std::int32_t x, std::int32_t y, std::uint32_t value) {
  std::uint8_t* row = RowAt(dib, x, y);
  if (row == nullptr) return;
  switch (dib.Info->bmiHeader.biBitCount) {
    case 1: {
      // The leftmost pixel of a byte is its highest bit: x = 10 lies in byte 1 under mask 0x20.
      // Only the lowest bit of `value` counts, so 2 clears the pixel just as 0 does.
      const std::uint8_t mask = static_cast<std::uint8_t>(0x80u >> (x & 7));
      if (value & 1u) {
        row[x >> 3] |= mask;
      } else {
        row[x >> 3] &= static_cast<std::uint8_t>(~mask);
      }
      break;
    }
    case 4: {
      std::uint8_t& b = row[x >> 1];
      const std::uint8_t v = static_cast<std::uint8_t>(value & 0x0Fu);
      // Two pixels share a byte, the even column in the high half. x = 5 replaces the low half of
      // byte 2 and keeps column 4 as it was.
      b = (x & 1) ? static_cast<std::uint8_t>((b & 0xF0u) | v)
                  : static_cast<std::uint8_t>((b & 0x0Fu) | (v << 4));
      break;
    }
    case 8:
      row[x] = static_cast<std::uint8_t>(value);
      break;
    case 16: {
      std::uint8_t* p = row + 2 * static_cast<std::int64_t>(x);
      // Stored low byte first, one byte at a time, so neither the machine's byte order nor the
      // row's alignment matters.
      p[0] = static_cast<std::uint8_t>(value);
      p[1] = static_cast<std::uint8_t>(value >> 8);
      break;
    }
    case 24:
    case 32: {
      // 32 bits: the fourth byte (alpha) is the picture's own and stays as it is.
      const int size = DibBytesPerPixel(dib.Info->bmiHeader.biBitCount);
      std::uint8_t* p = row + static_cast<std::int64_t>(size) * x;
      // The reverse of getpixel: 0x00102030 is stored as 0x10, 0x20, 0x30, and the top byte of
      // `value` is dropped.
      p[0] = static_cast<std::uint8_t>(value >> 16);
      p[1] = static_cast<std::uint8_t>(value >> 8);
      p[2] = static_cast<std::uint8_t>(value);
      break;
    }
    default:
      break;
  }
}

}  // namespace zw
