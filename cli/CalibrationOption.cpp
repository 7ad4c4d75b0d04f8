#include "cli/CalibrationOption.h"

#include <QCoreApplication>
#include <QString>

#include "qt/OptionsLocation.h"

namespace zw::cli {

CalibrationChoice ChooseCalibration(const std::string& calibrationPath) {
  CalibrationChoice choice;
  if (!calibrationPath.empty()) {
    const OptionsFileResult read = LoadOptionsFile(QString::fromStdString(calibrationPath));
    if (!read.ok()) {
      choice.Error = "cannot open the calibration file '" + calibrationPath + "'";
    } else {
      choice.Calibration = read.Calibration;
    }
    return choice;
  }
  const QString path = OptionsFilePath(QCoreApplication::applicationDirPath());
  const OptionsFileResult read = LoadOptionsFile(path);
  if (read.ok()) choice.Calibration = read.Calibration;
  return choice;
}

}  // namespace zw::cli
