// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/ConvertedDibCache.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "codec/DibFormat.h"
#include "qt/DibBlit.h"

namespace zw {

namespace {

// Pictures up to this many pixel bytes keep their conversion for the next draw.
constexpr std::int64_t kMaxCachedSourceBytes = std::int64_t(64) << 20;

bool SameLayout(const BitmapInfoHeader& a, const BitmapInfoHeader& b) {
  return a.biWidth == b.biWidth && a.biHeight == b.biHeight && a.biBitCount == b.biBitCount &&
         a.biCompression == b.biCompression && a.biClrUsed == b.biClrUsed;
}

}  // namespace

// The converted image with the pixel bytes it was made from (the padding is never read).
struct ConvertedDibCache::Entry {
  BitmapInfoHeader Header;
  std::array<RgbQuad, 256> Colors{};
  int Rows = 0;
  std::vector<std::uint8_t> Bytes;
  QImage Image;

  bool Matches(const std::uint8_t* bits, const BitmapInfo& info, int rows) const {
    const BitmapInfoHeader& h = info.bmiHeader;
    // Must come before the byte comparisons: with equal layout and row count, the incoming rows
    // and Bytes cover the same size, so the loop stays within Bytes.
    if (rows != Rows || !SameLayout(h, Header)) return false;
    if (h.biBitCount <= 8 &&
        std::memcmp(info.bmiColors.data(), Colors.data(), sizeof(RgbQuad) * Colors.size()) != 0) {
      return false;
    }
    const auto pixelBytes = std::size_t(DibPixelBytes(h));
    const std::int64_t stride = DibStride(h);
    for (int r = 0; r < rows; ++r) {
      // Bytes holds the rows packed, while the source has them a stride apart: for 24 bits and a
      // width of 5, row 2 is at bits + 32 but at Bytes + 30.
      if (std::memcmp(bits + r * stride, Bytes.data() + std::size_t(r) * pixelBytes, pixelBytes) !=
          0) {
        return false;
      }
    }
    return true;
  }
};

// Defined here because deleting an Entry through unique_ptr needs its complete type.
ConvertedDibCache::ConvertedDibCache() = default;
ConvertedDibCache::~ConvertedDibCache() = default;

QImage ConvertedDibCache::Get(const std::uint8_t* bits, const BitmapInfo& info, int rows) {
  for (auto it = kept_.begin(); it != kept_.end(); ++it) {
    if (*it && (*it)->Matches(bits, info, rows)) {
      // A hit in the second slot changes places with the first, so `it` no longer points at it and
      // front() is returned.
      std::rotate(kept_.begin(), it, it + 1);
      return kept_.front()->Image;
    }
  }
  // The least recently used goes first, so the conversion never holds three.
  kept_.back().reset();
  QImage image = DibRowsToImage(bits, info, rows);
  const BitmapInfoHeader& h = info.bmiHeader;
  const auto pixelBytes = std::size_t(DibPixelBytes(h));
  // A failed or oversized conversion is returned without being kept; the last slot is already
  // empty by then, and the front one stays.
  if (image.isNull() || std::int64_t(pixelBytes) * rows > kMaxCachedSourceBytes) return image;
  auto entry = std::make_unique<Entry>();
  entry->Header = h;
  if (h.biBitCount <= 8) entry->Colors = info.bmiColors;
  entry->Rows = rows;
  entry->Bytes.resize(pixelBytes * std::size_t(rows));
  const std::int64_t stride = DibStride(h);
  for (int r = 0; r < rows; ++r) {
    std::memcpy(entry->Bytes.data() + std::size_t(r) * pixelBytes, bits + r * stride, pixelBytes);
  }
  entry->Image = image;
  // Brings the slot emptied above to the front and moves the former front entry to the back, so
  // the assignment drops nothing.
  std::rotate(kept_.begin(), kept_.end() - 1, kept_.end());
  kept_.front() = std::move(entry);
  return image;
}

}  // namespace zw
