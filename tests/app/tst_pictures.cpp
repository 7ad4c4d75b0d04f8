// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVector>
#include <memory>

#include "FileDialogDriver.h"
#include "FilenameEdit.h"
#include "ModalDriver.h"
#include "TAppServices.h"
#include "TMainForm.h"
#include "TStatusBar.h"
#include "TViewPicForm.h"
#include "codec/reader/DibOpenFilter.h"
#include "qt/DibFilterToQt.h"

namespace {

// 0x00BBGGRR, as getpixel gives a 24-bit pixel.
constexpr std::uint32_t Bgr(int r, int g, int b) {
  // Red is in the lowest byte, the reverse of Qt's qRgb: Bgr(255, 192, 192) is 0x00C0C0FF.
  return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 |
         static_cast<std::uint32_t>(b) << 16;
}
constexpr std::uint32_t Grey(int v) { return Bgr(v, v, v); }

// An empty record has no Info; it counts as 0 here, so a comparison fails instead of the test
// crashing.
int BitCount(const zw::TDibImage& dib) { return dib.Info ? dib.Info->bmiHeader.biBitCount : 0; }
int Width(const zw::TDibImage& dib) { return dib.Info ? dib.Info->bmiHeader.biWidth : 0; }
int Height(const zw::TDibImage& dib) { return dib.Info ? dib.Info->bmiHeader.biHeight : 0; }

// Closes every modal window that comes up while it lives, and counts them: a handler that
// shows a box would otherwise block the test.
class ModalCounter {
 public:
  // A modal window runs its own event loop, which keeps this timer going while the code that
  // opened the window is blocked. The count goes up per tick that finds a window, so one that
  // stays open after close() is counted again; only zero or not zero is a firm answer.
  ModalCounter() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (QWidget* w = QApplication::activeModalWidget()) {
        ++count_;
        w->close();
      }
    });
    timer_.start();
  }
  int count() const { return count_; }

 private:
  QTimer timer_;
  int count_ = 0;
};

// Records the percentage the window holds each time its status bar paints: the bar is
// painted synchronously for every report that grows it.
class PaintRecorder : public QObject {
 public:
  // Keeps a reference to the form, so the form must outlive the recorder. Qt drops the event
  // filter when the recorder is destroyed.
  PaintRecorder(TMainForm& form, QWidget* bar) : form_(form) { bar->installEventFilter(this); }
  QVector<int> seen;

 protected:
  // Runs before the bar handles the event, so the value noted is the one the bar is about to
  // paint. Returning false lets the event go on to the bar; true would stop it from being painted.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) seen << form_.ProgressPercent;
    return false;
  }

 private:
  TMainForm& form_;
};

}  // namespace

