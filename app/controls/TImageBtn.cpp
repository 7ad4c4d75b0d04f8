// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TImageBtn.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

// Turns a label into a button with two pictures: pressing with the mouse or Space shows the
// second, and releasing, dragging out or losing the focus brings back the first. While swapped_ is
// set, picture_ holds the pressed picture and saved_ the normal one. held_ lets mouse moves switch
// pictures, while leftDown_ and spaceDown_ decide whether a release emits Click. The focus comes
// by Tab, not by a click.
TImageBtn::TImageBtn(QWidget* parent) : QLabel(parent) { setFocusPolicy(Qt::TabFocus); }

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
  // Mouse moves call this repeatedly; a second swap would save the pressed picture as the normal
  // one.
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
  // Any mouse button shows the pressed picture, but only the left one can click.
  held_ = true;
  if (event->button() == Qt::LeftButton) leftDown_ = true;
  QLabel::mousePressEvent(event);
}

void TImageBtn::mouseReleaseEvent(QMouseEvent* event) {
  ShowNormalPicture();
  held_ = false;
  QLabel::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  // Qt sends the release here even when the pointer has left the label, so the position decides; a
  // release outside only ends the press.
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

void TImageBtn::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Space:
      // Repeats of a held key are swallowed, so holding Space is one press and holding Enter one
      // click.
      if (!event->isAutoRepeat()) {
        spaceDown_ = true;
        ShowPressedPicture();
      }
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!event->isAutoRepeat()) emit Click();
      return;
    default:
      QLabel::keyPressEvent(event);
  }
}

void TImageBtn::keyReleaseEvent(QKeyEvent* event) {
  // Auto-repeat sends releases too while Space is held; only the real one may click.
  if (event->key() != Qt::Key_Space || event->isAutoRepeat()) {
    QLabel::keyReleaseEvent(event);
    return;
  }
  // The press was not taken here, or the focus left in between.
  if (!spaceDown_) return;
  spaceDown_ = false;
  ShowNormalPicture();
  emit Click();
}

void TImageBtn::focusOutEvent(QFocusEvent* event) {
  // Space held while the focus leaves clicks nothing, as a button does.
  if (spaceDown_) {
    spaceDown_ = false;
    ShowNormalPicture();
  }
  QLabel::focusOutEvent(event);
}

void TImageBtn::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  // A dotted frame inside the picture's edge; the picture itself stays as it is.
  QPainter painter(this);
  QPen pen(palette().color(QPalette::WindowText), 1, Qt::DotLine);
  painter.setPen(pen);
  // A one-pixel pen draws one pixel beyond the rectangle's width, so 3 and -4 leave three pixels
  // free on each side: at width 20 the frame runs from 3 to 16.
  painter.drawRect(rect().adjusted(3, 3, -4, -4));
}
