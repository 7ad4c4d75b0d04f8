#include "TAppServices.h"

#include <QCoreApplication>
#include <QPrinter>

namespace {

const char kDefaultWebPage[] = "https://www.example.com/zeilwerk/";

const zw::DefaultCalibration kUncalibrated;

}  // namespace

TAppServices::TAppServices() = default;

TAppServices::~TAppServices() = default;

QPrinter& TAppServices::CurrentPrinter() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

QSettings TAppServices::UserSettings() const {
  return QSettings(QSettings::UserScope, QCoreApplication::applicationName());
}

QString TAppServices::WebPageAddress() const {
  return UserSettings()
      .value(QStringLiteral("WebPageAddress"), QString::fromUtf8(kDefaultWebPage))
      .toString();
}

const zw::CalibrationSource& TAppServices::Calibration() const {
  return calibration_ ? *calibration_ : kUncalibrated;
}

zw::PrintQueues& TAppServices::PrintQueues() {
  if (!queues_) queues_ = std::make_unique<zw::CupsPrintQueues>();
  return *queues_;
}
