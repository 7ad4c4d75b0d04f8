#pragma once

#include <string>
#include "SpinField.h"

#include "document/FieldLimits.h"

// A spin field for a real value: limited and shown with two decimals when the program or the
// arrows set it; typed text stays as typed until the field loses the focus. Text that is not
// a number reads as the minimum.
class RealSpinEdit : public SpinField {
  Q_OBJECT

 public:
  explicit RealSpinEdit(QWidget* parent = nullptr);

  void SetSpec(const zw::RealFieldSpec& spec);
  const zw::RealFieldSpec& Spec() const { return spec_; }

  // The value of the current text, unlimited while it is being typed.
  zw::Real Value() const;
  // Limits `v`, then shows it with two decimals in the system's decimal separator.
  void SetValue(zw::Real v);

  void stepBy(int steps) override;

 protected:
  StepEnabled stepEnabled() const override;
  void focusOutEvent(QFocusEvent* event) override;
  QStringList RangeTexts() const override;

 private:
  bool HoldsNumber() const;

  std::string name_;
  zw::RealFieldSpec spec_;
};
