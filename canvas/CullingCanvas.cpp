// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/CullingCanvas.h"

namespace zw {

// Compares the destination of three picture calls with a fixed area and answers for the device
// when nothing would land inside. Each override checks its own bit in culled_ first, then the
// rectangle through Outside, and otherwise hands the unchanged arguments to ForwardingCanvas.
CullingCanvas::CullingCanvas(DeviceContext& inner, std::int64_t left, std::int64_t top,
                             std::int64_t right, std::int64_t bottom, unsigned culled)
    : ForwardingCanvas(inner),
      left_(left),
      top_(top),
      right_(right),
      bottom_(bottom),
      culled_(culled) {}

CullingCanvas CullingCanvas::Band(DeviceContext& inner, int top, int rows, unsigned culled) {
  // Widening top before the addition keeps a band near the largest int from overflowing. Top 100
  // with 50 rows gives bottom_ 150, the first row not covered.
  return CullingCanvas(inner, kNoLimitBefore, top, kNoLimitAfter, std::int64_t(top) + rows, culled);
}

bool CullingCanvas::Outside(int x, int y, int width, int height) const {
  if (width <= 0 || height <= 0) return false;
  // Touching edges share no pixel: for a band from row 100, y 80 with height 20 ends at row 99 and
  // is outside, while height 21 reaches it.
  return std::int64_t(x) + width <= left_ || x >= right_ || std::int64_t(y) + height <= top_ ||
         y >= bottom_;
}

int CullingCanvas::StretchDIBits(int x, int y, int destWidth, int destHeight, int srcX, int srcY,
                                 int srcWidth, int srcHeight, const std::uint8_t* bits,
                                 const BitmapInfo& info, std::uint32_t rop) {
  if ((culled_ & kStretchDIBits) && bits && srcWidth > 0 && srcHeight > 0 &&
      Outside(x, y, destWidth, destHeight)) {
    // The count is in source lines, so the destination height would be wrong for a scaled picture.
    return srcHeight;
  }
  return ForwardingCanvas::StretchDIBits(x, y, destWidth, destHeight, srcX, srcY, srcWidth,
                                         srcHeight, bits, info, rop);
}

int CullingCanvas::SetDIBitsToDevice(int x, int y, int width, int height, int srcX, int srcY,
                                     int startScan, int numScans, const std::uint8_t* bits,
                                     const BitmapInfo& info) {
  // The full height is tested, not just the rows numScans supplies, so a strip is left out only
  // when the whole picture misses the area.
  if ((culled_ & kSetDIBitsToDevice) && bits && numScans > 0 && Outside(x, y, width, height)) {
    return numScans;
  }
  return ForwardingCanvas::SetDIBitsToDevice(x, y, width, height, srcX, srcY, startScan, numScans,
                                             bits, info);
}

bool CullingCanvas::StretchBlt(int x, int y, int destWidth, int destHeight,
                               const CompatibleBitmap& source, int srcX, int srcY, int srcWidth,
                               int srcHeight, std::uint32_t rop) {
  // With kDIBCalls, 1 | 2 = 3, this bit test gives 0 and every blit is forwarded.
  if ((culled_ & kStretchBlt) && Outside(x, y, destWidth, destHeight)) return true;
  return ForwardingCanvas::StretchBlt(x, y, destWidth, destHeight, source, srcX, srcY, srcWidth,
                                      srcHeight, rop);
}

}  // namespace zw
