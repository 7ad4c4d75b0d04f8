/*
 * Lets the user pick a print queue or a PDF file, writing the choice straight into the caller's
 * QPrinter. The constructor remembers the printer's format, name, file and layout before it fills
 * the list. After a new entry or a page setup, the paper label is read back from the printer. OK
 * therefore only closes the dialog, while reject() writes the remembered state back.
 */
#include "PrinterSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

PrinterSetupDialog::PrinterSetupDialog(QPrinter& printer, QWidget* parent)
    : QDialog(parent),
      printer_(printer),
      savedFormat_(printer.outputFormat()),
      savedName_(printer.printerName()),
      savedFile_(printer.outputFileName()),
      savedLayout_(printer.pageLayout()) {
  setWindowTitle(QStringLiteral("Drucker einrichten"));

  printers_ = new QComboBox(this);
  // The PDF entry carries an empty name, which PrinterChosen takes as the PDF choice; the queues
  // follow from index 1, each with its name as data.
  printers_->addItem(PdfEntry(), QString());
  for (const QString& name : QPrinterInfo::availablePrinterNames()) printers_->addItem(name, name);
  const int current = printer.outputFormat() == QPrinter::PdfFormat
                          ? 0
                          : std::max(0, printers_->findData(printer.printerName()));
  printers_->setCurrentIndex(current);

  paper_ = new QLabel(this);
  auto* paperBtn = new QPushButton(QStringLiteral("&Papierformat..."), this);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("&Drucker:"), printers_);
  form->addRow(QStringLiteral("Papier:"), paper_);
  form->addRow(QString(), paperBtn);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("A&bbrechen"));

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);

  // Connected only after the current entry is set, so opening the dialog does not run
  // PrinterChosen and leaves the printer untouched.
  connect(printers_, &QComboBox::currentIndexChanged, this,
          [this](int index) { PrinterChosen(index); });
  connect(paperBtn, &QPushButton::clicked, this, [this] { PaperBtnClick(); });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  ShowPaper();
}

QString PrinterSetupDialog::PdfEntry() { return QStringLiteral("PDF-Datei"); }

void PrinterSetupDialog::PrinterChosen(int index) {
  const QString name = printers_->itemData(index).toString();
  // Read before the switch, because changing the format or the printer can replace the layout.
  const QPageLayout layout = printer_.pageLayout();
  if (name.isEmpty()) {
    printer_.setOutputFormat(QPrinter::PdfFormat);
  } else {
    printer_.setOutputFormat(QPrinter::NativeFormat);
    printer_.setPrinterName(name);
  }
  // Keep the paper where the new printer has it; otherwise it keeps its own default.
  printer_.setPageLayout(layout);
  ShowPaper();
}

void PrinterSetupDialog::PaperBtnClick() {
  QPageSetupDialog dialog(&printer_, this);
  // The result is not checked: the label is read back from the printer after OK and Cancel alike.
  dialog.exec();
  ShowPaper();
}

void PrinterSetupDialog::ShowPaper() {
  const QPageLayout layout = printer_.pageLayout();
  paper_->setText(layout.pageSize().name() + QStringLiteral(", ") +
                  (layout.orientation() == QPageLayout::Landscape ? QStringLiteral("Querformat")
                                                                  : QStringLiteral("Hochformat")));
}

void PrinterSetupDialog::reject() {
  // Esc and closing the window end here too. The layout is put back last, since the calls before
  // it can change it.
  printer_.setOutputFormat(savedFormat_);
  if (savedFormat_ == QPrinter::NativeFormat) printer_.setPrinterName(savedName_);
  // An empty file name would switch the printer back to native output.
  if (!savedFile_.isEmpty()) printer_.setOutputFileName(savedFile_);
  printer_.setPageLayout(savedLayout_);
  QDialog::reject();
}
