// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/DibTreatments.h"

#include <cstdint>
#include <cstring>

#include "codec/CpuFeatures.h"
#include "codec/DibFormat.h"
#include "codec/DibStorage.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ZW_GREY_SSSE3 1
#endif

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
  const int size = DibBytesPerPixel(h.biBitCount);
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
      std::uint64_t w = 0;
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
      const unsigned index = bits == 8 ? DibIndex<8>(src, x) : DibIndex<4>(src, x);
      const PaletteEntry& e = dib.LogPalette.palPalEntry[index];
      dst[0] = e.peBlue;
      dst[1] = e.peGreen;
      dst[2] = e.peRed;
    }
  }
  deldib(dib);
  dib = std::move(out);
}

namespace {

// (30 r + 59 g + 11 b) div 100. x · 5243 >> 19 equals x div 100 for every x up to 25500,
// without a division; the vector path below relies on the same identity.
inline std::uint8_t GreyOf(const std::uint8_t* p) {
  const std::uint32_t sum = 30u * p[2] + 59u * p[1] + 11u * p[0];
  return static_cast<std::uint8_t>((sum * 5243u) >> 19);
}

void GreyRowScalar(std::uint8_t* p, std::int64_t pixels) {
  for (std::int64_t i = 0; i < pixels; ++i, p += 3) p[0] = p[1] = p[2] = GreyOf(p);
}

#ifdef ZW_GREY_SSSE3
// Byte masks for the vector paths. Pixel i's channel c is byte 3i + c of a 48-byte run, read as
// three 16-byte loads. gather[c][load] picks channel c of the 16 pixels into one register;
// spread[store] copies each of 16 grey bytes to the three bytes of its pixel.
struct GreyMasks {
  alignas(16) std::int8_t gather[3][3][16]{};
  alignas(16) std::int8_t spread[3][16]{};
  constexpr GreyMasks() {
    for (int c = 0; c < 3; ++c)
      for (int load = 0; load < 3; ++load)
        for (int i = 0; i < 16; ++i) {
          const int at = 3 * i + c - 16 * load;
          gather[c][load][i] = static_cast<std::int8_t>(at >= 0 && at < 16 ? at : -1);
        }
    for (int store = 0; store < 3; ++store)
      for (int k = 0; k < 16; ++k)
        spread[store][k] = static_cast<std::int8_t>((16 * store + k) / 3);
  }
};
constexpr GreyMasks kGreyMasks;

// Sixteen pixels per step: the blue, green and red bytes are gathered into one register each,
// weighted in 16-bit lanes (the sum stays below 2^16), divided by 100 as the high half of a
// multiply by 5243 shifted by 3, and the grey bytes spread back to their pixels. Returns how
// many pixels it did; the caller finishes the rest. Only whole 48-byte runs are touched.
__attribute__((target("ssse3"))) std::int64_t GreyRowSsse3(std::uint8_t* p, std::int64_t pixels) {
  const auto mask = [](const std::int8_t* m) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(m));
  };
  __m128i gather[3][3];
  for (int c = 0; c < 3; ++c)
    for (int load = 0; load < 3; ++load) gather[c][load] = mask(kGreyMasks.gather[c][load]);
  const __m128i s0 = mask(kGreyMasks.spread[0]), s1 = mask(kGreyMasks.spread[1]),
                s2 = mask(kGreyMasks.spread[2]);
  const __m128i zero = _mm_setzero_si128();
  const __m128i weight[3] = {_mm_set1_epi16(11), _mm_set1_epi16(59), _mm_set1_epi16(30)};
  const __m128i div = _mm_set1_epi16(5243);

  std::int64_t done = 0;
  for (; done + 16 <= pixels; done += 16, p += 48) {
    const __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    const __m128i a2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
    __m128i lo = zero, hi = zero;
    for (int c = 0; c < 3; ++c) {
      const __m128i v = _mm_or_si128(
          _mm_or_si128(_mm_shuffle_epi8(a0, gather[c][0]), _mm_shuffle_epi8(a1, gather[c][1])),
          _mm_shuffle_epi8(a2, gather[c][2]));
      lo = _mm_add_epi16(lo, _mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), weight[c]));
      hi = _mm_add_epi16(hi, _mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), weight[c]));
    }
    const __m128i grey = _mm_packus_epi16(_mm_srli_epi16(_mm_mulhi_epu16(lo, div), 3),
                                          _mm_srli_epi16(_mm_mulhi_epu16(hi, div), 3));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_shuffle_epi8(grey, s0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), _mm_shuffle_epi8(grey, s1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 32), _mm_shuffle_epi8(grey, s2));
  }
  return done;
}

