// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/ScanlineKernels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "codec/CpuFeatures.h"

namespace zw {
namespace {

TEST(CpuFeatures, ScopedLevelCapsAtTheProcessorsAndRestores) {
  const SimdLevel detected = DetectedSimdLevel();
  EXPECT_EQ(ActiveSimdLevel(), detected);
  {
    ScopedSimdLevel scalar(SimdLevel::Scalar);
    EXPECT_EQ(ActiveSimdLevel(), SimdLevel::Scalar);
    {
      // Never more than the processor offers, whatever is asked.
      ScopedSimdLevel top(SimdLevel::Avx2);
      EXPECT_EQ(top.Level(), detected);
    }
    EXPECT_EQ(ActiveSimdLevel(), SimdLevel::Scalar);
  }
  EXPECT_EQ(ActiveSimdLevel(), detected);
}

constexpr std::uint32_t kGuard = 0xDEADBEEFu;

// Each vector level of the row kernels against the plain result, which the scalar level must
// give too: every width around the 4- and 8-pixel steps, at every 4-byte offset from a 32-byte
// boundary, so the scalar head and tail of each vector loop are exercised.
class RowKernels : public ::testing::TestWithParam<SimdLevel> {
 protected:
  void SetUp() override {
    if (GetParam() > DetectedSimdLevel()) GTEST_SKIP() << "processor lacks this level";
  }
};

// 32-byte aligned room for a row of up to 80 pixels at offsets 0..7, with guards around it.
struct Row {
  std::vector<std::uint32_t> storage = std::vector<std::uint32_t>(128, kGuard);
  std::uint32_t* At(int offset) {
    auto* base = storage.data();
    while (reinterpret_cast<std::uintptr_t>(base) % 32 != 0) ++base;
    return base + 8 + offset;
  }
};

const std::vector<int> kWidths = {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 33, 63, 65, 79};

TEST_P(RowKernels, FillRowMatchesAPlainFillAtEveryWidthAndOffset) {
  ScopedSimdLevel level(GetParam());
  for (const std::uint32_t colour : {0xFF123456u, 0xFFFFFFFFu, 0x00000000u}) {
    for (const bool streaming : {false, true}) {
      for (int offset = 0; offset < 8; ++offset) {
        for (const int n : kWidths) {
          Row row;
          std::uint32_t* out = row.At(offset);
          FillRow(out, n, colour, streaming);
          EndStreaming(streaming);
          const std::uint32_t* base = row.At(-8);
          for (int i = 0; i < n + 16 + offset; ++i) {
            const bool inside = i >= 8 + offset && i < 8 + offset + n;
            ASSERT_EQ(base[i], inside ? colour : kGuard)
                << "colour " << std::hex << colour << std::dec << " streaming " << streaming
                << " offset " << offset << " n " << n << " pixel " << i - 8 - offset;
          }
        }
      }
    }
  }
}

TEST_P(RowKernels, CopyRowMatchesAPlainCopyAtEveryWidthAndAlignment) {
  ScopedSimdLevel level(GetParam());
  for (const bool streaming : {false, true}) {
    for (int outOffset = 0; outOffset < 8; ++outOffset) {
      for (const int inOffset : {0, 1, 3}) {
        for (const int n : kWidths) {
          Row source;
          std::uint32_t* in = source.At(inOffset);
          for (int i = 0; i < n; ++i) in[i] = 0x01000193u * std::uint32_t(i + 1);
          Row row;
          std::uint32_t* out = row.At(outOffset);
          CopyRow(out, in, n, streaming);
          EndStreaming(streaming);
          const std::uint32_t* base = row.At(-8);
          for (int i = 0; i < n + 16 + outOffset; ++i) {
            const int k = i - 8 - outOffset;
            ASSERT_EQ(base[i], k >= 0 && k < n ? in[k] : kGuard)
                << "streaming " << streaming << " offsets " << outOffset << "/" << inOffset << " n "
                << n << " pixel " << k;
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, RowKernels,
                         ::testing::Values(SimdLevel::Scalar, SimdLevel::Sse2, SimdLevel::Avx2),
                         [](const auto& info) {
                           switch (info.param) {
                             case SimdLevel::Scalar:
                               return std::string("scalar");
                             case SimdLevel::Sse2:
                               return std::string("sse2");
                             case SimdLevel::Ssse3:
                               return std::string("ssse3");
                             case SimdLevel::Avx2:
                               return std::string("avx2");
                           }
                           return std::string("unknown");
                         });

TEST(RowOperations, CopyRowWithinOneRowReadsBeforeItWrites) {
  // Copies of a page onto itself overlap; the plain copy moves the pixels as a whole.
  std::vector<std::uint32_t> row(40);
  for (int i = 0; i < 40; ++i) row[std::size_t(i)] = std::uint32_t(i);
  CopyRow(row.data() + 3, row.data(), 30, false);
  for (int i = 0; i < 30; ++i) ASSERT_EQ(row[std::size_t(i + 3)], std::uint32_t(i)) << i;
  EXPECT_EQ(row[0], 0u);
  EXPECT_EQ(row[33], 33u);
}

TEST(RowOperations, XorAndInvertKeepPixelsOpaque) {
  std::vector<std::uint32_t> row = {0xFF000000u, 0xFF123456u, 0x00FFFFFFu, kGuard};
  XorRow(row.data(), 3, 0x7F0F0F0Fu);
  EXPECT_EQ(row, (std::vector<std::uint32_t>{0xFF0F0F0Fu, 0xFF1D3B59u, 0xFFF0F0F0u, kGuard}));
  InvertRow(row.data(), 3);
  EXPECT_EQ(row, (std::vector<std::uint32_t>{0xFFF0F0F0u, 0xFFE2C4A6u, 0xFF0F0F0Fu, kGuard}));
}

TEST(RowOperations, OnlyLargeBlocksOfLargeImagesStream) {
  constexpr std::size_t kMiB = std::size_t(1) << 20;
  EXPECT_FALSE(StreamsStores(16 * kMiB, 4096, 4096));    // an image that stays cached
  EXPECT_FALSE(StreamsStores(16 * kMiB + 1, 256, 256));  // a block of exactly 256 KiB
  EXPECT_TRUE(StreamsStores(16 * kMiB + 1, 257, 256));
}

}  // namespace
}  // namespace zw
