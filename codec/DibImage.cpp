// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/DibImage.h"

#include <cstdlib>
#include <limits>

#include "codec/DibFormat.h"
#include "codec/DibStorage.h"

namespace zw {

// Creates pictures whose header, colour table and pixels belong to one DibStorage, while the
// TDibImage handed out carries plain pointers into it and a share in its ownership. newdib
// allocates zeroed pixels and AdoptDib24 takes over a caller's buffer; both size rows through
// DibRowBytes and return an empty picture on refusal. Pixels are released with free, so an adopted
// buffer must come from the malloc family, not from new[].
void DibStorage::PixelDeleter::operator()(std::uint8_t* p) const { std::free(p); }

// Returns -1 for a width or depth out of range. A zero width gives 0, so callers test for <= 0.
// Five pixels at 24 bits take (120 + 31) / 32 * 4 = 16 bytes.
std::int64_t DibRowBytes(std::int64_t width, int bitCount) {
  if (width < 0 || bitCount <= 0 || bitCount > 32) return -1;
  // width ≤ 2^31 and bitCount ≤ 32 keep the product far inside 64 bits.
  if (width > std::numeric_limits<std::int32_t>::max()) return -1;
  const std::int64_t bytes = DibStride(width, bitCount);
  if (bytes > std::numeric_limits<std::int32_t>::max()) return -1;
  return bytes;
}

TDibImage newdib(std::int32_t width, std::int32_t height, int bitCount, const BitmapInfo* colors,
                 int colorCount) {
  if (width <= 0 || height <= 0 || !IsDibDepth(bitCount)) return {};
  const std::int64_t rowBytes = DibRowBytes(width, bitCount);
  if (rowBytes <= 0) return {};
  if (rowBytes > kMaxDibBytes / height) return {};
  const std::int64_t imageBytes = rowBytes * height;

  auto storage = std::make_shared<DibStorage>();
  // calloc: the pages of a large picture come zeroed from the system without a second pass.
  storage->Pixels.reset(
      static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(imageBytes), 1)));
  if (!storage->Pixels) return {};
  storage->ImageBytes = imageBytes;

  BitmapInfoHeader& h = storage->Info.bmiHeader;
  h.biWidth = width;
  h.biHeight = height;
  h.biBitCount = static_cast<std::uint16_t>(bitCount);
  h.biSizeImage = static_cast<std::uint32_t>(imageBytes);

  int count = 0;
  if (colors != nullptr && colorCount > 0) {
    count = colorCount > 256 ? 256 : colorCount;
    for (int i = 0; i < count; ++i) storage->Info.bmiColors[i] = colors->bmiColors[i];
  }
  // Stays zero when no colours were given, which ReadDibColorTable takes as the depth's full
  // count.
  h.biClrUsed = static_cast<std::uint32_t>(count);

  TDibImage dib;
  if (bitCount <= 8 && count > 0) {
    LogPalette& pal = storage->Palette;
    pal.palNumEntries = static_cast<std::uint16_t>(count);
    for (int i = 0; i < count; ++i) {
      const RgbQuad& q = storage->Info.bmiColors[i];
      pal.palPalEntry[i] = PaletteEntry{q.rgbRed, q.rgbGreen, q.rgbBlue, 0};
    }
    dib.LogPalette = pal;
    dib.PaletteHandle = &storage->Palette;
    dib.HasPalette = 1;
  }
  dib.Info = &storage->Info;
  dib.Bits = storage->Pixels.get();
  dib.BytesPerLine = static_cast<std::int32_t>(rowBytes);
  // Taken before the move below empties `storage`; the object itself stays where it is, so the
  // pointers above remain valid.
  dib.Handle = reinterpret_cast<std::uintptr_t>(storage.get());
  dib.Storage = std::move(storage);
  return dib;
}

// `pixels` must hold DibRowBytes(width, 24) * height bytes, row padding included; no length is
// passed to check it against.
TDibImage AdoptDib24(std::int32_t width, std::int32_t height, std::uint8_t* pixels) {
  // Owned before the first test, so a refusal frees the buffer too and the caller must not.
  std::unique_ptr<std::uint8_t[], DibStorage::PixelDeleter> owned(pixels);
  if (pixels == nullptr || width <= 0 || height <= 0) return {};
  const std::int64_t rowBytes = DibRowBytes(width, 24);
  if (rowBytes <= 0 || rowBytes > kMaxDibBytes / height) return {};
  auto storage = std::make_shared<DibStorage>();
  storage->Pixels = std::move(owned);
  storage->ImageBytes = rowBytes * height;
  BitmapInfoHeader& h = storage->Info.bmiHeader;
  h.biWidth = width;
  h.biHeight = height;
  h.biBitCount = 24;
  h.biSizeImage = static_cast<std::uint32_t>(storage->ImageBytes);
  TDibImage dib;
  dib.Info = &storage->Info;
  dib.Bits = storage->Pixels.get();
  dib.BytesPerLine = static_cast<std::int32_t>(rowBytes);
  dib.Handle = reinterpret_cast<std::uintptr_t>(storage.get());
  dib.Storage = std::move(storage);
  return dib;
}

// Gives up this picture's share; the pixels are freed once no other owner holds the storage.
void deldib(TDibImage& dib) { dib = TDibImage{}; }

}  // namespace zw
