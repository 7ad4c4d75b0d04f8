#include "RealSpinEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The system's decimal separator; Qt can report a multi-character one, which the core's
// single-character parser cannot take, so such text is turned into '.' here instead.
QString DecimalPoint() { return QLocale().decimalPoint(); }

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
  QString text = lineEdit()->text();
  text.replace(DecimalPoint(), QStringLiteral("."));
  return zw::ParseRealField(spec_, text.toStdString(), '.');
}

void RealSpinEdit::SetValue(zw::Real v) {
  const zw::Real limited = zw::SetRealField(spec_, v);
  QString text = QString::fromStdString(zw::FormatRealField(spec_, limited, '.'));
  text.replace(QStringLiteral("."), DecimalPoint());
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

bool RealSpinEdit::HoldsNumber() const {
  // The core parser answers the minimum for a non-number; a NaN minimum tells them apart.
  zw::RealFieldSpec probe = spec_;
  probe.Min = std::numeric_limits<zw::Real>::quiet_NaN();
  QString text = lineEdit()->text();
  text.replace(DecimalPoint(), QStringLiteral("."));
  return !std::isnan(zw::ParseRealField(probe, text.toStdString(), '.'));
}

void RealSpinEdit::focusOutEvent(QFocusEvent* event) {
  // Leaving the field limits a typed value that lies outside the range, and a text that is
  // not a number becomes the minimum it reads as, so the field shows what the program uses.
  // A number within the range keeps its text as typed.
  const zw::Real v = Value();
  if (!HoldsNumber() || v < spec_.Min || v > spec_.Max) SetValue(v);
  QAbstractSpinBox::focusOutEvent(event);
}

QStringList RealSpinEdit::RangeTexts() const {
  return {QString::fromStdString(zw::FormatRealField(spec_, spec_.Min, '.')),
          QString::fromStdString(zw::FormatRealField(spec_, spec_.Max, '.'))};
}
