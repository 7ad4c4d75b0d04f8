// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/DrawDib.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "base/TranslatableText.h"
#include "codec/DibFormat.h"

namespace zw {

namespace {

std::function<void(const std::string&)>& MessageHandler() {
  static std::function<void(const std::string&)> handler;
  return handler;
}

void ShowMessage(const std::string& text) {
  if (const auto& handler = MessageHandler()) handler(text);
}

// Nearest integer, halves to the even neighbour, whatever rounding mode is in force.
int RoundEven(double v) {
  double r = std::floor(v);
  const double diff = v - r;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  if (!(r >= std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (!(r <= std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(r);
}

// Round(a · b / c): the product exact (64 bits, so large pictures cannot wrap), the
// division in floating point.
int ScaleRound(int a, int b, int c) {
  return RoundEven(static_cast<double>(std::int64_t(a) * b) / c);
}

// Selects a palette for the lifetime of the guard and puts the previous one back. A null
// palette is not selected at all: the device keeps the one it has.
class PaletteSelection {
 public:
  PaletteSelection() = default;
  PaletteSelection(const PaletteSelection&) = delete;
  PaletteSelection& operator=(const PaletteSelection&) = delete;
  PaletteSelection(PaletteSelection&&) = delete;
  PaletteSelection& operator=(PaletteSelection&&) = delete;
  ~PaletteSelection() {
    if (dc_) dc_->SelectPalette(previous_, false);
  }

  void Select(DeviceContext& dc, PaletteHandle palette) {
    if (!palette || dc_) return;
    dc_ = &dc;
    previous_ = dc.SelectPalette(palette, false);
    dc.RealizePalette();
  }

 private:
  DeviceContext* dc_ = nullptr;
  PaletteHandle previous_ = nullptr;
};

struct SourceRect {
  int X, Y, DestWidth, DestHeight;
  int SrcX, SrcY, SrcWidth, SrcHeight;
};

// Clips the source rectangle to the bitmap; the destination shrinks by the share cut off
// and keeps the edge that was not cut. Each divisor is the size before its step.
void ClipToBitmap(SourceRect& r, int w, int h) {
  if (w < r.SrcX + r.SrcWidth) {  // right
    const int t = w - r.SrcX;
    r.DestWidth = ScaleRound(r.DestWidth, t, r.SrcWidth);
    r.SrcWidth = t;
  }
  if (r.SrcY < 0 && r.SrcHeight > 0) {  // bottom: the destination keeps its top
    r.DestHeight = ScaleRound(r.SrcHeight + r.SrcY, r.DestHeight, r.SrcHeight);
    r.SrcHeight = r.SrcHeight + r.SrcY;
    r.SrcY = 0;
  }
  if (h < r.SrcY + r.SrcHeight && r.SrcHeight > 0) {  // top: the destination moves down
    const int t = h - r.SrcY;
    const int nh = ScaleRound(r.DestHeight, t, r.SrcHeight);
    r.Y = r.Y + (r.DestHeight - nh);
    r.DestHeight = nh;
    r.SrcHeight = t;
  }
  if (r.SrcX < 0 && r.SrcWidth > 0) {  // left: the destination moves right
    const int nw = ScaleRound(r.SrcX + r.SrcWidth, r.DestWidth, r.SrcWidth);
    r.X = r.X + (r.DestWidth - nw);
    r.DestWidth = nw;
    r.SrcWidth = r.SrcWidth + r.SrcX;
    r.SrcX = 0;
  }
}

void DrawHalftoned(DeviceContext& dc, const SourceRect& r, const TDibImage& dib, std::uint32_t rop,
                   PaletteHandle chosen) {
  const int w = DibWidth(dib);
  const int h = DibHeight(dib);
  const bool shrunk = r.SrcWidth > r.DestWidth || r.SrcHeight > r.DestHeight;
  // The library resamples once to the target size, so the device only copies.
  TDibImage copy = shrunk ? DIBHalftoneDIBXY(dib, ScaleRound(w, r.DestWidth, r.SrcWidth),
                                             ScaleRound(h, r.DestHeight, r.SrcHeight))
                          : DIBHalftoneDIB(dib);
  if (!HasPicture(copy) || !copy.Info) {
    deldib(copy);
    return;
  }
  {
    PaletteSelection selection;
    selection.Select(dc, chosen);
    if (shrunk) {
      const int cw = DibWidth(copy);
      const int ch = DibHeight(copy);
      dc.StretchDIBits(r.X, r.Y, r.DestWidth, r.DestHeight, ScaleRound(cw, r.SrcX, w),
                       ScaleRound(ch, r.SrcY, h), r.DestWidth, r.DestHeight, copy.Bits, *copy.Info,
                       rop);
    } else {
      dc.StretchDIBits(r.X, r.Y, r.DestWidth, r.DestHeight, r.SrcX, r.SrcY, r.SrcWidth, r.SrcHeight,
                       copy.Bits, *copy.Info, rop);
    }
  }
  deldib(copy);
}

// Columns first … last of one buffer row from the source row `in`; columns[i] is the byte
// offset of column i's source pixel. Plain byte stores: a memcpy per pixel costs a call.
template <int kBytes>
void CopyColumns(std::uint8_t* __restrict out, const std::uint8_t* __restrict in,
                 const std::int64_t* columns, int first, int last) {
  for (int i = first; i <= last; ++i) {
    const std::uint8_t* p = in + columns[i];
    std::uint8_t* q = out + std::size_t(i) * kBytes;
    q[0] = p[0];
    if constexpr (kBytes == 3) {
      q[1] = p[1];
      q[2] = p[2];
    }
  }
}

// The shared body of the two row paths; kBytes per pixel is 3 or 1.
template <int kBytes>
void DrawDibLines(DeviceContext& dc, int x, int y, int destWidth, int destHeight,
                  const TDibImage& dib, int srcX, int srcTop, int srcWidth, int srcHeight) {
  if (!HasPicture(dib) || !dib.Info || destWidth <= 0 || destHeight <= 0) return;
  const int w = DibWidth(dib);
  const int h = DibHeight(dib);
  if (w <= 0 || h <= 0) return;

  TDibImage buffer =
      kBytes == 3 ? newdib(destWidth, 1, 24, nullptr, 0) : newdib(destWidth, 1, 8, dib.Info, 256);
  if (!HasPicture(buffer) || !buffer.Info) {
    deldib(buffer);
    return;
  }

  // Source byte offset within a row for each destination column.
  std::vector<std::int64_t> columns(static_cast<std::size_t>(destWidth));
  int first = -1;
  int last = -1;
  for (int i = 0; i < destWidth; ++i) {
    const std::int64_t column = srcX + std::int64_t(srcWidth) * i / destWidth;
    columns[std::size_t(i)] = column * kBytes;
    if (column >= 0 && column < w) {
      if (first < 0) first = i;
      last = i;
    }
  }

  const std::int64_t stride = dib.BytesPerLine;
  const std::int64_t lastRowOffset = std::int64_t(h - 1) * stride;
  const std::size_t rowBytes = static_cast<std::size_t>(buffer.BytesPerLine);
  std::uint8_t* const out = buffer.Bits;
  std::int64_t copiedOffset = -1;  // none yet

  for (int r = 0; r < destHeight; ++r) {
    const std::int64_t sourceRow = srcTop + std::int64_t(srcHeight) * r / destHeight;
    const std::int64_t offset = (h - 1 - sourceRow) * stride;
    if (offset < 0 || offset > lastRowOffset) {
      std::memset(out, 0, rowBytes);
      copiedOffset = -1;  // the buffer no longer holds a source row
    } else if (offset != copiedOffset) {
      if (first >= 0) CopyColumns<kBytes>(out, dib.Bits + offset, columns.data(), first, last);
      copiedOffset = offset;
    }
    dc.SetDIBitsToDevice(x, y + r, destWidth, 1, 0, 0, 0, 1, out, *buffer.Info);
  }
  deldib(buffer);
}

// First fallback of the direct path: a point-sampled copy at the destination size, handed
// to the device unscaled. Returns whether the device drew it.
bool DrawSampled(DeviceContext& dc, const SourceRect& r, const TDibImage& dib) {
  const int bitCount = DibBitCount(dib);
  const std::int64_t colorCount = DibColorCount(dib);
  TDibImage copy = newdib(r.DestWidth, r.DestHeight, bitCount, dib.Info,
                          colorCount <= 256 ? int(colorCount) : 0);
  if (!HasPicture(copy) || !copy.Info) {
    deldib(copy);
    return false;
  }

  const int w = DibWidth(dib);
  const int h = DibHeight(dib);
  // The first and last destination rows and columns take the first and last source ones;
  // a destination one pixel wide or high takes the first source column or row.
  const int rowSpan = r.DestHeight > 1 ? r.DestHeight - 1 : 1;
  const int colSpan = r.DestWidth > 1 ? r.DestWidth - 1 : 1;
  const int bytes = DibBytesPerPixel(bitCount);  // for 8 bits and more
  for (int row = 0; row < r.DestHeight; ++row) {
    const int sy = int(std::int64_t(r.SrcHeight - 1) * row / rowSpan) + r.SrcY;
    if (sy < 0 || sy >= h) continue;
    const std::uint8_t* in = dib.Bits + std::int64_t(sy) * dib.BytesPerLine;
    std::uint8_t* out = copy.Bits + std::int64_t(row) * copy.BytesPerLine;
    for (int c = 0; c < r.DestWidth; ++c) {
      const int sx = int(std::int64_t(r.SrcWidth - 1) * c / colSpan) + r.SrcX;
      if (sx < 0 || sx >= w) continue;
      switch (bitCount) {
        case 1:
          setpixel(copy, c, row, getpixel(dib, sx, sy));
          break;
        case 4: {
          const auto nibble = std::uint8_t(DibIndex<4>(in, sx));
          out[c / 2] |= c % 2 == 0 ? std::uint8_t(nibble << 4) : nibble;
          break;
        }
        case 8:
        case 16:
        case 24:
        case 32:
          std::memcpy(out + std::int64_t(c) * bytes, in + std::int64_t(sx) * bytes,
                      std::size_t(bytes));
          break;
        default:
          break;
      }
    }
  }
  const int drawn = dc.SetDIBitsToDevice(r.X, r.Y, r.DestWidth, r.DestHeight, 0, 0, 0, r.DestHeight,
                                         copy.Bits, *copy.Info);
  deldib(copy);
  return drawn != 0;
}

// Last resort: a device bitmap filled from the picture and stretched with the raster op.
void DrawThroughDeviceBitmap(DeviceContext& dc, const SourceRect& r, const TDibImage& dib,
                             std::uint32_t rop) {
  const int w = DibWidth(dib);
  const int h = DibHeight(dib);
  std::unique_ptr<CompatibleBitmap> bitmap = dc.CreateCompatibleBitmap(w, h);
  if (!bitmap) {
    ShowMessage(ZW_TRANSLATABLE("DrawDib", "Konnte Bitmap nicht erzeugen!"));
    return;
  }
  if (dc.SetDIBits(*bitmap, 0, h, dib.Bits, *dib.Info) == 0) {
    ShowMessage(ZW_TRANSLATABLE("DrawDib", "Das Gerät unterstützt die Funtkion setdibits nicht!"));
    return;
  }
  // Device bitmaps count rows from the top.
  if (!dc.StretchBlt(r.X, r.Y, r.DestWidth, r.DestHeight, *bitmap, r.SrcX, h - r.SrcY - r.SrcHeight,
                     r.SrcWidth, r.SrcHeight, rop)) {
    ShowMessage(ZW_TRANSLATABLE("DrawDib", "Das Gerät unterstützt die Funktion StretchBlt nicht!"));
  }
}

void DrawDirect(DeviceContext& dc, const SourceRect& r, const TDibImage& dib, std::uint32_t rop) {
  if (dc.StretchDIBits(r.X, r.Y, r.DestWidth, r.DestHeight, r.SrcX, r.SrcY, r.SrcWidth, r.SrcHeight,
                       dib.Bits, *dib.Info, rop) != GDI_ERROR) {
    return;
  }
  if ((dc.RasterCaps() & RC_DIBTODEV) != 0 && DrawSampled(dc, r, dib)) return;
  DrawThroughDeviceBitmap(dc, r, dib, rop);
}

}  // namespace

int DibWidth(const TDibImage& dib) { return dib.Info ? dib.Info->bmiHeader.biWidth : 0; }
int DibHeight(const TDibImage& dib) { return dib.Info ? dib.Info->bmiHeader.biHeight : 0; }
int DibBitCount(const TDibImage& dib) { return dib.Info ? dib.Info->bmiHeader.biBitCount : 0; }

std::int64_t DibColorCount(const TDibImage& dib) {
  const int bits = DibBitCount(dib);
  return bits >= 0 && bits < 63 ? std::int64_t(1) << bits : 0;
}

void SetDrawDibMessageHandler(std::function<void(const std::string&)> handler) {
  MessageHandler() = std::move(handler);
}

void DrawDibLines24(DeviceContext& dc, int x, int y, int destWidth, int destHeight,
                    const TDibImage& dib, int srcX, int srcTop, int srcWidth, int srcHeight) {
  DrawDibLines<3>(dc, x, y, destWidth, destHeight, dib, srcX, srcTop, srcWidth, srcHeight);
}

void DrawDibLines8(DeviceContext& dc, int x, int y, int destWidth, int destHeight,
                   const TDibImage& dib, int srcX, int srcTop, int srcWidth, int srcHeight) {
  DrawDibLines<1>(dc, x, y, destWidth, destHeight, dib, srcX, srcTop, srcWidth, srcHeight);
}

void DrawDib(DeviceContext& dc, int x, int y, int destWidth, int destHeight, const TDibImage& dib,
             int srcX, int srcY, int srcWidth, int srcHeight, bool halftone, std::uint32_t rop,
             bool useDibPalette, PaletteHandle palette) {
  if (!HasPicture(dib) || !dib.Info) return;
  const bool printer = dc.GetTechnology() == Technology::RasterPrinter;
  dc.SetStretchMode(COLORONCOLOR);

  const int w = DibWidth(dib);
  const int h = DibHeight(dib);
  SourceRect r{x, y, destWidth, destHeight, srcX, srcY, srcWidth, srcHeight};
  // An empty source or destination, or one the clipping leaves empty, draws nothing (and
  // keeps the divisions below away from zero).
  if (w <= 0 || h <= 0 || r.SrcWidth <= 0 || r.SrcHeight <= 0) return;
  ClipToBitmap(r, w, h);
  if (r.SrcWidth <= 0 || r.SrcHeight <= 0 || r.DestWidth <= 0 || r.DestHeight <= 0) return;

  const PaletteHandle chosen = useDibPalette ? dib.PaletteHandle : palette;
  PaletteSelection selection;  // puts the entry palette back on every way out
  if (dib.HasPalette == 1) selection.Select(dc, chosen);

  const int bitCount = DibBitCount(dib);
  if (bitCount == 24 && dc.ScreenBitsPerPixel() <= 8 && halftone) {
    DrawHalftoned(dc, r, dib, rop, chosen);
  } else if (bitCount == 24 && !printer) {
    DrawDibLines24(dc, r.X, r.Y, r.DestWidth, r.DestHeight, dib, r.SrcX, h - r.SrcY - r.SrcHeight,
                   r.SrcWidth, r.SrcHeight);
  } else if (bitCount == 8 && !printer) {
    DrawDibLines8(dc, r.X, r.Y, r.DestWidth, r.DestHeight, dib, r.SrcX, h - r.SrcY - r.SrcHeight,
                  r.SrcWidth, r.SrcHeight);
  } else {
    DrawDirect(dc, r, dib, rop);
  }
}

}  // namespace zw
