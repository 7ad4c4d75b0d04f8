// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMetaProperty>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "document/Color.h"
#include "document/DesignFields.h"
#include "document/RealFieldSpec.h"
#include "document/Units.h"

class QComboBox;
class QRadioButton;
class QWidget;

// The control that shows one row of a field table: a widget whose user property holds the
// row's value, or for a choice its radio buttons in code order or a list whose entries are
// the codes. Everything the binder below does with Qt's widgets happens here, once for every
// kind of row.
class BoundControl {
 public:
  // What a row holds, and so the class of its control.
  enum class Kind { Real, Int, Flag, Color, Text, FileName, Choice };

  // The control `name` below `parent`, or for a choice the buttons `buttonNames` when there
  // are any; its user property must hold `valueType`. Stops the program, naming the row
  // (`what` and `name`), when the control is missing or of another kind.
  BoundControl(QWidget* parent, Kind kind, QMetaType valueType, const QString& name,
               const QStringList& buttonNames, const char* what);

  void SetLimits(const zw::RealFieldSpec& spec) const;  // a real's range, step and decimals
  void SetLimits(int min, int max) const;               // a whole number's range

  // The value on show; for a choice the code of the button that is on or the entry chosen,
  // or none.
  QVariant Value() const;
  // A code without a button or entry chooses the first one.
  void SetValue(const QVariant& value) const;

  // The control; null for a choice of buttons.
  QWidget* Widget() const { return widget_; }

  // Calls `changed` with the control (a choice's first button) whenever its value changes, by
  // the user or by SetValue; the connections end with `context`.
  void OnChange(QObject* context, const std::function<void(QObject*)>& changed) const;

  // Stops the program: the row `name` holds a value no control shows.
  [[noreturn]] static void NoKindOfControl(const QString& name, const char* what);

 private:
  QWidget* widget_ = nullptr;
  QMetaProperty property_;
  QList<QRadioButton*> buttons_;
  QComboBox* list_ = nullptr;
};

namespace control_binding {

// The member a row stands for: through the design's FieldPath or a member pointer.
template <class Row, class Target>
decltype(auto) MemberOf(const Row& row, Target& target) {
  if constexpr (requires { row.Path(target); })
    return row.Path(target);
  else
    return (target.*row.Member);
}

template <class Row, class Target>
using ValueOf =
    std::remove_cvref_t<decltype(MemberOf(std::declval<const Row&>(), std::declval<Target&>()))>;

template <class T>
constexpr bool kBindable =
    std::is_same_v<T, zw::Real> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, bool> ||
    std::is_same_v<T, zw::TColor> || std::is_same_v<T, std::string> || std::is_enum_v<T>;

// The kind of control a row of values `T` needs; a text names a picture where the row says so.
template <class T, class Row>
BoundControl::Kind KindOf(const Row& row) {
  using K = BoundControl::Kind;
  if constexpr (std::is_same_v<T, zw::Real>) {
    return K::Real;
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    return K::Int;
  } else if constexpr (std::is_same_v<T, bool>) {
    return K::Flag;
  } else if constexpr (std::is_same_v<T, zw::TColor>) {
    return K::Color;
  } else if constexpr (std::is_enum_v<T>) {
    return K::Choice;
  } else if constexpr (requires { row.Role; }) {
    return row.Role == zw::TextRole::PictureName ? K::FileName : K::Text;
  } else {
    return K::Text;
  }
}

// What the control's user property holds for a value `T`: the value itself, a text as a
// QString, a choice as no property (its buttons).
template <class T>
QMetaType PropertyType() {
  if constexpr (std::is_same_v<T, std::string>)
    return QMetaType::fromType<QString>();
  else if constexpr (std::is_enum_v<T>)
    return QMetaType();
  else
    return QMetaType::fromType<T>();
}

template <class T>
QVariant ToVariant(const T& value) {
  if constexpr (std::is_same_v<T, std::string>)
    return QString::fromStdString(value);
  else if constexpr (std::is_enum_v<T>)
    return int(value);
  else
    return QVariant::fromValue(value);
}

template <class T>
T FromVariant(const QVariant& value) {
  if constexpr (std::is_same_v<T, std::string>)
    return value.toString().toStdString();
  else if constexpr (std::is_enum_v<T>)
    return T(value.toInt());
  else
    return value.value<T>();
}

}  // namespace control_binding

