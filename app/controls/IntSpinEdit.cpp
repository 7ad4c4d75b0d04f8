// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "IntSpinEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <algorithm>
#include <climits>

IntSpinEdit::IntSpinEdit(QWidget* parent) : SpinField(parent) { SetValue(min_); }

void IntSpinEdit::SetRange(int min, int max) {
  min_ = min;
  max_ = std::max(min, max);
  SetValue(Value());
}

void IntSpinEdit::SetStep(int step) { step_ = std::max(1, step); }

int IntSpinEdit::Value() const {
  bool ok = false;
  const long long v = lineEdit()->text().trimmed().toLongLong(&ok);
  if (!ok) return min_;
  // A typed number too large for an int counts as the largest one, so leaving the field
  // still clamps it to the nearer limit.
  return int(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

int IntSpinEdit::Clamp(long long v) const { return int(std::clamp<long long>(v, min_, max_)); }

void IntSpinEdit::SetValue(int v) {
  const QString text = QString::number(Clamp(v));
  if (lineEdit()->text() != text) lineEdit()->setText(text);
}

void IntSpinEdit::stepBy(int steps) {
  SetValue(Clamp(Value() + static_cast<long long>(steps) * step_));
  selectAll();
}

QAbstractSpinBox::StepEnabled IntSpinEdit::stepEnabled() const {
  if (isReadOnly()) return StepNone;
  const int v = Value();
  StepEnabled e = StepNone;
  if (v < max_) e |= StepUpEnabled;
  if (v > min_) e |= StepDownEnabled;
  return e;
}

void IntSpinEdit::focusOutEvent(QFocusEvent* event) {
  // Leaving the field clamps a typed value outside the range; a text that is not a whole
  // number becomes the minimum it reads as. A number within the range keeps its text.
  bool ok = false;
  lineEdit()->text().trimmed().toLongLong(&ok);
  const int v = Value();
  if (!ok || v < min_ || v > max_) SetValue(v);
  QAbstractSpinBox::focusOutEvent(event);
}

QStringList IntSpinEdit::RangeTexts() const {
  return {QString::number(min_), QString::number(max_)};
}
