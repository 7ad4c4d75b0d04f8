// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "AppMessages.h"
#include "FileDialogDriver.h"
#include "IntSpinEdit.h"
#include "ModalDriver.h"
#include "PrinterSetupDialog.h"
#include "TAppServices.h"
#include "TMainForm.h"
#include "TPaintBox.h"
#include "TPrintForm.h"
#include "TViewPicForm.h"
#include "TemporaryHome.h"
#include "codec/DibImage.h"
#include "qt/DibBlit.h"
#include "tests/support/SmallTmpfs.h"
#include "tests/support/qt/PdfTools.h"
#include "tests/support/qt/PixelTestHelpers.h"
#include "tests/support/qt/TwoColourPicture.h"

namespace {

constexpr QRgb kLeft = 0xFFC02010;   // left half of the test picture
constexpr QRgb kRight = 0xFF1040C0;  // right half
const QSize kPortrait(4760, 6779);
const QSize kLandscape(6779, 4760);

std::unique_ptr<QSettings> Settings() { return TAppServices::UserSettings(); }

// A null string stores nothing.
void Store(const QString& width, const QString& height) {
  const std::unique_ptr<QSettings> stored = Settings();
  QSettings& s = *stored;
  s.remove(QStringLiteral("TPrintForm"));
  s.beginGroup(QStringLiteral("TPrintForm"));
  if (!width.isNull()) s.setValue(QStringLiteral("BreitEdit_Value"), width);
  if (!height.isNull()) s.setValue(QStringLiteral("HochEdit_Value"), height);
}

QString Stored(const char* key) {
  const std::unique_ptr<QSettings> stored = Settings();
  QSettings& s = *stored;
  return s.value(QStringLiteral("TPrintForm/") + QLatin1String(key)).toString();
}

// Types into a field as the user does: the whole text replaced, key by key.
void Type(IntSpinEdit* field, const QString& text) {
  field->lineEdit()->selectAll();
  QTest::keyClicks(field->lineEdit(), text);
}

bool Near(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
         std::abs(qBlue(a) - qBlue(b)) <= 8;
}

// Counts the paints a widget gets.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++count;
    return false;
  }
};

QStringList warnings;
void CollectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
  // The offscreen platform's notice about size hints is no fault of the dialog.
  if (type != QtDebugMsg && !message.contains(QLatin1String("propagateSizeHints"))) {
    warnings << message;
  }
}

}  // namespace

