// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTest>
#include <memory>

#include "FileDialogDriver.h"
#include "ModalDriver.h"
#include "PrinterSetupDialog.h"
#include "TemporaryHome.h"

namespace {

// Chooses an entry of the printer list as the list's popup does: the entry becomes current,
// then the choice is announced, also for the entry already shown.
void Choose(QComboBox* printers, int index) {
  printers->setCurrentIndex(index);
  emit printers->activated(index);
}

struct Setup {
  QPrinter& printer;
  PrinterSetupDialog dialog{printer};
  QComboBox* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
  QLabel* file = dialog.findChild<QLabel*>(QStringLiteral("file"));

  explicit Setup(QPrinter& p) : printer(p) { dialog.show(); }
};

}  // namespace

class TestPrinterSetup : public QObject {
  Q_OBJECT

  std::unique_ptr<TemporaryHome> home;

  QString InHome(const QString& name) const { return QDir(home->Path()).filePath(name); }

 private slots:
  void init() {
    home = std::make_unique<TemporaryHome>();
    QVERIFY(home->IsValid());
  }
  void cleanup() { home.reset(); }

  // Choosing the PDF file asks for its name, offering Zeilwerk.pdf in the documents folder
  // at first; the dialog shows the file chosen.
  void choosingThePdfFileAsksForItsName() {
    QPrinter printer;
    Setup s(printer);
    QVERIFY(s.printers && s.file);
    QCOMPARE(s.printers->itemText(0), PrinterSetupDialog::PdfEntry());
    QString offered;
    bool missed = false;
    OnNextModal<QFileDialog>(
        [&](QFileDialog* d) {
          offered = OfferedFile(d);
          ChooseFile(d, InHome("brief"));
        },
        &missed);
    Choose(s.printers, 0);
    QVERIFY(!missed);
    QCOMPARE(offered, QDir(TemporaryHome::Documents()).filePath("Zeilwerk.pdf"));
    QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
    QCOMPARE(printer.outputFileName(), InHome("brief.pdf"));
    QCOMPARE(s.file->text(), QDir::toNativeSeparators(InHome("brief.pdf")));
    QVERIFY(s.file->isVisible());

    // Chosen again: another file, offered beside the first.
    OnNextModal<QFileDialog>(
        [&](QFileDialog* d) {
          offered = OfferedFile(d);
          ChooseFile(d, InHome("zweiter.pdf"));
        },
        &missed);
    Choose(s.printers, 0);
    QVERIFY(!missed);
    QCOMPARE(offered, InHome("Zeilwerk.pdf"));
    QCOMPARE(s.file->text(), QDir::toNativeSeparators(InHome("zweiter.pdf")));
    s.dialog.accept();
    QCOMPARE(printer.outputFileName(), InHome("zweiter.pdf"));
  }

  // Cancel in the file dialog: the printer, its entry and the file shown stay as they were.
  void cancelledFileKeepsThePrinter() {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(InHome("alt.pdf"));
    Setup s(printer);
    bool missed = false;
    OnNextModal<QFileDialog>([](QFileDialog* d) { d->reject(); }, &missed);
    Choose(s.printers, 0);
    QVERIFY(!missed);
    QCOMPARE(s.printers->currentIndex(), 0);
    QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
    QCOMPARE(printer.outputFileName(), InHome("alt.pdf"));
    QCOMPARE(s.file->text(), QDir::toNativeSeparators(InHome("alt.pdf")));
  }

  void cancelledFileKeepsTheQueue() {
    const QStringList queues = QPrinterInfo::availablePrinterNames();
    if (queues.isEmpty()) QSKIP("no print queue on this machine");
    QPrinter printer;
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(queues.last());
    Setup s(printer);
    const int queueEntry = s.printers->currentIndex();
    QCOMPARE(s.printers->itemText(queueEntry), queues.last());
    QVERIFY(!s.file->isVisible());  // a file means nothing to a queue
    bool missed = false;
    OnNextModal<QFileDialog>([](QFileDialog* d) { d->reject(); }, &missed);
    Choose(s.printers, 0);
    QVERIFY(!missed);
    QCOMPARE(s.printers->currentIndex(), queueEntry);
    QCOMPARE(printer.outputFormat(), QPrinter::NativeFormat);
    QCOMPARE(printer.printerName(), queues.last());
    QVERIFY(!s.file->isVisible());
  }

  // Cancel of the whole dialog puts the file back, also "none yet".
  void cancelledSetupPutsTheFileBack_data() {
    QTest::addColumn<QString>("before");
    QTest::newRow("none yet") << QString();
    QTest::newRow("a file") << "alt.pdf";
  }
  void cancelledSetupPutsTheFileBack() {
    QFETCH(QString, before);
    const QString file = before.isEmpty() ? QString() : InHome(before);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    if (!file.isEmpty()) printer.setOutputFileName(file);
    Setup s(printer);
    if (file.isEmpty()) QCOMPARE(s.file->text(), QString("(wird beim Drucken erfragt)"));
    bool missed = false;
    OnNextModal<QFileDialog>([&](QFileDialog* d) { ChooseFile(d, InHome("neu.pdf")); }, &missed);
    Choose(s.printers, 0);
    QVERIFY(!missed);
    QCOMPARE(printer.outputFileName(), InHome("neu.pdf"));
    s.dialog.reject();
    QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
    QCOMPARE(printer.outputFileName(), file);
  }

  // A queue chosen after the file prints on the queue: the file name goes, which the queue
  // would write into otherwise. Cancel brings the file back.
  void queueAfterTheFileDropsTheFile() {
    const QStringList queues = QPrinterInfo::availablePrinterNames();
    if (queues.isEmpty()) QSKIP("no print queue on this machine");
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(InHome("alt.pdf"));
    Setup s(printer);
    Choose(s.printers, 1);
    QCOMPARE(printer.outputFormat(), QPrinter::NativeFormat);
    QCOMPARE(printer.printerName(), s.printers->itemText(1));
    QCOMPARE(printer.outputFileName(), QString());
    QVERIFY(!s.file->isVisible());
    s.dialog.reject();
    QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
    QCOMPARE(printer.outputFileName(), InHome("alt.pdf"));
  }
};

QTEST_MAIN(TestPrinterSetup)
#include "tst_printersetup.moc"
