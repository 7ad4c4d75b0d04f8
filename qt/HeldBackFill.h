// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <optional>

#include "canvas/DeviceContext.h"
#include "qt/FastRowFills.h"

class QPainter;

namespace zw {

// A fill of a whole raster image held back and written, when something needs the pixels
// under it, only where pictures copied straight into the image have not covered it since (a
// page's white under its texture tiles). Solid fills after it (the lines of a page) are held
// too and written with it row by row (FastRowFills). It is the canvas's only way to its
// painter: drawing through Painter() writes what is held first, so no drawing call can
// forget it.
class HeldBackFill {
 public:
  // `enabled` false: nothing is ever held (see QtCanvasOptions::DeferWholeFill).
  HeldBackFill(QPainter& painter, bool enabled);
  // Writes what is still held.
  ~HeldBackFill();
  HeldBackFill(const HeldBackFill&) = delete;
  HeldBackFill& operator=(const HeldBackFill&) = delete;

  // The painter to draw with; a held fill is written first.
  QPainter& Painter();
  // The painter for reading its state or changing pen, font and hints: nothing drawn, so a
  // held fill stays held.
  QPainter& State() const { return painter_; }

  bool Enabled() const { return enabled_; }
  // Holds `colour` as the fill of the whole of `image`, replacing whatever an earlier held
  // fill or copied picture left there. False, holding nothing, when holding is off.
  bool Hold(QImage& image, QRgb colour);
  // Holds a solid fill of the image's pixels `device` (cut to `image`) in `mode`, to be written
  // after everything held before it. False, holding nothing, when holding is off.
  bool Queue(QImage& image, const QRect& device, QRgb colour, PenMode mode);
  // Before pixels of the image are read or changed straight in its scan lines.
  void Flush();
  // Before a picture is written straight into the scan lines: held fills that came after the
  // held whole fill must lie under it.
  void BeforeCover() {
    if (!fills_.Empty()) Flush();
  }
  // After a picture has replaced the device pixels `device` straight in the scan lines.
  void Covered(const QRect& device);
  // Before the device pixels `from` are copied straight onto `to`: only pixels drawn since
  // the fill was held are copied as they are.
  void BeforeCopy(const QRect& from, const QRect& to);

 private:
  void FlushWholeFill();

  QPainter& painter_;
  bool enabled_ = false;
  std::optional<QRgb> colour_;
  QImage* image_ = nullptr;
  QRegion covered_;  // device pixels written over the held fill
  FastRowFills fills_;
  QImage* fillsImage_ = nullptr;
};

}  // namespace zw
