// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSettings>
#include <QString>
#include <memory>
#include <utility>

#include "calibration/Calibration.h"
#include "qt/PrintQueues.h"

class QPrinter;
class TPrintActivity;

// What the program's windows share for the whole run: the one current printer, the per-user
// settings and where the calibration is read. Start-up makes one and hands it to every window;
// a test makes its own. It outlives the windows it is given to.
class TAppServices : public QObject {
  Q_OBJECT

 public:
  TAppServices();
  ~TAppServices() override;
  TAppServices(const TAppServices&) = delete;
  TAppServices& operator=(const TAppServices&) = delete;

  // The program's one current printer, made on first use: the main window's preview, print
  // and printer setup, the calibration test print and the picture print all use it.
  QPrinter& CurrentPrinter();
  // Whether it has been made: making it asks the print system for the default printer.
  bool HasCurrentPrinter() const { return printer_ != nullptr; }
  // Tells the windows that show the current printer's page that it may have changed (another
  // printer, paper or orientation).
  void NotifyPrinterChanged() { emit PrinterChanged(); }

  // The per-user settings, in the program's own configuration folder beside its calibration
  // (~/.config/zeilwerk/zeilwerk.conf; on Windows HKCU\Software\zeilwerk\zeilwerk). Settings
  // that earlier versions kept in ~/.config/zeilwerk.conf are taken over the first time.
  // Each call opens them afresh, so a value written elsewhere counts at once.
  static std::unique_ptr<QSettings> UserSettings();
  // The maker's web page: the setting WebPageAddress, or the built-in address.
  QString WebPageAddress() const;

  // Where the page geometry reads the calibration; null: the uncalibrated printer. The source
  // is asked afresh at every paint and every printed copy.
  void SetCalibrationSource(const zw::CalibrationSource* source) { calibration_ = source; }
  const zw::CalibrationSource& Calibration() const;

  // The print system jobs are handed to: the system's scheduler unless a test sets another.
  zw::PrintQueues& PrintQueues();
  void SetPrintQueues(std::unique_ptr<zw::PrintQueues> queues) { queues_ = std::move(queues); }

  // Where a running print shows its progress (the main window); may be null.
  void SetPrintActivity(TPrintActivity* activity) { activity_ = activity; }
  TPrintActivity* PrintActivity() const { return activity_; }

 signals:
  void PrinterChanged();

 private:
  std::unique_ptr<QPrinter> printer_;
  const zw::CalibrationSource* calibration_ = nullptr;
  std::unique_ptr<zw::PrintQueues> queues_;
  TPrintActivity* activity_ = nullptr;
};
