// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TAppServices.h"

#include <QFileInfo>
#include <QPrinter>

#include "qt/OptionsLocation.h"

namespace {

const char kDefaultWebPage[] = "https://www.example.com/zeilwerk/";

const zw::DefaultCalibration kUncalibrated;

// The settings beside the calibration: organisation and application name the folder and file.
std::unique_ptr<QSettings> OpenSettings() {
  const QString name = QString::fromLatin1(zw::kConfigFolderName);
  auto settings = std::make_unique<QSettings>(QSettings::UserScope, name, name);
  // The organisation-wide fallback would be the earlier file, and a value removed here would
  // come back from there.
  settings->setFallbacksEnabled(false);
  return settings;
}

// Earlier versions kept the settings in a file of their own beside the configuration folder
// (~/.config/zeilwerk.conf). While the current settings do not exist yet, its values are copied
// over; the old file stays untouched for an older version still installed.
void TakeOverEarlierSettings(QSettings& settings) {
  if (QFileInfo::exists(settings.fileName())) return;
  const QSettings earlier(QSettings::UserScope, QString::fromLatin1(zw::kConfigFolderName));
  if (!QFileInfo::exists(earlier.fileName())) return;
  for (const QString& key : earlier.allKeys()) settings.setValue(key, earlier.value(key));
  settings.sync();
}

}  // namespace

TAppServices::TAppServices() = default;

TAppServices::~TAppServices() = default;

QPrinter& TAppServices::CurrentPrinter() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

std::unique_ptr<QSettings> TAppServices::UserSettings() {
  auto settings = OpenSettings();
  TakeOverEarlierSettings(*settings);
  return settings;
}

QString TAppServices::WebPageAddress() const {
  return UserSettings()
      ->value(QStringLiteral("WebPageAddress"), QString::fromUtf8(kDefaultWebPage))
      .toString();
}

const zw::CalibrationSource& TAppServices::Calibration() const {
  return calibration_ ? *calibration_ : kUncalibrated;
}

zw::PrintQueues& TAppServices::PrintQueues() {
  if (!queues_) queues_ = std::make_unique<zw::CupsPrintQueues>();
  return *queues_;
}
