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
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "IntSpinEdit.h"
#include "ModalDriver.h"
#include "PrintDialogChoices.h"
#include "TAppServices.h"
#include "TMainForm.h"
#include "TemporaryHome.h"
#include "qt/PrintTarget.h"

namespace {

// A print job on images: counts what the printing code asks of it and keeps every page.
struct Job {
  int Begins = 0;
  int NewPages = 0;
  int Ends = 0;
  QList<QImage> Pages;  // finished pages, the current one last
};

class ImagePrintTarget : public zw::PrintTarget {
 public:
  ImagePrintTarget(Job& job, zw::PrinterPage page) : job_(job), page_(page) {}
  bool Begin() override {
    ++job_.Begins;
    StartPage();
    return true;
  }
  bool NewPage() override {
    ++job_.NewPages;
    painter_.end();
    StartPage();
    return true;
  }
  bool End() override {
    ++job_.Ends;
    return painter_.end();
  }
  QPainter& Painter() override { return painter_; }
  zw::PrinterPage Page() const override { return page_; }

 private:
  void StartPage() {
    job_.Pages.append(QImage(page_.Width, page_.Height, QImage::Format_RGB32));
    job_.Pages.last().fill(Qt::gray);
    painter_.begin(&job_.Pages.last());
  }

  Job& job_;
  zw::PrinterPage page_;
  QPainter painter_;
};

// A small printer page, so that the pages stay cheap to compare.
constexpr zw::PrinterPage kPage{1150, 1650, 150, 150};

struct Window {
  TAppServices services;
  TMainForm form{services};
  Job job;
  int dialogs = 0;

  explicit Window(bool accepted = true, int copies = 1) {
    QPrinter& printer = services.CurrentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    form.PrintDialog1 = [this, accepted, copies](QPrinter& p) {
      ++dialogs;
      p.setCopyCount(copies);  // as the system's dialog leaves it
      return TMainForm::TPrintDialogResult{accepted, copies};
    };
    form.PrintTargetFor = [this](QPrinter&) {
      return std::make_unique<ImagePrintTarget>(job, kPage);
    };
  }
};

// The main window with the system's print dialog; the job goes to images.
struct DialogWindow {
  TAppServices services;
  TMainForm form{services};
  Job job;

  DialogWindow() {
    form.PrintTargetFor = [this](QPrinter&) {
      return std::make_unique<ImagePrintTarget>(job, kPage);
    };
  }
};

// Qt keeps the options of a CUPS job on the print engine under this key.
const auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

QStringList CupsOptionNames(QPrinter& printer) {
  const QStringList options = printer.printEngine()->property(kCupsOptions).toStringList();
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

int CountNot(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != colour;
  return n;
}

}  // namespace

class TestPrinting : public QObject {
  Q_OBJECT

 private slots:
  void copiesMakePagesOfOneJob_data() {
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("newPages");
    QTest::newRow("three copies, new page after the first and the second") << 3 << 2;
    QTest::newRow("one copy, no new page") << 1 << 0;
  }
  void copiesMakePagesOfOneJob() {
    QFETCH(int, copies);
    QFETCH(int, newPages);
    Window w(true, copies);
    const int repaints = w.form.HandlerRuns().PaintBox1Paint;
    w.form.PrintBtnClick();
    QCOMPARE(w.dialogs, 1);
    QCOMPARE(w.job.Begins, 1);
    QCOMPARE(w.job.NewPages, newPages);
    QCOMPARE(w.job.Ends, 1);
    QCOMPARE(w.job.Pages.size(), copies);
    for (const QImage& page : w.job.Pages) {
      QCOMPARE(page, w.job.Pages.first());               // every copy composed alike
      QCOMPARE(page.pixel(0, 0), qRgb(255, 255, 255));   // the white page covers it all
      QVERIFY(CountNot(page, qRgb(255, 255, 255)) > 0);  // and lines are on it
    }
    // The title is the program's, also on the very first print; the copies are the
    // program's pages, so the printer makes each page once.
    QCOMPARE(w.services.CurrentPrinter().docName(), QString("Zeilwerk"));
    QCOMPARE(w.services.CurrentPrinter().copyCount(), 1);
    QCOMPARE(w.form.HandlerRuns().PaintBox1Paint, repaints + 1);
  }

