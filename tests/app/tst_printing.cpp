#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "IntSpinEdit.h"
#include "ModalDriver.h"
#include "TAppServices.h"
#include "TMainForm.h"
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
