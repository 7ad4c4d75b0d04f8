// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractSpinBox>
#include <QStringList>

// What the program's spin fields share: anything may be typed (a text that is not a number
// reads as the field's minimum), every text change is reported, the page keys step like the
// arrows, and the field is as wide as the longest value of its range.
class SpinField : public QAbstractSpinBox {
  Q_OBJECT

 public:
  explicit SpinField(QWidget* parent = nullptr);

  // The edit inside the field, for reading or setting its text as typed.
  using QAbstractSpinBox::lineEdit;

  QValidator::State validate(QString& input, int& pos) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // Every change of the text, typed or set.
  void Changed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // The texts of the range's ends, which decide the field's width.
  virtual QStringList RangeTexts() const = 0;
};
