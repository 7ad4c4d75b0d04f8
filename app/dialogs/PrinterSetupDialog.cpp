// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrinterSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "PdfFileChoice.h"
#include "TAppServices.h"
#include "WindowTitleFit.h"

namespace {

// What a PDF file of the printer setup is named after: the design print, the printer's main
// use.
const char kDesignJobTitle[] = "Zeilwerk";

}  // namespace

// Works directly on the caller's printer, which must outlive the dialog: a choice takes effect at
// once, not on OK. saved_ records the state at opening, before any control can change it, so that
// reject can put it back.
PrinterSetupDialog::PrinterSetupDialog(QPrinter& printer, QWidget* parent)
    : QDialog(parent), printer_(printer), saved_(PrinterChoice::Of(printer)) {
  setWindowTitle(tr("Drucker einrichten"));

  printers_ = new QComboBox(this);
  printers_->setObjectName(QStringLiteral("printers"));
  // The empty data marks the PDF entry: PrinterChosen tests for it, while EntryOfPrinter relies on
  // the entry being at index 0.
  printers_->addItem(PdfEntry(), QString());
  for (const QString& name : QPrinterInfo::availablePrinterNames()) printers_->addItem(name, name);
  printers_->setCurrentIndex(EntryOfPrinter());

  file_ = new QLabel(this);
  file_->setTextFormat(Qt::PlainText);  // a file name, whatever it looks like
  file_->setObjectName(QStringLiteral("file"));
  file_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  paper_ = new QLabel(this);
  paper_->setObjectName(QStringLiteral("paper"));
  auto* paperBtn = new QPushButton(tr("&Papierformat..."), this);
  paperBtn->setObjectName(QStringLiteral("paperBtn"));

  form_ = new QFormLayout;
  form_->addRow(tr("&Drucker:"), printers_);
  form_->addRow(tr("Datei:"), file_);
  form_->addRow(tr("Papier:"), paper_);
  form_->addRow(QString(), paperBtn);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Cancel)->setText(tr("A&bbrechen"));

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form_);
  layout->addWidget(buttons);

  // Chosen by the user, also the entry already shown: choosing the PDF file again asks for
  // another file.
  connect(printers_, &QComboBox::activated, this, [this](int index) { PrinterChosen(index); });
  connect(paperBtn, &QPushButton::clicked, this, [this] { PaperBtnClick(); });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Both read the printer and write to labels, and ShowFile also needs the file row in form_, so
  // they come after the layout is built.
  ShowFile();
  ShowPaper();
  KeepTitleWhole(this);
}

QString PrinterSetupDialog::PdfEntry() { return tr("PDF-Datei"); }

int PrinterSetupDialog::EntryOfPrinter() const {
  // findData gives -1 for a printer that is not in the list; max turns that into 0, the first
  // entry.
  return printer_.outputFormat() == QPrinter::PdfFormat
             ? 0
             : std::max(0, printers_->findData(printer_.printerName()));
}

void PrinterSetupDialog::PrinterChosen(int index) {
  const QString name = printers_->itemData(index).toString();
  // Keep the paper where the new printer has it; otherwise it keeps its own default.
  const QPageLayout layout = printer_.pageLayout();
  if (name.isEmpty()) {
    const QString file =
        AskPdfFileName(this, PdfFileSuggestion(printer_, QString::fromUtf8(kDesignJobTitle)));
    // Nothing has been applied to the printer yet, so EntryOfPrinter still finds the old entry.
    // Setting the index from code does not emit activated, so this does not run PrinterChosen
    // again.
    if (file.isEmpty()) {
      // No file: the printer stays, and so does its entry.
      printers_->setCurrentIndex(EntryOfPrinter());
      return;
    }
    PrinterChoice{QPrinter::PdfFormat, QString(), file, layout}.ApplyTo(printer_);
  } else {
    PrinterChoice{QPrinter::NativeFormat, name, QString(), layout}.ApplyTo(printer_);
  }
  ShowFile();
  ShowPaper();
}

void PrinterSetupDialog::PaperBtnClick() {
  // The page setup dialog writes an accepted layout into the printer itself, so its result is not
  // needed; the label is read afresh either way.
  QPageSetupDialog dialog(&printer_, this);
  dialog.exec();
  ShowPaper();
}

void PrinterSetupDialog::ShowFile() {
  const QString file = printer_.outputFileName();
  file_->setText(!file.isEmpty() ? QDir::toNativeSeparators(file)
                                 : tr("(wird beim Drucken erfragt)"));
  // Hides the caption together with the field, so a native printer shows no file row at all.
  form_->setRowVisible(file_, printer_.outputFormat() == QPrinter::PdfFormat);
}

void PrinterSetupDialog::ShowPaper() {
  const QPageLayout layout = printer_.pageLayout();
  // Gives, for example, "A4, Querformat" for an A4 sheet in landscape.
  paper_->setText(
      layout.pageSize().name() + QStringLiteral(", ") +
      (layout.orientation() == QPageLayout::Landscape ? tr("Querformat") : tr("Hochformat")));
}

// Cancel, Escape and closing the window all end here. The printer is restored before the base
// class ends the dialog, so whoever waits on exec finds the old settings, including paper changed
// through the page setup dialog.
void PrinterSetupDialog::reject() {
  saved_.ApplyTo(printer_);
  QDialog::reject();
}

void RunPrinterSetup(TAppServices& services, QWidget* parent) {
  PrinterSetupDialog dialog(services.CurrentPrinter(), parent);
  dialog.exec();
  // Sent after OK and Cancel alike, and only once the dialog is done: by then the printer holds
  // either the new choices or the restored ones.
  services.NotifyPrinterChanged();
}
