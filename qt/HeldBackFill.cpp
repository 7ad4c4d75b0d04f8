// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/HeldBackFill.h"

#include <QPainter>

#include "codec/ScanlineKernels.h"

namespace zw {

// Delays a fill of a whole image, and the solid fills queued after it, until pixels are needed.
// Pictures copied meanwhile are recorded as a covered region, which the delayed fill then leaves
// out. Painter(), Flush() and the destructor write what is held, so the painter and the images
// must outlive this object.
HeldBackFill::HeldBackFill(QPainter& painter, bool enabled)
    : painter_(painter), enabled_(enabled) {}

HeldBackFill::~HeldBackFill() { Flush(); }

QPainter& HeldBackFill::Painter() {
  Flush();
  return painter_;
}

bool HeldBackFill::Hold(QImage& image, QRgb colour) {
  if (!enabled_) return false;
  // Whatever an earlier held fill, held fills or picture left is replaced by this fill.
  if (fillsImage_ == &image) {
    fills_.Clear();
    fillsImage_ = nullptr;
  }
  // Fills still queued here belong to another image, so they are written rather than dropped.
  if (!fills_.Empty()) Flush();
  colour_ = colour;
  image_ = &image;
  covered_ = QRegion();
  return true;
}

bool HeldBackFill::Queue(QImage& image, const QRect& device, QRgb colour, PenMode mode) {
  if (!enabled_) return false;
  // The queue serves one image at a time and is bounded, so a change of image or a full queue
  // writes it out first.
  if ((fillsImage_ != nullptr && fillsImage_ != &image) ||
      fills_.Size() >= FastRowFills::kMaxQueued)
    Flush();
  fillsImage_ = &image;
  fills_.Add(device, colour, mode);
  return true;
}

void HeldBackFill::Covered(const QRect& device) {
  if (colour_ && !device.isEmpty()) covered_ += device;
}

void HeldBackFill::BeforeCopy(const QRect& from, const QRect& to) {
  BeforeCover();
  // Source pixels not yet covered still lack the held colour. With columns 0 to 99 covered,
  // copying from 50 to 149 forces the write.
  if (colour_ && !QRegion(from).subtracted(covered_).isEmpty()) Flush();
  Covered(to);
}

void HeldBackFill::Flush() {
  // The combined pass overwrites every pixel, so it is allowed only while no picture has been
  // copied in.
  if (colour_ && covered_.isEmpty() && !fills_.Empty() && fillsImage_ == image_) {
    // The page and its fills are one pass: each distinct row composed once.
    const QRgb colour = *colour_;
    colour_.reset();
    image_ = nullptr;
    fills_.Write(*fillsImage_, colour);
    fillsImage_ = nullptr;
    return;
  }
  // The whole fill goes first because Xor and Not fills act on the pixels beneath them.
  FlushWholeFill();
  if (!fills_.Empty()) fills_.Write(*fillsImage_, std::nullopt);
  fillsImage_ = nullptr;
}

void HeldBackFill::FlushWholeFill() {
  if (!colour_) return;
  const QRgb colour = *colour_;
  QImage& image = *image_;
  colour_.reset();
  image_ = nullptr;
  const QRegion rest = QRegion(image.rect()).subtracted(covered_);
  covered_ = QRegion();
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  const auto imageBytes = std::size_t(image.sizeInBytes());
  bool streamed = false;
  for (const QRect& r : rest) {
    const bool streaming = StreamsStores(imageBytes, r.width(), r.height());
    streamed = streamed || streaming;
    for (int y = r.top(); y <= r.bottom(); ++y) {
      QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride) + r.left();
      FillRow(row, r.width(), colour, streaming);
    }
  }
  EndStreaming(streamed);
}

}  // namespace zw
