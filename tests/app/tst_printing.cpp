// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>
#include <new>

#include "IntSpinEdit.h"
#include "ModalDriver.h"
#include "PrintDialogChoices.h"
#include "PrintRunner.h"
#include "TAppServices.h"
#include "TMainForm.h"
#include "TemporaryHome.h"
#include "WindowTitleFit.h"
#include "document/PaperDesign.h"
#include "qt/PrintJob.h"
#include "qt/PrintQueues.h"
#include "tests/support/SmallTmpfs.h"

namespace {

// The pages of a PDF file as images at a low resolution (pdftoppm, poppler-utils).
QList<QImage> Pages(const QString& pdf, const QString& dir) {
  QProcess raster;
  raster.start("pdftoppm", {"-r", "20", "-png", pdf, QDir(dir).filePath("page")});
  if (!raster.waitForFinished(60000) || raster.exitCode() != 0) return {};
  QList<QImage> pages;
  const QStringList files = QDir(dir).entryList({"page*.png"}, QDir::Files, QDir::Name);
  for (const QString& f : files) pages.append(QImage(QDir(dir).filePath(f)));
  return pages;
}

QString PdfInfo(const QString& pdf) {
  QProcess info;
  info.start("pdfinfo", {pdf});
  info.waitForFinished(30000);
  return QString::fromUtf8(info.readAllStandardOutput());
}

// The main window printing into a PDF file of its own; the print dialog answered as told.
struct Window {
  TAppServices services;
  TMainForm form{services};
  QTemporaryDir dir;
  QString file = dir.filePath("zeilwerk.pdf");
  int dialogs = 0;

  explicit Window(bool accepted = true, int copies = 1) {
    form.PrintDialog1 = [this, accepted, copies](QPrinter& p) {
      ++dialogs;
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(file);
      p.setCopyCount(copies);  // as the system's dialog leaves it
      return TMainForm::TPrintDialogResult{accepted, copies};
    };
  }
};

int CountNot(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != colour;
  return n;
}

// Runs `print` and returns the text of the message box it showed, if any. The watch ends with
// the print, so it cannot answer a box of a later test.
QString BoxOf(const std::function<void()>& print, QString* title = nullptr,
              QWidget** over = nullptr) {
  QString shown;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = box->text();
      if (title) *title = box->windowTitle();
      if (over) *over = box->parentWidget();
      box->accept();
    }
  });
  watch.start(10);
  print();
  return shown;
}

// The main window with the system's print dialog; a queue job is kept by a stand-in for the
// scheduler, a PDF file job is written.
class RecordingQueues : public zw::PrintQueues {
 public:
  int Pages = 0;
  zw::JobOptions Options;  // of the last job
  zw::Result<std::string, zw::PrintError> DefaultQueue() override { return std::string("Q"); }
  zw::Result<QueueState, zw::PrintError> Check(const std::string&) override { return QueueState{}; }
  zw::Result<int, zw::PrintError> Submit(const std::string&, const std::string& file,
                                         const std::string&,
                                         const zw::JobOptions& options) override {
    Options = options;
    const QString info = PdfInfo(QString::fromStdString(file));
    const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    Pages += m.hasMatch() ? m.captured(1).toInt() : 0;
    return 1;
  }
};

struct DialogWindow {
  TAppServices services;
  TMainForm form{services};
  RecordingQueues* queues = nullptr;

  DialogWindow() {
    auto recording = std::make_unique<RecordingQueues>();
    queues = recording.get();
    services.SetPrintQueues(std::move(recording));
  }
  // The pages printed: on the stand-in queue, or into the printer's PDF file.
  int Printed() {
    QPrinter& printer = services.CurrentPrinter();
    if (printer.outputFormat() == QPrinter::NativeFormat) return queues->Pages;
    const QString file = printer.outputFileName();
    if (file.isEmpty() || !QFile::exists(file)) return 0;
    const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(PdfInfo(file));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
  }
};

QStringList CupsOptionNames(QPrinter& printer) {
  const QStringList options =
      printer.printEngine()->property(zw::kCupsOptionsProperty).toStringList();
  QStringList names;
  for (qsizetype i = 0; i < options.size(); i += 2) names << options[i];
  return names;
}

