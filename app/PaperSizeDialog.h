// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "document/Units.h"

class RealSpinEdit;

// Asks the width and height of a custom sheet in millimetres, in portrait.
class PaperSizeDialog : public QDialog {
  Q_OBJECT

 public:
  PaperSizeDialog(zw::Real widthMm, zw::Real heightMm, QWidget* parent = nullptr);

  // As the fields hold them, limited.
  zw::Real WidthMm() const;
  zw::Real HeightMm() const;

 private:
  RealSpinEdit* width_;
  RealSpinEdit* height_;
};
