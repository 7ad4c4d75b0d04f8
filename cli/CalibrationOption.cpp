// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CalibrationOption.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QString>
#include <utility>

#include "cli/ErrorTexts.h"
#include "qt/OptionsLocation.h"

namespace zw::cli {

CalibrationChoice ChooseCalibration(const std::string& calibrationPath, const PrinterId& printer) {
  if (!calibrationPath.empty()) {
    OptionsFileResult read = LoadOptionsFile(QString::fromStdString(calibrationPath));
    if (!read) return CalibrationOptionError{CalibrationOptionErrc::CannotOpen, calibrationPath};
    return std::move(read).value();
  }
  return PrinterCalibrations::OfProgram(QCoreApplication::applicationDirPath()).Of(printer);
}

Result<PrinterId, CalibrationOptionError> ChooseRenderPrinter(const std::string& name) {
  const PrinterCalibrations calibrations =
      PrinterCalibrations::OfProgram(QCoreApplication::applicationDirPath());
  // A portable copy has one calibration for every printer: no need to ask the print system.
  if (name.empty()) return calibrations.PerPrinter() ? DefaultPrinterId() : PrinterId{};
  const PrinterId printer{false, QString::fromStdString(name), QByteArray::fromStdString(name)};
  // A printer calibrated here may be rendered for where its queue is not set up.
  const bool calibrated =
      calibrations.PerPrinter() && QFileInfo::exists(calibrations.FileOf(printer));
  if (!calibrated && !QPrinterInfo::availablePrinterNames().contains(printer.Queue)) {
    return CalibrationOptionError{CalibrationOptionErrc::UnknownPrinter, name};
  }
  return printer;
}

std::string CalibrationOptionErrorText(const CalibrationOptionError& error) {
  switch (error.Code) {
    case CalibrationOptionErrc::CannotOpen:
      return error.Path + ": cannot open the calibration file: " + OpenFailureReason(error.Path);
    case CalibrationOptionErrc::UnknownPrinter:
      return "there is no print queue or calibrated printer named '" + error.Path + "'";
  }
  return {};
}

}  // namespace zw::cli
