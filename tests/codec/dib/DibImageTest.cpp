// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/DibImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

namespace zw {
namespace {

TEST(DibRowBytes, PadsToFourBytes) {
  struct Row {
    std::int64_t width;
    int bits;
    std::int64_t bytes;
  };
  for (const Row& r : {Row{1, 1, 4}, Row{32, 1, 4}, Row{33, 1, 8}, Row{7, 4, 4}, Row{9, 4, 8},
                       Row{5, 8, 8}, Row{3, 16, 8}, Row{1, 24, 4}, Row{3, 24, 12}, Row{5, 24, 16},
                       Row{3, 32, 12}, Row{0, 24, 0}}) {
    SCOPED_TRACE(testing::Message() << r.width << "x" << r.bits);
    EXPECT_EQ(DibRowBytes(r.width, r.bits), r.bytes);
  }
  EXPECT_EQ(DibRowBytes(std::numeric_limits<std::int32_t>::max(), 32), -1);
  EXPECT_EQ(DibRowBytes(-1, 24), -1);
}

TEST(NewDib, AllBytesZeroAndHeaderFilled) {
  TDibImage dib = newdib(5, 3, 24, nullptr, 0);
  ASSERT_TRUE(HasPicture(dib));
  EXPECT_NE(dib.Handle, 0u);
  EXPECT_EQ(dib.BytesPerLine, 16);
  EXPECT_EQ(dib.Info->bmiHeader.biWidth, 5);
  EXPECT_EQ(dib.Info->bmiHeader.biHeight, 3);
  EXPECT_EQ(dib.Info->bmiHeader.biBitCount, 24);
  EXPECT_EQ(dib.HasPalette, 0);
  EXPECT_EQ(dib.PaletteHandle, nullptr);
  EXPECT_TRUE(std::all_of(dib.Bits, dib.Bits + 48, [](std::uint8_t b) { return b == 0; }));
}

TEST(NewDib, CopiesColourTableAndMakesPalette) {
  BitmapInfo colors;
  colors.bmiColors[0] = RgbQuad{10, 20, 30, 0};  // blue, green, red
  colors.bmiColors[1] = RgbQuad{200, 100, 50, 0};
  colors.bmiColors[2] = RgbQuad{1, 2, 3, 0};  // beyond the count: not copied
  TDibImage dib = newdib(4, 2, 8, &colors, 2);
  ASSERT_TRUE(HasPicture(dib));
  EXPECT_EQ(dib.HasPalette, 1);
  ASSERT_NE(dib.PaletteHandle, nullptr);
  EXPECT_EQ(dib.Info->bmiHeader.biClrUsed, 2u);
  EXPECT_EQ(dib.Info->bmiColors[1].rgbRed, 50);
  EXPECT_EQ(dib.Info->bmiColors[2].rgbRed, 0);
  EXPECT_EQ(dib.LogPalette.palNumEntries, 2);
  EXPECT_EQ(dib.LogPalette.palPalEntry[0].peRed, 30);
  EXPECT_EQ(dib.LogPalette.palPalEntry[0].peGreen, 20);
  EXPECT_EQ(dib.LogPalette.palPalEntry[0].peBlue, 10);
  EXPECT_EQ(dib.PaletteHandle->palPalEntry[1].peRed, 50);
  EXPECT_EQ(dib.PaletteHandle->palNumEntries, 2);
}

TEST(NewDib, ColourCountIsCappedAt256) {
  BitmapInfo colors;
  colors.bmiColors[255] = RgbQuad{9, 9, 9, 0};
  TDibImage dib = newdib(1, 1, 8, &colors, 100000);
  ASSERT_TRUE(HasPicture(dib));
  EXPECT_EQ(dib.LogPalette.palNumEntries, 256);
  EXPECT_EQ(dib.LogPalette.palPalEntry[255].peRed, 9);
}

TEST(NewDib, RefusesWhatCannotBeMade) {
  struct Row {
    std::int32_t w, h;
    int bits;
  };
  for (const Row& r : {Row{0, 5, 24}, Row{5, 0, 24}, Row{-3, 5, 24}, Row{5, -3, 24}, Row{5, 5, 2},
                       Row{5, 5, 0}, Row{5, 5, 12}, Row{100000, 100000, 24},  // 30 GB
                       Row{std::numeric_limits<std::int32_t>::max(), 1, 32},  // row overflows
                       Row{std::numeric_limits<std::int32_t>::max(),
                           std::numeric_limits<std::int32_t>::max(), 1}}) {
    SCOPED_TRACE(testing::Message() << r.w << "x" << r.h << "x" << r.bits);
    TDibImage dib = newdib(r.w, r.h, r.bits, nullptr, 0);
    EXPECT_FALSE(HasPicture(dib));
    EXPECT_EQ(dib.Handle, 0u);
    deldib(dib);  // an empty record is accepted
  }
}

TEST(NewDib, SizeLimitIsInclusive) {
  // A 1-bit picture whose rows exactly fill the limit is made; one row more is refused.
  const std::int32_t width = 32 * 1024;  // 4096 bytes per row
  const auto rows = static_cast<std::int32_t>(kMaxDibBytes / 4096);
  EXPECT_FALSE(HasPicture(newdib(width, rows + 1, 1, nullptr, 0)));
  TDibImage dib = newdib(width, rows, 1, nullptr, 0);
  EXPECT_TRUE(HasPicture(dib));
}

TEST(DelDib, EmptiesRecordButCopyStaysValid) {
  TDibImage dib = newdib(3, 3, 8, nullptr, 0);
  setpixel(dib, 1, 1, 77);
  TDibImage copy = dib;
  deldib(dib);
  EXPECT_FALSE(HasPicture(dib));
  EXPECT_EQ(dib.Handle, 0u);
  EXPECT_EQ(dib.Info, nullptr);
  EXPECT_EQ(dib.PaletteHandle, nullptr);
  EXPECT_EQ(getpixel(copy, 1, 1), 77u);
  deldib(dib);  // twice is harmless
  deldib(copy);
}

struct PixelRow {
  int bits;
  std::uint32_t value;
  std::uint32_t mask;  // what survives a round trip
};

TEST(Pixels, RoundTripAtEveryDepth) {
  for (const PixelRow& r : {PixelRow{1, 1, 1}, PixelRow{4, 0xA, 0xF}, PixelRow{8, 0xC3, 0xFF},
                            PixelRow{16, 0xBEEF, 0xFFFF}, PixelRow{24, 0x00123456, 0xFFFFFF},
                            PixelRow{32, 0x00ABCDEF, 0xFFFFFF}}) {
    SCOPED_TRACE(r.bits);
    TDibImage dib = newdib(19, 5, r.bits, nullptr, 0);
    ASSERT_TRUE(HasPicture(dib));
    // Every column, so each bit and nibble position is hit; neighbours stay zero.
    for (std::int32_t x = 0; x < 19; ++x) {
      setpixel(dib, x, 2, r.value);
      EXPECT_EQ(getpixel(dib, x, 2), r.value & r.mask);
      if (x + 1 < 19) {
        EXPECT_EQ(getpixel(dib, x + 1, 2), 0u);
      }
      EXPECT_EQ(getpixel(dib, x, 1), 0u);
      EXPECT_EQ(getpixel(dib, x, 3), 0u);
      setpixel(dib, x, 2, 0);
      EXPECT_EQ(getpixel(dib, x, 2), 0u);
    }
  }
}

TEST(Pixels, MemoryLayout) {
  TDibImage dib24 = newdib(2, 2, 24, nullptr, 0);
  setpixel(dib24, 1, 1, 0x00332211);  // red 0x11, green 0x22, blue 0x33
  const std::uint8_t* p = dib24.Bits + dib24.BytesPerLine + 3;
  EXPECT_EQ(p[0], 0x33);  // blue first
  EXPECT_EQ(p[1], 0x22);
  EXPECT_EQ(p[2], 0x11);

  TDibImage dib32 = newdib(1, 1, 32, nullptr, 0);
  dib32.Bits[3] = 0x80;  // alpha
  setpixel(dib32, 0, 0, 0x00010203);
  EXPECT_EQ(dib32.Bits[0], 0x01);
  EXPECT_EQ(dib32.Bits[2], 0x03);
  EXPECT_EQ(dib32.Bits[3], 0x80);  // alpha kept

  TDibImage dib1 = newdib(9, 1, 1, nullptr, 0);
  setpixel(dib1, 0, 0, 1);
  setpixel(dib1, 8, 0, 1);
  EXPECT_EQ(dib1.Bits[0], 0x80);  // leftmost pixel in the high bit
  EXPECT_EQ(dib1.Bits[1], 0x80);

  TDibImage dib4 = newdib(2, 1, 4, nullptr, 0);
  setpixel(dib4, 0, 0, 0x3);
  setpixel(dib4, 1, 0, 0xC);
  EXPECT_EQ(dib4.Bits[0], 0x3C);  // even column in the high nibble

  TDibImage dib16 = newdib(1, 1, 16, nullptr, 0);
  setpixel(dib16, 0, 0, 0x1234);
  EXPECT_EQ(dib16.Bits[0], 0x34);  // little-endian
  EXPECT_EQ(dib16.Bits[1], 0x12);
}

TEST(Pixels, OutsideTheBitmapIsIgnored) {
  TDibImage dib = newdib(3, 2, 24, nullptr, 0);
  const std::int32_t bytes = dib.BytesPerLine * 2;
  for (auto [x, y] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{3, 0}, std::pair{0, 2},
                      std::pair{std::numeric_limits<std::int32_t>::max(), 0}}) {
    setpixel(dib, x, y, 0xFFFFFF);
    EXPECT_EQ(getpixel(dib, x, y), 0u);
  }
  EXPECT_TRUE(std::all_of(dib.Bits, dib.Bits + bytes, [](std::uint8_t b) { return b == 0; }));
  TDibImage empty;
  setpixel(empty, 0, 0, 1);
  EXPECT_EQ(getpixel(empty, 0, 0), 0u);
}

TEST(Halftone, EightBitsWithFullPaletteAndNearColours) {
  TDibImage dib = newdib(8, 8, 24, nullptr, 0);
  const std::uint32_t colours[] = {0x000000FF, 0x0000FF00, 0x00FF0000, 0x00FFFFFF, 0};
  for (std::int32_t y = 0; y < 8; ++y)
    for (std::int32_t x = 0; x < 8; ++x) setpixel(dib, x, y, colours[(x + y) % 5]);

  TDibImage ht = DIBHalftoneDIB(dib);
  ASSERT_TRUE(HasPicture(ht));
  EXPECT_EQ(ht.Info->bmiHeader.biBitCount, 8);
  EXPECT_EQ(ht.Info->bmiHeader.biWidth, 8);
  EXPECT_EQ(ht.Info->bmiHeader.biHeight, 8);
  EXPECT_EQ(ht.HasPalette, 1);
  EXPECT_EQ(ht.LogPalette.palNumEntries, 256);
  // Pure colours lie in the palette, so dithering leaves them exact.
  for (std::int32_t y = 0; y < 8; ++y) {
    for (std::int32_t x = 0; x < 8; ++x) {
      const PaletteEntry& e = ht.LogPalette.palPalEntry[getpixel(ht, x, y)];
      const std::uint32_t c = colours[(x + y) % 5];
      EXPECT_EQ(e.peRed, c & 0xFF);
      EXPECT_EQ(e.peGreen, (c >> 8) & 0xFF);
      EXPECT_EQ(e.peBlue, (c >> 16) & 0xFF);
    }
  }
}

TEST(Halftone, DitheredAreaAveragesToItsColour) {
  // A flat 24-bit area of an off-palette colour: the mean of the dithered pixels stays close.
  TDibImage dib = newdib(16, 16, 24, nullptr, 0);
  for (std::int32_t y = 0; y < 16; ++y)
    for (std::int32_t x = 0; x < 16; ++x) setpixel(dib, x, y, 0x00285A96);  // r 150 g 90 b 40
  TDibImage ht = DIBHalftoneDIB(dib);
  ASSERT_TRUE(HasPicture(ht));
  double r = 0, g = 0, b = 0;
  std::set<std::uint32_t> used;
  for (std::int32_t y = 0; y < 16; ++y) {
    for (std::int32_t x = 0; x < 16; ++x) {
      const std::uint32_t i = getpixel(ht, x, y);
      used.insert(i);
      r += ht.LogPalette.palPalEntry[i].peRed;
      g += ht.LogPalette.palPalEntry[i].peGreen;
      b += ht.LogPalette.palPalEntry[i].peBlue;
    }
  }
  EXPECT_GT(used.size(), 1u);  // dithered, not flattened to one entry
  EXPECT_NEAR(r / 256, 150, 8);
  EXPECT_NEAR(g / 256, 90, 8);
  EXPECT_NEAR(b / 256, 40, 8);
}

TEST(Halftone, ResamplesToRequestedSize) {
  TDibImage dib = newdib(4, 2, 24, nullptr, 0);
  // Left half black, right half white; bottom row only.
  setpixel(dib, 2, 0, 0xFFFFFF);
  setpixel(dib, 3, 0, 0xFFFFFF);
  TDibImage ht = DIBHalftoneDIBXY(dib, 8, 4);
  ASSERT_TRUE(HasPicture(ht));
  EXPECT_EQ(ht.Info->bmiHeader.biWidth, 8);
  EXPECT_EQ(ht.Info->bmiHeader.biHeight, 4);
  auto red = [&](std::int32_t x, std::int32_t y) {
    return ht.LogPalette.palPalEntry[getpixel(ht, x, y)].peRed;
  };
  EXPECT_EQ(red(0, 0), 0);
  EXPECT_EQ(red(3, 1), 0);
  EXPECT_EQ(red(4, 0), 255);
  EXPECT_EQ(red(7, 1), 255);
  EXPECT_EQ(red(7, 2), 0);  // the upper source row is black
}

TEST(Halftone, RefusesWhatItCannotMake) {
  TDibImage eight = newdib(4, 4, 8, nullptr, 0);
  TDibImage rgb = newdib(4, 4, 24, nullptr, 0);
  EXPECT_FALSE(HasPicture(DIBHalftoneDIB(TDibImage{})));
  EXPECT_FALSE(HasPicture(DIBHalftoneDIB(eight)));
  EXPECT_FALSE(HasPicture(DIBHalftoneDIBXY(rgb, 0, 4)));
  EXPECT_FALSE(HasPicture(DIBHalftoneDIBXY(rgb, 4, -1)));
  EXPECT_FALSE(HasPicture(DIBHalftoneDIBXY(rgb, 100000, 100000)));
}

}  // namespace
}  // namespace zw
