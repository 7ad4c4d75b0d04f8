// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportDialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "WindowTitleFit.h"

// Asks for the export format and its settings and, in a separate function, for the target file.
// The constructor builds the controls, and each toggle of a format button runs FollowFormat, which
// switches the two number fields on or off. Once the dialog has run, Choice reads the controls
// into a TExportChoice. AskExportFileName needs only a format, and takes its title, filter and
// default suffix from ExportSuffix.
ExportDialog::ExportDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Exportieren"));
  auto* layout = new QVBoxLayout(this);

  auto* formats = new QGroupBox(tr("Format"), this);
  auto* formatLayout = new QVBoxLayout(formats);
  pdf_ = new QRadioButton(tr("&PDF - Vektoren, wie gedruckt"), formats);
  svg_ = new QRadioButton(tr("&SVG - Vektoren"), formats);
  png_ = new QRadioButton(tr("P&NG - Bild"), formats);
  pdf_->setObjectName(QStringLiteral("PdfRadio"));
  svg_->setObjectName(QStringLiteral("SvgRadio"));
  png_->setObjectName(QStringLiteral("PngRadio"));
  // Checked before the connections below exist: toggled would otherwise run FollowFormat while
  // dpi_ and copies_ are not yet set.
  pdf_->setChecked(true);
  for (QRadioButton* b : {pdf_, svg_, png_}) {
    formatLayout->addWidget(b);
    // A change of format emits toggled twice, from the button going off and the one going on;
    // FollowFormat only reads the current state, so the second run does no harm.
    connect(b, &QRadioButton::toggled, this, [this] { FollowFormat(); });
  }
  layout->addWidget(formats);

  auto* settings = new QFormLayout;
  dpi_ = new QSpinBox(this);
  dpi_->setObjectName(QStringLiteral("DpiEdit"));
  // The range has to come before the value: a new spin box ends at 99 and would cut the default of
  // 300 down to that.
  dpi_->setRange(kMinDpi, kMaxDpi);
  dpi_->setValue(TExportChoice{}.Dpi);
  dpi_->setSuffix(QStringLiteral(" dpi"));
  copies_ = new QSpinBox(this);
  copies_->setObjectName(QStringLiteral("CopiesEdit"));
  copies_->setRange(1, kMaxCopies);
  copies_->setValue(1);
  settings->addRow(tr("A&uflösung (PNG):"), dpi_);
  settings->addRow(tr("S&eiten (PDF, eine je Exemplar):"), copies_);
  layout->addLayout(settings);

  auto* note =
      new QLabel(tr("Die Kalibrierung des Druckers wird beim Export nicht angewandt: Die Datei "
                    "gibt die Seite in ihrer wahren Größe wieder und druckt auf jedem richtig "
                    "druckenden Gerät maßgenau."),
                 this);
  note->setObjectName(QStringLiteral("CalibrationNote"));
  note->setWordWrap(true);
  layout->addWidget(note);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  // No toggle has reached FollowFormat so far, so this call sets the opening state: PDF checked,
  // copies on, resolution off.
  FollowFormat();
  KeepTitleWhole(this);
}

void ExportDialog::FollowFormat() {
  dpi_->setEnabled(png_->isChecked());
  copies_->setEnabled(pdf_->isChecked());
}

TExportChoice ExportDialog::Choice() const {
  TExportChoice choice;
  choice.Format = png_->isChecked()   ? ExportFormat::Png
                  : svg_->isChecked() ? ExportFormat::Svg
                                      : ExportFormat::Pdf;
  // Both numbers are read whatever the format, also from a disabled field; only Format tells which
  // of them counts.
  choice.Dpi = dpi_->value();
  choice.Copies = copies_->value();
  return choice;
}

QString ExportSuffix(ExportFormat format) {
  switch (format) {
    case ExportFormat::Pdf:
      return QStringLiteral("pdf");
    case ExportFormat::Svg:
      return QStringLiteral("svg");
    case ExportFormat::Png:
      return QStringLiteral("png");
  }
  // Reached only by a value outside the enumeration.
  return {};
}

QString AskExportFileName(QWidget* parent, ExportFormat format, const QString& suggestion) {
  const QString suffix = ExportSuffix(format);
  const QString kind = suffix.toUpper();
  // Splits the suggestion into the folder to open and the name to offer; one without a folder is
  // taken relative to the current directory.
  const QFileInfo offered(suggestion);
  QFileDialog dialog(parent, ExportDialog::tr("Als %1-Datei exportieren").arg(kind),
                     offered.absolutePath(),
                     ExportDialog::tr("%1-Dateien (*.%2)").arg(kind, suffix));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Added only to a name typed without a suffix: for PDF, "page" becomes "page.pdf".
  dialog.setDefaultSuffix(suffix);
  // Qt's question before an existing file is replaced stays on.
  dialog.selectFile(offered.fileName());
  if (dialog.exec() != QDialog::Accepted) return QString();
  const QStringList chosen = dialog.selectedFiles();
  return chosen.isEmpty() ? QString() : chosen.first();
}
