// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

#include "calibration/Calibration.h"

class QLabel;
class QPrinter;
class QPushButton;
class QShowEvent;
class RealSpinEdit;
class TAppServices;

namespace zw {
struct QtCanvasOptions;
}

// The calibration dialog. It lives for the whole run; its four fields are the only copy of
// the calibration, and page scales read them afresh through Current() at every paint and
// every printed copy. There is no cancel: however the dialog closes, the values stand.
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
  QPushButton* BitBtn2 = nullptr;

  // The values of the four fields at this moment, as their texts read.
  zw::TCalibration Current() const override;
  // Sets the four fields; each limits its value and shows two decimals.
  void SetCalibration(const zw::TCalibration& calibration);

  // Loads "options.dat" from where the rule for `programDir` puts it. A file that cannot be
  // opened leaves the fields as they are, without a message.
  void FormCreate(const QString& programDir);

  // Saves the fields to "options.dat" where the rule for `programDir` puts it. A failure keeps
  // the previous file and shows the standard error box; the values stand for this run.
  // Returns whether the file was written.
  bool SaveOptions(const QString& programDir);

  // Prints the test page on the current printer; failures go to the standard error box. A
  // printer that writes a PDF file asks for the file first; Cancel prints nothing.
  void BitBtn1Click();

  // The test print as a job titled "Trelmo Testdruck" on `printer`, with one page. `options`
  // can fix the resolutions the square is sized from, for a device whose axes differ.
  void PrintTestPage(QPrinter& printer, const zw::QtCanvasOptions& options);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();

  TAppServices& services_;
};
