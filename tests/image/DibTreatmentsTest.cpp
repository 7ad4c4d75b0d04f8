// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/DibTreatments.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "codec/CpuFeatures.h"
#include "codec/DibFormat.h"

namespace zw {
namespace {

constexpr std::uint8_t kSentinel = 0xA5;

// A bitmap whose padding bytes hold a sentinel, so any write past the pixels shows.
TDibImage Padded(std::int32_t width, std::int32_t height, int bits,
                 const BitmapInfo* colors = nullptr, int colorCount = 0) {
  TDibImage dib = newdib(width, height, bits, colors, colorCount);
  const std::int64_t used = (std::int64_t{width} * bits + 7) / 8;
  for (std::int32_t y = 0; y < height; ++y) {
    std::uint8_t* row = dib.Bits + std::int64_t{y} * dib.BytesPerLine;
    for (std::int64_t i = used; i < dib.BytesPerLine; ++i) row[i] = kSentinel;
  }
  return dib;
}

void ExpectPaddingIntact(const TDibImage& dib) {
  const auto& h = dib.Info->bmiHeader;
  const std::int64_t used = (std::int64_t{h.biWidth} * h.biBitCount + 7) / 8;
  for (std::int32_t y = 0; y < h.biHeight; ++y) {
    const std::uint8_t* row = dib.Bits + std::int64_t{y} * dib.BytesPerLine;
    for (std::int64_t i = used; i < dib.BytesPerLine; ++i) {
      ASSERT_EQ(row[i], kSentinel) << "row " << y << " byte " << i;
    }
  }
}

// One 24-bit pixel of colour (r, g, b) run through `treat`; returns the result as 0x00BBGGRR.
std::uint32_t Treat(std::uint32_t colour, const std::function<void(TDibImage&)>& treat) {
  TDibImage dib = Padded(1, 1, 24);
  setpixel(dib, 0, 0, colour);
  treat(dib);
  ExpectPaddingIntact(dib);
  return getpixel(dib, 0, 0);
}

std::uint32_t Grey(std::uint32_t v) { return v | (v << 8) | (v << 16); }

TEST(DibGrayScale, WeightsRedGreenBlue) {
  struct Row {
    std::uint32_t colour;  // 0x00BBGGRR
    std::uint32_t grey;
  };
  for (const Row& r :
       {Row{0x0000FF, 76}, Row{0x00FF00, 150}, Row{0xFF0000, 28}, Row{0xFFFFFF, 255},
        Row{0x808080, 128}, Row{0x000000, 0}, Row{0x0A141E, 21},  // r 30 g 20 b 10: 2190 div 100
        Row{0x000101, 0}}) {  // 89 div 100: truncated, not rounded
    SCOPED_TRACE(testing::Message() << std::hex << r.colour);
    EXPECT_EQ(Treat(r.colour, DibGrayScale), Grey(r.grey));
  }
}

// Each level of the grey treatment (scalar, 16 pixels a step with SSSE3, 32 with AVX2) must
// give the scalar greys.
class DibGrayScaleLevels : public ::testing::TestWithParam<SimdLevel> {
 protected:
  void SetUp() override {
    if (GetParam() > DetectedSimdLevel()) GTEST_SKIP() << "processor lacks this level";
  }
};

TEST_P(DibGrayScaleLevels, EveryPixelOfRowsWiderThanOneVectorStep) {
  ScopedSimdLevel level(GetParam());
  // Widths around the 16- and 32-pixel steps of the vector paths, with varied colours: every
  // pixel gets its own grey, the tail pixels included, and the padding stays. Rows of odd
  // widths start at every 4-byte offset from a 16-byte boundary.
  std::uint32_t seed = 7;
  for (std::int32_t width :
       {1, 5, 15, 16, 17, 31, 32, 33, 47, 48, 50, 63, 64, 65, 95, 96, 97, 101, 127, 129}) {
    SCOPED_TRACE(width);
    TDibImage dib = Padded(width, 4, 24);
    std::vector<std::uint32_t> colours;
    for (std::int32_t y = 0; y < 4; ++y) {
      for (std::int32_t x = 0; x < width; ++x) {
        seed = seed * 1664525u + 1013904223u;
        colours.push_back(seed >> 8);
        setpixel(dib, x, y, seed >> 8);
      }
    }
    DibGrayScale(dib);
    ExpectPaddingIntact(dib);
    for (std::int32_t y = 0; y < 4; ++y) {
      for (std::int32_t x = 0; x < width; ++x) {
        const std::uint32_t c = colours[static_cast<std::size_t>(y * width + x)];
        const std::uint32_t g = (30 * (c & 0xFF) + 59 * ((c >> 8) & 0xFF) + 11 * (c >> 16)) / 100;
        ASSERT_EQ(getpixel(dib, x, y), Grey(g)) << "pixel " << x << ", " << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, DibGrayScaleLevels,
                         ::testing::Values(SimdLevel::Scalar, SimdLevel::Ssse3, SimdLevel::Avx2),
                         [](const auto& info) {
                           return info.param == SimdLevel::Scalar  ? std::string("scalar")
                                  : info.param == SimdLevel::Ssse3 ? std::string("ssse3")
                                                                   : std::string("avx2");
                         });

TEST(DibLighten, EachByteMapped) {
  struct Row {
    std::uint32_t in, light, strong;
  };
  for (const Row& r : {Row{0, 192, 224}, Row{100, 217, 236}, Row{128, 224, 240}, Row{255, 255, 255},
                       Row{1, 192, 224}}) {
    SCOPED_TRACE(r.in);
    EXPECT_EQ(Treat(Grey(r.in), DibLighten), Grey(r.light));
    EXPECT_EQ(Treat(Grey(r.in), DibStrongLighten), Grey(r.strong));
  }
  // The three bytes are treated on their own.
  EXPECT_EQ(Treat(0x00FF6400, DibLighten), 0x00FFD9C0u);  // r 0, g 100, b 255
}

TEST(DibLighten, EveryByteOfAWideRow) {
  // 11 pixels: 33 colour bytes, so whole eight-byte blocks and a tail are both covered.
  TDibImage dib = Padded(11, 2, 24);
  for (std::int32_t i = 0; i < 33; ++i)
    dib.Bits[dib.BytesPerLine + i] = static_cast<std::uint8_t>(i * 7);
  TDibImage strong = Padded(11, 2, 24);
  std::memcpy(strong.Bits, dib.Bits, static_cast<std::size_t>(dib.BytesPerLine) * 2);
  DibLighten(dib);
  DibStrongLighten(strong);
  for (std::int32_t i = 0; i < 33; ++i) {
    const int c = i * 7;
    EXPECT_EQ(dib.Bits[dib.BytesPerLine + i], 255 - (255 - c) / 4) << i;
    EXPECT_EQ(strong.Bits[dib.BytesPerLine + i], 255 - (255 - c) / 8) << i;
    EXPECT_EQ(dib.Bits[i], 192) << i;
  }
  ExpectPaddingIntact(dib);
  ExpectPaddingIntact(strong);
}

TEST(PrepareTexture, GreyComesBeforeLightening) {
  // Pure red: grey 76, lightened 255 − 179 div 4 = 211. The other order would give 210.
  TDibImage dib = Padded(3, 2, 24);
  setpixel(dib, 1, 1, 0x0000FF);
  PrepareTexture(dib, true, true, false);
  EXPECT_EQ(getpixel(dib, 1, 1), Grey(211));
  EXPECT_EQ(getpixel(dib, 0, 0), Grey(192));
  ExpectPaddingIntact(dib);

  TDibImage strong = Padded(3, 2, 24);
  setpixel(strong, 1, 1, 0x0000FF);
  PrepareTexture(strong, true, true, true);
  EXPECT_EQ(getpixel(strong, 1, 1), Grey(255 - 179 / 8));
}

TEST(PrepareTexture, StrongAloneAndNoTreatmentChangeNothing) {
  BitmapInfo colors;
  colors.bmiColors[1] = RgbQuad{10, 20, 30, 0};
  for (bool strong : {false, true}) {
    TDibImage dib = Padded(5, 3, 8, &colors, 2);
    setpixel(dib, 2, 1, 1);
    const std::uint8_t* before = dib.Bits;
    PrepareTexture(dib, false, false, strong);
    EXPECT_EQ(dib.Info->bmiHeader.biBitCount, 8);
    EXPECT_EQ(dib.Bits, before);
    EXPECT_EQ(getpixel(dib, 2, 1), 1u);
    EXPECT_EQ(dib.HasPalette, 1);
  }
}

TEST(PrepareTexture, LightenOnlyKeepsColour) {
  TDibImage dib = Padded(2, 2, 24);
  setpixel(dib, 0, 0, 0x000000FF);
  PrepareTexture(dib, false, true, false);
  EXPECT_EQ(getpixel(dib, 0, 0), 0x00C0C0FFu);
}

TEST(DibTo24Bit, OneBitIsBlackAndWhiteWhateverThePalette) {
  BitmapInfo colors;
  colors.bmiColors[0] = RgbQuad{0, 0, 200, 0};  // a red "black"
  colors.bmiColors[1] = RgbQuad{0, 200, 0, 0};  // a green "white"
  TDibImage dib = Padded(11, 3, 1, &colors, 2);
  setpixel(dib, 0, 0, 1);
  setpixel(dib, 10, 2, 1);
  DibTo24Bit(dib);
  ASSERT_TRUE(HasPicture(dib));
  EXPECT_EQ(dib.Info->bmiHeader.biBitCount, 24);
  EXPECT_EQ(dib.Info->bmiHeader.biWidth, 11);
  EXPECT_EQ(dib.Info->bmiHeader.biHeight, 3);
  EXPECT_EQ(dib.HasPalette, 0);
  EXPECT_EQ(getpixel(dib, 0, 0), 0x00FFFFFFu);
  EXPECT_EQ(getpixel(dib, 10, 2), 0x00FFFFFFu);
  EXPECT_EQ(getpixel(dib, 1, 0), 0u);
  EXPECT_EQ(getpixel(dib, 10, 1), 0u);
}

TEST(DibTo24Bit, FourAndEightBitsThroughThePalette) {
  BitmapInfo colors;
  for (int i = 0; i < 16; ++i) {
    colors.bmiColors[i] = RgbQuad{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(16 * i),
                                  static_cast<std::uint8_t>(255 - i), 0};
  }
  for (int bits : {4, 8}) {
    SCOPED_TRACE(bits);
    TDibImage dib = Padded(7, 2, bits, &colors, 16);
    for (std::int32_t x = 0; x < 7; ++x) setpixel(dib, x, 1, static_cast<std::uint32_t>(x + 3));
    DibTo24Bit(dib);
    ASSERT_TRUE(HasPicture(dib));
    ASSERT_EQ(dib.Info->bmiHeader.biBitCount, 24);
    for (std::int32_t x = 0; x < 7; ++x) {
      const int i = x + 3;
      // 0x00BBGGRR: red 255 − i, green 16·i, blue i.
      EXPECT_EQ(getpixel(dib, x, 1),
                static_cast<std::uint32_t>((i << 16) | (16 * i << 8) | (255 - i)));
    }
    // Index 0 of row 0.
    EXPECT_EQ(getpixel(dib, 3, 0), 0x000000FFu);
  }
}

// A paletted texture whose 24-bit copy would not fit is treated through its colour table:
// what it then shows is, pixel for pixel, the 24-bit treatment of the same picture.
TEST(PrepareTexture, ColourTableGivesTheTwentyFourBitPixels) {
  BitmapInfo colors;
  for (int i = 0; i < 256; ++i) {
    colors.bmiColors[i] =
        RgbQuad{static_cast<std::uint8_t>(7 * i), static_cast<std::uint8_t>(255 - i),
                static_cast<std::uint8_t>(i * i % 256), 0};
  }
  struct Treatment {
    bool gray, lighten, strong;
  };
  for (const int bits : {1, 4, 8}) {
    // Fewer colours than the depth holds: the indices past the table are black.
    for (const int count : {0, 2, (1 << bits) - 1}) {
      for (const Treatment t : {Treatment{true, false, false}, Treatment{false, true, false},
                                Treatment{false, true, true}, Treatment{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << bits << " bits, " << count << " colours, grey " << t.gray
                                        << " lighten " << t.lighten << " strong " << t.strong);
        const std::int32_t width = 19, height = 3;
        TDibImage wide = newdib(width, height, bits, &colors, count);
        TDibImage table = newdib(width, height, bits, &colors, count);
        ASSERT_TRUE(HasPicture(wide) && HasPicture(table));
        for (std::int32_t y = 0; y < height; ++y) {
          for (std::int32_t x = 0; x < width; ++x) {
            const auto index = static_cast<std::uint32_t>((x * 5 + y * 11) % (1 << bits));
            setpixel(wide, x, y, index);
            setpixel(table, x, y, index);
          }
        }
        PrepareTexture(wide, t.gray, t.lighten, t.strong);
        // Room for the picture itself only.
        PrepareTexture(table, t.gray, t.lighten, t.strong,
                       std::int64_t{table.BytesPerLine} * height);
        ASSERT_EQ(wide.Info->bmiHeader.biBitCount, 24);
        ASSERT_EQ(table.Info->bmiHeader.biBitCount, bits);
        std::uint32_t shown[256];
        ReadDibColorTable(*table.Info, shown);
        for (std::int32_t y = 0; y < height; ++y) {
          for (std::int32_t x = 0; x < width; ++x) {
            const std::uint32_t c = getpixel(wide, x, y);  // 0x00BBGGRR
            ASSERT_EQ(shown[getpixel(table, x, y)], OpaqueRgb(c & 0xFF, c >> 8 & 0xFF, c >> 16))
                << "pixel " << x << ", " << y;
          }
        }
        // The palette a device context selects holds the treated colours too.
        ASSERT_EQ(table.HasPalette, 1);
        const PaletteEntry& e = table.PaletteHandle->palPalEntry[1];
        EXPECT_EQ(OpaqueRgb(e.peRed, e.peGreen, e.peBlue), shown[1]);
      }
    }
  }
}

TEST(DibTo24Bit, OtherDepthsUnchanged) {
  for (int bits : {16, 24, 32}) {
    SCOPED_TRACE(bits);
    TDibImage dib = Padded(3, 2, bits);
    setpixel(dib, 1, 1, 0x123456);
    const std::uint8_t* before = dib.Bits;
    DibTo24Bit(dib);
    EXPECT_EQ(dib.Bits, before);
    EXPECT_EQ(dib.Info->bmiHeader.biBitCount, bits);
  }
  TDibImage empty;
  DibTo24Bit(empty);
  EXPECT_FALSE(HasPicture(empty));
}

TEST(DibTo24Bit, CopyOfOldRecordStaysValid) {
  // The viewer may hold a copy; replacing the record must not pull its pixels away.
  TDibImage dib = newdib(2, 2, 8, nullptr, 0);
  setpixel(dib, 1, 1, 9);
  const TDibImage copy = dib;
  DibTo24Bit(dib);
  EXPECT_EQ(dib.Info->bmiHeader.biBitCount, 24);
  EXPECT_EQ(copy.Info->bmiHeader.biBitCount, 8);
  EXPECT_EQ(getpixel(copy, 1, 1), 9u);
}

TEST(Treatments, ThirtyTwoBitKeepsAlphaSixteenBitUntouched) {
  TDibImage dib32 = newdib(2, 1, 32, nullptr, 0);
  setpixel(dib32, 0, 0, 0x000000FF);
  dib32.Bits[3] = 0x40;
  dib32.Bits[7] = 0x80;
  // The treatments themselves; a texture is laid over the paper before them (below).
  DibGrayScale(dib32);
  DibLighten(dib32);
  EXPECT_EQ(getpixel(dib32, 0, 0), Grey(192 + 76 / 4));
  EXPECT_EQ(getpixel(dib32, 1, 0), Grey(192));
  EXPECT_EQ(dib32.Bits[3], 0x40);
  EXPECT_EQ(dib32.Bits[7], 0x80);

  TDibImage dib16 = Padded(3, 2, 16);
  setpixel(dib16, 1, 1, 0x7C00);
  PrepareTexture(dib16, true, true, true);
  EXPECT_EQ(dib16.Info->bmiHeader.biBitCount, 16);
  EXPECT_EQ(getpixel(dib16, 1, 1), 0x7C00u);
  EXPECT_EQ(getpixel(dib16, 0, 0), 0u);
  ExpectPaddingIntact(dib16);
}

// A texture with alpha lies on white paper: clear pixels are white, half-clear ones halfway,
// opaque ones themselves, at 24 bits before any treatment. A copy of the record made before
// keeps its own pixels.
TEST(Treatments, TextureWithAlphaIsLaidOverWhite) {
  struct Case {
    std::uint8_t alpha;
    std::uint32_t want;  // 0x00BBGGRR of red 200, green 0, blue 100 over white
  };
  const Case cases[] = {{0, 0xFFFFFF}, {128, 0xB17FE3}, {255, 0x6400C8}};
  TDibImage dib = newdib(3, 2, 32, nullptr, 0);
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 2; ++y) {
      std::uint8_t* p = dib.Bits + y * dib.BytesPerLine + 4 * x;
      p[0] = 100;
      p[1] = 0;
      p[2] = 200;
      p[3] = cases[x].alpha;
    }
  }
  const TDibImage copy = dib;
  PrepareTexture(dib, false, false, false);
  ASSERT_EQ(dib.Info->bmiHeader.biBitCount, 24);
  for (int x = 0; x < 3; ++x) {
    SCOPED_TRACE(int(cases[x].alpha));
    EXPECT_EQ(getpixel(dib, x, 0), cases[x].want);
    EXPECT_EQ(getpixel(dib, x, 1), cases[x].want);
    EXPECT_EQ(copy.Bits[4 * x + 3], cases[x].alpha);
  }
  EXPECT_EQ(copy.Info->bmiHeader.biBitCount, 32);
  // The only holder of its pixels is turned in place, then treated.
  TDibImage only = newdib(1, 1, 32, nullptr, 0);
  only.Bits[3] = 128;  // half-clear black
  PrepareTexture(only, true, false, false);
  EXPECT_EQ(only.Info->bmiHeader.biBitCount, 24);
  EXPECT_EQ(only.BytesPerLine, 4);
  EXPECT_EQ(getpixel(only, 0, 0), Grey(127));
}

TEST(Treatments, PaddingUntouchedAtEveryWidth) {
  // Widths 1..5 give every amount of 24-bit padding (3, 2, 1, 0, 1 bytes).
  for (std::int32_t width = 1; width <= 5; ++width) {
    SCOPED_TRACE(width);
    TDibImage dib = Padded(width, 3, 24);
    for (std::int32_t y = 0; y < 3; ++y)
      for (std::int32_t x = 0; x < width; ++x) setpixel(dib, x, y, 0x00336699);
    DibGrayScale(dib);
    DibLighten(dib);
    DibStrongLighten(dib);
    ExpectPaddingIntact(dib);
    const std::uint32_t g = (30 * 0x99 + 59 * 0x66 + 11 * 0x33) / 100;
    const std::uint32_t l = 255 - (255 - g) / 4;
    EXPECT_EQ(getpixel(dib, width - 1, 2), Grey(255 - (255 - l) / 8));
  }
  // The converted picture's padding is newdib's zero, and the treatments keep it.
  TDibImage eight = Padded(5, 2, 8);
  PrepareTexture(eight, true, true, false);
  ASSERT_EQ(eight.Info->bmiHeader.biBitCount, 24);
  EXPECT_EQ(eight.Bits[15], 0);
  EXPECT_EQ(eight.Bits[eight.BytesPerLine + 15], 0);
}

TEST(Treatments, LeaveOtherDepthsAndEmptyRecordsAlone) {
  TDibImage empty;
  DibGrayScale(empty);
  DibLighten(empty);
  PrepareTexture(empty, true, true, true);
  EXPECT_FALSE(HasPicture(empty));

  TDibImage eight = Padded(5, 2, 8);
  setpixel(eight, 0, 0, 7);
  DibGrayScale(eight);
  DibLighten(eight);
  EXPECT_EQ(getpixel(eight, 0, 0), 7u);
  ExpectPaddingIntact(eight);
}

}  // namespace
}  // namespace zw
