// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SpinField.h"

// A spin field for a whole number: clamped when the program or the arrows set it; typed
// text stays as typed until the field loses the focus. Text that is not a whole number
// reads as the minimum.
class IntSpinEdit : public SpinField {
  Q_OBJECT
  Q_PROPERTY(int Value READ Value WRITE SetValue NOTIFY Changed USER true)

 public:
  explicit IntSpinEdit(QWidget* parent = nullptr);

  void SetRange(int min, int max);
  void SetStep(int step);
  int Minimum() const { return min_; }
  int Maximum() const { return max_; }
  int Step() const { return step_; }

  // The value of the current text, unlimited while it is being typed.
  int Value() const;
  // Clamps `v` to the range and shows it.
  void SetValue(int v);

  void stepBy(int steps) override;

 protected:
  StepEnabled stepEnabled() const override;
  void focusOutEvent(QFocusEvent* event) override;
  QStringList RangeTexts() const override;

 private:
  int Clamp(long long v) const;

  int min_ = 0;
  int max_ = 100;
  int step_ = 1;
};