// The page choices of Qt's print dialog, by object name.
const QStringList kPageChoices = {
    "gbPrintRange",     "printAll",      "printRange",       "from",           "to",
    "pagesRadioButton", "pagesLineEdit", "printCurrentPage", "printSelection", "pageSetLabel",
    "pageSetCombo"};

QPushButton* DialogButton(QDialog* d, QDialogButtonBox::ButtonRole role) {
  auto* box = d->findChild<QDialogButtonBox*>();
  if (!box) return nullptr;
  for (QAbstractButton* b : box->buttons())
    if (box->buttonRole(b) == role) return qobject_cast<QPushButton*>(b);
  return nullptr;
}

// Opens the lower part of Qt's print dialog ("Einstellungen >>") with the copies in front,
// as a user looking for the page choices would.
void ShowPrintDialogSettings(QPrintDialog* d) {
  if (QPushButton* more = DialogButton(d, QDialogButtonBox::ResetRole)) more->click();
  auto* tabs = d->findChild<QTabWidget*>(QStringLiteral("tabs"));
  auto* copies = d->findChild<QWidget*>(QStringLiteral("copiesTab"));
  if (tabs && copies) tabs->setCurrentWidget(copies);
}

// The page choices the dialog shows now.
QStringList ShownPageChoices(QPrintDialog* d) {
  QStringList shown;
  for (const QString& name : kPageChoices) {
    if (auto* w = d->findChild<QWidget*>(name); w && w->isVisible()) shown << name;
  }
  return shown;
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestPrinting : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty() ||
        QStandardPaths::findExecutable("pdfinfo").isEmpty()) {
      QSKIP("pdftoppm and pdfinfo (poppler-utils) are needed");
    }
  }

  void copiesMakePagesOfOneJob_data() {
    QTest::addColumn<int>("copies");
    QTest::newRow("three copies") << 3;
    QTest::newRow("one copy") << 1;
  }
  void copiesMakePagesOfOneJob() {
    QFETCH(int, copies);
    Window w(true, copies);
    const int repaints = w.form.HandlerRuns().PaintBox1Paint;
    w.form.PrintBtnClick();
    QCOMPARE(w.dialogs, 1);
    const QString info = PdfInfo(w.file);
    QVERIFY2(info.contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(copies))),
             qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression("Title:\\s+Zeilwerk\\n")), qPrintable(info));
    const QList<QImage> pages = Pages(w.file, w.dir.path());
    QCOMPARE(pages.size(), copies);
    for (const QImage& page : pages) {
      QCOMPARE(page, pages.first());                     // every copy composed alike
      QVERIFY(CountNot(page, qRgb(255, 255, 255)) > 0);  // lines are on it
    }
    // The title is the program's, also on the very first print; the copies are the
    // program's pages, so the printer makes each page once.
    QCOMPARE(w.services.CurrentPrinter().docName(), QString("Zeilwerk"));
    QCOMPARE(w.services.CurrentPrinter().copyCount(), 1);
    QCOMPARE(w.form.HandlerRuns().PaintBox1Paint, repaints + 1);
    QVERIFY(w.form.isEnabled());
    QVERIFY(!w.form.Printing());
  }

  void cancelPrintsNothingAndRepaints() {
    Window w(false, 3);
    const int repaints = w.form.HandlerRuns().PaintBox1Paint;
    w.form.PrintBtnClick();
    QCOMPARE(w.dialogs, 1);
    QVERIFY(!QFile::exists(w.file));
    QCOMPARE(w.form.HandlerRuns().PaintBox1Paint, repaints + 1);
  }

  void printedPageIsTheSameAtEveryZoom() {
    QList<QImage> printed;
    for (const int zoom : {10, 100, 1000}) {
      Window w;
      w.form.findChild<IntSpinEdit*>("ZoomEd")->SetValue(zoom);
      w.form.PrintBtnClick();
      const QList<QImage> pages = Pages(w.file, w.dir.path());
      QCOMPARE(pages.size(), 1);
      printed.append(pages.first());
    }
    for (const QImage& page : printed) QCOMPARE(page, printed.first());
  }

  // A job that cannot begin is reported in the application's error box; the program goes on,
  // still repaints, and the next print works.
  void jobThatCannotBeginIsReportedAndTheNextOneWorks() {
    Window w;
    const QString good = w.file;
    w.file = "/nonexistent-folder/zeilwerk.pdf";
    const int repaints = w.form.HandlerRuns().PaintBox1Paint;
    QString title;
    QWidget* over = nullptr;
    QCOMPARE(BoxOf([&] { w.form.PrintBtnClick(); }, &title, &over),
             QString("Der Druckauftrag konnte nicht begonnen werden."));
    QCOMPARE(title, QString("Zeilwerk-Drucker 1.0"));
    // Over the window that printed, though no window is active once the print has ended.
    QCOMPARE(over, &w.form);
    QCOMPARE(w.form.HandlerRuns().PaintBox1Paint, repaints + 1);

    w.file = good;
    QCOMPARE(BoxOf([&] { w.form.PrintBtnClick(); }), QString());
    QVERIFY2(PdfInfo(good).contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(good));
  }

  // Memory running out on the thread that composes a print or an export is the print's lack
  // of memory, in the application's error box; the program goes on and prints again.
  void memoryRunningOutWhileComposingIsReported() {
    Window w;
    const zw::PrintJobResult result = RunInBackground(
        w.services, &w.form, QStringLiteral("Zeilwerk"),
        [](const zw::PrintProgress&) -> zw::PrintJobResult { throw std::bad_alloc(); });
    QVERIFY(!result);
    QCOMPARE(result.error().Code, zw::PrintErrc::NoMemoryForBand);
    QCOMPARE(BoxOf([&] { ReportPrintResult(result); }),
             QString("Nicht genügend Speicher, um die Seite zu drucken."));
    QCOMPARE(BoxOf([&] { w.form.PrintBtnClick(); }), QString());
    QVERIFY2(PdfInfo(w.file).contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(w.file));
  }

  // The progress window of a long print shows its whole title.
  void progressWindowShowsItsWholeTitle() {
    Window w;
    int width = 0;
    int needed = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      for (QWidget* t : QApplication::topLevelWidgets()) {
        if (auto* p = qobject_cast<QProgressDialog*>(t); p && p->isVisible()) {
          width = p->width();
          needed = TitleBarWidth(p->windowTitle());
        }
      }
    });
    watch.start(20);
    const zw::PrintJobResult result =
        RunInBackground(w.services, &w.form, QStringLiteral("Zeilwerk"),
                        [](const zw::PrintProgress& progress) -> zw::PrintJobResult {
                          // Longer than the progress window waits before it shows.
                          for (int step = 1; step <= 12; ++step) {
                            QThread::msleep(100);
                            progress.Report(step * 80);
                          }
                          return zw::PrintedJob{};
                        });
    QVERIFY(result);
    QVERIFY(needed > 0);
    QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 of %2").arg(width).arg(needed)));
  }

  // A PDF file on a full disk: the application's error box says so, and the earlier file
  // stays byte for byte.
  void pdfFileOnAFullDiskKeepsTheEarlierFile() {
    zw::test::SmallTmpfs disk;
    if (!disk.Mounted()) QSKIP(disk.Reason().c_str());
    Window w;
    w.file = QString::fromStdString(disk / "zeilwerk.pdf");
    QVERIFY(WriteAll(w.file, "the earlier print"));
    disk.Fill();
    QCOMPARE(BoxOf([&] { w.form.PrintBtnClick(); }),
             QString("Die Datei \"%1\" konnte nicht geschrieben werden: Der Datenträger ist "
                     "voll. Eine frühere Datei dieses Namens bleibt erhalten.")
                 .arg(w.file));
    QCOMPARE(ReadAll(w.file), QByteArray("the earlier print"));
    QCOMPARE(QDir(QString::fromStdString(disk.path().string()))
                 .entryList(QDir::Files | QDir::Hidden, QDir::Name),
             QStringList({"fill", "zeilwerk.pdf"}));
  }

  // page options asked for) until HidePageChoices hides them.
  void hidePageChoicesFindsQtsControls() {
    QPrinter printer;
    QPrintDialog dialog(&printer);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintSelection |
                      QAbstractPrintDialog::PrintCurrentPage);
    dialog.show();
    ShowPrintDialogSettings(&dialog);
    const QStringList before = ShownPageChoices(&dialog);
    for (const char* name : {"gbPrintRange", "printAll", "printRange", "from", "to",
                             "printCurrentPage", "printSelection"})
      QVERIFY2(before.contains(name), name);
    HidePageChoices(dialog);
    QCOMPARE(ShownPageChoices(&dialog), QStringList());
    QVERIFY(dialog.findChild<QSpinBox*>("copies")->isVisible());
    dialog.reject();
  }

  // Through the Print button with the system's dialog: no page choices to see, and whatever
  // the hidden controls or an earlier dialog left, the printer prints all pages. Qt shows
  // the page choices only on a CUPS queue; without one the printer is a PDF file.
  void printDialogOffersPrinterAndCopiesOnly() {
    TemporaryHome home;
    QVERIFY(home.IsValid());
    DialogWindow w;
    QPrinter& printer = w.services.CurrentPrinter();
    const bool queue = printer.outputFormat() == QPrinter::NativeFormat;
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    if (queue) {
      printer.printEngine()->setProperty(
          zw::kCupsOptionsProperty,
          QStringList{"page-ranges", "2-3", "job-priority", "50", "page-set", "odd"});
    }
    QStringList shown;
    int copiesShown = -1;
    bool missed = false;
    OnNextModal<QPrintDialog>(
        [&](QPrintDialog* d) {
          ShowPrintDialogSettings(d);
          shown = ShownPageChoices(d);
          copiesShown = d->findChild<QSpinBox*>("copies")->isVisible();
          // What the hidden controls would hand on, had the user set them before they went.
          d->findChild<QRadioButton*>("printRange")->setChecked(true);
          d->findChild<QSpinBox*>("from")->setValue(2);
          d->findChild<QSpinBox*>("to")->setValue(3);
          auto* pageSet = d->findChild<QComboBox*>("pageSetCombo");
          if (pageSet->count() > 1) pageSet->setCurrentIndex(1);  // odd pages
          DialogButton(d, QDialogButtonBox::AcceptRole)->click();
        },
        &missed);
    w.form.PrintBtnClick();
    QVERIFY(!missed);
    QCOMPARE(shown, QStringList());
    QCOMPARE(copiesShown, 1);
    QCOMPARE(w.Printed(), 1);
    QCOMPARE(printer.printRange(), QPrinter::AllPages);
    QVERIFY(printer.pageRanges().isEmpty());
    QCOMPARE(printer.fromPage(), 0);
    QCOMPARE(printer.toPage(), 0);
    if (queue) {
      const QStringList names = CupsOptionNames(printer);
      QVERIFY2(!names.contains("page-ranges") && !names.contains("page-set"),
               qPrintable(names.join(',')));
      QVERIFY(names.contains("job-priority"));  // other options stay
    }
  }

  // Pages per sheet in the printer's properties (Qt's dialog sends them as number-up) put two
  // copies on one sheet at about 71 %: the controls are hidden, and what they would set never
  // reaches the job. Qt offers them only on a CUPS queue.
  void pagesPerSheetNeverReachTheJob() {
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
      QSKIP("no print queue: Qt's printer properties are not offered");
    }
    TemporaryHome home;
    QVERIFY(home.IsValid());
    DialogWindow w;
    QPrinter& printer = w.services.CurrentPrinter();
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(QPrinterInfo::availablePrinterNames().first());
    int groupShown = -1;
    int otherPagesShown = -1;
    bool missed = false;
    OnNextModal<QPrintDialog>(
        [&](QPrintDialog* d) {
          // Qt's properties dialog, once it runs, with the user's choice of two pages per
          // sheet made in it anyway.
          std::function<void(int)> onProperties = [&](int tries) {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->inherits("QPrintPropertiesDialog")) {
              if (tries > 0) QTimer::singleShot(10, [&, tries] { onProperties(tries - 1); });
              return;
            }
            auto* group = modal->findChild<QWidget*>("pagesPerSheetButtonGroup");
            groupShown = group && group->isVisible();
            otherPagesShown = modal->findChild<QWidget*>("pageSizeCombo") != nullptr;
            auto* perSheet = modal->findChild<QComboBox*>("pagesPerSheetCombo");
            if (perSheet && perSheet->count() > 1) perSheet->setCurrentIndex(1);  // 2
            static_cast<QDialog*>(modal)->accept();
          };
          QTimer::singleShot(10, [&] { onProperties(500); });
          d->findChild<QPushButton*>("properties")->click();
          DialogButton(d, QDialogButtonBox::AcceptRole)->click();
        },
        &missed);
    w.form.PrintBtnClick();
    QVERIFY(!missed);
    QCOMPARE(otherPagesShown, 1);
    QCOMPARE(groupShown, 0);
    QCOMPARE(w.Printed(), 1);
    for (const auto& [name, value] : w.queues->Options) {
      QVERIFY2(name != "number-up" && name != "number-up-layout", name.c_str());
    }
    const QStringList names = CupsOptionNames(printer);
    QVERIFY2(!names.contains("number-up") && !names.contains("number-up-layout"),
             qPrintable(names.join(',')));
  }

  void clearPageChoicesLeavesAllPages() {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 5);
    ClearPageChoices(printer);
    QCOMPARE(printer.printRange(), QPrinter::AllPages);
    QVERIFY(printer.pageRanges().isEmpty());
    QCOMPARE(printer.fromPage(), 0);
    QCOMPARE(printer.toPage(), 0);

    const QStringList queues = QPrinterInfo::availablePrinterNames();
    if (queues.isEmpty()) QSKIP("no print queue: the CUPS options of a job are not there");
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(queues.first());
    printer.printEngine()->setProperty(
        zw::kCupsOptionsProperty, QStringList{"page-set", "even", "job-priority", "50", "number-up",
                                              "2", "page-ranges", "1-4"});
    ClearPageChoices(printer);
    QCOMPARE(printer.printEngine()->property(zw::kCupsOptionsProperty).toStringList(),
             QStringList({"job-priority", "50"}));
  }

  void withoutPageChoices_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("none") << QStringList() << QStringList();
    QTest::newRow("others only") << QStringList{"job-priority", "50"}
                                 << QStringList{"job-priority", "50"};
    QTest::newRow("first and last")
        << QStringList{"page-ranges", "2-3", "job-priority", "1", "page-set", "odd"}
        << QStringList{"job-priority", "1"};
    // A value that reads like a name is a value.
    QTest::newRow("value named like an option")
        << QStringList{"job-billing", "page-set", "page-set", "all"}
        << QStringList{"job-billing", "page-set"};
    QTest::newRow("odd count: the lone name goes")
        << QStringList{"job-priority", "1", "page-set"} << QStringList{"job-priority", "1"};
    // A page prints at true size, one sheet per copy: Qt's pages per sheet and a driver's
    // fitting and scaling go.
    QTest::newRow("pages per sheet")
        << QStringList{"number-up", "2", "job-priority", "1", "number-up-layout", "lrtb"}
        << QStringList{"job-priority", "1"};
    QTest::newRow("fitting and scaling")
        << QStringList{"fit-to-page",     "true", "fitplot", "true",
                       "print-scaling",   "fill", "scaling", "80",
                       "natural-scaling", "90",   "sides",   "one-sided"}
        << QStringList{"sides", "one-sided"};
  }
  void withoutPageChoices() {
    QFETCH(QStringList, options);
    QFETCH(QStringList, kept);
    QCOMPARE(WithoutPageChoices(options), kept);
  }

  // Printing into a file offers Zeilwerk.pdf in the documents folder while the printer has
  // no file; the file chosen there is the printer's afterwards.
  void printDialogOffersZeilwerkPdfInTheDocuments() {
    TemporaryHome home;
    QVERIFY(home.IsValid());
    DialogWindow w;
    QPrinter& printer = w.services.CurrentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    QString offered;
    bool missed = false;
    OnNextModal<QPrintDialog>(
        [&](QPrintDialog* d) {
          offered = d->findChild<QLineEdit*>("filename")->text();
          DialogButton(d, QDialogButtonBox::AcceptRole)->click();
        },
        &missed);
    w.form.PrintBtnClick();
    QVERIFY(!missed);
    const QString expected = QDir(TemporaryHome::Documents()).filePath("Zeilwerk.pdf");
    QCOMPARE(offered, expected);
    QCOMPARE(printer.outputFileName(), expected);
    QCOMPARE(w.Printed(), 1);
  }

  // Qt's dialog turns a PDF printer to the default queue while it is made; Cancel leaves the
  // printer as it was all the same.
  void cancelledPrintDialogLeavesThePrinterAsItWas_data() {
    QTest::addColumn<QString>("fileName");
    QTest::newRow("no file yet") << QString();
    QTest::newRow("a file") << "brief.pdf";
  }
  void cancelledPrintDialogLeavesThePrinterAsItWas() {
    QFETCH(QString, fileName);
    TemporaryHome home;
    QVERIFY(home.IsValid());
    DialogWindow w;
    QPrinter& printer = w.services.CurrentPrinter();
    const QString file = fileName.isEmpty() ? QString() : QDir(home.Path()).filePath(fileName);
    printer.setOutputFormat(QPrinter::PdfFormat);
    if (!file.isEmpty()) printer.setOutputFileName(file);
    printer.setPageOrientation(QPageLayout::Landscape);
    bool missed = false;
    OnNextModal<QPrintDialog>([](QPrintDialog* d) { d->reject(); }, &missed);
    w.form.PrintBtnClick();
    QVERIFY(!missed);
    QCOMPARE(w.Printed(), 0);
    QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
    QCOMPARE(printer.outputFileName(), file);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
  }

  // An existing file is replaced only when the user says so in Qt's question; No keeps the
  // dialog open, and its Cancel prints nothing.
  void printDialogAsksBeforeReplacingAFile_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("no") << false;
    QTest::newRow("yes") << true;
  }
  void printDialogAsksBeforeReplacingAFile() {
    QFETCH(bool, replace);
    TemporaryHome home;
    QVERIFY(home.IsValid());
    const QString file = QDir(TemporaryHome::Documents()).filePath("Zeilwerk.pdf");
    QVERIFY(WriteAll(file, "alt"));
    TAppServices services;
    TMainForm form(services);
    QPrinter& printer = services.CurrentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    QString question;
    bool stayed = false;
    bool missed = false;
    OnNextModal<QPrintDialog>(
        [&](QPrintDialog* d) {
          OnNextModal<QMessageBox>([&](QMessageBox* b) {
            question = b->text();
            b->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
          });
          DialogButton(d, QDialogButtonBox::AcceptRole)->click();
          stayed = d->isVisible();
          if (stayed) d->reject();
        },
        &missed);
    form.PrintBtnClick();
    QVERIFY(!missed);
    QVERIFY2(question.contains(file), qPrintable(question));
    QCOMPARE(stayed, !replace);
    QCOMPARE(ReadAll(file).startsWith("%PDF"), replace);
    if (!replace) QCOMPARE(ReadAll(file), QByteArray("alt"));
  }

  // A job that cannot begin is reported in the application's error box; the program goes on
  // and still repaints.

  // A long print: the window is off while it runs and a progress window offers to cancel;
  // cancelled, it leaves the earlier file as it was and says nothing.
  void longPrintCanBeCancelled() {
    Window w;
    QImage texture(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < texture.height(); ++y)
      for (int x = 0; x < texture.width(); ++x)
        texture.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, 90));
    const QString texturePath = w.dir.filePath("texture.png");
    QVERIFY(texture.save(texturePath));
    zw::TPaperDesign design = zw::NewDesign();
    design.FilenameEdit2 = texturePath.toStdString();
    design.LineMerge = zw::TLineMerge::lmCombine;
    w.form.ApplyDesign(design);
    w.form.PrintDialog1 = [&w](QPrinter& p) {
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(w.file);
      p.setResolution(1200);
      return TMainForm::TPrintDialogResult{true, 5};
    };
    {
      QFile earlier(w.file);
      QVERIFY(earlier.open(QIODevice::WriteOnly));
      earlier.write("earlier print");
    }
    bool formWasOff = false;
    bool missed = false;
    OnNextModal<QProgressDialog>(
        [&](QProgressDialog* progress) {
          formWasOff =
              !w.form.findChild<QWidget*>("PageControl2")->isEnabled() && w.form.Printing();
          progress->findChild<QPushButton*>()->click();
        },
        &missed);
    QCOMPARE(BoxOf([&] { w.form.PrintBtnClick(); }), QString());
    QVERIFY(!missed);
    QVERIFY(formWasOff);
    QVERIFY(w.form.findChild<QWidget*>("PageControl2")->isEnabled());
    QFile after(w.file);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), QByteArray("earlier print"));
  }
};

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
