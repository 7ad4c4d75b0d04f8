// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

class QRadioButton;
class QSpinBox;

// What the page is exported as.
enum class ExportFormat { Pdf, Svg, Png };

// What the export dialog answered.
struct TExportChoice {
  ExportFormat Format = ExportFormat::Pdf;
  int Dpi = 300;   // PNG: the resolution of the picture
  int Copies = 1;  // PDF: one page per copy
};

// The export dialog of the main window: the format, a PNG's resolution and a PDF's copies,
// and the note that the calibration is left out.
class ExportDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kMinDpi = 72;
  static constexpr int kMaxDpi = 1200;
  static constexpr int kMaxCopies = 999;

  explicit ExportDialog(QWidget* parent = nullptr);

  TExportChoice Choice() const;

 private:
  // Only the settings of the chosen format are on.
  void FollowFormat();

  QRadioButton* pdf_;
  QRadioButton* svg_;
  QRadioButton* png_;
  QSpinBox* dpi_;
  QSpinBox* copies_;
};

// The suffix of a file of `format`, without the dot.
QString ExportSuffix(ExportFormat format);

// The save dialog for an exported file of `format`, opened at `suggestion`. An existing file
// is replaced only after the dialog's question. Empty when the user cancels.
QString AskExportFileName(QWidget* parent, ExportFormat format, const QString& suggestion);
