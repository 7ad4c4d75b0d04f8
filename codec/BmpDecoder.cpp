// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/BmpDecoder.h"

#include <cstring>
#include <limits>

namespace zw {

namespace {

constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;
constexpr std::size_t kFileHeaderBytes = 14;

using RowFn = std::function<void(int, int)>;

std::uint32_t Le16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t Le32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

struct BmpHeader {
  std::int64_t Width = 0;
  std::int64_t Height = 0;  // negative: rows stored top-down
  int Bits = 0;
  std::uint32_t Compression = kRgb;
  std::size_t PaletteAt = 0;
  std::size_t PaletteEntryBytes = 4;
  std::uint32_t ColorsUsed = 0;
  std::size_t PixelsAt = 0;
};

bool IsKnownInfoSize(std::uint32_t n) {
  return n == 12 || n == 40 || n == 52 || n == 56 || n == 64 || n == 108 || n == 124;
}

bool ReadHeader(const std::uint8_t* data, std::size_t size, BmpHeader& h) {
  if (size < kFileHeaderBytes + 12 || data[0] != 'B' || data[1] != 'M') return false;
  const std::uint32_t infoSize = Le32(data + 14);
  if (!IsKnownInfoSize(infoSize) || size < kFileHeaderBytes + infoSize) return false;
  const std::uint8_t* info = data + kFileHeaderBytes;
  h.PixelsAt = Le32(data + 10);
  h.PaletteAt = kFileHeaderBytes + infoSize;
  if (infoSize == 12) {  // the old OS/2 header: 16-bit sizes, three-byte palette entries
    h.Width = Le16(info + 4);
    h.Height = Le16(info + 6);
    h.Bits = static_cast<int>(Le16(info + 10));
    h.PaletteEntryBytes = 3;
    return true;
  }
  h.Width = static_cast<std::int32_t>(Le32(info + 4));
  h.Height = static_cast<std::int32_t>(Le32(info + 8));
  h.Bits = static_cast<int>(Le16(info + 14));
  h.Compression = Le32(info + 16);
  h.ColorsUsed = Le32(info + 32);
  // A 40-byte header with bit fields has its three masks where the palette would start.
  if (infoSize == 40 && h.Compression == kBitFields) h.PaletteAt += 12;
  return true;
}

bool IsOwnKind(const BmpHeader& h) {
  switch (h.Bits) {
    case 1:
    case 24:
      return h.Compression == kRgb;
    case 4:
      return h.Compression == kRgb || h.Compression == kRle4;
    case 8:
      return h.Compression == kRgb || h.Compression == kRle8;
    default:
      return false;
  }
}

// Whether the uncompressed rows of a picture fit in the file.
bool RowsFit(const BmpHeader& h, std::size_t size) {
  const std::int64_t rowBytes = DibRowBytes(h.Width, h.Bits);
  if (rowBytes <= 0 || h.PixelsAt > size) return false;
  const std::int64_t rows = h.Height < 0 ? -h.Height : h.Height;
  return rows <= (static_cast<std::int64_t>(size - h.PixelsAt)) / rowBytes;
}

bool ReadPalette(const std::uint8_t* data, std::size_t size, const BmpHeader& h, BitmapInfo& info,
                 int& count) {
  count = 0;
  if (h.Bits > 8) return true;
  const std::uint32_t max = 1u << h.Bits;
  if (h.ColorsUsed > max) return false;
  count = static_cast<int>(h.ColorsUsed == 0 ? max : h.ColorsUsed);
  const std::size_t bytes = static_cast<std::size_t>(count) * h.PaletteEntryBytes;
  if (h.PaletteAt > size || bytes > size - h.PaletteAt) return false;
  const std::uint8_t* p = data + h.PaletteAt;
  for (int i = 0; i < count; ++i, p += h.PaletteEntryBytes) {
    info.bmiColors[i] = RgbQuad{p[0], p[1], p[2], 0};
  }
  return true;
}

bool CopyRows(const std::uint8_t* data, std::size_t size, const BmpHeader& h, TDibImage& dib,
              const RowFn& rows) {
  if (!RowsFit(h, size)) return false;
  const std::int32_t height = dib.Info->bmiHeader.biHeight;
  const std::uint8_t* src = data + h.PixelsAt;
  const int step = height / 50 + 1;
  for (std::int32_t i = 0; i < height; ++i, src += dib.BytesPerLine) {
    const std::int32_t y = h.Height < 0 ? height - 1 - i : i;
    std::memcpy(dib.Bits + std::int64_t{y} * dib.BytesPerLine, src, dib.BytesPerLine);
    if (rows && (i + 1) % step == 0) rows(i + 1, height);
  }
  return true;
}

// Run-length rows. Every pixel must land inside the picture and the data must end with the
// end-of-bitmap mark or after the last row: anything else is a damaged file.
bool DecodeRle(const std::uint8_t* data, std::size_t size, const BmpHeader& h, TDibImage& dib,
               const RowFn& rows) {
  const bool four = h.Compression == kRle4;
  const std::int64_t width = h.Width;
  const std::int64_t height = dib.Info->bmiHeader.biHeight;
  const std::uint8_t* p = data + h.PixelsAt;
  const std::uint8_t* const end = data + size;
  std::int64_t x = 0;
  std::int64_t y = 0;
  auto put = [&](std::uint32_t value) {
    setpixel(dib, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), value);
    ++x;
  };
  auto nextRow = [&] {
    x = 0;
    ++y;
    if (rows) rows(static_cast<int>(std::min(y, height)), static_cast<int>(height));
  };
  while (end - p >= 2) {
    const std::uint32_t count = p[0];
    const std::uint32_t value = p[1];
    p += 2;
    if (count > 0) {  // a run; RLE4 alternates the value byte's two nibbles
      if (y >= height || x + count > width) return false;
      for (std::uint32_t i = 0; i < count; ++i) {
        put(four ? ((i & 1) ? (value & 0x0F) : (value >> 4)) : value);
      }
      continue;
    }
    switch (value) {
      case 0:  // end of line
        nextRow();
        break;
      case 1:  // end of bitmap
        return true;
      case 2: {  // move right and up
        if (end - p < 2) return false;
        x += p[0];
        y += p[1];
        p += 2;
        if (x > width || y > height) return false;
        break;
      }
      default: {  // `value` pixels as they are, padded to a 16-bit boundary
        const std::size_t bytes = four ? (value + 1) / 2 : value;
        const std::size_t padded = bytes + (bytes & 1);
        if (static_cast<std::size_t>(end - p) < padded) return false;
        if (y >= height || x + value > width) return false;
        for (std::uint32_t i = 0; i < value; ++i) {
          put(four ? ((i & 1) ? (p[i / 2] & 0x0F) : (p[i / 2] >> 4)) : p[i]);
        }
        p += padded;
        break;
      }
    }
  }
  return y >= height;  // no end mark, but every row was given
}

}  // namespace

