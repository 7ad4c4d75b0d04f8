// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QSize>
#include <functional>

#include "codec/DibImage.h"
#include "viewer/PrintPlacement.h"

class IntSpinEdit;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPainter;
class QPrinter;
class QPushButton;
class QRadioButton;
class QShowEvent;
class TAppServices;
class TPaintBox;

// The picture print dialog: how the viewer's picture is placed on the printed page, with a
// small preview. The instance made at start-up is never shown; each print request makes its
// own. The two percentages are kept per user from one use to the next.
class TPrintForm : public QDialog {
  Q_OBJECT

 public:
  // The percentages are kept in the settings of `services`, which outlive the dialog.
  explicit TPrintForm(TAppServices& services, QWidget* parent = nullptr);
  ~TPrintForm() override;

  // A copy of the viewer's picture; the pixels stay the main window's.
  zw::TDibImage PicDib;
  // Set while one of the two percentage couplings runs.
  bool Busy = false;

  // --- Controls.
  QLabel* Label1 = nullptr;
  QWidget* Panel1 = nullptr;
  TPaintBox* PrintPaintBox = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QRadioButton* UseFullCheck = nullptr;
  QRadioButton* UserdefCheck = nullptr;
  QLabel* Label2 = nullptr;
  IntSpinEdit* BreitEdit = nullptr;
  QLabel* Label3 = nullptr;
  IntSpinEdit* HochEdit = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QCheckBox* SverhCheck = nullptr;
  QCheckBox* ZentrCheck = nullptr;
  QPushButton* OkBitBtn1 = nullptr;
  QPushButton* PrintSetupBtn = nullptr;
  QPushButton* CancelBitBtn2 = nullptr;

  // The printer whose page the dialog lays out (the program's current printer).
  void SetPrinter(QPrinter* printer) { printer_ = printer; }
  // The printable page in device pixels, read afresh by every paint, coupling and print;
  // tests fix it here. Unset: the printer's.
  std::function<QSize()> PageSizeSource;
  QSize PrinterPageSize() const;

  // The choices as the controls hold them now.
  zw::PlacementOptions Options() const;

  // --- Handlers.
  void FormShow();
  void PrintPaintBoxPaint(QPainter* canvas);
  void BreitEditChange();
  void HochEditChange();
  void UserdefCheckClick();
  // The program's printer setup on the current printer of the services; the preview shows
  // the page afterwards.
  void PrintSetupBtnClick();

  // The two percentages in the per-user settings, group "TPrintForm".
  void RestorePercentages();
  void StorePercentages();

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Sets a percentage field; true when its value changed.
  static bool SetPercent(IntSpinEdit* field, int value);
  // The repaint a coupling ends with: synchronous, except inside the preview's own paint,
  // where Qt cannot paint again and a changed value waits for the next paint.
  void RepaintAfterCoupling(bool changed);

  TAppServices& services_;
  QPrinter* printer_ = nullptr;
  bool painting_ = false;
};
