// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include "SpinField.h"

#include "document/FieldLimits.h"

// A spin field for a real value: limited and shown with two decimals and a decimal comma,
// whatever the machine's locale, when the program or the arrows set it and when the user
// leaves it (focus, Enter); until then typed text stays as typed. A comma and a point both
// mark the decimals; digits are never grouped ("1.000" is 1). Text that is not a number
// reads as the minimum.
class RealSpinEdit : public SpinField {
  Q_OBJECT
  // The value as Value and SetValue have it, a zw::Real itself: the long double a field holds
  // for most two-decimal values (0.1, 12.34) is no double, so a double would give back
  // another value than the field holds.
  Q_PROPERTY(zw::Real Value READ Value WRITE SetValue NOTIFY Changed USER true)

 public:
  explicit RealSpinEdit(QWidget* parent = nullptr);

  void SetSpec(const zw::RealFieldSpec& spec);
  const zw::RealFieldSpec& Spec() const { return spec_; }

  // The value of the current text, unlimited while it is being typed.
  zw::Real Value() const;
  // Limits `v`, then shows it with two decimals.
  void SetValue(zw::Real v);

  void stepBy(int steps) override;

 protected:
  StepEnabled stepEnabled() const override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  QStringList RangeTexts() const override;

 private:
  std::string name_;
  zw::RealFieldSpec spec_;
};
