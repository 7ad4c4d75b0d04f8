/*
 * Drops picture rows that miss the clip entirely and passes the rest to the target uncut.
 */
#include "viewer/ClippedCanvas.h"

#include <cstdint>

namespace zw {

ClippedCanvas::ClippedCanvas(DeviceContext& target, int left, int top, int right, int bottom)
    : target_(target), left_(left), top_(top), right_(right), bottom_(bottom) {}

int ClippedCanvas::SetDIBitsToDevice(int x, int y, int width, int height, int srcX, int srcY,
                                     int startScan, int numScans, const std::uint8_t* bits,
                                     const BitmapInfo& info) {
  // The 64-bit sums keep x + width from overflowing; a block ending exactly at left_ is already
  // outside.
  const bool outside = std::int64_t(x) + width <= left_ || x >= right_ ||
                       std::int64_t(y) + height <= top_ || y >= bottom_;
  // Calls with null bits or empty sizes still get the target's own result.
  if (outside && bits && width > 0 && height > 0 && numScans > 0) return numScans;
  return target_.SetDIBitsToDevice(x, y, width, height, srcX, srcY, startScan, numScans, bits,
                                   info);
}

}  // namespace zw