BmpResult DecodeBmp(const std::uint8_t* data, std::size_t size, const RowFn& rows,
                    std::int64_t maxBytes) {
  BmpResult result;
  BmpHeader h;
  if (data == nullptr || !ReadHeader(data, size, h)) return result;
  if (h.Width <= 0 || h.Height == 0 || h.Height == std::numeric_limits<std::int32_t>::min()) {
    return result;
  }
  const std::int64_t height = h.Height < 0 ? -h.Height : h.Height;
  if (h.Width > std::numeric_limits<std::int32_t>::max()) return result;

  if (!IsOwnKind(h)) {
    // Left to the other decoder, but a picture cut short is refused here, where its size is
    // known: that decoder would hand back the rows it got.
    if ((h.Compression == kRgb || h.Compression == kBitFields) && h.Bits > 0 && h.Bits <= 32 &&
        !RowsFit(h, size)) {
      return result;
    }
    result.Status = BmpStatus::kNotHandled;
    return result;
  }
  if (h.Height < 0 && h.Compression != kRgb) return result;  // run-length rows are bottom-up

  BitmapInfo colours;
  int count = 0;
  if (!ReadPalette(data, size, h, colours, count)) return result;
  // Refuse before allocating when the rows cannot be in the file.
  if (h.Compression == kRgb && !RowsFit(h, size)) return result;
  if (h.PixelsAt >= size) return result;
  const std::int64_t rowBytes = DibRowBytes(h.Width, h.Bits);
  if (rowBytes <= 0 || rowBytes > maxBytes / height) {
    result.Status = BmpStatus::kTooLarge;
    return result;
  }

  TDibImage dib = newdib(static_cast<std::int32_t>(h.Width), static_cast<std::int32_t>(height),
                         h.Bits, &colours, count);
  if (!HasPicture(dib)) return result;
  const bool ok = h.Compression == kRgb ? CopyRows(data, size, h, dib, rows)
                                        : DecodeRle(data, size, h, dib, rows);
  if (!ok) return result;
  result.Status = BmpStatus::kDecoded;
  result.Dib = std::move(dib);
  return result;
}

}  // namespace zw
