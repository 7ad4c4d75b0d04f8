// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The logo and the texture: read whenever their file name or a texture treatment changes.

#include "TMainForm.h"
#include "codec/reader/OpenDib.h"
#include "image/DibTreatments.h"
#include "ui_TMainForm.h"

namespace {

// Reads the picture named in a file-name field, reporting progress to the window's status bar
// as it goes. A name that names no readable picture gives an empty record, and no message: a
// name being typed fails at most letters.
zw::TDibImage ReadPicture(TMainForm& form, const QString& fileName) {
  return zw::OpenDib(fileName.toStdString(), [&form](int percent) { form.WMUser(percent); })
      .value_or({});
}

}  // namespace

void TMainForm::FilenameEdit1Change() {
  ++runs_.FilenameEdit1Change;
  // Freed first: a name that cannot be read leaves no logo rather than the old one.
  zw::deldib(LogoDib);
  LogoDib = ReadPicture(*this, ui->FilenameEdit1->FileName());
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
  TextureDib = ReadPicture(*this, ui->FilenameEdit2->FileName());
  if (zw::HasPicture(TextureDib)) zw::PrepareTexture(TextureDib, ReadDesign());
  ui->PreViewBtn2->setEnabled(zw::HasPicture(TextureDib));
}
