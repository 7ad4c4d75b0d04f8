// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "AppMessages.h"
#include "FileDialogDriver.h"
#include "ModalDriver.h"
#include "RealSpinEdit.h"
#include "TAppServices.h"
#include "TApplicationForms.h"
#include "TKalForm.h"
#include "TMainForm.h"
#include "TemporaryHome.h"
#include "document/PaperDesign.h"
#include "qt/OptionsLocation.h"
#include "qt/PageRenderer.h"
#include "qt/PrintTarget.h"
#include "qt/QtCanvas.h"
#include "render/PageScale.h"
#include "tests/support/SmallTmpfs.h"

namespace {

// The values stand back to back at eight bytes each, with no header or separator, so four of them
// make 32 bytes. The tests write this layout as a calibration file and compare saved files with it
// byte for byte.
QByteArray Doubles(std::initializer_list<double> values) {
  QByteArray bytes;
  for (double v : values) {
    char raw[8];
    std::memcpy(raw, &v, 8);  // little-endian host, as the file holds them
    bytes.append(raw, 8);
  }
  return bytes;
}

// A file that cannot be opened gives an empty list and leaves `size` untouched. Bytes after the
// last whole double are dropped from the result, so a test that cares about the exact length has
// to ask for `size` as well.
std::vector<double> FileDoubles(const QString& path, qint64* size = nullptr) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = f.readAll();
  if (size) *size = bytes.size();
  std::vector<double> values;
  // The bound keeps the copy inside the buffer: with 20 bytes, offsets 0 and 8 are read, and 16 is
  // not, because 16 + 8 is more than 20.
  for (qsizetype at = 0; at + 8 <= bytes.size(); at += 8) {
    double v;
    std::memcpy(&v, bytes.constData() + at, 8);
    values.push_back(v);
  }
  return values;
}

// The file is closed when `f` goes out of scope, so the bytes are on the disk before the caller
// loads them or fills the disk.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(f.write(bytes), bytes.size());
}