class TestTPrintForm : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(settingsDir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    QCoreApplication::setApplicationName(QStringLiteral("zeilwerk-printform-test"));
    qInstallMessageHandler(CollectWarnings);
  }
  void init() {
    Store(QString(), QString());
    picture = zw::test::TwoColourPicture(1000, 500, kLeft, kRight);
    warnings.clear();
  }
  void cleanup() {
    delete form;
    form = nullptr;
    zw::deldib(picture);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
  }

  void startsWithTheDefaults() {
    Open(kPortrait);
    QCOMPARE(form->windowTitle(), QStringLiteral("Bild drucken..."));
    QCOMPARE(form->size(), QSize(427, 328));
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QCOMPARE(form->PrintPaintBox->size(), QSize(190, 190));
    QVERIFY(form->UseFullCheck->isChecked());
    QVERIFY(!form->UserdefCheck->isChecked());
    QVERIFY(form->SverhCheck->isChecked());
    QVERIFY(form->ZentrCheck->isChecked());
    QCOMPARE(form->BreitEdit->Minimum(), 1);
    QCOMPARE(form->BreitEdit->Maximum(), 100);
    QCOMPARE(form->HochEdit->Maximum(), 100);
  }

  void opensWithTheStoredPercentages_data() {
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<int>("openWidth");
    QTest::addColumn<int>("openHeight");
    using S = QString;
    // Nothing stored: the opening coupling derives 17 (17.55) from 50.
    QTest::newRow("first use") << S() << S() << 50 << 17;
    // Height 17 derives the width 48 (48.42), the opening coupling the height 16 (16.85).
    QTest::newRow("50 / 17") << S("50") << S("17") << 48 << 16;
    QTest::newRow("48 / 16") << S("48") << S("16") << 48 << 16;
    // Too large counts as 100: 100 % wide is 35.1 % high.
    QTest::newRow("150 / 150") << S("150") << S("150") << 100 << 35;
    // Not a number restores as 1: 1 % high is 2.85 % wide, 2 % wide is 0.7 % high (so 1).
    QTest::newRow("height not a number") << S() << S("abc") << 2 << 1;
    QTest::newRow("width not a number") << S("12abc") << S("1") << 2 << 1;
  }
  void opensWithTheStoredPercentages() {
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(int, openWidth);
    QFETCH(int, openHeight);
    Store(width, height);
    Open(kPortrait);
    QCOMPARE(form->BreitEdit->Value(), openWidth);
    QCOMPARE(form->HochEdit->Value(), openHeight);
  }

  void typedPercentagesKeepTheProportions() {
    Open(kPortrait);
    Type(form->BreitEdit, QStringLiteral("60"));  // 21.06 % high
    QCOMPARE(form->HochEdit->Value(), 21);
    Type(form->HochEdit, QStringLiteral("17"));  // 48.42 % wide
    QCOMPARE(form->BreitEdit->Value(), 48);
    QCOMPARE(form->HochEdit->Value(), 17);
    // Spin buttons run the coupling too: 49 % wide is 17.2 % high.
    form->BreitEdit->stepBy(1);
    QCOMPARE(form->HochEdit->Value(), 17);
  }

  void landscapePageDerivesTheWidthBack() {
    zw::deldib(picture);
    picture = zw::test::TwoColourPicture(500, 1500, kLeft, kRight);
    Open(kLandscape);
    Type(form->BreitEdit, QStringLiteral("100"));  // 427.2 % high: 100, and back to 23.41
    QCOMPARE(form->HochEdit->Value(), 100);
    QCOMPARE(form->BreitEdit->Value(), 23);
  }

  void proportionsOnRederiveAtOnce() {
    Open(kPortrait);
    form->SverhCheck->click();
    QVERIFY(!form->SverhCheck->isChecked());
    Type(form->HochEdit, QStringLiteral("80"));
    QCOMPARE(form->BreitEdit->Value(), 50);  // uncoupled
    form->SverhCheck->click();
    QCOMPARE(form->HochEdit->Value(), 17);

    // Selecting "Benutzerdefiniert" couples as well.
    form->SverhCheck->click();
    Type(form->HochEdit, QStringLiteral("70"));
    form->SverhCheck->setChecked(true);  // no click: nothing derived yet
    QCOMPARE(form->HochEdit->Value(), 70);
    form->UserdefCheck->click();
    QCOMPARE(form->HochEdit->Value(), 17);
  }

  void couplingAndPreviewDoNotFeedEachOther() {
    Open(kPortrait);
    PaintCounter paints(form->PrintPaintBox);
    form->ZentrCheck->click();
    form->UseFullCheck->click();
    form->UserdefCheck->click();
    Type(form->BreitEdit, QStringLiteral("75"));
    Type(form->HochEdit, QStringLiteral("5"));
    QTest::qWait(50);
    QVERIFY(paints.count > 0);
    // Settled: no paint keeps the next one coming.
    const int settled = paints.count;
    QTest::qWait(200);
    QCOMPARE(paints.count, settled);
    QVERIFY(!form->Busy);
    // (cleanup checks that Qt reported no recursive repaint.)
  }

  void previewShowsPageAndPicture_data() {
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QRect>("pageBox");
    QTest::addColumn<QRect>("pictureRect");
    // Portrait: 133 × 190 at (28, 0); the picture 133 × 66 centred in it.
    QTest::newRow("portrait") << kPortrait << QRect(28, 0, 133, 190) << QRect(28, 62, 133, 66);
    // Landscape: 190 × 133 at (0, 28); the picture 190 × 95.
    QTest::newRow("landscape") << kLandscape << QRect(0, 28, 190, 133) << QRect(0, 47, 190, 95);
  }
  void previewShowsPageAndPicture() {
    QFETCH(QSize, page);
    QFETCH(QRect, pageBox);
    QFETCH(QRect, pictureRect);
    Open(page);
    const QImage shot = form->PrintPaintBox->grab().toImage();
    const QRgb face = form->PrintPaintBox->palette().color(QPalette::Button).rgb();
    const QRgb white = qRgb(255, 255, 255);
    // Page corners inside, the button face just outside.
    QCOMPARE(shot.pixel(pageBox.left(), pageBox.top()), white);
    QCOMPARE(shot.pixel(pageBox.right(), pageBox.bottom()), white);
    if (pageBox.left() > 0) QCOMPARE(shot.pixel(pageBox.left() - 1, 95), face);
    if (pageBox.right() < 189) QCOMPARE(shot.pixel(pageBox.right() + 1, 95), face);
    if (pageBox.top() > 0) QCOMPARE(shot.pixel(95, pageBox.top() - 1), face);
    // The picture's two halves, and white just above and below it.
    QCOMPARE(shot.pixel(pictureRect.left(), pictureRect.top()), kLeft);
    QCOMPARE(shot.pixel(pictureRect.right(), pictureRect.bottom()), kRight);
    QCOMPARE(shot.pixel(95, pictureRect.top() - 1), white);
    QCOMPARE(shot.pixel(95, pictureRect.bottom() + 1), white);
  }

  void closingStoresThePercentages() {
    Open(kPortrait);
    Type(form->BreitEdit, QStringLiteral("48"));
    QCOMPARE(form->HochEdit->Value(), 16);
    form->CancelBitBtn2->click();
    QCOMPARE(form->result(), int(QDialog::Rejected));
    QCOMPARE(Stored("BreitEdit_Value"), QStringLiteral("48"));
    QCOMPARE(Stored("HochEdit_Value"), QStringLiteral("16"));

    // A value still being typed is stored as the field makes it when left.
    delete form;
    form = nullptr;
    Open(kPortrait);
    form->SverhCheck->click();
    Type(form->BreitEdit, QStringLiteral("500"));
    form->OkBitBtn1->click();
    QCOMPARE(form->result(), int(QDialog::Accepted));
    QCOMPARE(form->BreitEdit->Value(), 100);
    QCOMPARE(Stored("BreitEdit_Value"), QStringLiteral("100"));
  }

  void percentagesThatCannotBeStoredAreReported() {
    // The settings on a full disk: the sync fails, the box says so, the old file stays.
    zw::test::SmallTmpfs disk;
    if (!disk.Mounted()) QSKIP(disk.Reason().c_str());
    const QString folder = QString::fromStdString(disk.path().string());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    Store(QStringLiteral("30"), QStringLiteral("10"));
    const QString file = Settings()->fileName();
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    disk.Fill();
    Open(kPortrait);
    Type(form->BreitEdit, QStringLiteral("48"));
    QString text;
    OnNextModal<QMessageBox>([&](QMessageBox* box) {
      text = box->text();
      box->accept();
    });
    form->CancelBitBtn2->click();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QCOMPARE(text, QStringLiteral("Die Druckeinstellungen konnten nicht gespeichert werden."));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
  }

  void aDialogNeverShownStoresNothing() {
    {
      TPrintForm startUp(services);
      startUp.PicDib = picture;
    }
    QVERIFY(!Settings()->contains(QStringLiteral("TPrintForm/BreitEdit_Value")));
  }

  void printsThePictureWhereThePlacementPutsIt_data() {
    QTest::addColumn<bool>("userdef");
    QTest::addColumn<QRect>("expected");
    // 40 × 20 on a 400 × 300 page: the whole width, centred.
    QTest::newRow("whole page") << false << QRect(0, 50, 400, 200);
    // 50 % × 50 %, proportions off, top-left.
    QTest::newRow("percentages") << true << QRect(0, 0, 200, 150);
  }
  void printsThePictureWhereThePlacementPutsIt() {
    QFETCH(bool, userdef);
    QFETCH(QRect, expected);
    QTemporaryDir out;
    QVERIFY(out.isValid());
    const QString pdf = out.filePath(QStringLiteral("bild.pdf"));
    TAppServices viewerServices;
    QPrinter& printer = viewerServices.CurrentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(72);
    QVERIFY(printer.setPageLayout(QPageLayout(QPageSize(QSizeF(400, 300), QPageSize::Point),
                                              QPageLayout::Portrait, QMarginsF())));
    QCOMPARE(QSize(printer.width(), printer.height()), QSize(400, 300));

    TViewPicForm viewer(viewerServices);
    zw::TDibImage small = zw::test::TwoColourPicture(40, 20, kLeft, kRight);
    viewer.PicDib = small;
    bool sawDialog = false;
    bool missedFile = true;
    QTimer::singleShot(0, &viewer, [&] {
      auto* dialog = qobject_cast<TPrintForm*>(QApplication::activeModalWidget());
      sawDialog = dialog != nullptr;
      if (!dialog) return;
      if (userdef) {
        dialog->SverhCheck->click();
        dialog->ZentrCheck->click();
        dialog->UserdefCheck->click();
        dialog->BreitEdit->SetValue(50);
        dialog->HochEdit->SetValue(50);
      }
      // The printer writes a PDF file: its name is asked for after OK.
      OnNextModal<QFileDialog>([&](QFileDialog* f) { ChooseFile(f, pdf); }, &missedFile);
      dialog->OkBitBtn1->click();
    });
    viewer.PrintBrnClick();
    QVERIFY(sawDialog);
    QVERIFY(!missedFile);
    QCOMPARE(printer.outputFileName(), pdf);
    // The dialog is gone after the print.
    QVERIFY(viewer.findChildren<TPrintForm*>().isEmpty());
    zw::deldib(small);

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY(info.waitForFinished());
    const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(infoText.contains(QRegularExpression(QStringLiteral("Title:\\s+Bildschatz Bild"))),
             qPrintable(infoText));
    QVERIFY(infoText.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))));

    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), pdf, out.filePath(QStringLiteral("page"))});
    QVERIFY(render.waitForFinished());
    QImage page(out.filePath(QStringLiteral("page.png")));
    QCOMPARE(page.size(), QSize(400, 300));
    const QRect r = expected;
    const auto at = [&page](int x, int y) { return page.pixel(x, y); };
    QVERIFY(Near(at(r.left() + 2, r.top() + 2), kLeft));
    QVERIFY(Near(at(r.right() - 2, r.bottom() - 2), kRight));
    // The halves meet in the middle (the renderer smooths a source pixel either side).
    QVERIFY(Near(at(r.left() + r.width() / 4, r.center().y()), kLeft));
    QVERIFY(Near(at(r.left() + 3 * r.width() / 4, r.center().y()), kRight));
    // White beside the rectangle where the page goes on.
    if (r.top() > 2) QVERIFY(Near(at(r.center().x(), r.top() - 3), qRgb(255, 255, 255)));
    if (r.bottom() < 297) QVERIFY(Near(at(r.center().x(), r.bottom() + 3), qRgb(255, 255, 255)));
    if (r.right() < 397) QVERIFY(Near(at(r.right() + 3, r.center().y()), qRgb(255, 255, 255)));
  }

  // "Drucker einrichten..." is the program's printer setup: the page chosen there becomes the
  // current printer's, and the preview here and the main window's show it.
  void printerSetupChoosesTheProgramsPrinter() {
    TAppServices appServices;
    QPrinter& printer = appServices.CurrentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    TMainForm main(appServices);
    auto* mainPage = main.findChild<TPaintBox*>(QStringLiteral("PaintBox1"));
    main.PaintBox1Paint();
    const QSize mainPortrait = mainPage->size();
    QVERIFY(mainPortrait.height() > mainPortrait.width());

    form = new TPrintForm(appServices);
    form->PicDib = picture;
    form->SetPrinter(&printer);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QVERIFY(form->HochEdit->Value() < 20);  // 50 % of a portrait page's width
    const QRgb face = form->PrintPaintBox->palette().color(QPalette::Button).rgb();
    // Left of the portrait page box the button face shows.
    QCOMPARE(form->PrintPaintBox->grab().toImage().pixel(2, 30), face);

    bool isSetup = false, sawPageSetup = false, missed = false;
    QString paperShown;
    OnNextModal<QDialog>(
        [&](QDialog* d) {
          isSetup = dynamic_cast<PrinterSetupDialog*>(d) != nullptr;
          OnNextModal<QPageSetupDialog>([&](QPageSetupDialog* p) {
            sawPageSetup = true;
            auto* sizes = p->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
            if (sizes) sizes->setCurrentIndex(sizes->findText(QPageSize(QPageSize::A5).name()));
            if (auto* landscape = p->findChild<QRadioButton*>(QStringLiteral("landscape"))) {
              landscape->click();
            }
            p->accept();
          });
          d->findChild<QPushButton*>(QStringLiteral("paperBtn"))->click();
          paperShown = d->findChild<QLabel*>(QStringLiteral("paper"))->text();
          d->accept();
        },
        &missed);
    form->PrintSetupBtn->click();
    QVERIFY(!missed);
    QVERIFY(isSetup);
    QVERIFY(sawPageSetup);
    QCOMPARE(paperShown, QStringLiteral("A5, Querformat"));
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A5);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    // The preview and the height follow the printer at once.
    QVERIFY(form->HochEdit->Value() > 30);
    // The landscape page box spans the whole width: white at the left edge.
    const QImage preview = form->PrintPaintBox->grab().toImage();
    bool whiteAtTheEdge = false;
    for (int y = 0; y < preview.height(); ++y) whiteAtTheEdge |= preview.pixel(2, y) == 0xFFFFFFFF;
    QVERIFY(whiteAtTheEdge);
    // So does the main window's page: smaller and turned.
    const QSize mainNow = mainPage->size();
    QVERIFY2(mainNow.width() > mainNow.height() && mainNow.width() < mainPortrait.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(mainNow.width()).arg(mainNow.height())));
    delete form;
    form = nullptr;
    // Without a print queue the printer is a PDF file, for which Qt's page setup warns that
    // it is meant for native printers; it sets the page all the same.
    warnings.removeIf([](const QString& w) { return w.contains(QLatin1String("non-native")); });
  }

  // A picture printed into a PDF file: the file is asked for after the dialog's OK, offered
  // as the job's name in the documents folder; Cancel there prints nothing.
  void pictureIntoAPdfFileAsksForTheFile() {
    TemporaryHome home;
    QVERIFY(home.IsValid());
    TAppServices viewerServices;
    QPrinter& printer = viewerServices.CurrentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    TViewPicForm viewer(viewerServices);
    viewer.PicDib = picture;
    QString offered;
    bool missed = false;
    OnNextModal<TPrintForm>(
        [&](TPrintForm* d) {
          OnNextModal<QFileDialog>([&](QFileDialog* f) {
            offered = OfferedFile(f);
            f->reject();
          });
          d->OkBitBtn1->click();
        },
        &missed);
    viewer.PrintBrnClick();
    QVERIFY(!missed);
    const QString expected = QDir(TemporaryHome::Documents()).filePath("Bildschatz Bild.pdf");
    QCOMPARE(offered, expected);
    QVERIFY(!QFile::exists(expected));
    QCOMPARE(printer.outputFileName(), QString());
    QVERIFY(viewer.findChildren<TPrintForm*>().isEmpty());
  }

  void printingErrorsGoToTheErrorBox() {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QStringLiteral("/nonexistent-folder/bild.pdf"));
    TViewPicForm viewer(services);
    viewer.PicDib = picture;
    QString title;
    QString text;
    // The box comes once the job has failed on its thread.
    OnNextModal<QMessageBox>([&title, &text](QMessageBox* box) {
      title = box->windowTitle();
      text = box->text();
      box->accept();
    });
    viewer.PrintPicture(printer, zw::PlacementOptions{});
    QCOMPARE(title, QString::fromUtf8(kApplicationTitle));
    QCOMPARE(text, QStringLiteral("Der Druckauftrag konnte nicht begonnen werden."));
    warnings.clear();  // Qt tells that the painter could not begin
  }

  void printedPictureIsStoredAsItsPixels() {
    if (!zw::test::HavePdfTools()) QSKIP("poppler's pdfinfo, pdftoppm or pdfimages missing");
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("bild.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    TViewPicForm viewer(services);
    // Random pixels: the kind of picture the PDF engine would otherwise store as JPEG.
    viewer.PicDib = zw::test::RandomDib(64, 48, 24, 7);
    viewer.PrintPicture(printer, zw::PlacementOptions{});
    const std::vector<zw::test::PdfImageUse> uses = zw::test::PdfImageUses(pdf);
    QCOMPARE(uses.size(), std::size_t(1));
    QCOMPARE(uses[0].Encoding, std::string("image"));
    const std::vector<QImage> images =
        zw::test::PdfEmbeddedImages(pdf, out.filePath(QStringLiteral("bild")));
    QCOMPARE(images.size(), std::size_t(1));
    const zw::TDibImage& dib = viewer.PicDib;
    QCOMPARE(images[0], zw::DibRowsToImage(dib.Bits, *dib.Info, dib.Info->bmiHeader.biHeight)
                            .convertToFormat(QImage::Format_RGB32));
  }

  void cancelPrintsNothing() {
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("bild.pdf"));
    TAppServices viewerServices;
    QPrinter& printer = viewerServices.CurrentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    TViewPicForm viewer(viewerServices);
    viewer.PicDib = picture;
    QTimer::singleShot(0, &viewer, [] {
      if (auto* d = qobject_cast<TPrintForm*>(QApplication::activeModalWidget())) {
        d->CancelBitBtn2->click();
      }
    });
    viewer.PrintBrnClick();
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(viewer.findChildren<TPrintForm*>().isEmpty());
  }

 private:
  void Open(QSize page) {
    form = new TPrintForm(services);
    form->PicDib = picture;
    form->PageSizeSource = [page] { return page; };
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
  }

  QTemporaryDir settingsDir;
  TAppServices services;
  TPrintForm* form = nullptr;
  zw::TDibImage picture;
};

QTEST_MAIN(TestTPrintForm)
#include "tst_printform.moc"
