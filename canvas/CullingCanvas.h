// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <limits>

#include "canvas/ForwardingCanvas.h"

namespace zw {

// Passes every call on, except pictures whose destination lies wholly outside an area: they
// would change no pixel there, while converting them for the device is most of the cost of
// a texture page, a print band or a picture zoomed far beyond the window. A left-out call
// reports what a drawn one reports, so DrawDib takes the same path either way. Calls with
// no bits or an empty source or destination always reach the device, which decides what
// they mean.
class CullingCanvas : public ForwardingCanvas {
 public:
  // The picture calls that may be left out.
  enum Call : unsigned {
    kStretchDIBits = 1,
    kSetDIBitsToDevice = 2,
    // Only where a failed blit may go unreported: a left-out call reports success, so the
    // device's own refusal is never seen.
    kStretchBlt = 4,
  };
  static constexpr unsigned kDIBCalls = kStretchDIBits | kSetDIBitsToDevice;

  // Bounds for an area without a limit on that side.
  static constexpr std::int64_t kNoLimitBefore = std::numeric_limits<std::int64_t>::min();
  static constexpr std::int64_t kNoLimitAfter = std::numeric_limits<std::int64_t>::max();

  // The area covers left … right − 1 × top … bottom − 1; `culled` is a set of Call bits.
  CullingCanvas(DeviceContext& inner, std::int64_t left, std::int64_t top, std::int64_t right,
                std::int64_t bottom, unsigned culled);

  // Rows top … top + rows − 1 across every column: one band of a page.
  static CullingCanvas Band(DeviceContext& inner, int top, int rows, unsigned culled);

  int StretchDIBits(int x, int y, int destWidth, int destHeight, int srcX, int srcY, int srcWidth,
                    int srcHeight, const std::uint8_t* bits, const BitmapInfo& info,
                    std::uint32_t rop) override;
  int SetDIBitsToDevice(int x, int y, int width, int height, int srcX, int srcY, int startScan,
                        int numScans, const std::uint8_t* bits, const BitmapInfo& info) override;
  bool StretchBlt(int x, int y, int destWidth, int destHeight, const CompatibleBitmap& source,
                  int srcX, int srcY, int srcWidth, int srcHeight, std::uint32_t rop) override;

 private:
  // A destination that is not empty and shares no pixel with the area.
  bool Outside(int x, int y, int width, int height) const;

  std::int64_t left_;
  std::int64_t top_;
  std::int64_t right_;
  std::int64_t bottom_;
  unsigned culled_;
};

}  // namespace zw
