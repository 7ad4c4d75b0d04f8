// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpinField.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <algorithm>

SpinField::SpinField(QWidget* parent) : QAbstractSpinBox(parent) {
  setAccelerated(false);
  connect(lineEdit(), &QLineEdit::textChanged, this, &SpinField::Changed);
}

QValidator::State SpinField::validate(QString&, int&) const {
  // Anything may be typed: a text that is not a number simply reads as the minimum.
  return QValidator::Acceptable;
}

void SpinField::keyPressEvent(QKeyEvent* event) {
  // Page keys move by one step like the arrows rather than by ten.
  if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
    stepBy(event->key() == Qt::Key_PageUp ? 1 : -1);
    event->accept();
    return;
  }
  QAbstractSpinBox::keyPressEvent(event);
}

QSize SpinField::sizeHint() const {
  // Wide enough for the longest value of the range, as the standard spin boxes are.
  ensurePolished();
  int w = 0;
  for (const QString& t : RangeTexts()) w = std::max(w, fontMetrics().horizontalAdvance(t));
  QStyleOptionSpinBox opt;
  initStyleOption(&opt);
  const QSize content(w + 2, lineEdit()->sizeHint().height());
  return style()->sizeFromContents(QStyle::CT_SpinBox, &opt, content, this);
}

QSize SpinField::minimumSizeHint() const { return sizeHint(); }
