// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QPixmap>

// A picture used as a button: shows its second picture while a mouse button is held down on
// it and the pointer is over it. Passing over it without a held button changes nothing.
// Tab reaches it (a click does not take the focus, so the mouse leaves the picture as it
// was); with the focus it shows a focus frame, Space presses it as the mouse does and Enter
// clicks it.
class TImageBtn : public QLabel {
  Q_OBJECT
  Q_PROPERTY(QPixmap Picture READ Picture WRITE SetPicture)
  Q_PROPERTY(QPixmap Picture2 READ Picture2 WRITE SetPicture2)

 public:
  explicit TImageBtn(QWidget* parent = nullptr);

  // The picture on show (the second one while swapped); the control sizes itself to it.
  QPixmap Picture() const { return picture_; }
  void SetPicture(const QPixmap& picture);
  QPixmap Picture2() const { return picture2_; }
  void SetPicture2(const QPixmap& picture);

  bool IsSwapped() const { return swapped_; }
  bool IsHeld() const { return held_; }

  void ShowPressedPicture();
  void ShowNormalPicture();

 signals:
  // Left button pressed and released over the control.
  void Click();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Show(const QPixmap& picture);

  QPixmap picture_;
  QPixmap picture2_;
  QPixmap saved_;
  bool swapped_ = false;
  bool held_ = false;
  bool leftDown_ = false;   // the left button went down on the control
  bool spaceDown_ = false;  // Space went down while the control had the focus
};
