#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "IntSpinEdit.h"
#include "ModalDriver.h"
#include "TAppServices.h"
#include "TMainForm.h"
#include "document/PaperDesign.h"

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

// Runs `print` and returns the text of the message box it showed, if any.
QString BoxOf(const std::function<void()>& print, QString* title = nullptr) {
  QString shown;
  OnNextModal<QMessageBox>([&](QMessageBox* box) {
    shown = box->text();
    if (title) *title = box->windowTitle();
    box->accept();
  });
  print();
  return shown;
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
    QCOMPARE(BoxOf([&] { w.form.PrintBtnClick(); }, &title),
             QString("Der Druckauftrag konnte nicht begonnen werden."));
    QCOMPARE(title, QString("Zeilwerk-Drucker 1.0"));
    QCOMPARE(w.form.HandlerRuns().PaintBox1Paint, repaints + 1);

    w.file = good;
    QCOMPARE(BoxOf([&] { w.form.PrintBtnClick(); }), QString());
    QVERIFY2(PdfInfo(good).contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(good));
  }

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
