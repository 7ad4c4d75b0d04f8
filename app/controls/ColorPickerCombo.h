// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QComboBox>
#include <QString>

#include "document/Color.h"

// Colour picker: the 16 standard colours by name, each with a swatch, and a last entry
// "More..." that opens the colour dialog. A colour that is none of the 16 is shown in the
// last entry's swatch.
class ColorPickerCombo : public QComboBox {
  Q_OBJECT
  // The user property is the colour value, not the combo box's current text.
  Q_PROPERTY(
      zw::TColor ColorValue READ ColorValue WRITE SetColorValue NOTIFY ColorChanged USER true)

 public:
  explicit ColorPickerCombo(QWidget* parent = nullptr);

  // 0x00BBGGRR, or a system colour 0x80xxxxxx exactly as it was set.
  zw::TColor ColorValue() const { return color_; }
  void SetColorValue(zw::TColor color);
  // "#RRGGBB" of the colour on show (a system colour as it resolves now).
  QString HTMLcolor() const;

  // The screen colour of a colour value; system colours resolve through the palette.
  static QColor ToQColor(zw::TColor color);
  static zw::TColor FromQColor(const QColor& color);

  static constexpr int kStandardCount = 16;
  int MoreIndex() const { return kStandardCount; }

 signals:
  // The colour value changed, by the user or by the program.
  void ColorChanged();

 protected:
  // Asks the user for a colour starting from `current`; an invalid colour means cancel.
  virtual QColor AskColor(const QColor& current);

 private:
  void OnIndexChanged(int index);
  void OnActivated(int index);
  void Show(zw::TColor color);

  zw::TColor color_ = 0;
  bool updating_ = false;
};
