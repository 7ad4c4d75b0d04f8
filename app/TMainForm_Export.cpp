// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// Exporting the page as PDF, SVG or PNG: the sheet as it prints, without the calibration.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrinter>
#include <span>

#include "AppMessages.h"
#include "ErrorTexts.h"
#include "ExportDialog.h"
#include "TAppServices.h"
#include "TMainForm.h"
#include "calibration/FixedCalibration.h"
#include "document/SafeFileWrite.h"
#include "qt/PageRenderer.h"
#include "qt/PdfPageBoxes.h"
#include "qt/PrintJob.h"
#include "qt/SvgExport.h"

namespace {

const char kExportTitle[] = "Zeilwerk";

}  // namespace

TMainForm::TExportPage TMainForm::ExportPage() {
  // The sheet the design prints on: its own paper on the current printer, with the margins
  // the printer has for it, else the printer's page.
  QPrinter& printer = services_.CurrentPrinter();
  return {PageOfDesign(printer, ReadPage()).Layout, printer.resolution()};
}

void TMainForm::ExportBtnClick() {
  ExportDialog dialog(this);
  if (dialog.exec() != QDialog::Accepted) return;
  const TExportChoice choice = dialog.Choice();
  // A design of the user's file is offered beside it under its name; another one in the
  // folder of the last export.
  const QString suffix = ExportSuffix(choice.Format);
  QString offered;
  if (!designFile_.isEmpty()) {
    const QFileInfo design(designFile_);
    offered = design.dir().filePath(design.completeBaseName() + '.' + suffix);
  } else {
    const QString folder =
        !ExportDir.isEmpty() && QFileInfo(ExportDir).isDir() ? ExportDir : SaveDialog1Dir;
    offered = QDir(folder).filePath(QString::fromUtf8(kExportTitle) + '.' + suffix);
  }
  const QString fileName = AskExportFileName(this, choice.Format, offered);
  if (fileName.isEmpty()) return;
  ExportDir = QFileInfo(fileName).absolutePath();

  // What the export composes is fixed now; the worker composes from these copies (the
  // pictures share their pixels, which nothing changes while the controls are off). The
  // calibration is left out: the file is true to size on any device that prints correctly.
  const TExportPage page = ExportPage();
  const zw::FixedCalibration identity{zw::TCalibration{}};
  const zw::TPaperDesign design = ReadDesign();
  const zw::TDibImage logo = LogoDib;
  const zw::TDibImage texture = TextureDib;
  QByteArray bytes;
  const auto job = [&](const zw::PrintProgress& progress) -> zw::PrintJobResult {
    zw::PrintedJob done;
    switch (choice.Format) {
      case ExportFormat::Pdf: {
        // Composed as a printed job is, one page per copy, into memory: the file is written
        // only once the whole document is there.
        zw::PrintJobSpec spec;
        spec.Title = QString::fromUtf8(kExportTitle);
        spec.Layout = page.Layout;
        spec.Resolution = page.Resolution;
        const int copies = choice.Copies;
        const zw::ComposeJob compose = [&](zw::PrintTarget& target, const zw::PrintProgress* p) {
          return zw::PrintPages(target, copies, identity, design, logo, texture, zw::kPrintBandRows,
                                p);
        };
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly)) return zw::PrintError{zw::PrintErrc::CannotBegin};
        const auto composed = zw::ComposePdf(buffer, spec, compose, &progress);
        if (!composed) return composed.error();
        zw::SetExactPageBoxes(bytes, page.Layout.fullRect(QPageLayout::Millimeter).size());
        done.Pages = composed.value();
        break;
      }
      case ExportFormat::Svg:
      case ExportFormat::Png: {
        const bool svg = choice.Format == ExportFormat::Svg;
        // A PNG at the resolution chosen; an SVG's vectors (and a merged page's picture) at
        // the printer's, as they print.
        const zw::ExportSheet sheet =
            zw::SheetOfLayout(page.Layout, svg ? page.Resolution : choice.Dpi);
        auto composed = svg ? zw::SheetSvg(sheet, identity, design, logo, texture, &progress)
                            : zw::SheetPng(sheet, identity, design, logo, texture, &progress);
        if (!composed) return composed.error();
        bytes = std::move(composed).value();
        done.Pages = 1;
        break;
      }
    }
    // A cancel that came after the last page still writes nothing.
    if (progress.Cancelled()) return zw::PrintError{zw::PrintErrc::Cancelled, done.Pages};
    return done;
  };
  const zw::PrintJobResult result = RunInBackground(
      services_, this, tr("\"%1\" wird exportiert ...").arg(QFileInfo(fileName).fileName()), job);
  if (!result) {
    if (result.error().Code != zw::PrintErrc::Cancelled)
      ShowApplicationError(ExportErrorText(result.error()), this);
    return;
  }
  WriteExportFile(fileName, bytes);
}

// As a design file is saved: a read-only file is replaced only after the user has said so,
// whoever runs the program.
bool TMainForm::WriteExportFile(const QString& fileName, const QByteArray& bytes) {
  const std::string path = QFile::encodeName(fileName).toStdString();
  const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                           std::size_t(bytes.size()));
  auto written = zw::WriteFileSafely(path, data);
  if (!written && written.error().Code == zw::SafeWriteErrc::WriteProtected) {
    const auto answer =
        QMessageBox::warning(this, windowTitle(), ReplaceWriteProtectedQuestion(fileName),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes) return false;
    written = zw::WriteFileSafely(path, data, zw::ReadOnlyTarget::Replace);
  }
  if (!written) {
    ShowApplicationError(ExportWriteErrorText(written.error(), fileName), this);
    return false;
  }
  return true;
}
