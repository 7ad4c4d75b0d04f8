#pragma once

#include <QDialog>
#include <QPageLayout>
#include <QPrinter>
#include <QString>

class QComboBox;
class QLabel;

// The printer setup: which printer (or a PDF file) and, through the system's page setup, its
// paper and orientation. Qt's page setup dialog on Linux cannot choose the printer, so the
// choice sits above it. Changes go to the printer at once, so the page setup shows the chosen
// printer's papers; Cancel puts everything back as it was.
class PrinterSetupDialog : public QDialog {
 public:
  explicit PrinterSetupDialog(QPrinter& printer, QWidget* parent = nullptr);

  // The entry that stands for printing into a PDF file.
  static QString PdfEntry();

  void reject() override;

 private:
  void PrinterChosen(int index);
  void PaperBtnClick();
  void ShowPaper();

  QPrinter& printer_;
  QComboBox* printers_ = nullptr;
  QLabel* paper_ = nullptr;

  // As the dialog found the printer.
  QPrinter::OutputFormat savedFormat_;
  QString savedName_;
  QString savedFile_;
  QPageLayout savedLayout_;
};
