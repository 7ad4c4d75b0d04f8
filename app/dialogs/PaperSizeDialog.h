// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "document/PageSetup.h"

class RealSpinEdit;

// Asks the width and height of a custom sheet in millimetres, in portrait.
class PaperSizeDialog : public QDialog {
  Q_OBJECT

 public:
  // Offers the sheet of `page` (the custom sheet last chosen).
  explicit PaperSizeDialog(const zw::PageSettings& page, QWidget* parent = nullptr);

  // The custom sheet in portrait as the fields hold it, limited.
  zw::PageSettings Page() const;

 private:
  RealSpinEdit* width_;
  RealSpinEdit* height_;
};