// The picture files are written once and shared, while each test builds its own services and form.
// The services are declared before the form, which uses them and so has to be destroyed first.
// Setting a file name reads the picture before the call returns, so the tests look at LogoDib and
// TextureDib straight afterwards.
class TestPictures : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  // Filled by initTestCase, which Qt Test runs before any _data function, so data rows can use
  // these paths.
  QString redPng, bluePng, indexed8Bmp, mono1Bmp, garbagePng, emptyPng, largePng;

  // findChild gives null for a name the form does not have, and the tests use the result
  // unchecked: renaming a widget in the form means renaming it here and in the helpers below.
  FilenameEdit* Logo(TMainForm& f) { return f.findChild<FilenameEdit*>("FilenameEdit1"); }
  FilenameEdit* Texture(TMainForm& f) { return f.findChild<FilenameEdit*>("FilenameEdit2"); }
  QPushButton* Button(TMainForm& f, const char* name) { return f.findChild<QPushButton*>(name); }
  QCheckBox* Check(TMainForm& f, const char* name) { return f.findChild<QCheckBox*>(name); }

  // Grey and lighten are on in a new form, so all three boxes are set, also those a test wants
  // off. setChecked does not send clicked(), so call this before the texture is named; the picture
  // is then treated as it is read.
  void SetTreatments(TMainForm& f, bool gray, bool lighten, bool strong) {
    Check(f, "GrayScaleCheck")->setChecked(gray);
    Check(f, "LightenCheck")->setChecked(lighten);
    Check(f, "StrongLightCheck")->setChecked(strong);
  }

 private slots:
  // The pictures differ in size (5×3, 7×2, 4×2, 9×2, 800×800), so a width alone tells which one
  // was loaded.
  void initTestCase() {
    QVERIFY(dir.isValid());
    const auto path = [this](const char* name) { return dir.filePath(QString::fromLatin1(name)); };

    QImage red(5, 3, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    redPng = path("rot.png");
    QVERIFY(red.save(redPng, "PNG"));

    QImage blue(7, 2, QImage::Format_RGB32);
    blue.fill(qRgb(0, 0, 255));
    // The blanks are wanted: the name field shows such a name in quotes, and the preview test
    // checks that they do not reach the viewer.
    bluePng = path("blau mit leerzeichen.png");
    QVERIFY(blue.save(bluePng, "PNG"));

    // More than 16 colours: fewer would be written as a 4-bit picture.
    QImage indexed(4, 2, QImage::Format_Indexed8);
    QVector<QRgb> table;
    // A grey ramp with entry 5 turned red. The whole picture uses index 5, so an untreated pixel
    // reads 5 and a greyed one 76, the grey of red; a reader that took the index for the colour
    // would give something else.
    for (int i = 0; i < 256; ++i) table << qRgb(i, i, i);
    table[5] = qRgb(255, 0, 0);
    indexed.setColorTable(table);
    indexed.fill(5);
    indexed8Bmp = path("index8.bmp");
    QVERIFY(indexed.save(indexed8Bmp, "BMP"));

    // A two-colour picture whose colours are neither black nor white.
    QImage mono(9, 2, QImage::Format_Mono);
    mono.setColorTable({qRgb(255, 0, 0), qRgb(0, 255, 0)});
    mono.fill(0);
    // The one pixel of index 1, in the top row as QImage counts. indexedTextures reads it at (3,
    // top).
    mono.setPixel(3, 0, 1);
    mono1Bmp = path("mono1.bmp");
    QVERIFY(mono.save(mono1Bmp, "BMP"));

    garbagePng = path("kaputt.png");
    QFile garbage(garbagePng);
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    // Starts with the PNG signature, so a reader that goes by the first bytes takes it for a PNG
    // and fails only on what follows.
    garbage.write("\x89PNG\r\n\x1a\nnot really a picture");
    garbage.close();
    emptyPng = path("leer.png");
    QFile empty(emptyPng);
    // Opening for writing is enough to create the file; it stays at zero bytes.
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();

    // Large enough for the reader to report several steps.
    QImage large(800, 800, QImage::Format_RGB32);
    for (int y = 0; y < large.height(); ++y)
      for (int x = 0; x < large.width(); ++x) large.setPixel(x, y, qRgb(x % 256, y % 256, 77));
    largePng = path("gross.png");
    QVERIFY(large.save(largePng, "PNG"));
  }

  void logoLoadsOnEveryChangeOfItsName() {
    TAppServices services;
    TMainForm form(services);
    QVERIFY(!Button(form, "PreViewBtn")->isEnabled());
    Logo(form)->SetFileName(redPng);
    QVERIFY(zw::HasPicture(form.LogoDib));
    QCOMPARE(Width(form.LogoDib), 5);
    QCOMPARE(Height(form.LogoDib), 3);
    QCOMPARE(zw::getpixel(form.LogoDib, 0, 0), Bgr(255, 0, 0));  // the logo is never treated
    QVERIFY(Button(form, "PreViewBtn")->isEnabled());

    // Another name replaces the picture; the old one is freed.
    const std::weak_ptr<zw::DibStorage> old = form.LogoDib.Storage;
    Logo(form)->SetFileName(bluePng);
    // A weak pointer does not keep the pixels alive, so its expiry shows that the last owner of
    // the old picture has let go of it.
    QVERIFY(old.expired());
    QCOMPARE(Width(form.LogoDib), 7);
    QCOMPARE(zw::getpixel(form.LogoDib, 0, 0), Bgr(0, 0, 255));

    // The texture's field is a separate one.
    QVERIFY(!zw::HasPicture(form.TextureDib));
    QVERIFY(!Button(form, "PreViewBtn2")->isEnabled());

    // An empty name is a change like any other: it clears the picture and disables the button
    // again.
    Logo(form)->SetFileName(QString());
    QVERIFY(!zw::HasPicture(form.LogoDib));
    QVERIFY(!Button(form, "PreViewBtn")->isEnabled());
  }

  // Both fields' browse buttons offer the reader's formats, SVG among them (the letterhead's
  // logo is one), and the picture chosen there is read.
  void browseOffersThePictureFormats_data() {
    QTest::addColumn<QString>("field");
    QTest::newRow("logo") << "FilenameEdit1";
    QTest::newRow("texture") << "FilenameEdit2";
  }
  void browseOffersThePictureFormats() {
    QFETCH(QString, field);
    const QString svg = dir.filePath("logo.svg");
    QFile file(svg);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "<svg xmlns='http://www.w3.org/2000/svg' width='6' height='4'>"
        "<rect width='6' height='4' fill='#00ff00'/></svg>");
    file.close();

    TAppServices services;
    TMainForm form(services);
    QStringList filters;
    QString selected;
    bool missed = false;
    OnNextModal<QFileDialog>(
        [&](QFileDialog* d) {
          filters = d->nameFilters();
          selected = d->selectedNameFilter();
          ChooseFile(d, svg);
        },
        &missed);
    // The click returns only after the dialog has closed, so the handler above must already be
    // waiting. By then the chosen picture has been read, and it can be checked at once.
    QTest::mouseClick(form.findChild<FilenameEdit*>(field)->browseButton(), Qt::LeftButton);
    QVERIFY(!missed);
    // Qt separates the filters of a file dialog with ";;", so the split gives the same list as
    // nameFilters().
    QCOMPARE(filters, zw::DibFilterToQt(zw::GetDIBOpenFilter()).split(QStringLiteral(";;")));
    QVERIFY(filters.size() >= 4);
    QVERIFY2(selected.startsWith(QStringLiteral("Alle Bilder (*.bmp *.dib ")),
             qPrintable(selected));
    QVERIFY(selected.contains(QStringLiteral(" *.svg *.svgz")));
    QVERIFY(filters.contains(QStringLiteral("SVG-Grafik (*.svg *.svgz)")));
    // The entry before the last has the same patterns as the selected one under another label.
    // replace() changes the string it is called on, hence the copy of `selected`.
    QCOMPARE(filters.at(filters.size() - 2),
             QString(selected).replace("Alle Bilder", "Alle Bilddateien"));
    QCOMPARE(filters.last(), QStringLiteral("Alle Dateien (*)"));

    const zw::TDibImage& picture = field == "FilenameEdit1" ? form.LogoDib : form.TextureDib;
    QVERIFY(zw::HasPicture(picture));
    QCOMPARE(Width(picture), 6);
    QCOMPARE(Height(picture), 4);
  }

  void textureTreatments_data() {
    QTest::addColumn<bool>("gray");
    QTest::addColumn<bool>("lighten");
    QTest::addColumn<bool>("strong");
    // The expected pixels are uint, and the tests cast to uint as well, because QCOMPARE wants the
    // same type on both sides.
    QTest::addColumn<uint>("pixel");
    // Pure red: grey 76; lightened 192 + c div 4; strongly lightened 224 + c div 8.
    QTest::newRow("none") << false << false << false << uint(Bgr(255, 0, 0));
    // The strong box only changes how much the lighten box lightens; without that one the red
    // stays as it is.
    QTest::newRow("strong alone changes nothing") << false << false << true << uint(Bgr(255, 0, 0));
    QTest::newRow("grey") << true << false << false << uint(Grey(76));
    // Worked per channel with whole numbers: 255 gives 192 + 63 = 255 and 0 gives 192. The strong
    // form gives 224 + 31 = 255 and 224.
    QTest::newRow("lighten") << false << true << false << uint(Bgr(255, 192, 192));
    QTest::newRow("strong lighten") << false << true << true << uint(Bgr(255, 224, 224));
    // Grey comes first: 76 gives 192 + 19 = 211, and strongly 224 + 9 = 233. Lightening first
    // would start the grey from (255, 192, 192) and end elsewhere.
    QTest::newRow("grey, then lighten") << true << true << false << uint(Grey(211));
    QTest::newRow("grey, then strong") << true << true << true << uint(Grey(233));
  }
  void textureTreatments() {
    QFETCH(bool, gray);
    QFETCH(bool, lighten);
    QFETCH(bool, strong);
    QFETCH(uint, pixel);
    TAppServices services;
    TMainForm form(services);
    SetTreatments(form, gray, lighten, strong);
    Texture(form)->SetFileName(redPng);
    QVERIFY(zw::HasPicture(form.TextureDib));
    QCOMPARE(BitCount(form.TextureDib), 24);
    // All 5×3 pixels are compared, so a treatment that missed the end of a row or the last row
    // would show.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) QCOMPARE(uint(zw::getpixel(form.TextureDib, x, y)), pixel);
    QVERIFY(Button(form, "PreViewBtn2")->isEnabled());
  }

  void switchingTreatmentsOffReadsTheColoursAgain() {
    TAppServices services;
    TMainForm form(services);  // grey and lighten are on at start
    Texture(form)->SetFileName(redPng);
    QCOMPARE(zw::getpixel(form.TextureDib, 0, 0), Grey(211));
    // Grey 211 no longer holds the red, so the expected colour can only come from reading the file
    // again. click() is used because it toggles the box and sends clicked(), as a user's click
    // does.
    Check(form, "GrayScaleCheck")->click();
    QCOMPARE(zw::getpixel(form.TextureDib, 0, 0), Bgr(255, 192, 192));
    Check(form, "StrongLightCheck")->click();
    QCOMPARE(zw::getpixel(form.TextureDib, 0, 0), Bgr(255, 224, 224));
    // The strong box is still checked here, yet the plain red is back, as lightening is off.
    Check(form, "LightenCheck")->click();
    QCOMPARE(zw::getpixel(form.TextureDib, 0, 0), Bgr(255, 0, 0));
    // Grey without lightening, the strong box still on: 76, the same value as the "grey" row of
    // textureTreatments.
    Check(form, "GrayScaleCheck")->click();
    QCOMPARE(zw::getpixel(form.TextureDib, 0, 0), Grey(76));
    QVERIFY(Button(form, "PreViewBtn2")->isEnabled());
  }

  void indexedTextures_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("gray");
    QTest::addColumn<int>("bits");
    QTest::addColumn<uint>("at00");  // pixel (0, 0), an index below 24 bits
    QTest::addColumn<uint>("at30");  // pixel (3, 0)
    // Below 24 bits getpixel gives the palette index, so 5 is expected here and not the red it
    // stands for.
    QTest::newRow("8 bit untreated stays 8 bit") << "index8.bmp" << false << 8 << 5u << 5u;
    QTest::newRow("8 bit grey goes through the palette")
        << "index8.bmp" << true << 24 << uint(Grey(76)) << uint(Grey(76));
    QTest::newRow("1 bit untreated stays 1 bit") << "mono1.bmp" << false << 1 << 0u << 1u;
    // Black and white whatever the two palette colours (red, green) are.
    QTest::newRow("1 bit grey is black and white")
        << "mono1.bmp" << true << 24 << uint(Grey(0)) << uint(Grey(255));
  }
  void indexedTextures() {
    QFETCH(QString, file);
    QFETCH(bool, gray);
    QFETCH(int, bits);
    QFETCH(uint, at00);
    QFETCH(uint, at30);
    TAppServices services;
    TMainForm form(services);
    // Lightening is on in a new form and must be off here, or the grey 76 would become 211.
    SetTreatments(form, gray, false, false);
    Texture(form)->SetFileName(dir.filePath(file));
    QVERIFY(zw::HasPicture(form.TextureDib));
    QCOMPARE(BitCount(form.TextureDib), bits);
    // Row 0 is the bottom row; the picture's top row holds the one pixel of index 1.
    const int top = Height(form.TextureDib) - 1;
    // Both files are two rows high, so `top` is 1. The pixel set at (3, 0) in the QImage is
    // therefore read at (3, 1).
    QCOMPARE(uint(zw::getpixel(form.TextureDib, 0, top)), at00);
    QCOMPARE(uint(zw::getpixel(form.TextureDib, 3, top)), at30);
  }

  void unreadablePicturesLeaveTheRecordEmptyWithoutAMessage_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << dir.filePath("gibt es nicht.png");
    QTest::newRow("not a picture") << garbagePng;
    QTest::newRow("empty file") << emptyPng;
    QTest::newRow("a folder") << dir.path();
    // Drops the last two letters, so "rot.png" becomes "rot.p", a name as it stands while someone
    // is still typing.
    QTest::newRow("partly typed") << redPng.left(redPng.size() - 2);
  }
  void unreadablePicturesLeaveTheRecordEmptyWithoutAMessage() {
    QFETCH(QString, name);
    TAppServices services;
    TMainForm form(services);
    // Both fields start with a readable picture, so finding them empty later shows that a bad name
    // clears the old picture and does not just fail to load a new one.
    Logo(form)->SetFileName(redPng);
    Texture(form)->SetFileName(redPng);
    QVERIFY(zw::HasPicture(form.LogoDib) && zw::HasPicture(form.TextureDib));
    // Must exist before the bad names are set: a message box would block SetFileName, and only
    // this timer would close it.
    ModalCounter boxes;
    Logo(form)->SetFileName(name);
    Texture(form)->SetFileName(name);
    QCOMPARE(boxes.count(), 0);
    QVERIFY(!zw::HasPicture(form.LogoDib));
    QVERIFY(!zw::HasPicture(form.TextureDib));
    QVERIFY(!Button(form, "PreViewBtn")->isEnabled());
    QVERIFY(!Button(form, "PreViewBtn2")->isEnabled());
  }

  void typingANameTriesEveryLetter() {
    TAppServices services;
    TMainForm form(services);
    const int before = form.HandlerRuns().FilenameEdit1Change;
    // A name without blanks: the field would add quotes around one.
    QTest::keyClicks(Logo(form)->lineEdit(), redPng.chopped(1));
    // One run per key: a path of 20 letters has 19 typed by now and so 19 runs. Each of these
    // names is tried and none is a picture, so the record stays empty.
    QCOMPARE(form.HandlerRuns().FilenameEdit1Change, before + redPng.size() - 1);
    QVERIFY(!zw::HasPicture(form.LogoDib));
    QVERIFY(!Button(form, "PreViewBtn")->isEnabled());
    // The last letter completes the name, and the picture loads without Enter or leaving the
    // field.
    QTest::keyClicks(Logo(form)->lineEdit(), redPng.right(1));
    QVERIFY(zw::HasPicture(form.LogoDib));
    QVERIFY(Button(form, "PreViewBtn")->isEnabled());
  }

  void newFreesBothPictures() {
    TAppServices services;
    TMainForm form(services);
    Logo(form)->SetFileName(redPng);
    Texture(form)->SetFileName(bluePng);
    // Taken as weak pointers so that the test itself does not keep the pixels alive; they expire
    // only if the form's copies were the last.
    const std::weak_ptr<zw::DibStorage> logo = form.LogoDib.Storage;
    const std::weak_ptr<zw::DibStorage> texture = form.TextureDib.Storage;
    QVERIFY(!logo.expired() && !texture.expired());
    form.NewBtnClick();
    QVERIFY(logo.expired() && texture.expired());
    QVERIFY(!zw::HasPicture(form.LogoDib) && !zw::HasPicture(form.TextureDib));
    QVERIFY(!Button(form, "PreViewBtn")->isEnabled());
    QVERIFY(!Button(form, "PreViewBtn2")->isEnabled());
  }

  void previewButtonShowsTheLoadedTexture() {
    TAppServices services;
    TMainForm form(services);
    // A child of the form, but on the stack. Declared after the form, it is destroyed first and
    // leaves its parent; the other order would have the form delete it as a child.
    TViewPicForm viewer(services, &form);
    form.SetSecondaryForms(nullptr, nullptr, &viewer);
    Texture(form)->SetFileName(bluePng);
    // Compared with the viewer's pointer below: the same address means the viewer shows the form's
    // own pixels and no copy of them.
    const std::uint8_t* bits = form.TextureDib.Bits;
    const std::uint8_t* shown = nullptr;
    std::uint32_t shownPixel = 0;
    QString shownName;
    bool missed = false;
    OnNextModal<TViewPicForm>(
        [&](TViewPicForm* v) {
          shown = v->PicDib.Bits;
          shownPixel = zw::getpixel(v->PicDib, 0, 0);
          shownName = v->PicFileName;
          v->accept();
        },
        &missed);
    QTest::mouseClick(Button(form, "PreViewBtn2"), Qt::LeftButton);
    QVERIFY(!missed);
    QCOMPARE(shown, bits);
    // The grey of pure blue is 28, so lightening gives 192 + 7 = 199. Both treatments are on in a
    // new form.
    QCOMPARE(shownPixel, Grey(192 + 28 / 4));  // blue, greyed and lightened: shown as treated
    QCOMPARE(shownName, bluePng);              // without the quotes the field shows
  }

  void progressIsDrawnWhileAPictureLoads() {
    TAppServices services;
    TMainForm form(services);
    form.ShowAtStart();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The progress panel has no width until the status bar is laid out. The recorder is made only
    // after that, so it does not note the paints of the window coming up.
    QTRY_VERIFY(form.ProgressPanelRect.width() > 0);
    auto* bar = form.findChild<TStatusBar*>("StatusBar1");
    PaintRecorder recorder(form, bar);

    // The test runs no event loop between this call and the checks, so the paints recorded come
    // from inside the load.
    Logo(form)->SetFileName(largePng);
    QVERIFY(zw::HasPicture(form.LogoDib));
    // Painted during the load, at every growing report, ending full.
    QVERIFY2(recorder.seen.size() >= 3, qPrintable(QString::number(recorder.seen.size())));
    // Equal values in a row are allowed, a step back is not: the percentage must not fall during
    // one load.
    QVERIFY(std::is_sorted(recorder.seen.begin(), recorder.seen.end()));
    QCOMPARE(recorder.seen.last(), 100);
    QCOMPARE(form.ProgressPercent, 100);

    // And it is on screen: the panel is navy to its right end.
    const QImage shot =
        form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    // PanelRect is in the bar's coordinates and the shot covers the form, so the rectangle is
    // moved by the bar's place in the form.
    const QRect panel = bar->PanelRect(1).translated(bar->mapTo(&form, QPoint(0, 0)));
    const int y = panel.center().y();
    QCOMPARE(QColor(shot.pixel(panel.left(), y)), QColor(0, 0, 128));
    QCOMPARE(QColor(shot.pixel(panel.right(), y)), QColor(0, 0, 128));

    // A missing file reports nothing: the bar stays.
    const int paintsBefore = recorder.seen.size();
    // The name changes and the logo is cleared, but with nothing to read there is no report, so
    // neither the percentage nor the number of paints moves.
    Logo(form)->SetFileName(dir.filePath("fehlt.png"));
    QCOMPARE(recorder.seen.size(), paintsBefore);
    QCOMPARE(form.ProgressPercent, 100);
  }
};

// Supplies main() with the application object that widgets need and runs the private slots in the
// order they are declared. The .moc file is included after it because the Q_OBJECT class is
// defined in a .cpp file.
QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
