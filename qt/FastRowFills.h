// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>
#include <cstddef>
#include <optional>
#include <vector>

#include "canvas/DeviceContext.h"

namespace zw {

// Solid fills of an RGB32 image, queued and later written row by row. Every pixel meets the
// same fills in the same order as when they are written one after the other, so it ends with
// the same value in every pen mode; only the order in which rows are visited differs.
//
// The fast path of the fine grids: a vertical line down a page at 600 dpi is 7015 one-row
// writes, each on a new cache line, and a 1 mm dot grid half a million rows of a few pixels.
// Row by row, a page of a few distinct rows over a fill of one colour is composed once per
// distinct row and copied down the page, and the page is written once.
class FastRowFills {
 public:
  // The most fills held before they are written: a page of tiny dots would otherwise hold
  // millions (each fill costs 24 bytes).
  static constexpr std::size_t kMaxQueued = std::size_t(1) << 18;

  bool Empty() const { return fills_.empty(); }
  std::size_t Size() const { return fills_.size(); }
  void Clear() { fills_.clear(); }

  // Queues a fill of `device` (image pixels, already cut to the image; empty ones are left
  // out) with `colour` (opaque) in `mode`.
  void Add(const QRect& device, QRgb colour, PenMode mode);

  // Writes the queued fills into `image` and empties the queue. With `base`, the image is
  // first filled with that opaque colour, which each row then starts from; without, the
  // fills act on the pixels the image holds.
  void Write(QImage& image, std::optional<QRgb> base);

 private:
  struct Fill {
    int Left;
    int Right;
    int Top;
    int Bottom;
    QRgb Colour;
    PenMode Mode;
  };

  std::vector<Fill> fills_;
};

}  // namespace zw
