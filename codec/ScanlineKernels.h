// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "codec/DibFormat.h"

namespace zw {

// Loops over one row of 32-bit pixels (0xAARRGGBB), as a raster page is written: fills,
// copies, raster operations and DIB rows converted to the page's pixels. The vector paths
// are chosen by ActiveSimdLevel (codec/CpuFeatures.h); every level gives the same pixels.

// Whether a block of w × h pixels in an image of `imageBytes` bytes is worth streaming stores:
// such an image does not stay in the caches anyway, and streaming skips reading the lines it
// replaces. Smaller images (a preview page) stay cached and are written normally.
bool StreamsStores(std::size_t imageBytes, std::int64_t w, std::int64_t h);

// One colour along a row, with streaming stores or ordinary ones.
void FillRow(std::uint32_t* out, int n, std::uint32_t colour, bool streaming);

// n pixels from `in` to `out` with streaming stores where the processor has them; they must
// not overlap.
void CopyRowStreamed(std::uint32_t* out, const std::uint32_t* in, int n);

// n pixels from `in` to `out`. They may overlap unless streaming. Inline: a cached page copies
// thousands of short rows, where a call per row shows.
inline void CopyRow(std::uint32_t* out, const std::uint32_t* in, int n, bool streaming) {
  if (streaming)
    CopyRowStreamed(out, in, n);
  else
    std::memmove(out, in, std::size_t(n) * sizeof(std::uint32_t));
}

// Orders the streaming stores of the rows before whatever is drawn next.
void EndStreaming(bool streaming);

// Exclusive-or with `colour`'s three colour bytes, and inversion, each keeping the pixels
// opaque.
void XorRow(std::uint32_t* p, int n, std::uint32_t colour);
void InvertRow(std::uint32_t* p, int n);

// n pixels of a stored DIB row from pixel `firstX` on. `endsMemory`: the last of them is the
// last pixel in the caller's memory, so it is read byte by byte (see ReadDibPixelAt).
template <int kBits>
inline void ConvertDibRow(std::uint32_t* __restrict out, const std::uint8_t* in, int firstX, int n,
                          bool endsMemory, const std::uint32_t* table) {
  const int wide = kBits == 24 && endsMemory ? n - 1 : n;
  int key = DibPixelKey<kBits>(firstX);
  for (int i = 0; i < wide; ++i, key += DibPixelKey<kBits>(1)) {
    out[i] = ReadDibPixelAt<kBits>(in, key, table);
  }
  for (int i = wide; i < n; ++i) {
    out[i] = ReadDibPixelAt<kBits, false>(in, DibPixelKey<kBits>(firstX + i), table);
  }
}

// The pixels at `keys` (DibPixelKey of each source column) of one stored row. `endsMemory`:
// the row ends the caller's memory, so pixels at or past `lastKey` are read byte by byte.
template <int kBits>
inline void SampleDibRow(std::uint32_t* __restrict out, const std::uint8_t* in, const int* keys,
                         int n, bool endsMemory, int lastKey, const std::uint32_t* table) {
  int wide = n;
  if (kBits == 24 && endsMemory) {
    while (wide > 0 && keys[wide - 1] >= lastKey) --wide;
  }
  for (int i = 0; i < wide; ++i) out[i] = ReadDibPixelAt<kBits>(in, keys[i], table);
  for (int i = wide; i < n; ++i) out[i] = ReadDibPixelAt<kBits, false>(in, keys[i], table);
}

}  // namespace zw