// "100.00" as the fields show it: with a decimal comma, on any machine.
QString Shown(const char* text) {
  return QString::fromLatin1(text).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The order is that of the values in the file: left offset, top offset, width, height. Expected
// lists in the tests depend on it.
QStringList Texts(const TKalForm& form) {
  return {form.LinksEd->text(), form.ObenEd->text(), form.BreitEd->text(), form.HochEd->text()};
}

// A page printed on a QImage: counts nothing, keeps the pixels.
class ImageTarget : public zw::PrintTarget {
 public:
  ImageTarget(int width, int height, int dpi)
      : image(width, height, QImage::Format_RGB32), dpi_(dpi) {}
  // A new QImage holds undefined pixels, so it has to be filled with white before painting, or the
  // search for dark columns would find leftovers.
  bool Begin() override {
    image.fill(Qt::white);
    return painter_.begin(&image);
  }
  // No new surface is made here, so a second page would be painted over the first. The test that
  // uses this target prints one page.
  bool NewPage() override { return true; }
  bool End() override { return painter_.end(); }
  QPainter& Painter() override { return painter_; }
  // The whole image counts as the printable page, and the one resolution given to the constructor
  // serves both directions.
  zw::PrinterPage Page() const override { return {image.width(), image.height(), dpi_, dpi_}; }

  QImage image;

 private:
  // Declared after `image` and therefore destroyed before it: a QPainter must not outlive the
  // device it paints on.
  QPainter painter_;
  int dpi_;
};

// The columns of `row` whose pixel is darker than mid grey.
QList<int> DarkColumns(const QImage& image, int row) {
  // Columns come out from left to right, one entry per dark pixel. A line three pixels wide gives
  // three entries, so comparing the whole list checks the width of a line as well as its place.
  QList<int> columns;
  for (int x = 0; x < image.width(); ++x)
    if (qGray(image.pixel(x, row)) < 128) columns << x;
  return columns;
}

// The bounding box of the pixels that are not white.
QRect InkBox(const QImage& image) {
  // The box starts inside out, so the first inked pixel sets all four sides. If `right` is still
  // -1 at the end, no ink was found and the result is a null rectangle.
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    // Reading a row as QRgb needs an image of 32 bits per pixel; the caller converts its page to
    // Format_RGB32 first.
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // One channel below 250 is enough to count as ink. Near-white pixels from 250 to 255 are
      // ignored, so slight rounding in the rasterizer does not widen the box.
      if (qRed(line[x]) < 250 || qGreen(line[x]) < 250 || qBlue(line[x]) < 250) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  // A QRect made from two corners includes both of them: columns 300 to 2661 give a width of 2362.
  // This lets the result be compared with a rectangle made from a corner and a size.
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

// Qt Test runs `init` and `cleanup` around every test function and every data row, so each starts
// with an empty program folder, no user configuration and new forms. Opening the dialog or
// printing blocks in a modal loop, so a test has to arm its `OnNextModal` handler before the call
// that opens the window.
class TestTKalForm : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The per-user configuration folder goes to a test location, away from the user's own,
    // and the documents folder the test print offers into a home of the test's own.
    QStandardPaths::setTestModeEnabled(true);
    home = std::make_unique<TemporaryHome>();
    QVERIFY(home->IsValid());
  }

  void cleanupTestCase() { home.reset(); }

  // The services come first because the main window and the dialog are built on a reference to
  // them, and the dialog also takes the main window. The user's configuration folder is removed
  // here as well as in `cleanup`, so that a run that was broken off leaves nothing for the next
  // one to load.
  void init() {
    programDir = std::make_unique<QTemporaryDir>();
    QVERIFY(programDir->isValid());
    QDir(zw::OptionsConfigDir()).removeRecursively();
    services = std::make_unique<TAppServices>();
    main = std::make_unique<TMainForm>(*services);
    kal = std::make_unique<TKalForm>(*services, main.get());
    main->SetSecondaryForms(kal.get(), nullptr, nullptr);
    // From here on `services->Calibration()` answers from this dialog's fields, which several
    // tests use to see what printing would get.
    services->SetCalibrationSource(kal.get());
    // This folder decides where the calibration is stored: a writable one gets options.dat beside
    // the program, any other sends it to the user's folder. A test changes it before `KalBtnClick`
    // to choose the case.
    main->ProgramDir = TMainForm::WithTrailingSeparator(programDir->path());
  }

  // Objects go in the reverse order of their creation, since the later ones were built with
  // references to the earlier ones. The program folder stays until the next `init` replaces it.
  void cleanup() {
    kal.reset();
    main.reset();
    services.reset();
    QDir(zw::OptionsConfigDir()).removeRecursively();
  }

  void dialogLooksAsDescribed() {
    QCOMPARE(kal->windowTitle(), QStringLiteral("Drucker kalibrieren..."));
    QCOMPARE(kal->size(), QSize(393, 296));
    // Equal minimum and maximum sizes make the dialog fixed, so a longer text cannot enlarge it.
    // The geometry checks further down exist for that reason.
    QCOMPARE(kal->minimumSize(), QSize(393, 296));
    QCOMPARE(kal->maximumSize(), QSize(393, 296));
    QVERIFY(kal->windowFlags() & Qt::WindowSystemMenuHint);
    QVERIFY(kal->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(kal->windowFlags() & Qt::WindowContextHelpButtonHint));
    QCOMPARE(kal->BitBtn1->text(), QStringLiteral("Testrechteck drucken..."));
    QCOMPARE(kal->BitBtn2->text(), QStringLiteral("OK"));
    QVERIFY(kal->BitBtn2->isDefault());
    // A QPushButton in a dialog is autoDefault unless told otherwise and becomes the default while
    // it has the focus. Left on, Enter could start a print instead of pressing OK.
    QVERIFY(!kal->BitBtn1->autoDefault());
    // No cancel: the dialog has exactly two buttons.
    QCOMPARE(kal->findChildren<QPushButton*>().size(), 2);
    const QList<std::pair<QLabel*, const char*>> labels = {
        {kal->RxLabel1,
         "Durch diese Funktion, werden die Ausdrucke sehr genau, führen Sie diesen Test für "
         "jeden neuen Drucker durch."},
        {kal->RxLabel2,
         "Messen Sie auf dem Ausdruck die folgenden Werte ab und korrigieren Sie die aktuellen "
         "Einstellungen entsprechend."},
        {kal->RxLabel3, "Abstand des Rechtecks zum linken Seitenrand:"},
        {kal->RxLabel4, "Abstand des Rechtecks zum oberen Seitenrand:"},
        {kal->RxLabel5, "Breite des Rechtecks:"},
        {kal->RxLabel6, "Höhe des Rechtecks:"},
        {kal->Label1, "mm"},
        {kal->Label2, "mm"},
        {kal->Label3, "mm"},
        {kal->Label4, "mm"},
    };
    for (const auto& [label, text] : labels) QCOMPARE(label->text(), QString::fromUtf8(text));
    for (QLabel* l :
         {kal->RxLabel1, kal->RxLabel2, kal->RxLabel3, kal->RxLabel4, kal->RxLabel5, kal->RxLabel6})
      QVERIFY(l->wordWrap());
    QCOMPARE(kal->LinksEd->objectName(), QStringLiteral("LinksEd"));
    QCOMPARE(kal->HochEd->objectName(), QStringLiteral("HochEd"));
    // A portable copy keeps one calibration for every printer, and says so.
    kal->FormCreate(main->ProgramDir);
    QCOMPARE(kal->PrinterLabel->text(), QStringLiteral("Kalibrierung für: alle Drucker"));

    // Every control fits the fixed client area with its texts whole.
    kal->show();
    // Geometry is settled once the window has been laid out and shown, so the wait has to come
    // before the positions and heights are read.
    QVERIFY(QTest::qWaitForWindowExposed(kal.get()));
    QVERIFY(kal->layout()->minimumSize().width() <= 393);
    QVERIFY(kal->layout()->minimumSize().height() <= 296);
    for (QLabel* l : kal->findChildren<QLabel*>()) {
      // A wrapped label needs more lines the narrower it gets, so its height is compared with what
      // its actual width requires. Labels without word wrap pass by the second condition.
      QVERIFY2(l->height() >= l->heightForWidth(l->width()) || !l->wordWrap(),
               qPrintable(l->text()));
      QVERIFY2(kal->rect().contains(l->geometry()), qPrintable(l->text()));
    }
    for (QWidget* w : QList<QWidget*>{kal->LinksEd, kal->HochEd, kal->BitBtn1, kal->BitBtn2})
      QVERIFY(kal->rect().contains(w->geometry()));
    // The printer's name stands left of OK, on its row, whole.
    QVERIFY(kal->PrinterLabel->geometry().right() < kal->BitBtn2->geometry().left());
    // The strip spans the dialog's width at the height of the OK button, so touching it means
    // standing on the same row.
    QVERIFY(kal->PrinterLabel->geometry().intersects(
        QRect(0, kal->BitBtn2->y(), kal->width(), kal->BitBtn2->height())));
    QVERIFY(kal->PrinterLabel->width() >= kal->PrinterLabel->sizeHint().width());
    kal->hide();
  }

  // Uses the program's own set of forms in place of the ones wired by hand in `init`, so it checks
  // that start-up connects the dialog, the main window and the calibration source.
  void startUpHandsTheDialogToTheMainWindow() {
    TApplicationForms forms;
    // Both sides must have the same pointer type, and the cast also adjusts the address to the
    // base class part, which need not lie at the start of the form.
    QCOMPARE(&forms.Services.Calibration(),
             static_cast<const zw::CalibrationSource*>(&forms.KalForm));
    QCOMPARE(forms.Main.KalForm(), &forms.KalForm);
    forms.KalForm.HochEd->SetValue(101);
    // The value set in the field arrives through the services without any save, so the source
    // reads the form itself.
    QCOMPARE(double(forms.Services.Calibration().Current().MeasuredHeight), 101.0);
    // The test print goes to the program's current printer.
    QTemporaryDir out;
    const QString pdf = out.filePath("test.pdf");
    QPrinter& printer = forms.Services.CurrentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    bool missed = false;
    OnNextModal<QFileDialog>([&](QFileDialog* d) { ChooseFile(d, pdf); }, &missed);
    forms.KalForm.BitBtn1Click();
    QVERIFY(!missed);
    QCOMPARE(printer.docName(), QStringLiteral("Trelmo Testdruck"));
    QVERIFY(QFileInfo(pdf).size() > 0);
  }

  void firstStartAndClosingWritesTheFile_data() {
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("OK") << false;
    QTest::newRow("close box") << true;
  }
  // Loading without a file shows the defaults 0, 0, 100, 100 and writes nothing. The file appears
  // once the dialog has closed, and the close box saves just as OK does, since there is no way to
  // cancel.
  void firstStartAndClosingWritesTheFile() {
    QFETCH(bool, closeBox);
    kal->FormCreate(main->ProgramDir);
    QCOMPARE(Texts(*kal),
             (QStringList{Shown("0.00"), Shown("0.00"), Shown("100.00"), Shown("100.00")}));
    const QString path = QDir(programDir->path()).filePath("options.dat");
    QVERIFY(!QFile::exists(path));

    const int paintsBefore = main->HandlerRuns().PaintBox1Paint;
    bool missed = true;
    // Starts as true so that the later check can pass only if the handler ran and looked while the
    // dialog was still open.
    bool fileDuringDialog = true;
    OnNextModal<TKalForm>(
        [&](TKalForm* f) {
          fileDuringDialog = QFile::exists(path);
          if (closeBox)
            f->close();
          else
            f->BitBtn2->click();
        },
        &missed);
    main->KalBtnClick();
    QVERIFY(!missed);
    QVERIFY(!fileDuringDialog);
    // Closing the dialog repaints the preview exactly once.
    QCOMPARE(main->HandlerRuns().PaintBox1Paint, paintsBefore + 1);
    qint64 size = 0;
    QCOMPARE(FileDoubles(path, &size), (std::vector<double>{0, 0, 100, 100}));
    // Four doubles of eight bytes. The size is checked separately because `FileDoubles` would not
    // show a few stray bytes at the end.
    QCOMPARE(size, 32);
  }

  // Each row holds the file's bytes, the texts shown after loading, and the bytes written when OK
  // is pressed without an edit. Offsets are kept between 0 and 10 and sizes between 70 and 130,
  // and it is the limited value that goes back to the file.
  void loadsLimitedValues_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QByteArray>("saved");
    const auto shown = [](const char* a, const char* b, const char* c, const char* d) {
      return QStringList{Shown(a), Shown(b), Shown(c), Shown(d)};
    };
    QTest::newRow("width 150") << Doubles({1, 2, 150, 99})
                               << shown("1.00", "2.00", "130.00", "99.00")
                               << Doubles({1, 2, 130, 99});
    QTest::newRow("negative offsets")
        << Doubles({-2, -0.5, 100, 100}) << shown("0.00", "0.00", "100.00", "100.00")
        << Doubles({0, 0, 100, 100});
    // 11 and 10.5 are above the offset limit and become 10, 60 is raised to the lower size limit
    // of 70, and 1e300 drops to 130.
    QTest::newRow("below and above")
        << Doubles({11, 10.5, 60, 1e300}) << shown("10.00", "10.00", "70.00", "130.00")
        << Doubles({10, 10, 70, 130});
    // Values are rounded to the two decimals the fields show, 0.126 to 0.13 and 99.953 to 99.95,
    // and the save keeps the rounded number.
    QTest::newRow("two decimals") << Doubles({0.126, 3.3, 99.953, 100})
                                  << shown("0.13", "3.30", "99.95", "100.00")
                                  << Doubles({0.13, 3.3, 99.95, 100});
    // A file with more than four values still loads; the surplus 7 and 8 are gone after the save.
    QTest::newRow("longer file") << Doubles({1.5, 2.5, 101, 98, 7, 8})
                                 << shown("1.50", "2.50", "101.00", "98.00")
                                 << Doubles({1.5, 2.5, 101, 98});
    // 20 bytes hold two whole values and half of the third. The two are kept, while the cut value
    // and the absent fourth take the default of 100.
    QTest::newRow("ends in the third value")
        << Doubles({1.5, 2.5, 101}).left(20) << shown("1.50", "2.50", "100.00", "100.00")
        << Doubles({1.5, 2.5, 100, 100});
    // A value that is not finite takes the field's default, not its nearest limit: the infinite
    // width becomes 100 and not 130. The values around it are still read.
    QTest::newRow("not finite") << Doubles({std::nan(""), 1, HUGE_VAL, 120})
                                << shown("0.00", "1.00", "100.00", "120.00")
                                << Doubles({0, 1, 100, 120});
  }
  void loadsLimitedValues() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, shown);
    QFETCH(QByteArray, saved);
    const QString path = QDir(programDir->path()).filePath("options.dat");
    WriteFile(path, bytes);
    kal->FormCreate(main->ProgramDir);
    QCOMPARE(Texts(*kal), shown);

    OnNextModal<TKalForm>([](TKalForm* f) { f->BitBtn2->click(); });
    main->KalBtnClick();
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The raw bytes are compared, so a saved 0.13 must be the very double that the literal 0.13
    // gives, with no rounding noise in the last bits.
    QCOMPARE(f.readAll(), saved);
  }

  // Text that is no number counts as the field's minimum, 0 for the offset and 70 for the sizes,
  // and so does an empty field. This differs from an unusable value in a file, which gives the
  // default of 100. The texts go in through the line edit, as typing would, and not through
  // `SetValue`.
  void fieldWithLettersSavesItsMinimum() {
    kal->FormCreate(main->ProgramDir);
    OnNextModal<TKalForm>([](TKalForm* f) {
      f->LinksEd->lineEdit()->setText(QStringLiteral("links"));
      f->BreitEd->lineEdit()->setText(QStringLiteral("abc"));
      f->HochEd->lineEdit()->setText(QString());
      f->close();
    });
    main->KalBtnClick();
    QCOMPARE(FileDoubles(QDir(programDir->path()).filePath("options.dat")),
             (std::vector<double>{0, 0, 70, 70}));
  }

  // The two rows expect different messages: a full disk is named as the cause, any other failure
  // asks the user to check the folder. The test fills `%1` with the path of the file.
  void failedWriteIsReportedAndKeepsTheOldFile_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::newRow("folder in its place")
        << "folder"
        << "Die Kalibrierung konnte nicht in \"%1\" gespeichert werden. Prüfen Sie, ob der "
           "Ordner beschreibbar ist und genügend Platz bietet.";
    QTest::newRow("full disk") << "full"
                               << "Die Kalibrierung konnte nicht in \"%1\" gespeichert "
                                  "werden: Der Datenträger ist voll. Die bisherige Kalibrierung "
                                  "bleibt erhalten.";
  }
  // A folder named options.dat makes the write fail in one row, a file system without free space
  // in the other. Both expect a critical message and the edited value to stay in force, while what
  // was on the disk is unchanged.
  void failedWriteIsReportedAndKeepsTheOldFile() {
    QFETCH(QString, how);
    QFETCH(QString, text);
    // Declared outside the branch so that the small file system lives until the last checks have
    // read from it.
    std::unique_ptr<zw::test::SmallTmpfs> disk;
    QString folder = programDir->path();
    const QByteArray previous = Doubles({1, 2, 101, 99});
    if (how == "folder") {
      QVERIFY(QDir(folder).mkdir("options.dat"));
    } else {
      disk = std::make_unique<zw::test::SmallTmpfs>();
      if (!disk->Mounted()) QSKIP(disk->Reason().c_str());
      folder = QString::fromStdString(disk->path().string());
      // The earlier calibration has to be written before the disk is filled, as there is no room
      // for it afterwards.
      WriteFile(QDir(folder).filePath("options.dat"), previous);
      disk->Fill();
      main->ProgramDir = TMainForm::WithTrailingSeparator(folder);
    }
    const QString path = QDir(folder).filePath("options.dat");
    kal->FormCreate(main->ProgramDir);
    OnNextModal<TKalForm>([](TKalForm* f) {
      // 102 differs from both the stored width of 101 and the default of 100, so the later check
      // can tell the edit from either.
      f->BreitEd->SetValue(102);
      f->BitBtn2->click();
    });
    bool boxShown = false;
    QString boxText, boxTitle;
    QMessageBox::Icon boxIcon = QMessageBox::NoIcon;
    // This box comes up after the calibration dialog has been confirmed, but still within
    // `KalBtnClick`, so both handlers must be armed before that call.
    OnNextModal<QMessageBox>([&](QMessageBox* box) {
      boxShown = true;
      boxText = box->text();
      boxTitle = box->windowTitle();
      boxIcon = box->icon();
      box->accept();
    });
    main->KalBtnClick();
    QVERIFY(boxShown);
    QCOMPARE(boxText, text.arg(QDir::toNativeSeparators(path)));
    QCOMPARE(boxTitle, QString::fromUtf8(kApplicationTitle));
    QCOMPARE(boxIcon, QMessageBox::Critical);
    // The values stand for this run; the file holds what it held.
    QCOMPARE(double(services->Calibration().Current().MeasuredWidth), 102.0);
    if (how == "folder") {
      QVERIFY(QFileInfo(path).isDir());
    } else {
      QFile f(path);
      QVERIFY(f.open(QIODevice::ReadOnly));
      QCOMPARE(f.readAll(), previous);
      // Hidden files are listed too, so a temporary file left behind by the failed save would show
      // up here.
      QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
               (QStringList{"fill", "options.dat"}));
    }
  }

  void fileLivesBesideAWritableProgram() {
    const QString dir = main->ProgramDir;
    // Both paths are made absolute first, so a difference in how they are written does not matter.
    QCOMPARE(QFileInfo(zw::OptionsFilePath(dir)).absoluteFilePath(),
             QFileInfo(QDir(programDir->path()).filePath("options.dat")).absoluteFilePath());
  }

  // An installed program (here: one whose folder cannot take files) calibrates each printer
  // on its own; the file printer's calibration lives in the user's folder beside options.dat.
  void anInstalledProgramKeepsTheCalibrationOfEachPrinter() {
    // The subfolder "gone" is never created, so no file can be written there and the program
    // counts as installed.
    main->ProgramDir = TMainForm::WithTrailingSeparator(programDir->path() + "/gone");
    const QDir userFolder(zw::OptionsConfigDir());
    const QString optionsFile = userFolder.filePath("options.dat");
    const QString pdfFile = userFolder.filePath("printers/pdf-file.dat");
    QCOMPARE(zw::OptionsFilePath(main->ProgramDir), optionsFile);
    // `OptionsFilePath` has been called by now, so this also shows that asking for the path does
    // not create the folder.
    QVERIFY(!userFolder.exists());
    // A calibration of an earlier version stays for the queues; the PDF file printer is true.
    QVERIFY(QDir().mkpath(userFolder.path()));
    WriteFile(optionsFile, Doubles({3, 4, 97, 96}));
    services->CurrentPrinter().setOutputFormat(QPrinter::PdfFormat);

    kal->FormCreate(main->ProgramDir);
    QCOMPARE(kal->PrinterLabel->text(), QStringLiteral("Kalibrierung für: PDF-Datei"));
    // The dialog shows the defaults and not 3, 4, 97, 96: the values in options.dat do not carry
    // over to the PDF file printer.
    QCOMPARE(Texts(*kal),
             (QStringList{Shown("0.00"), Shown("0.00"), Shown("100.00"), Shown("100.00")}));
    OnNextModal<TKalForm>([](TKalForm* f) {
      f->HochEd->SetValue(98.5);
      f->BitBtn2->click();
    });
    main->KalBtnClick();
    QCOMPARE(FileDoubles(pdfFile), (std::vector<double>{0, 0, 100, 98.5}));
    // Saving one printer's calibration leaves the shared file as it was.
    QCOMPARE(FileDoubles(optionsFile), (std::vector<double>{3, 4, 97, 96}));

    // The next start reads it back from the same place.
    TKalForm next(*services);
    next.FormCreate(main->ProgramDir);
    QCOMPARE(next.HochEd->text(), Shown("98.50"));
    QCOMPARE(double(next.Current().MeasuredHeight), 98.5);
  }

  // At start a printer's own calibration waits until it is first needed, as finding the current
  // printer asks the print system; then it is the one FormCreate would have loaded, whichever
  // need comes first.
  void aPrintersCalibrationLoadsWhenFirstNeeded_data() {
    QTest::addColumn<QString>("need");
    QTest::newRow("page scale") << "page scale";
    QTest::newRow("dialog") << "dialog";
    QTest::newRow("save") << "save";
  }

  // Each row makes a different call the first one to need the calibration: `Current`,
  // `ShowCurrentPrinter` or `SaveOptions`. The fields and the printer label must come out the same
  // for all three.
  void aPrintersCalibrationLoadsWhenFirstNeeded() {
    QFETCH(QString, need);
    main->ProgramDir = TMainForm::WithTrailingSeparator(programDir->path() + "/gone");
    const QDir userFolder(zw::OptionsConfigDir());
    const QString pdfFile = userFolder.filePath("printers/pdf-file.dat");
    QVERIFY(QDir().mkpath(userFolder.filePath("printers")));
    WriteFile(pdfFile, Doubles({1, 2, 99, 98.5}));

    // Separate services and a separate form are used so that nothing done in `init` can have
    // fetched a printer already.
    TAppServices fresh;
    TKalForm form(fresh, main.get());
    form.FormCreateOnFirstUse(main->ProgramDir);
    // This has to stand before the next line, which fetches the printer itself. It shows that
    // preparing the form did not do so.
    QVERIFY(!fresh.HasCurrentPrinter());
    fresh.CurrentPrinter().setOutputFormat(QPrinter::PdfFormat);
    if (need == "page scale") {
      QCOMPARE(double(form.Current().MeasuredHeight), 98.5);
    } else if (need == "dialog") {
      form.ShowCurrentPrinter(main->ProgramDir);
    } else {
      // Saving as the first need must load before it writes. Otherwise the defaults 0, 0, 100, 100
      // would replace the stored values.
      QVERIFY(form.SaveOptions(main->ProgramDir));
      QCOMPARE(FileDoubles(pdfFile), (std::vector<double>{1, 2, 99, 98.5}));
    }
    QCOMPARE(Texts(form),
             (QStringList{Shown("1.00"), Shown("2.00"), Shown("99.00"), Shown("98.50")}));
    QCOMPARE(form.PrinterLabel->text(), QStringLiteral("Kalibrierung für: PDF-Datei"));
  }

  void aFailedSaveOfAPrintersCalibrationKeepsTheValueForTheRun() {
    main->ProgramDir = TMainForm::WithTrailingSeparator(programDir->path() + "/gone");
    services->CurrentPrinter().setOutputFormat(QPrinter::PdfFormat);
    // A file where the printers' folder belongs: nothing can be written under it.
    const QDir userFolder(zw::OptionsConfigDir());
    QVERIFY(QDir().mkpath(userFolder.path()));
    WriteFile(userFolder.filePath("printers"), "not a folder");
    kal->FormCreate(main->ProgramDir);
    QString shown;
    // Armed for a message box, so the calibration dialog that opens earlier does not use it up.
    OnNextModal<QMessageBox>([&](QMessageBox* box) {
      shown = box->text();
      box->accept();
    });
    OnNextModal<TKalForm>([](TKalForm* f) {
      f->BreitEd->SetValue(101);
      f->BitBtn2->click();
    });
    main->KalBtnClick();
    QVERIFY2(shown.contains(userFolder.filePath("printers/pdf-file.dat")), qPrintable(shown));
    QCOMPARE(double(services->Calibration().Current().MeasuredWidth), 101.0);
  }

  void fileGoesToTheUserFolderBesideAReadOnlyProgram() {
    // The owner may still list and enter the folder but can no longer create files in it.
    QVERIFY(
        QFile::setPermissions(programDir->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Permissions do not bind every user, root for one, so the effect is tested and not assumed.
    const bool stillWritable = QFileInfo(programDir->path()).isWritable();
    if (stillWritable) {
      // The write permission has to be restored before QSKIP, because QSKIP leaves the function at
      // once.
      QFile::setPermissions(programDir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner);
      QSKIP("running as a user whom permissions do not stop (root): the folder stays writable");
    }
    services->CurrentPrinter().setOutputFormat(QPrinter::PdfFormat);
    const QString userFile = QDir(zw::OptionsConfigDir()).filePath("printers/pdf-file.dat");
    kal->FormCreate(main->ProgramDir);
    OnNextModal<TKalForm>([](TKalForm* f) { f->BitBtn2->click(); });
    main->KalBtnClick();
    QCOMPARE(FileDoubles(userFile), (std::vector<double>{0, 0, 100, 100}));
    QFile::setPermissions(programDir->path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }

  // 25 mm at 600 dpi are 25 / 25.4 * 600 = 590.55 pixels, cut to 590. If 100 mm came out as 102 on
  // paper, the scale shrinks by 100/102, which gives 578.97 and so 578. The same `source`
  // reference serves all the scales, so a value remembered from an earlier one would fail the
  // second half.
  void pageScalesReadTheFieldsAfresh() {
    const zw::PrinterPage printer{4760, 6779, 600, 600};
    kal->BreitEd->SetValue(102);
    const zw::CalibrationSource& source = services->Calibration();
    QCOMPARE(zw::HorzPixels(zw::PrinterPageScale(printer, source), 25), 578);  // 578.97
    QCOMPARE(zw::VertPixels(zw::PrinterPageScale(printer, source), 25), 590);
    // Typed text counts from the next scale, before the field loses the focus.
    kal->BreitEd->lineEdit()->setText(Shown("100.00"));
    kal->HochEd->lineEdit()->setText(Shown("102"));
    QCOMPARE(zw::HorzPixels(zw::PrinterPageScale(printer, source), 25), 590);
    QCOMPARE(zw::VertPixels(zw::PrinterPageScale(printer, source), 25), 578);
  }

  void leftOffsetMovesPrintedMarginsOnly() {
    // A paper without ruling and without text leaves the two margin lines as the dark marks on the
    // row that is examined.
    zw::TPaperDesign design = zw::NewDesign();
    design.PaperType = zw::TPaperType::ptNoLines;
    design.BorderLineColorCombo = zw::Rgb(0, 0, 0);
    design.RRLineWidthED = 0.12L;  // one pixel at 600 dpi
    design.Edit1.clear();
    kal->LinksEd->SetValue(3);

    ImageTarget target(2000, 60, 600);
    const zw::PrintResult printed = zw::PrintPages(target, 1, *kal, design, {}, {});
    QVERIFY(printed.ok());
    // The offset of 3 mm is taken from the 25 mm margin: 22 mm at 600 dpi are 519.7 pixels, cut to
    // 519. The right line stands the same distance from the other edge, so both margins move.
    QCOMPARE(DarkColumns(target.image, 30), (QList<int>{519, 2000 - 519}));

    // The preview keeps the 25 mm margins: 94 pixels at 96 dpi and zoom 100, also at zoom 100
    // of a page whose margins the printer moves.
    const zw::PrinterPage printer{2000, 60, 600, 600};
    const zw::TPageScale preview = zw::ScreenPageScale(printer, 96, 100, *kal);
    // The field still says 3, but a scale for the screen carries no offset.
    QCOMPARE(preview.MarginOffsetMm, 0.0);
    const QImage shown = zw::RenderPageToImage(preview, design, {}, {});
    QVERIFY(!shown.isNull());
    // Row 5 and not 30, because 60 rows at 600 dpi shrink to about ten at 96 dpi.
    const QList<int> previewLines = DarkColumns(shown.convertToFormat(QImage::Format_RGB32), 5);
    QVERIFY(!previewLines.isEmpty());
    QCOMPARE(previewLines.first(), 94);
  }

  // The square is 100 mm wide and high: 100 / 25.4 * 600 = 2362.2, cut to 2362, and 1181 at 300
  // dpi. The calibrated row expects the same size as the plain one.
  void testPrintIsTheNominalSquare_data() {
    QTest::addColumn<int>("dpiY");
    QTest::addColumn<bool>("calibrated");
    QTest::addColumn<QSize>("square");
    QTest::newRow("600 dpi") << 600 << false << QSize(2362, 2362);
    QTest::newRow("600 dpi, calibration changed") << 600 << true << QSize(2362, 2362);
    QTest::newRow("600 x 300 dpi") << 300 << false << QSize(2362, 1181);
  }
  void testPrintIsTheNominalSquare() {
    QFETCH(int, dpiY);
    QFETCH(bool, calibrated);
    QFETCH(QSize, square);
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) QSKIP("pdftoppm is not installed");
    QTemporaryDir out;
    const QString pdf = out.filePath("test.pdf");
    QPrinter& printer = services->CurrentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // Half an inch all round: the printable area starts 300 device pixels in.
    printer.setPageMargins(QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
    // The user measures this square to find the calibration, so the calibration must not act on
    // it. With the measured width of 130 applied, it would be only about 1817 pixels wide.
    if (calibrated) kal->SetCalibration({10, 10, 130, 70});
    if (dpiY == 600) {
      bool missed = false;
      OnNextModal<QFileDialog>([&](QFileDialog* d) { ChooseFile(d, pdf); }, &missed);
      kal->BitBtn1Click();
      QVERIFY(!missed);
    } else {
      // This row skips the button and passes the resolution directly. The canvas counts 300 dpi
      // downwards while the printer stays at 600, so the square covers half its height on the
      // page.
      zw::QtCanvasOptions options;
      options.DpiX = 600;
      options.DpiY = dpiY;
      kal->PrintTestPage(printer, options);
    }
    QCOMPARE(printer.docName(), QStringLiteral("Trelmo Testdruck"));

    QProcess info;
    info.start("pdfinfo", {pdf});
    QVERIFY(info.waitForFinished(20000));
    const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(infoText.contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(infoText));

    QProcess raster;
    // Rasterizing at the printer's 600 dpi makes one image pixel equal one device pixel. The 3000
    // pixel crop still holds the whole square, which ends at 2661.
    raster.start("pdftoppm", {"-r", "600", "-x", "0", "-y", "0", "-W", "3000", "-H", "3000", "-png",
                              "-singlefile", pdf, out.filePath("page")});
    QVERIFY(raster.waitForFinished(60000));
    QCOMPARE(raster.exitCode(), 0);
    const QImage page = QImage(out.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!page.isNull());
    QCOMPARE(InkBox(page), QRect(QPoint(300, 300), square));
    const QRgb inside = page.pixel(300 + square.width() / 2, 300 + square.height() / 2);
    QCOMPARE(qRed(inside), 192);
    QCOMPARE(qGreen(inside), 192);
    QCOMPARE(qBlue(inside), 192);
    const QRgb edge = page.pixel(300, 300 + square.height() / 2);
    QVERIFY2(qGray(edge) < 64, "black outline on the left edge");
    // The last column of the square, a little below its top edge. With the exact ink box above,
    // this shows that the outline lies within the nominal size and does not add to it.
    QVERIFY(qGray(page.pixel(300 + square.width() - 1, 300 + 5)) < 64);
  }

  // A printer that writes a PDF file asks for the file at every test print, offering the
  // job's name in the documents folder first; Cancel prints nothing, and the file printed
  // before is replaced only after the question.
  void testPrintAsksForThePdfFileEachTime() {
    QPrinter& printer = services->CurrentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString offeredFirst = QDir(TemporaryHome::Documents()).filePath("Trelmo Testdruck.pdf");
    QString offered;
    bool missed = false;
    OnNextModal<QFileDialog>(
        [&](QFileDialog* d) {
          offered = OfferedFile(d);
          d->reject();
        },
        &missed);
    kal->BitBtn1Click();
    QVERIFY(!missed);
    QCOMPARE(offered, offeredFirst);
    QVERIFY(!QFile::exists(offeredFirst));
    QCOMPARE(printer.outputFileName(), QString());

    const QString pdf = programDir->filePath("quadrat.pdf");
    OnNextModal<QFileDialog>([&](QFileDialog* d) { ChooseFile(d, pdf); }, &missed);
    kal->BitBtn1Click();
    QVERIFY(!missed);
    QCOMPARE(printer.outputFileName(), pdf);
    const qint64 size = QFileInfo(pdf).size();
    QVERIFY(size > 0);

    // Once more, onto the same file: No in the question, then Cancel.
    QFile(pdf).resize(10);
    bool asked = false;
    OnNextModal<QFileDialog>(
        [&](QFileDialog* d) {
          offered = OfferedFile(d);
          // Armed from within the file dialog's handler, since the question comes up while
          // `ChooseFile` is still at work.
          OnNextModal<QMessageBox>([&](QMessageBox* b) {
            asked = true;
            b->button(QMessageBox::No)->click();
          });
          ChooseFile(d, pdf);
          // After No the file dialog may still be open. It has to be closed here, or the print
          // call would not return.
          if (d->isVisible()) d->reject();
        },
        &missed);
    kal->BitBtn1Click();
    QVERIFY(!missed);
    QVERIFY(asked);
    // The offer now names the folder of the last printed file, but again with the job's name and
    // not quadrat.pdf.
    QCOMPARE(offered, programDir->filePath("Trelmo Testdruck.pdf"));
    // The file was cut to 10 bytes beforehand, so a size of 10 proves that it was not printed
    // again; a new print would have restored the full size.
    QCOMPARE(QFileInfo(pdf).size(), 10);
  }

  void testPrintFailureIsReported() {
    QPrinter& printer = services->CurrentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    QString title, text;
    // Both start as true because the inner handler is armed only once the outer one runs; a file
    // dialog that never opened must not pass as a message that was seen.
    bool missed = true, missedFile = true;
    OnNextModal<QFileDialog>(
        [&](QFileDialog* d) {
          OnNextModal<QMessageBox>(
              [&](QMessageBox* box) {
                title = box->windowTitle();
                text = box->text();
                box->close();
              },
              &missed);
          // The folders in this path do not exist, so the job cannot open its output and fails at
          // its start.
          ChooseFile(d, programDir->filePath("no/such/folder/test.pdf"));
        },
        &missedFile);
    kal->BitBtn1Click();
    QVERIFY(!missedFile);
    QVERIFY(!missed);
    QCOMPARE(title, QString::fromUtf8(kApplicationTitle));
    QCOMPARE(text, QStringLiteral("Der Druckauftrag konnte nicht begonnen werden."));
  }

 private:
  std::unique_ptr<QTemporaryDir> programDir;
  std::unique_ptr<TAppServices> services;
  std::unique_ptr<TMainForm> main;
  std::unique_ptr<TKalForm> kal;
  // Made once for the whole run in `initTestCase`, unlike the members above, which `init` renews
  // for each test.
  std::unique_ptr<TemporaryHome> home;
};

// Creates the QApplication that the widgets need and runs the slots of the class. The moc output
// is included below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestTKalForm)
#include "tst_kalform.moc"