// The same with two 16-pixel runs side by side, one in each 128-bit half: every step above
// stays within a half, so the masks are simply repeated.
#define ZW_AVX2 __attribute__((target("avx2")))
ZW_AVX2 inline __m256i Mask2(const std::int8_t* m) {
  return _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(m)));
}
ZW_AVX2 inline __m256i Load2(const std::uint8_t* q) {
  return _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q))),
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 48)), 1);
}
ZW_AVX2 inline void Store2(std::uint8_t* q, __m256i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(q), _mm256_castsi256_si128(v));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(q + 48), _mm256_extracti128_si256(v, 1));
}

ZW_AVX2 std::int64_t GreyRowAvx2(std::uint8_t* p, std::int64_t pixels) {
  __m256i gather[3][3];
  for (int c = 0; c < 3; ++c)
    for (int load = 0; load < 3; ++load) gather[c][load] = Mask2(kGreyMasks.gather[c][load]);
  const __m256i s0 = Mask2(kGreyMasks.spread[0]), s1 = Mask2(kGreyMasks.spread[1]),
                s2 = Mask2(kGreyMasks.spread[2]);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i weight[3] = {_mm256_set1_epi16(11), _mm256_set1_epi16(59), _mm256_set1_epi16(30)};
  const __m256i div = _mm256_set1_epi16(5243);

  std::int64_t done = 0;
  for (; done + 32 <= pixels; done += 32, p += 96) {
    const __m256i a0 = Load2(p), a1 = Load2(p + 16), a2 = Load2(p + 32);
    __m256i lo = zero, hi = zero;
    for (int c = 0; c < 3; ++c) {
      const __m256i v = _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(a0, gather[c][0]),
                                                        _mm256_shuffle_epi8(a1, gather[c][1])),
                                        _mm256_shuffle_epi8(a2, gather[c][2]));
      lo = _mm256_add_epi16(lo, _mm256_mullo_epi16(_mm256_unpacklo_epi8(v, zero), weight[c]));
      hi = _mm256_add_epi16(hi, _mm256_mullo_epi16(_mm256_unpackhi_epi8(v, zero), weight[c]));
    }
    const __m256i grey = _mm256_packus_epi16(_mm256_srli_epi16(_mm256_mulhi_epu16(lo, div), 3),
                                             _mm256_srli_epi16(_mm256_mulhi_epu16(hi, div), 3));
    Store2(p, _mm256_shuffle_epi8(grey, s0));
    Store2(p + 16, _mm256_shuffle_epi8(grey, s1));
    Store2(p + 32, _mm256_shuffle_epi8(grey, s2));
  }
  return done + GreyRowSsse3(p, pixels - done);
}
#undef ZW_AVX2
#endif

using GreyRowFn = std::int64_t (*)(std::uint8_t*, std::int64_t);

GreyRowFn VectorGreyRow() {
#ifdef ZW_GREY_SSSE3
  switch (ActiveSimdLevel()) {
    case SimdLevel::Avx2:
      return GreyRowAvx2;
    case SimdLevel::Ssse3:
      return GreyRowSsse3;
    default:
      return nullptr;
  }
#else
  return nullptr;
#endif
}

}  // namespace

void DibGrayScale(TDibImage& dib) {
  if (!HasPicture(dib) || dib.Info == nullptr) return;
  const BitmapInfoHeader& h = dib.Info->bmiHeader;
  if (h.biBitCount == 32) {
    EachColourPixel(dib, [](std::uint8_t* p) { p[0] = p[1] = p[2] = GreyOf(p); });
    return;
  }
  if (h.biBitCount != 24 || h.biWidth <= 0 || h.biHeight <= 0) return;
  if (std::int64_t{h.biWidth} * 3 > dib.BytesPerLine) return;
  const GreyRowFn vector = VectorGreyRow();
  for (std::int32_t y = 0; y < h.biHeight; ++y) {
    std::uint8_t* row = dib.Bits + std::int64_t{y} * dib.BytesPerLine;
    // The vector step reads and writes whole 48-byte runs of pixels only, never the padding.
    const std::int64_t done = vector != nullptr ? vector(row, h.biWidth) : 0;
    GreyRowScalar(row + done * 3, h.biWidth - done);
  }
}

void DibLighten(TDibImage& dib) { Lighten(dib, 2); }

void DibStrongLighten(TDibImage& dib) { Lighten(dib, 3); }

