// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TImageBtn.h"

#include <QMouseEvent>

TImageBtn::TImageBtn(QWidget* parent) : QLabel(parent) {}

void TImageBtn::Show(const QPixmap& picture) {
  setPixmap(picture);
  // Size to the picture, as a picture control with auto-size does.
  if (!picture.isNull()) setFixedSize(picture.deviceIndependentSize().toSize());
}

void TImageBtn::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  Show(picture_);
}

void TImageBtn::SetPicture2(const QPixmap& picture) { picture2_ = picture; }

void TImageBtn::ShowPressedPicture() {
  if (swapped_) return;
  saved_ = picture_;
  picture_ = picture2_;
  swapped_ = true;
  Show(picture_);
}

void TImageBtn::ShowNormalPicture() {
  if (!swapped_) return;
  picture_ = saved_;
  swapped_ = false;
  Show(picture_);
}

void TImageBtn::mousePressEvent(QMouseEvent* event) {
  ShowPressedPicture();
  held_ = true;
  if (event->button() == Qt::LeftButton) leftDown_ = true;
  QLabel::mousePressEvent(event);
}

void TImageBtn::mouseReleaseEvent(QMouseEvent* event) {
  ShowNormalPicture();
  held_ = false;
  QLabel::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const bool click = leftDown_ && rect().contains(event->position().toPoint());
  leftDown_ = false;
  if (click) {
    ShowNormalPicture();
    emit Click();
  }
}

void TImageBtn::mouseMoveEvent(QMouseEvent* event) {
  if (held_) {
    const QPoint p = event->position().toPoint();
    if (p.x() < 0 || p.x() >= width() || p.y() < 0 || p.y() >= height())
      ShowNormalPicture();
    else
      ShowPressedPicture();
  }
  QLabel::mouseMoveEvent(event);
}
