// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "canvas/DeviceContext.h"
#include "codec/DibImage.h"

namespace zw {

// Size and depth from the bitmap's header; 0 for a record without a header.
int DibWidth(const TDibImage& dib);
int DibHeight(const TDibImage& dib);
int DibBitCount(const TDibImage& dib);
// 2 to the power of the bit count (1 for a bit count of 0).
std::int64_t DibColorCount(const TDibImage& dib);

// Where DrawDib's last-resort failures are told to the user ("Konnte Bitmap nicht
// erzeugen!" and the like). The windows install a message box; without a handler the
// failures are silent. An empty function removes the handler.
void SetDrawDibMessageHandler(std::function<void(const std::string&)> handler);

// Draws the source rectangle of `dib` (srcY counted from the bottom row) scaled into the
// destination rectangle. Clips the source to the bitmap, selects the chosen palette when the
// bitmap has one, halftones true-colour pictures for palette screens when `halftone` allows,
// scales 24- and 8-bit pictures on screens with its own nearest-neighbour rows, and hands
// everything else to the device, falling back step by step when it refuses. Leaves the
// device's stretch mode at COLORONCOLOR and its palette as it found it. The screen's depth is
// the device's ScreenBitsPerPixel, asked for 24-bit pictures only.
void DrawDib(DeviceContext& dc, int x, int y, int destWidth, int destHeight, const TDibImage& dib,
             int srcX, int srcY, int srcWidth, int srcHeight, bool halftone, std::uint32_t rop,
             bool useDibPalette, PaletteHandle palette);

// The row paths: nearest-neighbour scaling one destination row at a time, for 24-bit and
// 8-bit pictures. srcTop counts rows from the top of the bitmap. Source rows and columns
// outside the bitmap come out black.
void DrawDibLines24(DeviceContext& dc, int x, int y, int destWidth, int destHeight,
                    const TDibImage& dib, int srcX, int srcTop, int srcWidth, int srcHeight);
void DrawDibLines8(DeviceContext& dc, int x, int y, int destWidth, int destHeight,
                   const TDibImage& dib, int srcX, int srcTop, int srcWidth, int srcHeight);

}  // namespace zw
