// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "RealSpinEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// The program speaks German, so its numbers do too, on any machine. The locale is not asked:
// under an English one a typed "9,5" would otherwise be no number and read as the minimum.
constexpr char kDecimalComma = ',';

QString Shown(const zw::RealFieldSpec& spec, zw::Real v) {
  return QString::fromStdString(zw::FormatRealField(spec, v, kDecimalComma));
}

}  // namespace

RealSpinEdit::RealSpinEdit(QWidget* parent) : SpinField(parent), spec_{"", 0, 100} {
  setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  SetValue(spec_.Min);
}

void RealSpinEdit::SetSpec(const zw::RealFieldSpec& spec) {
  // Keep the name in our own storage so that a field description built on a temporary stays valid.
  name_ = std::string(spec.Name);
  spec_ = spec;
  spec_.Name = name_;
  SetValue(Value());
}

zw::Real RealSpinEdit::Value() const {
  // The comma or the point: whichever the keyboard's decimal key or the user's habit gives.
  return zw::ParseRealField(spec_, lineEdit()->text().toStdString(), kDecimalComma);
}

void RealSpinEdit::SetValue(zw::Real v) {
  const QString text = Shown(spec_, zw::SetRealField(spec_, v));
  if (lineEdit()->text() != text) lineEdit()->setText(text);
}

void RealSpinEdit::stepBy(int steps) {
  SetValue(Value() + steps * spec_.Step);
  selectAll();
}

QAbstractSpinBox::StepEnabled RealSpinEdit::stepEnabled() const {
  if (isReadOnly()) return StepNone;
  const zw::Real v = Value();
  StepEnabled e = StepNone;
  if (v < spec_.Max) e |= StepUpEnabled;
  if (v > spec_.Min) e |= StepDownEnabled;
  return e;
}

void RealSpinEdit::keyPressEvent(QKeyEvent* event) {
  // Enter settles the typed text as leaving the field does, before a dialog's default button
  // (which the spin box passes the key on to) reads the value.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) SetValue(Value());
  SpinField::keyPressEvent(event);
}

void RealSpinEdit::focusOutEvent(QFocusEvent* event) {
  // Leaving the field shows what the program uses: the typed value limited to the range and
  // reduced to two decimals, and a text that is not a number as the minimum it reads as.
  SetValue(Value());
  QAbstractSpinBox::focusOutEvent(event);
}

QStringList RealSpinEdit::RangeTexts() const {
  return {Shown(spec_, spec_.Min), Shown(spec_, spec_.Max)};
}
