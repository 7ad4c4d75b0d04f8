// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/ReusedBandCopies.h"

#include <QPaintEngine>
#include <QPainter>

namespace zw {

bool ReusedBandCopies::DrawsByReference(QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  return engine && engine->type() == QPaintEngine::Pdf;
}

void ReusedBandCopies::Start(const TPageScale& scale, int dpiY, int bandRows) {
  bands_.clear();
  scale_ = scale;
  dpiY_ = dpiY;
  bandRows_ = bandRows;
  complete_ = false;
}

void ReusedBandCopies::Keep(const QImage& band, int top) { bands_.push_back(Band{band, top}); }

bool ReusedBandCopies::HoldsPage(const TPageScale& scale, int dpiY, int bandRows) const {
  return complete_ && scale == scale_ && dpiY == dpiY_ && bandRows == bandRows_;
}

void ReusedBandCopies::DrawAgain(QPainter& painter, int index) const {
  const Band& band = bands_[std::size_t(index)];
  // The whole image at one point, as when it was first drawn: a part would be a copy of new
  // pixels with a new key.
  painter.drawImage(QPoint(0, band.Top), band.Image);
}

}  // namespace zw
