// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ControlBinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QWidget>

#include "ColorPickerCombo.h"
#include "FilenameEdit.h"
#include "IntSpinEdit.h"
#include "RealSpinEdit.h"

namespace {

// The classes a control of `kind` may be of; a choice may have a list instead of buttons.
QStringList ClassesOf(BoundControl::Kind kind) {
  using K = BoundControl::Kind;
  // A choice leaves the switch for the list class at the end. There is no default, so the compiler
  // can warn when a new kind is not handled here.
  switch (kind) {
    case K::Real:
      return {"RealSpinEdit"};
    case K::Int:
      return {"IntSpinEdit"};
    case K::Flag:
      return {"QCheckBox"};
    case K::Color:
      return {"ColorPickerCombo"};
    case K::Text:
      return {"QLineEdit", "QPlainTextEdit"};
    case K::FileName:
      return {"FilenameEdit"};
    case K::Choice:
      break;
  }
  return {"QComboBox"};
}

// inherits() follows the meta-objects upwards, so a class derived from a listed one is accepted
// too.
bool Inherits(const QWidget* widget, const QStringList& classes) {
  for (const QString& name : classes)
    if (widget->inherits(name.toLatin1().constData())) return true;
  return false;
}

}  // namespace

// Finds the control by object name and ends the program if it is missing or of the wrong sort. The
// other methods rely on this and use the pointers unchecked. Afterwards exactly one of three forms
// holds: radio buttons, a list, or a widget with its user property.
BoundControl::BoundControl(QWidget* parent, Kind kind, QMetaType valueType, const QString& name,
                           const QStringList& buttonNames, const char* what) {
  bool found = false;
  if (kind == Kind::Choice && !buttonNames.isEmpty()) {
    // The order of the names is the coding: the button at position 2 stands for value 2. A name
    // not found leaves a null in the list, which the check below catches.
    for (const QString& button : buttonNames)
      buttons_.append(parent->findChild<QRadioButton*>(button));
    found = !buttons_.contains(nullptr);
  } else if (kind == Kind::Choice) {
    list_ = parent->findChild<QComboBox*>(name);
    widget_ = list_;
    found = list_ != nullptr;
  } else {
    widget_ = parent->findChild<QWidget*>(name);
    // A widget of the wrong class leaves property_ invalid and so counts as not found, as does a
    // user property of a type other than the field's.
    if (widget_ && Inherits(widget_, ClassesOf(kind)))
      property_ = widget_->metaObject()->userProperty();
    found = property_.isValid() && property_.metaType() == valueType;
  }
  if (!found) {
    const QString wanted = buttons_.isEmpty()
                               ? ClassesOf(kind).join(u" or ")
                               : QStringLiteral("radio buttons ") + buttonNames.join(u", ");
    qFatal("The window has no control for the %s %s (%s)", what, qPrintable(name),
           qPrintable(wanted));
  }
}

void BoundControl::NoKindOfControl(const QString& name, const char* what) {
  qFatal("No kind of control shows the %s %s", what, qPrintable(name));
}

// Only for a control of Kind::Real: the constructor has then checked the class, and the cast
// cannot give null. The overload for integers needs Kind::Int in the same way.
void BoundControl::SetLimits(const zw::RealFieldSpec& spec) const {
  qobject_cast<RealSpinEdit*>(widget_)->SetSpec(spec);
}

void BoundControl::SetLimits(int min, int max) const {
  qobject_cast<IntSpinEdit*>(widget_)->SetRange(min, max);
}

// Choices give the position of the chosen entry or button, other kinds their user property. A
// choice with nothing chosen gives an invalid QVariant, which a caller can tell from 0.
QVariant BoundControl::Value() const {
  if (list_) return list_->currentIndex() >= 0 ? QVariant(list_->currentIndex()) : QVariant();
  if (widget_) return property_.read(widget_);
  for (qsizetype code = 0; code < buttons_.size(); ++code)
    if (buttons_[code]->isChecked()) return int(code);
  return {};
}

void BoundControl::SetValue(const QVariant& value) const {
  const int code = value.toInt();
  if (list_) {
    // A code outside the list falls back to the first entry: with three entries both -1 and 7
    // select 0. The radio buttons below do the same.
    list_->setCurrentIndex(code >= 0 && code < list_->count() ? code : 0);
  } else if (widget_) {
    if (!property_.write(widget_, value))
      qFatal("The control %s does not take the value %s", qPrintable(widget_->objectName()),
             value.typeName());
  } else {
    buttons_.value(code, buttons_.first())->setChecked(true);
  }
}

// Calls `changed` with the widget, or for radio buttons with the first of the group, whichever was
// clicked. Moving from one button to another toggles both, so one choice calls it twice. The
// connections end with `context`.
void BoundControl::OnChange(QObject* context, const std::function<void(QObject*)>& changed) const {
  for (QRadioButton* button : buttons_) {
    QRadioButton* first = buttons_.first();
    QObject::connect(button, &QRadioButton::toggled, context, [changed, first] { changed(first); });
  }
  // Null for radio buttons; all the casts below then fail and nothing more is connected.
  // ColorPickerCombo is tested before its base QComboBox, whose index stays put when one free
  // colour replaces another.
  QWidget* w = widget_;
  const auto tell = [changed, w] { changed(w); };
  // The kinds of ClassesOf, each by the signal its user property changes with.
  if (auto* colors = qobject_cast<ColorPickerCombo*>(w))
    QObject::connect(colors, &ColorPickerCombo::ColorChanged, context, tell);
  else if (auto* list = qobject_cast<QComboBox*>(w))
    QObject::connect(list, &QComboBox::currentIndexChanged, context, tell);
  else if (auto* spin = qobject_cast<SpinField*>(w))
    QObject::connect(spin, &SpinField::Changed, context, tell);
  else if (auto* check = qobject_cast<QCheckBox*>(w))
    QObject::connect(check, &QCheckBox::toggled, context, tell);
  else if (auto* name = qobject_cast<FilenameEdit*>(w))
    QObject::connect(name, &FilenameEdit::Changed, context, tell);
  else if (auto* line = qobject_cast<QLineEdit*>(w))
    QObject::connect(line, &QLineEdit::textChanged, context, tell);
  else if (auto* text = qobject_cast<QPlainTextEdit*>(w))
    QObject::connect(text, &QPlainTextEdit::textChanged, context, tell);
}
