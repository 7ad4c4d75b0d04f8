// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintDialogChoices.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QRadioButton>
#include <QVariant>

#include "PrinterChoice.h"
#include "qt/PrintJob.h"

namespace {

// The page choices of Qt's Unix print dialog, by object name: the group that holds them and,
// should Qt show a part of it elsewhere, each control on its own.
constexpr const char* kPageGroup = "gbPrintRange";
constexpr const char* kPageControls[] = {
    "printAll",      "printRange",       "from",           "to",           "pagesRadioButton",
    "pagesLineEdit", "printCurrentPage", "printSelection", "pageSetLabel", "pageSetCombo"};

// The pages per sheet and their order in Qt's printer properties dialog (its page tab).
constexpr const char* kPagesPerSheetGroup = "pagesPerSheetButtonGroup";

class PrinterAndCopiesDialog : public QPrintDialog {
 public:
  // `toFile`: the printer wrote a PDF file before the dialog was made (Qt's dialog turns it
  // to the default queue while it is made, where there is one). `offeredFile`: the file
  // field's text; empty: Qt's, the printer's file.
  PrinterAndCopiesDialog(QPrinter& printer, bool toFile, const QString& offeredFile,
                         QWidget* parent)
      : QPrintDialog(&printer, parent), toFile_(toFile), offeredFile_(offeredFile) {
    // A PDF file stays on offer: it is the only choice on a machine without printers.
    setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    setPrintRange(QAbstractPrintDialog::AllPages);
    // Qt makes its printer properties dialog afresh, out of reach until it shows.
    qApp->installEventFilter(this);
  }
  ~PrinterAndCopiesDialog() override { qApp->removeEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      // isAncestorOf stops at window borders: the parents are followed here.
      auto* shown = qobject_cast<QDialog*>(watched);
      for (QWidget* p = shown ? shown->parentWidget() : nullptr; p; p = p->parentWidget()) {
        if (p == this) {
          HidePagesPerSheet(*shown);
          break;
        }
      }
    }
    return QPrintDialog::eventFilter(watched, event);
  }

  void setVisible(bool visible) override {
    QPrintDialog::setVisible(visible);
    if (!visible) return;
    HidePageChoices(*this);
    if (toFile_) {
      SelectPrintToFile(*this, offeredFile_);
    } else if (!offeredFile_.isEmpty()) {
      // Offered should the user turn to the file.
      if (auto* edit = findChild<QLineEdit*>(QStringLiteral("filename"))) {
        edit->setText(offeredFile_);
      }
    }
  }

 private:
  bool toFile_;
  QString offeredFile_;
};

}  // namespace

bool RunPrinterAndCopiesDialog(QPrinter& printer, const QString& pdfSuggestion, QWidget* parent) {
  const PrinterChoice found = PrinterChoice::Of(printer);
  ClearPageChoices(printer);
  PrinterAndCopiesDialog dialog(printer, found.Format == QPrinter::PdfFormat,
                                found.FileName.isEmpty() ? pdfSuggestion : QString(), parent);
  if (dialog.exec() != QDialog::Accepted) {
    found.ApplyTo(printer);
    return false;
  }
  // Whatever the dialog left on the printer: every page is printed.
  ClearPageChoices(printer);
  return true;
}

void HidePagesPerSheet(QWidget& properties) {
  auto* group = properties.findChild<QWidget*>(QString::fromLatin1(kPagesPerSheetGroup));
  if (!group) return;
  group->hide();
  // Hidden controls still count when the dialog sets up the printer: one page, in order.
  for (auto* combo : group->findChildren<QComboBox*>()) {
    if (combo->count() > 0) combo->setCurrentIndex(0);
  }
}

void HidePageChoices(QPrintDialog& dialog) {
  if (auto* group = dialog.findChild<QGroupBox*>(QString::fromLatin1(kPageGroup))) group->hide();
  for (const char* name : kPageControls) {
    if (auto* w = dialog.findChild<QWidget*>(QString::fromLatin1(name))) w->hide();
  }
  // Hidden controls still count when the dialog sets up the printer.
  if (auto* all = dialog.findChild<QRadioButton*>(QStringLiteral("printAll"))) {
    all->setChecked(true);
  }
  if (auto* pageSet = dialog.findChild<QComboBox*>(QStringLiteral("pageSetCombo"))) {
    if (pageSet->count() > 0) pageSet->setCurrentIndex(0);  // all pages
  }
  if (auto* pages = dialog.findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"))) pages->clear();
}

QStringList WithoutPageChoices(const QStringList& cupsOptions) {
  QStringList kept;
  for (qsizetype i = 0; i + 1 < cupsOptions.size(); i += 2) {
    const QString& name = cupsOptions[i];
    if (name == QLatin1String("page-ranges") || name == QLatin1String("page-set") ||
        zw::IsPageSizingOption(name)) {
      continue;
    }
    kept << name << cupsOptions[i + 1];
  }
  return kept;
}

void ClearPageChoices(QPrinter& printer) {
  printer.setPrintRange(QPrinter::AllPages);
  printer.setPageRanges(QPageRanges());
  printer.setFromTo(0, 0);
  QPrintEngine* engine = printer.printEngine();
  if (!engine) return;
  const QVariant options = engine->property(zw::kCupsOptionsProperty);
  if (!options.isValid()) return;  // not a CUPS job: a PDF file
  const QStringList list = options.toStringList();
  const QStringList kept = WithoutPageChoices(list);
  if (kept != list) engine->setProperty(zw::kCupsOptionsProperty, kept);
}

void SelectPrintToFile(QPrintDialog& dialog, const QString& file) {
  // The file is the last entry of the printer list, after the queues and a separator.
  auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
  if (printers && printers->count() > 0) printers->setCurrentIndex(printers->count() - 1);
  if (file.isEmpty()) return;
  if (auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))) edit->setText(file);
}