// Binds the rows of field tables to the controls that show them, for values of `Target`
// (the design, a ruling, a text block). Each row is bound once: its control found by name,
// its limits set from the row. Read and Apply then move every bound row's value between
// `Target` and the controls through the controls' user properties.
//
// A row is any struct that points to its member of `Target` (`Path`, callable on the
// target, or `Member`, a member pointer); the member's type decides its control:
//   zw::Real      RealSpinEdit, limited by the row's `Limits` (a RealFieldSpec)
//   std::int32_t  IntSpinEdit, limited by the row's `Min` and `Max`
//   bool          QCheckBox
//   zw::TColor    ColorPickerCombo
//   std::string   QLineEdit or QPlainTextEdit, or FilenameEdit for a row whose `Role` is a
//                 picture name
//   an enum       radio buttons, one per code, or without them a QComboBox whose entries
//                 are the codes; none chosen reads as the row's `New` (a row without one
//                 keeps the value held)
template <class Target>
class ControlBinder {
 public:
  // `what` names a row in the message that stops the program ("design field").
  ControlBinder(QWidget* parent, const char* what) : parent_(parent), what_(what) {}

  // Binds `row` to the control `name` (a choice to the radio buttons `choiceButtons`, when
  // there are any).
  template <class Row>
  void Bind(const Row& row, const QString& name, const QStringList& choiceButtons = {});
  // A row of a table of several kinds of rows; a kind no control shows stops the program.
  template <class... Rows>
  void Bind(const std::variant<Rows...>& row, const QString& name,
            const QStringList& choiceButtons = {}) {
    std::visit(
        [&](const auto& r) {
          using T = control_binding::ValueOf<std::decay_t<decltype(r)>, Target>;
          if constexpr (control_binding::kBindable<T>)
            Bind(r, name, choiceButtons);
          else
            BoundControl::NoKindOfControl(name, what_);
        },
        row);
  }

  // Every bound member of `target` from its control; other members keep their values.
  void Read(Target& target) const {
    for (const Binding& b : bindings_) b.Read(b.Control, target);
  }
  // Every bound control from its member, in the order the rows were bound; a control's change
  // signals fire as its own setter fires them.
  void Apply(const Target& target) const {
    for (const Binding& b : bindings_) b.Apply(b.Control, target);
  }

  // Calls `changed` with the control whenever a bound control's value changes, by the user or
  // by Apply, for the rows bound so far and those bound later: the window takes every change
  // into its undo steps in one place.
  void OnChange(QObject* context, std::function<void(QObject*)> changed) {
    changedContext_ = context;
    changed_ = std::move(changed);
    for (const Binding& b : bindings_) b.Control.OnChange(changedContext_, changed_);
  }

  std::size_t Size() const { return bindings_.size(); }
  // The control of the `index`-th row bound.
  const BoundControl& Control(std::size_t index) const { return bindings_.at(index).Control; }

 private:
  struct Binding {
    BoundControl Control;
    std::function<void(const BoundControl&, Target&)> Read;
    std::function<void(const BoundControl&, const Target&)> Apply;
  };

  QWidget* parent_;
  const char* what_;
  std::vector<Binding> bindings_;
  QObject* changedContext_ = nullptr;
  std::function<void(QObject*)> changed_;
};

template <class Target>
template <class Row>
void ControlBinder<Target>::Bind(const Row& row, const QString& name,
                                 const QStringList& choiceButtons) {
  namespace cb = control_binding;
  using T = cb::ValueOf<Row, Target>;
  static_assert(cb::kBindable<T>, "no control shows a member of this type");
  BoundControl control(parent_, cb::KindOf<T>(row), cb::PropertyType<T>(), name, choiceButtons,
                       what_);
  if constexpr (std::is_same_v<T, zw::Real>) control.SetLimits(row.Limits);
  if constexpr (std::is_same_v<T, std::int32_t>) control.SetLimits(int(row.Min), int(row.Max));
  auto read = [row](const BoundControl& c, Target& target) {
    const QVariant value = c.Value();
    if constexpr (std::is_enum_v<T>) {
      if (!value.isValid()) {
        if constexpr (requires { row.New; }) cb::MemberOf(row, target) = row.New;
        return;
      }
    }
    cb::MemberOf(row, target) = cb::FromVariant<T>(value);
  };
  auto apply = [row](const BoundControl& c, const Target& target) {
    c.SetValue(cb::ToVariant(cb::MemberOf(row, target)));
  };
  if (changed_) control.OnChange(changedContext_, changed_);
  bindings_.push_back({std::move(control), std::move(read), std::move(apply)});
}