void TreatColourTable(TDibImage& dib, bool gray, bool lighten, bool strong) {
  if (!HasPicture(dib) || dib.Info == nullptr) return;
  BitmapInfo& info = *dib.Info;
  const int bits = info.bmiHeader.biBitCount;
  if (bits != 1 && bits != 4 && bits != 8) return;
  const int full = 1 << bits;
  LogPalette* shared = dib.Storage != nullptr ? &dib.Storage->Palette : nullptr;
  for (int i = 0; i < full; ++i) {
    // The colour DibTo24Bit gives this index, as blue, green, red.
    const PaletteEntry& e = dib.LogPalette.palPalEntry[static_cast<std::size_t>(i)];
    const std::uint8_t white = bits == 1 && i != 0 ? 255 : 0;
    std::uint8_t p[3] = {e.peBlue, e.peGreen, e.peRed};
    if (bits == 1) p[0] = p[1] = p[2] = white;
    if (gray) p[0] = p[1] = p[2] = GreyOf(p);
    if (lighten) {
      const int shift = strong ? 3 : 2;
      for (std::uint8_t& c : p) c = static_cast<std::uint8_t>(255 - ((255 - c) >> shift));
    }
    info.bmiColors[static_cast<std::size_t>(i)] = RgbQuad{p[0], p[1], p[2], 0};
    const PaletteEntry treated{p[2], p[1], p[0], 0};
    dib.LogPalette.palPalEntry[static_cast<std::size_t>(i)] = treated;
    if (shared != nullptr) shared->palPalEntry[static_cast<std::size_t>(i)] = treated;
  }
  info.bmiHeader.biClrUsed = static_cast<std::uint32_t>(full);
  dib.LogPalette.palNumEntries = static_cast<std::uint16_t>(full);
  if (shared != nullptr) {
    shared->palNumEntries = static_cast<std::uint16_t>(full);
    dib.PaletteHandle = shared;
  }
  dib.HasPalette = 1;
}

void DibOverWhite(TDibImage& dib) {
  if (!HasPicture(dib) || dib.Info == nullptr) return;
  const BitmapInfoHeader h = dib.Info->bmiHeader;
  if (h.biBitCount != 32 || h.biWidth <= 0 || h.biHeight <= 0) return;
  if (std::int64_t{h.biWidth} * 4 > dib.BytesPerLine) return;
  const auto over = [](std::uint8_t c, std::uint8_t a) {
    return static_cast<std::uint8_t>((c * a + 255 * (255 - a) + 127) / 255);
  };
  // Rows shrink from 4 to 3 bytes a pixel, so in place each byte is written no earlier than
  // it is read; a record whose pixels other copies share gets pixels of its own instead.
  const bool own = dib.Storage != nullptr && dib.Storage.use_count() == 1;
  TDibImage out = own ? TDibImage{} : newdib(h.biWidth, h.biHeight, 24, nullptr, 0);
  if (!own && !HasPicture(out)) {
    // No memory for a copy: the same colours, opaque, at 32 bits.
    EachColourPixel(dib, [&](std::uint8_t* p) {
      for (int i = 0; i < 3; ++i) p[i] = over(p[i], p[3]);
      p[3] = 255;
    });
    return;
  }
  const std::int64_t stride = DibRowBytes(h.biWidth, 24);
  std::uint8_t* const target = own ? dib.Bits : out.Bits;
  for (std::int32_t y = 0; y < h.biHeight; ++y) {
    const std::uint8_t* src = dib.Bits + std::int64_t{y} * dib.BytesPerLine;
    std::uint8_t* dst = target + std::int64_t{y} * stride;
    for (std::int32_t x = 0; x < h.biWidth; ++x, src += 4, dst += 3) {
      const std::uint8_t a = src[3];
      dst[0] = over(src[0], a);
      dst[1] = over(src[1], a);
      dst[2] = over(src[2], a);
    }
    std::memset(dst, 0, static_cast<std::size_t>(stride - std::int64_t{h.biWidth} * 3));
  }
  if (!own) {
    dib = std::move(out);
    return;
  }
  BitmapInfoHeader& header = dib.Info->bmiHeader;
  header.biBitCount = 24;
  header.biSizeImage = static_cast<std::uint32_t>(stride * h.biHeight);
  dib.BytesPerLine = static_cast<std::int32_t>(stride);
}

void PrepareTexture(TDibImage& dib, bool gray, bool lighten, bool strong, std::int64_t maxBytes) {
  DibOverWhite(dib);
  if (!HasPicture(dib) || dib.Info == nullptr || !(gray || lighten)) return;
  const BitmapInfoHeader& h = dib.Info->bmiHeader;
  if (h.biBitCount == 1 || h.biBitCount == 4 || h.biBitCount == 8) {
    // The 24-bit copy is made beside the picture; the colour table gives the same pixels.
    const std::int64_t held = std::int64_t{dib.BytesPerLine} * h.biHeight;
    const std::int64_t wide = DibRowBytes(h.biWidth, 24);
    const bool fits = wide > 0 && h.biHeight > 0 && maxBytes - held >= 0 &&
                      wide <= (maxBytes - held) / h.biHeight;
    if (fits) DibTo24Bit(dib);
    if (dib.Info->bmiHeader.biBitCount <= 8) {
      TreatColourTable(dib, gray, lighten, strong);
      return;
    }
  }
  if (HasPicture(dib) && gray) DibGrayScale(dib);
  if (HasPicture(dib) && lighten) {
    if (strong) {
      DibStrongLighten(dib);
    } else {
      DibLighten(dib);
    }
  }
}

void PrepareTexture(TDibImage& dib, const TPaperDesign& design) {
  PrepareTexture(dib, design.GrayScaleCheck, design.LightenCheck, design.StrongLightCheck);
}

}  // namespace zw
