// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfFileChoice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>

#include "qt/OptionsLocation.h"

namespace {

// The translation context of the texts below.
class PdfFileChoice {
  Q_DECLARE_TR_FUNCTIONS(PdfFileChoice)
};

// The macro only marks the text for translation; the lookup happens through tr() when the dialog
// opens, once translators can be installed. Its context has to match the class name above.
const char kPdfFilter[] = QT_TRANSLATE_NOOP("PdfFileChoice", "PDF-Dateien (*.pdf)");
const char kPdfSuffix[] = "pdf";

}  // namespace

QString PdfFileSuggestion(const QPrinter& printer, const QString& jobName) {
  const QString last = printer.outputFileName();
  const QFileInfo lastFolder(QFileInfo(last).absolutePath());
  // With "/home/anna/pdf/a.pdf" printed last and the job "Brief", the offer is
  // "/home/anna/pdf/Brief.pdf". If that folder is gone, the documents folder takes its place.
  const QString folder =
      !last.isEmpty() && lastFolder.isDir() ? lastFolder.absoluteFilePath() : zw::DocumentsFolder();
  return QDir(folder).filePath(jobName + QStringLiteral(".pdf"));
}

QString AskPdfFileName(QWidget* parent, const QString& suggestion) {
  const QFileInfo offered(suggestion);
  QFileDialog dialog(parent, PdfFileChoice::tr("Als PDF-Datei drucken"), offered.absolutePath(),
                     PdfFileChoice::tr(kPdfFilter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Completes a name typed without a suffix: "Brief" becomes "Brief.pdf".
  dialog.setDefaultSuffix(QString::fromLatin1(kPdfSuffix));
  // The question before replacing an existing file stays on: it is what keeps an earlier
  // PDF from being overwritten silently.
  dialog.selectFile(offered.fileName());
  if (dialog.exec() != QDialog::Accepted) return QString();
  const QStringList chosen = dialog.selectedFiles();
  return chosen.isEmpty() ? QString() : chosen.first();
}

bool ChoosePdfFile(QPrinter& printer, const QString& jobName, QWidget* parent) {
  if (printer.outputFormat() != QPrinter::PdfFormat) return true;
  const QString file = AskPdfFileName(parent, PdfFileSuggestion(printer, jobName));
  // Leaves before the printer is touched, so after a cancel it keeps its former file name and the
  // next suggestion still starts in that folder.
  if (file.isEmpty()) return false;
  // Also remembers the folder, as PdfFileSuggestion reads this name at the next print.
  printer.setOutputFileName(file);
  return true;
}
