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

RealSpinEdit::RealSpinEdit(QWidget* parent) : QAbstractSpinBox(parent), spec_{"", 0, 100} {
  setAccelerated(false);
  setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  connect(lineEdit(), &QLineEdit::textChanged, this, &RealSpinEdit::Changed);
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

QValidator::State RealSpinEdit::validate(QString&, int&) const {
  // Anything may be typed: a text that is not a number simply reads as the minimum.
  return QValidator::Acceptable;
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

void RealSpinEdit::keyPressEvent(QKeyEvent* event) {
  // Page keys move by one step like the arrows rather than by ten.
  if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
    stepBy(event->key() == Qt::Key_PageUp ? 1 : -1);
    event->accept();
    return;
  }
  QAbstractSpinBox::keyPressEvent(event);
}

QSize RealSpinEdit::sizeHint() const {
  // Wide enough for the longest value of the range, as the standard spin boxes are.
  ensurePolished();
  const QString texts[] = {QString::fromStdString(zw::FormatRealField(spec_, spec_.Min, '.')),
                           QString::fromStdString(zw::FormatRealField(spec_, spec_.Max, '.'))};
  int w = 0;
  for (const QString& t : texts) w = std::max(w, fontMetrics().horizontalAdvance(t));
  QStyleOptionSpinBox opt;
  initStyleOption(&opt);
  const QSize content(w + 2, lineEdit()->sizeHint().height());
  return style()->sizeFromContents(QStyle::CT_SpinBox, &opt, content, this);
}

QSize RealSpinEdit::minimumSizeHint() const { return sizeHint(); }
