// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CalibrationOption.h"

#include <QCoreApplication>
#include <QString>
#include <utility>

#include "qt/OptionsLocation.h"

namespace zw::cli {

CalibrationChoice ChooseCalibration(const std::string& calibrationPath) {
  if (!calibrationPath.empty()) {
    OptionsFileResult read = LoadOptionsFile(QString::fromStdString(calibrationPath));
    if (!read) return CalibrationOptionError{CalibrationOptionErrc::CannotOpen, calibrationPath};
    return std::move(read).value();
  }
  const QString path = OptionsFilePath(QCoreApplication::applicationDirPath());
  return LoadOptionsFile(path).value_or(TCalibration{});
}

std::string CalibrationOptionErrorText(const CalibrationOptionError& error) {
  switch (error.Code) {
    case CalibrationOptionErrc::CannotOpen:
      return "cannot open the calibration file '" + error.Path + "'";
  }
  return {};
}

}  // namespace zw::cli
