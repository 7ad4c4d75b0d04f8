// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/ScanlineKernels.h"

#include <algorithm>
#include <cstring>

#include "codec/CpuFeatures.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ZW_ROW_AVX2 1
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zw {

namespace {

constexpr std::size_t kStreamingImageBytes = std::size_t(16) << 20;
constexpr std::size_t kStreamingBlockBytes = std::size_t(256) << 10;

#if defined(__SSE2__)
// Scalar stores up to the first 16-byte boundary of `out`; returns how many pixels that took.
inline int ToAlignment(const std::uint32_t* out, int n) {
  const int head =
      int(((16 - (reinterpret_cast<std::uintptr_t>(out) & 15)) & 15) / sizeof(std::uint32_t));
  return std::min(head, n);
}

// Up to three pixels, the ends of a streamed row: plain stores, where a memcpy would cost a
// library call per row.
inline void CopyFew(std::uint32_t* out, const std::uint32_t* in, int n) {
  if (n > 0) out[0] = in[0];
  if (n > 1) out[1] = in[1];
  if (n > 2) out[2] = in[2];
}
#endif

#ifdef ZW_ROW_AVX2
// 32-byte stores: twice the 16-byte ones where a page stays in the caches.
__attribute__((target("avx2"))) void FillRowAvx2(std::uint32_t* out, int n, std::uint32_t colour) {
  int i = 0;
  for (; i < n && reinterpret_cast<std::uintptr_t>(out + i) % 32 != 0; ++i) out[i] = colour;
  const __m256i v = _mm256_set1_epi32(int(colour));
  for (; i + 8 <= n; i += 8) _mm256_store_si256(reinterpret_cast<__m256i*>(out + i), v);
  for (; i < n; ++i) out[i] = colour;
}
#endif

}  // namespace

bool StreamsStores(std::size_t imageBytes, std::int64_t w, std::int64_t h) {
  return imageBytes > kStreamingImageBytes &&
         std::size_t(w) * std::size_t(h) * sizeof(std::uint32_t) > kStreamingBlockBytes;
}

// (std::fill_n of a 32-bit value is not vectorised at every optimisation level; a colour of
// four equal bytes, as white and black are, is a memset.)
void FillRow(std::uint32_t* out, int n, std::uint32_t colour, bool streaming) {
  if (n <= 0) return;
#if defined(__SSE2__)
  if (streaming && UsesSimd(SimdLevel::Sse2)) {
    int i = ToAlignment(out, n);
    std::fill_n(out, i, colour);
    const __m128i v = _mm_set1_epi32(int(colour));
    for (; i + 4 <= n; i += 4) _mm_stream_si128(reinterpret_cast<__m128i*>(out + i), v);
    std::fill_n(out + i, n - i, colour);
    return;
  }
#endif
  if (colour == (colour & 0xFFu) * 0x01010101u) {
    std::memset(out, int(colour & 0xFFu), std::size_t(n) * sizeof(std::uint32_t));
    return;
  }
#ifdef ZW_ROW_AVX2
  if (UsesSimd(SimdLevel::Avx2)) {
    FillRowAvx2(out, n, colour);
    return;
  }
#endif
  std::fill_n(out, n, colour);
}

void CopyRowStreamed(std::uint32_t* out, const std::uint32_t* in, int n) {
#if defined(__SSE2__)
  if (UsesSimd(SimdLevel::Sse2)) {
    const int head = ToAlignment(out, n);
    CopyFew(out, in, head);
    // Pointers, not an int index: the index's sign extension cost an instruction per store.
    auto* to = reinterpret_cast<__m128i*>(out + head);
    const auto* from = reinterpret_cast<const __m128i*>(in + head);
    const int blocks = (n - head) / 4;
    for (const __m128i* end = to + blocks; to != end; ++to, ++from)
      _mm_stream_si128(to, _mm_loadu_si128(from));
    const int done = head + blocks * 4;
    CopyFew(out + done, in + done, n - done);
    return;
  }
#endif
  std::memmove(out, in, std::size_t(n) * sizeof(std::uint32_t));
}

void EndStreaming(bool streaming) {
#if defined(__SSE2__)
  if (streaming) _mm_sfence();
#endif
  (void)streaming;
}

void XorRow(std::uint32_t* p, int n, std::uint32_t colour) {
  const std::uint32_t x = colour & 0x00FFFFFFu;
  for (int i = 0; i < n; ++i) p[i] = (p[i] ^ x) | 0xFF000000u;
}

void InvertRow(std::uint32_t* p, int n) {
  for (int i = 0; i < n; ++i) p[i] = ~p[i] | 0xFF000000u;
}

}  // namespace zw
