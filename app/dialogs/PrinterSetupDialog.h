// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QPrinter>
#include <QString>

#include "PrinterChoice.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QWidget;
class TAppServices;

// The printer setup: which printer (or a PDF file) and, through the system's page setup, its
// paper and orientation. Qt's page setup dialog on Linux cannot choose the printer, so the
// choice sits above it. Changes go to the printer at once, so the page setup shows the chosen
// printer's papers; Cancel puts everything back as it was. Choosing the PDF file asks for
// the file's name; cancelling that question keeps the printer as it was.
class PrinterSetupDialog : public QDialog {
  Q_DECLARE_TR_FUNCTIONS(PrinterSetupDialog)

 public:
  explicit PrinterSetupDialog(QPrinter& printer, QWidget* parent = nullptr);

  // The entry that stands for printing into a PDF file.
  static QString PdfEntry();

  void reject() override;

 private:
  void PrinterChosen(int index);
  void PaperBtnClick();
  // The entry of the printer as it is now.
  int EntryOfPrinter() const;
  void ShowFile();
  void ShowPaper();

  QPrinter& printer_;
  QComboBox* printers_ = nullptr;
  QFormLayout* form_ = nullptr;
  QLabel* file_ = nullptr;
  QLabel* paper_ = nullptr;

  // As the dialog found the printer.
  PrinterChoice saved_;
};

// The printer setup on the program's current printer, as the main window and the picture
// print dialog offer it. The windows that show the printer's page hear of it afterwards,
// whatever the answer.
void RunPrinterSetup(TAppServices& services, QWidget* parent);
