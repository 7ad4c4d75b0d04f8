// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "IntSpinEdit.h"
#include "TAppServices.h"
#include "TApplicationForms.h"
#include "TPaintBox.h"
#include "TViewPicForm.h"
#include "codec/DibImage.h"
#include "codec/reader/OpenDib.h"
#include "tests/support/qt/TwoColourPicture.h"

namespace {

// Both colours carry the alpha byte FF, because QImage::pixel reports an opaque pixel as
// 0xFFrrggbb and the grabbed shots are compared with these values for equality.
constexpr QRgb kLeft = 0xFFC02010;   // left half of the test picture
constexpr QRgb kRight = 0xFF1040C0;  // right half

// Delivers the event straight to the widget before returning, so a test can check scroll positions
// on its next line. The point is local to w, and its global position is worked out from where w
// lies at that moment, after any scrolling. Following Qt, button is the one that changed (none for
// a move) and held lists those down after the event (none after the last release).
void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held) {
  QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

}  // namespace

// Runs every test on a fresh form, with a 640 x 480 two-colour picture at first. Where a test
// needs the paint box's final size it waits with QTRY_COMPARE, which keeps the event loop running;
// scroll ranges and grabbed pixels are checked only after that.
class TestTViewPicForm : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    form = new TViewPicForm(services);
    // The fixture keeps its own record, so cleanup still frees this picture after a test has put
    // another one into PicDib.
    picture = zw::test::TwoColourPicture(640, 480, kLeft, kRight);
    form->PicDib = picture;
    // The spaces, semicolon and tilde make this a demanding name for opensTheFileByItsAddress,
    // which expects it back unchanged from the URL.
    form->PicFileName = QStringLiteral("/tmp/Bild; rm -rf ~ .bmp");
  }
  void cleanup() {
    // The form goes first, so no widget that paints from the picture outlives its pixels.
    delete form;
    zw::deldib(picture);
  }

  void startsAsTheViewer() {
    QCOMPARE(form->windowTitle(), QStringLiteral("Bild betrachten..."));
    QCOMPARE(form->size(), QSize(532, 420));
    QCOMPARE(form->Panel5->height(), 41);
    QCOMPARE(form->ZoomEd->Value(), 100);
    QCOMPARE(form->ZoomEd->Minimum(), 5);
    QCOMPARE(form->ZoomEd->Maximum(), 9000);
    QCOMPARE(form->PaintBox1->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(form->StatusBar1->currentMessage().isEmpty());
  }

  // Each size is 640 x 480 times zoom / 100: 9000 gives 640 * 90 = 57600 by 480 * 90 = 43200. In
  // the fractional row 211.2 becomes 211 and 158.4 becomes 158, which truncating and rounding
  // would both give.
  void sizesThePaintBoxToTheZoom_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QSize>("size");
    QTest::newRow("100") << 100 << QSize(640, 480);
    QTest::newRow("33: 211.2 x 158.4") << 33 << QSize(211, 158);
    QTest::newRow("5") << 5 << QSize(32, 24);
    QTest::newRow("9000") << 9000 << QSize(57600, 43200);
  }
  void sizesThePaintBoxToTheZoom() {
    QFETCH(int, zoom);
    QFETCH(QSize, size);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    form->ZoomEd->SetValue(zoom);
    QTRY_COMPARE(form->PaintBox1->size(), size);
    // The whole extent can be scrolled over.
    QScrollBar* horz = form->ScrollBox1->horizontalScrollBar();
    QScrollBar* vert = form->ScrollBox1->verticalScrollBar();
    // Read only after the paint box has its final size, because scroll bars that appear take room
    // from the viewport.
    const QSize view = form->ScrollBox1->viewport()->size();
    // The range is the part of the picture that does not fit. At 5 per cent the 32 x 24 box fits,
    // the difference is negative, and the maximum must be 0.
    QCOMPARE(horz->maximum(), std::max(0, size.width() - view.width()));
    QCOMPARE(vert->maximum(), std::max(0, size.height() - view.height()));
  }

  void drawsThePictureAtItsSize() {
    form->ZoomEd->SetValue(33);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QTRY_COMPARE(form->PaintBox1->size(), QSize(211, 158));
    const QImage shot = form->ScrollBox1->viewport()->grab().toImage();
    // The colours meet near column 105 of 211, so 10 and 200 lie well inside either half.
    QCOMPARE(shot.pixel(10, 10), kLeft);
    QCOMPARE(shot.pixel(200, 150), kRight);
    // Around the picture the workspace shows.
    const QRgb workspace = form->ScrollBox1->viewport()->palette().color(QPalette::Dark).rgb();
    // The picture starts at the view's top left corner and fills columns 0 to 210 and rows 0 to
    // 157, so 211 and 158 are the first positions outside it.
    QCOMPARE(shot.pixel(211, 10), workspace);
    QCOMPARE(shot.pixel(10, 158), workspace);
  }

  // Clear pixels show the white paper, not the workspace; half-clear ones half of it.
  void drawsTransparentPixelsOverWhitePaper() {
    QTemporaryDir dir;
    QImage bands(60, 20, QImage::Format_ARGB32);
    for (int x = 0; x < 60; ++x) {
      // Columns 0 to 19 are clear, 20 to 39 red at alpha 128, and 40 to 59 opaque red. The probes
      // at 10, 30 and 50 hit the middle of each band.
      const QRgb c = x < 20 ? qRgba(0, 0, 0, 0) : qRgba(255, 0, 0, x < 40 ? 128 : 255);
      for (int y = 0; y < 20; ++y) bands.setPixel(x, y, c);
    }
    const QString path = dir.filePath(QStringLiteral("bands.png"));
    QVERIFY(bands.save(path, "PNG"));
    auto read = zw::OpenDib(path.toStdString());
    QVERIFY(read.ok());
    form->PicDib = std::move(read).value();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QTRY_COMPARE(form->PaintBox1->size(), QSize(60, 20));
    const QImage shot = form->ScrollBox1->viewport()->grab().toImage();
    QCOMPARE(shot.pixel(10, 10), qRgb(255, 255, 255));
    const QRgb half = shot.pixel(30, 10);
    // Red at alpha 128 over white keeps red at 255 and leaves 255 - 128 = 127 for green and blue;
    // the margin of 2 allows for rounding in the blend.
    QVERIFY2(
        qRed(half) == 255 && std::abs(qGreen(half) - 127) <= 2 && std::abs(qBlue(half) - 127) <= 2,
        qPrintable(QColor(half).name()));
    QCOMPARE(shot.pixel(50, 10), qRgb(255, 0, 0));
  }

  void zoomSteps() {
    QList<int> down;
    for (int i = 0; i < 11; ++i) {
      form->ZoomEd->stepBy(-1);
      down << form->ZoomEd->Value();
    }
    // Each step takes off 10 until 10 - 10 = 0 falls below the minimum and is held at 5, where a
    // further step changes nothing. Stepping up adds 10 to that 5, giving 15 and 25, with no
    // return to multiples of ten.
    QCOMPARE(down, (QList<int>{90, 80, 70, 60, 50, 40, 30, 20, 10, 5, 5}));
    form->ZoomEd->stepBy(1);
    QCOMPARE(form->ZoomEd->Value(), 15);
    form->ZoomEd->stepBy(1);
    QCOMPARE(form->ZoomEd->Value(), 25);
  }

  void typedZoomBelowOneDrawsNothingUntilTheNextValidZoom() {
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QTRY_COMPARE(form->PaintBox1->size(), QSize(640, 480));
    // Text set in the line edit stands for a half-typed entry: 0 is not raised to the minimum of 5
    // but shrinks the paint box to nothing.
    form->ZoomEd->lineEdit()->setText(QStringLiteral("0"));
    QTRY_COMPARE(form->PaintBox1->size(), QSize(0, 0));
    form->ZoomEd->lineEdit()->setText(QStringLiteral("50"));
    QTRY_COMPARE(form->PaintBox1->size(), QSize(320, 240));
    const QImage shot = form->ScrollBox1->viewport()->grab().toImage();
    QCOMPARE(shot.pixel(5, 5), kLeft);
    QCOMPARE(shot.pixel(315, 235), kRight);
  }

  void emptyZoomFieldShowsFivePerCent() {
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    form->ZoomEd->lineEdit()->setText(QString());
    // An empty field counts as the minimum, unlike a typed 0: 5 per cent of 640 x 480 is 32 x 24.
    QTRY_COMPARE(form->PaintBox1->size(), QSize(32, 24));
  }

  void dragScrollsEachAxisWithinItsRange() {
    form->ZoomEd->SetValue(9000);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QTRY_COMPARE(form->PaintBox1->size(), QSize(57600, 43200));
    QScrollBar* horz = form->ScrollBox1->horizontalScrollBar();
    QScrollBar* vert = form->ScrollBox1->verticalScrollBar();
    // Set only once the box has grown, since a scroll bar cuts a value down to its current range.
    horz->setValue(1000);
    vert->setValue(1000);
    QWidget* box = form->PaintBox1;

    // The pointer 50 to the right: the view scrolls 50 to the left.
    SendMouse(box, QEvent::MouseButtonPress, QPoint(1200, 1100), Qt::LeftButton, Qt::LeftButton);
    QVERIFY(form->Dragging);
    SendMouse(box, QEvent::MouseMove, QPoint(1250, 1100), Qt::NoButton, Qt::LeftButton);
    // The pointer went from 1200 to 1250, so the position falls by 50 from 1000 to 950.
    QCOMPARE(horz->value(), 950);
    QCOMPARE(vert->value(), 1000);
    // The paint box moved with the content: the grabbed point is still under the pointer.
    // (The pointer was at 1250 − 1000 = 250 in the view when it moved.)
    QCOMPARE(box->mapTo(form->ScrollBox1->viewport(), QPoint(1200, 1100)).x(), 250);

    // Far beyond the bottom: the vertical position stops at its end, the horizontal one goes
    // where the pointer puts it.
    SendMouse(box, QEvent::MouseMove, QPoint(1100, 1000 - 100000), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(vert->value(), vert->maximum());
    // Move positions are local to the box, which by now is scrolled to 950. Local 1100 is
    // therefore 1100 - 950 = 150 in the view, and keeping the grabbed column 1200 under it needs
    // 1200 - 150 = 1050.
    QCOMPARE(horz->value(), 1050);
    // Far to the right: the horizontal position stops at 0.
    SendMouse(box, QEvent::MouseMove, QPoint(1200 + 100000, 1000), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(horz->value(), 0);
    SendMouse(box, QEvent::MouseButtonRelease, QPoint(0, 0), Qt::LeftButton, Qt::NoButton);
    QVERIFY(!form->Dragging);
    // Without a button held nothing scrolls.
    SendMouse(box, QEvent::MouseMove, QPoint(5000, 5000), Qt::NoButton, Qt::NoButton);
    QCOMPARE(horz->value(), 0);
  }

  void anyButtonDrags() {
    form->ZoomEd->SetValue(1000);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QTRY_COMPARE(form->PaintBox1->size(), QSize(6400, 4800));
    QScrollBar* vert = form->ScrollBox1->verticalScrollBar();
    vert->setValue(500);
    SendMouse(form->PaintBox1, QEvent::MouseButtonPress, QPoint(600, 600), Qt::RightButton,
              Qt::RightButton);
    SendMouse(form->PaintBox1, QEvent::MouseMove, QPoint(600, 570), Qt::NoButton, Qt::RightButton);
    // The right button drags as well: the pointer rises by 30, from 600 to 570, and the position
    // grows from 500 to 530.
    QCOMPARE(vert->value(), 530);
    SendMouse(form->PaintBox1, QEvent::MouseButtonRelease, QPoint(600, 570), Qt::RightButton,
              Qt::NoButton);
  }

  void zoomSizeAndScrollStayBetweenOpenings() {
    // exec() blocks in its own event loop, so whatever has to happen while the dialog is open is
    // queued beforehand.
    QTimer::singleShot(0, form, [this] {
      form->ZoomEd->SetValue(300);
      form->resize(600, 450);
    });
    QTimer::singleShot(200, form->ReadyBtn, &QPushButton::click);
    QCOMPARE(form->exec(), int(QDialog::Accepted));

    zw::TDibImage texture = zw::test::TwoColourPicture(100, 50, kLeft, kRight);
    form->PicDib = texture;
    QSize shown;
    QTimer::singleShot(0, form, [this, &shown] {
      QTRY_COMPARE(form->PaintBox1->size(), QSize(300, 150));
      // Taken while the second opening is on screen. The picture is now 100 x 50, so the 300 x 150
      // box shows that the zoom of 300 was kept.
      shown = form->size();
      form->close();
    });
    form->exec();
    QCOMPARE(form->ZoomEd->Value(), 300);
    QCOMPARE(shown, QSize(600, 450));
    zw::deldib(texture);
  }

  void opensTheFileByItsAddress() {
    QList<QUrl> opened;
    // Stands in for the desktop's opener, so the test starts no program and can inspect the URL.
    form->UrlOpener = [&opened](const QUrl& url) {
      opened << url;
      return false;  // no associated program: nothing is told
    };
    form->OpenBtn->click();
    QCOMPARE(opened.size(), 1);
    QVERIFY(opened[0].isLocalFile());
    QCOMPARE(opened[0].toLocalFile(), form->PicFileName);
  }

  void mainWindowPreviewButtonShowsThePicture() {
    TApplicationForms forms;
    zw::TDibImage logo = zw::test::TwoColourPicture(64, 48, kLeft, kRight);
    forms.Main.LogoDib = logo;
    bool shownModal = false;
    QSize box;
    QTimer::singleShot(0, &forms.Main, [&] {
      // Recorded inside the modal loop, because the viewer is no longer the active modal widget
      // once it closes. If the click opened no modal viewer, shownModal would still be false after
      // it.
      shownModal = QApplication::activeModalWidget() == &forms.ViewPicForm;
      QTRY_COMPARE(forms.ViewPicForm.PaintBox1->size(), QSize(64, 48));
      box = forms.ViewPicForm.PaintBox1->size();
      forms.ViewPicForm.ReadyBtn->click();
    });
    // Does not return until the queued lambda has clicked the viewer's ReadyBtn.
    forms.Main.PreViewBtnClick();
    QVERIFY(shownModal);
    QCOMPARE(box, QSize(64, 48));
    // The viewer shares the main window's pixels.
    QCOMPARE(forms.ViewPicForm.PicDib.Bits, logo.Bits);
    zw::deldib(logo);  // the main window frees its own record
  }

 private:
  TAppServices services;
  // Owned by the fixture: made in init and deleted in cleanup for each test and data row.
  TViewPicForm* form = nullptr;
  zw::TDibImage picture;
};

// Supplies a main with the application object that widgets need. The moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestTViewPicForm)
#include "tst_viewpicform.moc"
