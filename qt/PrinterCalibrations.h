// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>

#include "base/Result.h"
#include "calibration/Calibration.h"
#include "calibration/OptionsFileError.h"
#include "qt/OptionsLocation.h"

class QPrinter;

namespace zw {

// The printer a calibration belongs to: a print queue, or the printer that writes PDF files.
struct PrinterId {
  bool PdfFile = false;
  QString Queue;  // empty for the PDF file printer
  // The queue's name as the print system spells it, where it is known byte for byte (the
  // command line): a name that is not UTF-8 reaches Queue with its bytes lost. Empty: Queue's.
  QByteArray QueueBytes = {};

  QByteArray NameBytes() const { return QueueBytes.isEmpty() ? Queue.toUtf8() : QueueBytes; }
  friend bool operator==(const PrinterId& a, const PrinterId& b) {
    return a.PdfFile == b.PdfFile && a.NameBytes() == b.NameBytes();
  }
};

PrinterId PrinterIdOf(const QPrinter& printer);

// The printer the program starts with: the system's default queue, else the PDF file printer
// (as a new QPrinter chooses).
PrinterId DefaultPrinterId();

// The calibrations of the printers. An installed program keeps one file per printer in the
// folder "printers" beside options.dat, in the same 32-byte form; a printer without a file of
// its own uses options.dat, so a calibration made before printers had their own keeps
// working, except the PDF file printer, whose files come out true: it starts uncalibrated. A
// portable copy keeps options.dat alone, for every printer, as it always did.
class PrinterCalibrations {
 public:
  PrinterCalibrations(QString optionsPath, bool perPrinter);
  // The calibrations of the program in `programDir`, where the options.dat rule puts them.
  static PrinterCalibrations OfProgram(const QString& programDir,
                                       const QStringList& installPrefixes = InstallPrefixes());

  bool PerPrinter() const { return perPrinter_; }
  const QString& OptionsPath() const { return optionsPath_; }

  // The file the calibration of `printer` is written to.
  QString FileOf(const PrinterId& printer) const;

  // The calibration of `printer`. Each file is read once; what Save sets counts from then on.
  TCalibration Of(const PrinterId& printer) const;

  // Writes the calibration of `printer` to its file (the folder is made if needed). The value
  // counts for this run also when the file could not be written; the previous file stays.
  Result<void, OptionsFileError> Save(const PrinterId& printer, const TCalibration& calibration);

 private:
  TCalibration Read(const PrinterId& printer) const;

  QString optionsPath_;
  bool perPrinter_;
  mutable std::map<QString, TCalibration> known_;  // by the file the value belongs to
};

}  // namespace zw
