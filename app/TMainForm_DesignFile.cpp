// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the design to a design file and opening one into the controls.

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

#include "AppMessages.h"
#include "ErrorTexts.h"
#include "ShowInfoMessage.h"
#include "TMainForm.h"
#include "app/texts/DesignFileText.h"
#include "document/DesignFile.h"
#include "ui_TMainForm.h"

namespace {

const char kDesignFilter[] = "Zeilwerk-Dateien (*.zwk)";
const char kDesignSuffix[] = "zwk";

void ShowDesignFileError(QWidget* window, const zw::DesignFileError& error) {
  const QString text = DesignFileErrorText(error);
  if (IsDesignFileInfo(error))
    ShowInfoMessage(text, window);
  else
    ShowApplicationError(text);
}

// What the opened design lacks of its file, in a warning box: the design is open all the same.
void ShowDesignFileWarning(QWidget* window, zw::DesignFileWarning warning) {
  ShowUntitledMessage(window, QMessageBox::Warning,
                      QString::fromStdString(zw::DesignFileWarningText(warning)));
}

// Asks for a design file name in `dir`; empty when the user cancels.
QString AskDesignFileName(QWidget* window, const QString& dir, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(window, QString(), dir, QString::fromLatin1(kDesignFilter));
  dialog.setAcceptMode(mode);
  // Opening takes a name that does not exist too; opening it then reports the failure.
  // Saving over an existing file asks first (Qt's confirmation is kept on purpose).
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QString::fromLatin1(kDesignSuffix));
  if (dialog.exec() != QDialog::Accepted) return QString();
  const QStringList chosen = dialog.selectedFiles();
  return chosen.isEmpty() ? QString() : QDir::toNativeSeparators(chosen.first());
}

}  // namespace

void TMainForm::SaveAsBtnClick() {
  const QString fileName = AskDesignFileName(this, SaveDialog1Dir, QFileDialog::AcceptSave);
  if (!fileName.isEmpty()) SaveFile(fileName);
}

void TMainForm::OpenBtnClick() {
  const QString fileName = AskDesignFileName(this, OpenDialog1Dir, QFileDialog::AcceptOpen);
  if (!fileName.isEmpty()) OpenFile(fileName);
}

// Saving changes nothing in the window: no file name is remembered and nothing repaints.
// A read-only file is replaced only after the user has said so, whoever runs the program.
void TMainForm::SaveFile(const QString& fileName) {
  const zw::TPaperDesign design = ReadDesign();
  auto saved = zw::SaveDesignFile(fileName.toStdString(), design);
  if (!saved && saved.error().Code == zw::DesignFileErrc::WriteProtected) {
    const auto answer =
        QMessageBox::warning(this, windowTitle(), ReplaceWriteProtectedQuestion(fileName),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes) return;
    saved = zw::SaveDesignFile(fileName.toStdString(), design, zw::ReadOnlyTarget::Replace);
  }
  if (!saved) ShowDesignFileError(this, saved.error());
}

void TMainForm::OpenFile(const QString& fileName) {
  // The whole file is read and checked before any control changes, so a damaged file leaves
  // the design as it was instead of half replaced.
  const auto parsed = zw::ReadDesignFile(fileName.toStdString());
  if (!parsed) {
    ShowDesignFileError(this, parsed.error());
    return;
  }
  // Set in file order through the controls: a changed picture name or texture treatment
  // loads its picture as the field changes; a control set to the value it has runs nothing.
  ApplyDesign(zw::ApplyToDesign(parsed.value(), ReadDesign()));
  PaintBox1Paint();
  // Said once the opened design shows; each warning once.
  for (const zw::DesignFileWarning warning : parsed.value().Warnings)
    ShowDesignFileWarning(this, warning);
}
