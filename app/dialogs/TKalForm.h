// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

#include <optional>

#include "calibration/Calibration.h"
#include "qt/PrinterCalibrations.h"

class QLabel;
class QPrinter;
class QPushButton;
class QShowEvent;
class RealSpinEdit;
class TAppServices;

namespace zw {
struct QtCanvasOptions;
}

// The calibration dialog. It lives for the whole run and calibrates the current printer; its
// four fields hold that printer's calibration, and page scales read them afresh through
// Current() at every paint and every printed copy. Another printer's calibration comes from
// its own file (see PrinterCalibrations). There is no cancel: however the dialog closes, the
// values stand.
class TKalForm : public QDialog, public zw::CalibrationSource {
  Q_OBJECT

 public:
  // The test print goes to the current printer of `services`, which outlive the dialog.
  explicit TKalForm(TAppServices& services, QWidget* parent = nullptr);
  ~TKalForm() override;

  // --- Controls, top to bottom.
  QLabel* RxLabel1 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QLabel* RxLabel2 = nullptr;
  QLabel* RxLabel3 = nullptr;
  RealSpinEdit* LinksEd = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* RxLabel4 = nullptr;
  RealSpinEdit* ObenEd = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* RxLabel5 = nullptr;
  RealSpinEdit* BreitEd = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* RxLabel6 = nullptr;
  RealSpinEdit* HochEd = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* PrinterLabel = nullptr;  // "Kalibrierung für: NAME", beside OK
  QPushButton* BitBtn2 = nullptr;

  // The calibration of the current printer: the four fields at this moment, as their texts
  // read, while they show that printer; another printer's own otherwise.
  zw::TCalibration Current() const override;
  // Sets the four fields; each limits its value and shows two decimals.
  void SetCalibration(const zw::TCalibration& calibration);

  // Loads the current printer's calibration from where the rule for `programDir` puts it. A
  // file that cannot be opened leaves the fields as they are, without a message.
  void FormCreate(const QString& programDir);
  // FormCreate for the start: a calibration per printer is loaded only when a page scale, the
  // dialog or a save first needs it, as finding the current printer asks the print system.
  void FormCreateOnFirstUse(const QString& programDir);

  // Makes the fields show the current printer's calibration and says which printer it is.
  // A portable copy has one calibration for all printers: its fields stay as they are.
  void ShowCurrentPrinter(const QString& programDir);

  // Saves the fields as the calibration of the printer the dialog shows, where the rule for
  // `programDir` puts it. A failure keeps the previous file and shows the standard error box;
  // the values stand for this run. Returns whether the file was written.
  bool SaveOptions(const QString& programDir);

  // The printer's name as the dialog shows it: the queue, "PDF-Datei", or "alle Drucker" for
  // a portable copy.
  static QString PrinterTitle(const zw::PrinterId& printer, bool perPrinter);

  // Prints the test page on the current printer; failures go to the standard error box. A
  // printer that writes a PDF file asks for the file first; Cancel prints nothing.
  void BitBtn1Click();

  // The test print as a job titled "Trelmo Testdruck" on `printer`, with one page. `options`
  // can fix the resolutions the square is sized from, for a device whose axes differ.
  void PrintTestPage(QPrinter& printer, const zw::QtCanvasOptions& options);

 protected:
  void showEvent(QShowEvent* event) override;
  void setVisible(bool visible) override;

 private:
  void CreateControls();
  zw::TCalibration Fields() const;
  // The calibrations of the program in `programDir`, made anew when the folder changes.
  zw::PrinterCalibrations& Calibrations(const QString& programDir);
  // Runs the FormCreate that FormCreateOnFirstUse put off, if any.
  void FormCreateIfPending();

  TAppServices& services_;
  std::optional<zw::PrinterCalibrations> calibrations_;
  QString calibrationsDir_;
  zw::PrinterId shown_;                // whose calibration the fields hold
  std::optional<QString> pendingDir_;  // the program folder of a FormCreate put off
};
