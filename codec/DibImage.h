// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace zw {

// The bitmap record of the image library: a device-independent bitmap with rows stored
// bottom-up (row 0 is the bottom row), 24-bit pixels as blue, green, red, each row padded to
// a multiple of four bytes. 1-, 4- and 8-bit pictures carry their colour table.

struct BitmapInfoHeader {
  std::uint32_t biSize = 40;
  std::int32_t biWidth = 0;
  std::int32_t biHeight = 0;  // positive: bottom-up rows
  std::uint16_t biPlanes = 1;
  std::uint16_t biBitCount = 0;
  std::uint32_t biCompression = 0;  // BI_RGB
  std::uint32_t biSizeImage = 0;
  std::int32_t biXPelsPerMeter = 0;
  std::int32_t biYPelsPerMeter = 0;
  std::uint32_t biClrUsed = 0;
  std::uint32_t biClrImportant = 0;
  friend bool operator==(const BitmapInfoHeader&, const BitmapInfoHeader&) = default;
};

struct RgbQuad {
  std::uint8_t rgbBlue = 0;
  std::uint8_t rgbGreen = 0;
  std::uint8_t rgbRed = 0;
  std::uint8_t rgbReserved = 0;
};

struct BitmapInfo {
  BitmapInfoHeader bmiHeader;
  std::array<RgbQuad, 256> bmiColors{};
};

struct PaletteEntry {
  std::uint8_t peRed = 0;
  std::uint8_t peGreen = 0;
  std::uint8_t peBlue = 0;
  std::uint8_t peFlags = 0;
};

struct LogPalette {
  std::uint16_t palVersion = 0x300;
  std::uint16_t palNumEntries = 0;
  std::array<PaletteEntry, 256> palPalEntry{};
};

// A palette as a device context selects it. Null selects nothing.
using PaletteHandle = const LogPalette*;

// What a bitmap's pointers point into. Shared by every copy of a record, so a copy handed to
// the viewer stays valid and nothing is freed twice.
struct DibStorage;

struct TDibImage {
  BitmapInfo* Info = nullptr;
  std::uintptr_t Handle = 0;      // non-zero once the library has made the bitmap
  std::uint8_t* Bits = nullptr;   // nullptr: no picture
  std::int32_t BytesPerLine = 0;  // padding included
  std::uint8_t HasPalette = 0;    // 1: PaletteHandle is selected before drawing
  zw::LogPalette LogPalette;      // up to 8 bits per pixel: the picture's colours
  zw::PaletteHandle PaletteHandle = nullptr;
  std::shared_ptr<DibStorage> Storage;
};

inline bool HasPicture(const TDibImage& dib) { return dib.Bits != nullptr; }

// The largest pixel memory a bitmap may have, and the largest picture the reader decodes
// (1 GiB: a 24-bit photo of about 350 megapixels). Larger sizes are refused, not attempted.
inline constexpr std::int64_t kMaxDibBytes = std::int64_t{1} << 30;

// Bytes per row of a bitmap `width` pixels wide at `bitCount` bits, padded to 4 bytes.
// Returns -1 when the row would not fit in 32 bits.
std::int64_t DibRowBytes(std::int64_t width, int bitCount);

// A new bitmap of width × height at bitCount bits (1, 4, 8, 16, 24 or 32), every pixel byte
// zero. The first `colorCount` entries of `colors`' table are copied (at most 256). A size or
// depth that cannot be made gives an empty record (Handle 0, Bits nullptr).
TDibImage newdib(std::int32_t width, std::int32_t height, int bitCount, const BitmapInfo* colors,
                 int colorCount);

// Empties the record; the pixels are freed when no other copy holds them. Accepts an empty
// record.
void deldib(TDibImage& dib);

// Pixel value at column x, stored row y (row 0 is the bottom row). 1, 4 and 8 bits: the
// colour index (in a 1-bit picture 0 is black); 24 and 32 bits: 0x00BBGGRR; 16 bits: the
// raw 16-bit value. Outside the bitmap: 0.
std::uint32_t getpixel(const TDibImage& dib, std::int32_t x, std::int32_t y);

// Takes what getpixel gives for the same depth. Outside the bitmap: nothing happens.
void setpixel(TDibImage& dib, std::int32_t x, std::int32_t y, std::uint32_t value);

// An 8-bit copy of a 24-bit bitmap in a 256-colour halftone palette, for palette screens;
// the XY form resamples to width × height first. Empty record when it cannot be made.
TDibImage DIBHalftoneDIB(const TDibImage& dib);
TDibImage DIBHalftoneDIBXY(const TDibImage& dib, std::int32_t width, std::int32_t height);

}  // namespace zw
