// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "FileDialogDriver.h"
#include "ModalDriver.h"
#include "PdfFileChoice.h"
#include "TemporaryHome.h"

namespace {

// True only when the file opens and the write takes all the bytes: a failed write returns -1,
// which equals no size. The file is closed, and so flushed, when `f` goes out of scope, before the
// caller goes on.
bool WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as an empty array, so comparing the result with "alt" fails
// for a missing file too.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The name is set only when there is one, because Qt takes an empty output file name as turning
// printing to a file off.
void PdfPrinter(QPrinter& printer, const QString& file) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  if (!file.isEmpty()) printer.setOutputFileName(file);
}

}  // namespace

// Checks the suggested name, the save dialog and the overwrite question against a temporary home
// folder. The dialogs are modal and block ChoosePdfFile, so what answers them is set up before the
// call and runs from the dialog's own event loop.
class TestPdfFileChoice : public QObject {
  Q_OBJECT

  std::unique_ptr<TemporaryHome> home;

  // Needs the home that init() makes. The _data functions run before init(), so their tables hold
  // names relative to the home, and the test turns them into paths here.
  QString InHome(const QString& name) const { return QDir(home->Path()).filePath(name); }

 private slots:
  // Runs before each data row as well, so files written or folders removed by one row are not
  // there for the next.
  void init() {
    home = std::make_unique<TemporaryHome>();
    QVERIFY(home->IsValid());
  }
  void cleanup() { home.reset(); }

  void suggestionIsTheJobInTheLastFolderOrTheDocuments_data() {
    QTest::addColumn<QString>("lastFile");  // relative to the home folder; empty: none
    QTest::addColumn<bool>("documentsExist");
    QTest::addColumn<QString>("expected");  // relative to the home folder
    QTest::newRow("first file") << "" << true << "Documents/Bildschatz Bild.pdf";
    QTest::newRow("beside the last file")
        << "Briefe/alt.pdf" << true << "Briefe/Bildschatz Bild.pdf";
    // The test makes "Briefe" but not "weg", so the suggestion has to fall back to the documents
    // folder.
    QTest::newRow("last folder gone") << "weg/alt.pdf" << true << "Documents/Bildschatz Bild.pdf";
    QTest::newRow("no documents folder") << "" << false << "Bildschatz Bild.pdf";
  }
  void suggestionIsTheJobInTheLastFolderOrTheDocuments() {
    QFETCH(QString, lastFile);
    QFETCH(bool, documentsExist);
    QFETCH(QString, expected);
    QDir(home->Path()).mkpath("Briefe");
    // rmdir removes only an empty folder that exists, so this also checks that the new home came
    // with a "Documents" folder.
    if (!documentsExist) QVERIFY(QDir(home->Path()).rmdir("Documents"));
    QPrinter printer;
    PdfPrinter(printer, lastFile.isEmpty() ? QString() : InHome(lastFile));
    // The file alt.pdf is not created in any row: what counts is whether its folder exists.
    // "Briefe/alt.pdf" gives "Briefe/Bildschatz Bild.pdf", the folder from the last file and the
    // name from the job.
    QCOMPARE(PdfFileSuggestion(printer, "Bildschatz Bild"), InHome(expected));
  }