  void cancelPrintsNothingAndRepaints() {
    Window w(false, 3);
    const int repaints = w.form.HandlerRuns().PaintBox1Paint;
    w.form.PrintBtnClick();
    QCOMPARE(w.dialogs, 1);
    QCOMPARE(w.job.Begins, 0);
    QCOMPARE(w.job.Pages.size(), 0);
    QCOMPARE(w.form.HandlerRuns().PaintBox1Paint, repaints + 1);
  }

  void printedPageIsTheSameAtEveryZoom() {
    QList<QImage> printed;
    for (const int zoom : {10, 100, 400, 1000}) {
      Window w;
      w.form.findChild<IntSpinEdit*>("ZoomEd")->SetValue(zoom);
      w.form.PrintBtnClick();
      QCOMPARE(w.job.Pages.size(), 1);
      printed.append(w.job.Pages.first());
    }
    for (const QImage& page : printed) QCOMPARE(page, printed.first());
  }

  // Through the real printer object: the PDF has one page per copy and the job's title.
  void pdfFromThePrinterHasOnePagePerCopy() {
    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    if (pdfinfo.isEmpty()) QSKIP("pdfinfo (poppler-utils) is not installed");
    QTemporaryDir dir;
    const QString file = dir.filePath("zeilwerk.pdf");
    TAppServices services;
    TMainForm form(services);
    form.PrintDialog1 = [&file](QPrinter& p) {
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(file);
      p.setCopyCount(3);
      return TMainForm::TPrintDialogResult{true, 3};
    };
    form.PrintBtnClick();
    QProcess info;
    info.start(pdfinfo, {file});
    QVERIFY(info.waitForFinished(30000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(out.contains(QRegularExpression("Pages:\\s+3\\n")), qPrintable(out));
    QVERIFY2(out.contains(QRegularExpression("Title:\\s+Zeilwerk\\n")), qPrintable(out));
  }

  // The names the program looks for are those of Qt's dialog: there they show (with the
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
          kCupsOptions, QStringList{"page-ranges", "2-3", "job-priority", "50", "page-set", "odd"});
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
    QCOMPARE(w.job.Pages.size(), 1);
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
        kCupsOptions, QStringList{"page-set", "even", "number-up", "1", "page-ranges", "1-4"});
    ClearPageChoices(printer);
    QCOMPARE(printer.printEngine()->property(kCupsOptions).toStringList(),
             QStringList({"number-up", "1"}));
  }

  void withoutPageChoices_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("none") << QStringList() << QStringList();
    QTest::newRow("others only") << QStringList{"job-priority", "50"}
                                 << QStringList{"job-priority", "50"};
    QTest::newRow("first and last")
        << QStringList{"page-ranges", "2-3", "number-up", "1", "page-set", "odd"}
        << QStringList{"number-up", "1"};
    // A value that reads like a name is a value.
    QTest::newRow("value named like an option")
        << QStringList{"job-billing", "page-set", "page-set", "all"}
        << QStringList{"job-billing", "page-set"};
    QTest::newRow("odd count: the lone name goes")
        << QStringList{"number-up", "1", "page-set"} << QStringList{"number-up", "1"};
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
    QCOMPARE(w.job.Pages.size(), 1);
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
    QCOMPARE(w.job.Begins, 0);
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
  void jobThatCannotBeginIsReported() {
    TAppServices services;
    TMainForm form(services);
    form.PrintDialog1 = [](QPrinter& p) {
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName("/nonexistent-folder/zeilwerk.pdf");
      return TMainForm::TPrintDialogResult{true, 1};
    };
    const int repaints = form.HandlerRuns().PaintBox1Paint;
    QString shown;
    QString title;
    bool missed = false;
    OnNextModal<QMessageBox>(
        [&](QMessageBox* box) {
          shown = box->text();
          title = box->windowTitle();
          box->accept();
        },
        &missed);
    form.PrintBtnClick();
    QVERIFY(!missed);
    QCOMPARE(shown, QString("Der Druckauftrag konnte nicht begonnen werden."));
    QCOMPARE(title, QString("Zeilwerk-Drucker 1.0"));
    QCOMPARE(form.HandlerRuns().PaintBox1Paint, repaints + 1);
  }
};

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
