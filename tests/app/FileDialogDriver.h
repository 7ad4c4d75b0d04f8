// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QString>

// What a file dialog offers: its folder and the name in its name field, as one path.
inline QString OfferedFile(QFileDialog* dialog) {
  const auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  return edit ? dialog->directory().filePath(edit->text()) : QString();
}

// Types `file` into the dialog's name field and presses Enter's button, as a user would.
// QFileDialog::selectFile can leave the field empty while its file-system model is still
// being filled in the background.
inline void ChooseFile(QFileDialog* dialog, const QString& file) {
  if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
    edit->setText(file);
  }
  static_cast<QDialog*>(dialog)->accept();
}
