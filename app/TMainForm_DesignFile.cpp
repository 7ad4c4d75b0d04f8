// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the design to a design file and opening one into the controls; the ready designs and
// the user's own design for New.

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUndoStack>
#include <optional>

#include "AppMessages.h"
#include "ErrorTexts.h"
#include "ShowInfoMessage.h"
#include "TMainForm.h"
#include "TPresetsForm.h"
#include "document/DesignFile.h"
#include "ui_TMainForm.h"

namespace {

const char kDesignFilter[] = QT_TRANSLATE_NOOP("TMainForm", "Zeilwerk-Dateien (*.zwk)");
const char kDesignSuffix[] = "zwk";

// The classic message, with the file and the reason beneath it.
void ShowDesignFileError(QWidget* window, const zw::DesignFileError& error,
                         const QString& fileName) {
  const QString text = DesignFileErrorText(error);
  const QString detail = DesignFileErrorDetail(error, fileName);
  if (IsDesignFileInfo(error))
    ShowInfoMessage(text, window, detail);
  else
    ShowApplicationError(text, detail);
}

// What the opened design lacks of its file, in a warning box: the design is open all the same.
void ShowDesignFileWarning(QWidget* window, zw::DesignFileWarning warning) {
  ShowUntitledMessage(window, QMessageBox::Warning, DesignFileWarningMessage(warning));
}

// Asks for a design file name in `dir`; empty when the user cancels.
QString AskDesignFileName(QWidget* window, const QString& dir, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(window, QString(), dir, TMainForm::tr(kDesignFilter));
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
  if (fileName.isEmpty() || !SaveFile(fileName)) return;
  designFile_ = fileName;
  // The design's file from now on, also for the step that replaces this design.
  shown_.File = designFile_;
}

void TMainForm::SaveBtnClick() {
  if (designFile_.isEmpty())
    SaveAsBtnClick();
  else
    SaveFile(designFile_);
}

void TMainForm::OpenBtnClick() {
  const QString fileName = AskDesignFileName(this, OpenDialog1Dir, QFileDialog::AcceptOpen);
  if (!fileName.isEmpty()) OpenFile(fileName);
}

bool TMainForm::SaveFile(const QString& fileName) {
  TakePendingChange();
  if (!SaveDesignTo(fileName)) return false;
  UndoStack().setClean();
  return true;
}

// Saving changes nothing the window shows and nothing repaints (Save As keeps the name for
// what the export offers).
// A read-only file is replaced only after the user has said so, whoever runs the program.
bool TMainForm::SaveDesignTo(const QString& fileName) {
  const zw::TPaperDesign design = ReadDesign();
  // A newer version's block cannot be written back: its settings would be lost unasked.
  if (const auto newer = zw::NewerBlockIn(fileName.toStdString())) {
    const auto answer = QMessageBox::warning(
        this, windowTitle(),
        ReplaceNewerDesignQuestion(fileName, newer->Version, qint64(newer->Size)),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes) return false;
  }
  auto saved =
      zw::SaveDesignFile(fileName.toStdString(), design, zw::ReadOnlyTarget::Refuse, keptRecords_);
  if (!saved && saved.error().Code == zw::DesignFileErrc::WriteProtected) {
    const auto answer =
        QMessageBox::warning(this, windowTitle(), ReplaceWriteProtectedQuestion(fileName),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes) return false;
    saved = zw::SaveDesignFile(fileName.toStdString(), design, zw::ReadOnlyTarget::Replace,
                               keptRecords_);
  }
  if (!saved) ShowDesignFileError(this, saved.error(), fileName);
  return bool(saved);
}

void TMainForm::OpenFile(const QString& fileName, bool usersFile) {
  // The whole file is read and checked before any control changes, so a damaged file leaves
  // the design as it was instead of half replaced.
  const auto parsed = zw::ReadDesignFile(fileName.toStdString());
  if (!parsed) {
    ShowDesignFileError(this, parsed.error(), fileName);
    return;
  }
  {
    // Set in file order through the controls: a changed picture name or texture treatment
    // loads its picture as the field changes; a control set to the value it has runs nothing.
    const TChangesPaused paused(*this);
    ApplyDesign(zw::ApplyToDesign(parsed.value(), ReadDesign()));
    keptRecords_ = parsed.value().Kept;
  }
  designFile_ = usersFile ? fileName : QString();
  TakeReplacedDesign();
  PaintBox1Paint();
  // Said once the opened design shows; each warning once.
  for (const zw::DesignFileWarning warning : parsed.value().Warnings)
    ShowDesignFileWarning(this, warning);
  ShowMissingPictures();
}

void TMainForm::PresetsBtnClick() {
  TPresetsForm dialog(zw::ReadPresets(PresetsDir), UserNewPath, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // A ready design is no file of the user's: Ctrl+S asks where, and an export is offered as
  // an unsaved design's.
  OpenFile(dialog.ChosenPath(), /*usersFile=*/false);
}

void TMainForm::DefaultNewBtnClick() {
  // The configuration folder may not exist yet; a folder that cannot be made fails the save,
  // which says so.
  QDir().mkpath(QFileInfo(UserNewPath).absolutePath());
  if (!SaveDesignTo(UserNewPath)) return;
  ShowUntitledMessage(this, QMessageBox::Information,
                      tr("Das aktuelle Design wurde als Standard für \"Neu\" "
                         "gespeichert."));
}

void TMainForm::StartWithUserNew() {
  ApplyNew(/*atStart=*/true);
  // The design the program starts with is no step to undo.
  UndoStack().clear();
}

void TMainForm::ApplyNew(bool atStart) {
  // No file of the user's is the usual case: the original values, silently.
  std::optional<zw::DesignFileError> failed;
  // New is one step, whatever it sets.
  std::optional<TChangesPaused> paused(std::in_place, *this);
  designFile_.clear();
  if (QFileInfo::exists(UserNewPath)) {
    const auto parsed = zw::ReadDesignFile(UserNewPath.toStdString());
    if (parsed) {
      // Read as "Öffnen..." reads a file, its pictures included; what the file leaves takes
      // the original values, and the font keeps its style.
      ApplyDesign(zw::ApplyToDesign(parsed.value(), zw::NewDesign(FontDialog1Font.Style)));
      keptRecords_ = parsed.value().Kept;
      paused.reset();
      TakeReplacedDesign();
      PaintBox1Paint();
      for (const zw::DesignFileWarning warning : parsed.value().Warnings)
        ShowDesignFileWarning(this, warning);
      ShowMissingPictures();
      return;
    }
    failed = parsed.error();
  }
  if (!atStart) {
    // Set in file order: an emptied picture name releases its picture, and each texture
    // treatment box whose state changes runs its handler. The font keeps its style.
    ApplyDesign(zw::NewDesign(FontDialog1Font.Style));
    keptRecords_.clear();
    PaintBox1Paint();
  }
  paused.reset();
  TakeReplacedDesign();
  if (failed) {
    ShowUntitledMessage(
        this, QMessageBox::Warning,
        tr("Ihr Standard für \"Neu\" (%1) konnte nicht gelesen werden: %2\n"
           "Es gelten die ursprünglichen Werte.")
            .arg(QDir::toNativeSeparators(UserNewPath), DesignFileErrorText(*failed)),
        DesignFileErrorDetail(*failed, UserNewPath));
  }
}