  // Each ask opens the save dialog at the suggestion; Cancel leaves the printer's file as it
  // was, a chosen name (the suffix added) becomes it.
  void asksForTheFileEveryTime() {
    QPrinter printer;
    PdfPrinter(printer, QString());
    QString offered;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QString suffix;
    bool confirms = false;
    bool missed = false;
    OnNextModal<QFileDialog>(
        [&](QFileDialog* d) {
          offered = OfferedFile(d);
          mode = d->acceptMode();
          suffix = d->defaultSuffix();
          // Qt asks before overwriting unless this option is set, so the option being off means
          // the question will come.
          confirms = !d->testOption(QFileDialog::DontConfirmOverwrite);
          d->reject();
        },
        &missed);
    QVERIFY(!ChoosePdfFile(printer, "Trelmo Testdruck", nullptr));
    QVERIFY(!missed);
    QCOMPARE(offered, QDir(TemporaryHome::Documents()).filePath("Trelmo Testdruck.pdf"));
    QCOMPARE(mode, QFileDialog::AcceptSave);
    QCOMPARE(suffix, QString("pdf"));
    QVERIFY(confirms);
    QCOMPARE(printer.outputFileName(), QString());

    // "probe" is chosen without a suffix; the dialog's default suffix makes it "probe.pdf", the
    // name the printer must then hold.
    OnNextModal<QFileDialog>([&](QFileDialog* d) { ChooseFile(d, InHome("probe")); }, &missed);
    QVERIFY(ChoosePdfFile(printer, "Trelmo Testdruck", nullptr));
    QVERIFY(!missed);
    QCOMPARE(printer.outputFileName(), InHome("probe.pdf"));
    QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);

    // Asked again, also with a file already chosen; Cancel keeps that file.
    OnNextModal<QFileDialog>(
        [&](QFileDialog* d) {
          offered = OfferedFile(d);
          d->reject();
        },
        &missed);
    QVERIFY(!ChoosePdfFile(printer, "Trelmo Testdruck", nullptr));
    QVERIFY(!missed);
    // The folder is now that of probe.pdf, while the name still comes from the job and not from
    // the last file.
    QCOMPARE(offered, InHome("Trelmo Testdruck.pdf"));
    QCOMPARE(printer.outputFileName(), InHome("probe.pdf"));
  }

  void existingFileIsReplacedOnlyAfterTheQuestion_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("no") << false;
    QTest::newRow("yes") << true;
  }
  void existingFileIsReplacedOnlyAfterTheQuestion() {
    QFETCH(bool, replace);
    const QString file = QDir(TemporaryHome::Documents()).filePath("Bildschatz Bild.pdf");
    QVERIFY(WriteAll(file, "alt"));
    QPrinter printer;
    PdfPrinter(printer, QString());
    bool asked = false, missed = false;
    OnNextModal<QFileDialog>(
        [&](QFileDialog* d) {
          // Set up inside the first handler because the question comes up while the file dialog is
          // being accepted. That accept() returns only after the question is answered, so the
          // visibility check below it already sees the outcome.
          OnNextModal<QMessageBox>([&](QMessageBox* b) {
            asked = true;
            b->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
          });
          // The offered name is the existing file.
          static_cast<QDialog*>(d)->accept();
          if (d->isVisible()) d->reject();  // not replaced: the dialog stays until cancelled
        },
        &missed);
    QCOMPARE(ChoosePdfFile(printer, "Bildschatz Bild", nullptr), replace);
    QVERIFY(!missed);
    QVERIFY(asked);
    QCOMPARE(printer.outputFileName(), replace ? file : QString());
    QCOMPARE(ReadAll(file), QByteArray("alt"));  // asking writes nothing
  }

  void aPrintQueueNeedsNoFile() {
    const QStringList queues = QPrinterInfo::availablePrinterNames();
    if (queues.isEmpty()) QSKIP("no print queue on this machine");
    QPrinter printer;
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(queues.first());
    // A file dialog, should one come, is answered with Cancel after a second.
    bool asked = false;
    // A plain timer, because here no dialog is expected. If one came, its event loop would run the
    // timer and the test would fail on `asked` instead of hanging.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [&asked] {
      if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        asked = true;
        d->reject();
      }
    });
    guard.start(1000);
    QVERIFY(ChoosePdfFile(printer, "Zeilwerk", nullptr));
    QVERIFY(!asked);
    QCOMPARE(printer.outputFormat(), QPrinter::NativeFormat);
    QCOMPARE(printer.outputFileName(), QString());
  }
};

QTEST_MAIN(TestPdfFileChoice)
#include "tst_pdffilechoice.moc"
