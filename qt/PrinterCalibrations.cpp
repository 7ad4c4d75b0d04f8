// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/PrinterCalibrations.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <utility>

#include "calibration/PrinterProfileName.h"

namespace zw {

namespace {

// Maps a printer to the file of its calibration and keeps the values read or saved in this run.
// FileOf turns a PrinterId into a path, which is also the key of known_, so printers that share a
// file share one value. Of answers from known_ and calls Read on a miss; Save replaces the entry
// and writes the file.
constexpr char kPrintersFolder[] = "printers";

}  // namespace

PrinterId PrinterIdOf(const QPrinter& printer) {
  // The printer name is ignored for PDF output, so such printers all get the same id.
  if (printer.outputFormat() == QPrinter::PdfFormat) return PrinterId{true, {}};
  return PrinterId{false, printer.printerName()};
}

PrinterId DefaultPrinterId() {
  const QString queue = QPrinterInfo::defaultPrinterName();
  if (queue.isEmpty()) return PrinterId{true, {}};
  return PrinterId{false, queue};
}

PrinterCalibrations::PrinterCalibrations(QString optionsPath, bool perPrinter)
    : optionsPath_(std::move(optionsPath)), perPrinter_(perPrinter) {}

PrinterCalibrations PrinterCalibrations::OfProgram(const QString& programDir,
                                                   const QStringList& installPrefixes) {
  return PrinterCalibrations(OptionsFilePath(programDir, installPrefixes),
                             !IsPortableCopy(programDir, installPrefixes));
}

QString PrinterCalibrations::FileOf(const PrinterId& printer) const {
  // A queue without a name has nothing to tell it apart: it shares options.dat.
  if (!perPrinter_ || (!printer.PdfFile && printer.NameBytes().isEmpty())) return optionsPath_;
  const QDir folder(QFileInfo(optionsPath_).dir().filePath(QString::fromLatin1(kPrintersFolder)));
  const QString name =
      printer.PdfFile
          ? QString::fromLatin1(kPdfFileProfileName)
          : QString::fromStdString(PrinterProfileFileName(printer.NameBytes().toStdString()));
  return folder.filePath(name);
}

TCalibration PrinterCalibrations::Read(const PrinterId& printer) const {
  const QString own = FileOf(printer);
  // A load that fails for whatever reason counts as no calibration here; the error is not passed
  // on.
  if (const OptionsFileResult read = LoadOptionsFile(own)) return read.value();
  // Ends the fallback: the empty PrinterId below maps to options.dat, so Read called again through
  // Of stops here and goes no deeper.
  if (own == optionsPath_ || printer.PdfFile) return TCalibration{};
  // First read through Of, so a value this run set for options.dat counts.
  return Of(PrinterId{});
}

TCalibration PrinterCalibrations::Of(const PrinterId& printer) const {
  const QString file = FileOf(printer);
  const auto known = known_.find(file);
  if (known != known_.end()) return known->second;
  const TCalibration value = Read(printer);
  // A value taken over from options.dat is stored under the queue's own file, so a later Save to
  // options.dat does not change it for this queue.
  known_[file] = value;
  return value;
}

Result<void, OptionsFileError> PrinterCalibrations::Save(const PrinterId& printer,
                                                         const TCalibration& calibration) {
  // Without perPrinter_ this is options.dat, so saving for one printer sets the value for all.
  const QString file = FileOf(printer);
  known_[file] = calibration;
  return SaveOptionsFile(file, calibration);
}

}  // namespace zw
