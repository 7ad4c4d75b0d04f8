// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The logo and the texture: read whenever their file name or a texture treatment changes.

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>

#include "AppMessages.h"
#include "ErrorTexts.h"
#include "TMainForm.h"
#include "codec/reader/OpenDib.h"
#include "image/DibTreatments.h"
#include "ui_TMainForm.h"

namespace {

// Reads the picture named in a file-name field, reporting progress to the window's status bar
// as it goes. A name that names no readable picture gives an empty record, and no message: a
// name being typed fails at most letters. `error` keeps why it failed for a later notice.
zw::TDibImage ReadPicture(TMainForm& form, const QString& fileName,
                          std::optional<zw::DibError>& error) {
  auto read = zw::OpenDib(fileName.toStdString(), [&form](int percent) { form.WMUser(percent); });
  if (read) {
    error.reset();
    return std::move(read).value();
  }
  error = read.error();
  return {};
}

// A picture that could not be read: "/home/anna/logo.png: No such file or directory".
QString MissingPictureLine(const QString& fileName, const zw::DibError& error) {
  QString reason;
  switch (error.Code) {
    case zw::DibErrc::CannotOpen:
      reason = QFileInfo::exists(fileName) ? TMainForm::tr("Die Datei kann nicht gelesen werden.")
                                           : SystemErrorText(ENOENT);
      break;
    case zw::DibErrc::NotAPicture:
      reason = TMainForm::tr("Die Datei ist kein Bild, das das Programm lesen kann.");
      break;
    case zw::DibErrc::Damaged:
      reason = TMainForm::tr("Das Bild ist beschädigt.");
      break;
    case zw::DibErrc::TooLarge:
      reason = TMainForm::tr("Das Bild ist zu groß.");
      break;
    case zw::DibErrc::NoMemory:
      reason = TMainForm::tr("Nicht genügend Speicher für das Bild.");
      break;
  }
  return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(fileName), reason);
}

}  // namespace

void TMainForm::FilenameEdit1Change() {
  ++runs_.FilenameEdit1Change;
  // Freed first: a name that cannot be read leaves no logo rather than the old one.
  zw::deldib(LogoDib);
  LogoDib = ReadPicture(*this, ui->FilenameEdit1->FileName(), logoError_);
  ui->PreViewBtn->setEnabled(zw::HasPicture(LogoDib));
}

void TMainForm::FilenameEdit2Change() {
  ++runs_.FilenameEdit2Change;
  LoadTexture();
}

// Every change of a treatment reads the file again, so switching one off brings the
// untreated picture back.
void TMainForm::GrayScaleCheckClick() {
  ++runs_.GrayScaleCheckClick;
  LoadTexture();
}

void TMainForm::LightenCheckClick() {
  ++runs_.LightenCheckClick;
  LoadTexture();
}

void TMainForm::LoadTexture() {
  ++runs_.TextureLoads;
  zw::deldib(TextureDib);
  TextureDib = ReadPicture(*this, ui->FilenameEdit2->FileName(), textureError_);
  if (zw::HasPicture(TextureDib)) zw::PrepareTexture(TextureDib, ReadDesign());
  ui->PreViewBtn2->setEnabled(zw::HasPicture(TextureDib));
}

void TMainForm::ShowMissingPictures() {
  const QString notice = QStringLiteral("MissingPicturesNotice");
  // A notice still up speaks of the design before.
  for (QMessageBox* earlier : findChildren<QMessageBox*>(notice)) earlier->close();
  QStringList missing;
  const QString logo = ui->FilenameEdit1->FileName();
  if (!logo.isEmpty() && !zw::HasPicture(LogoDib) && logoError_)
    missing << tr("Bild: %1").arg(MissingPictureLine(logo, *logoError_));
  const QString texture = ui->FilenameEdit2->FileName();
  if (!texture.isEmpty() && !zw::HasPicture(TextureDib) && textureError_)
    missing << tr("Hintergrundtextur: %1").arg(MissingPictureLine(texture, *textureError_));
  if (missing.isEmpty()) return;
  // The design is open and usable: a notice that leaves the window free, one for all. A blank
  // line parts the pictures, whose lines wrap in the narrow box.
  ShowUntitledNotice(this, notice, QMessageBox::Warning,
                     tr("Das Design wurde ohne diese Bilder geöffnet:"),
                     missing.join(QStringLiteral("\n\n")));
}
