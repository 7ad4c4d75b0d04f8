// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include "qt/Presets.h"

class QListWidget;
class QPushButton;

// The gallery "Vorlagen": every ready design with a thumbnail of its page and its name.
// Choosing one (a double click or "Öffnen") closes the dialog accepted; the main window then
// opens ChosenPath() as "Öffnen..." does. It also takes back the user's own design for New.
class TPresetsForm : public QDialog {
  Q_OBJECT

 public:
  // Thumbnail width in pixels; the height follows the A4 page.
  static constexpr int kThumbnailWidth = 120;

  // `userNewPath` is the user's design for New, which the reset removes.
  TPresetsForm(const QList<zw::Preset>& presets, const QString& userNewPath,
               QWidget* parent = nullptr);

  // The design file chosen; empty until one is.
  QString ChosenPath() const { return chosenPath_; }

  // Asks, then removes the user's design for New, so that New sets the original values.
  void ResetUserNewClick();

 private:
  void Choose(int row);
  // The entry shown chosen, or -1.
  int SelectedRow() const;
  void ShowState();

  QList<zw::Preset> presets_;
  QString userNewPath_;
  QString chosenPath_;
  QListWidget* list_ = nullptr;
  QPushButton* openButton_ = nullptr;
  QPushButton* resetButton_ = nullptr;
};
