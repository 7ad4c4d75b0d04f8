// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QThread>

#include "ModalDriver.h"
#include "PictureMessages.h"
#include "codec/DibImage.h"
#include "image/DrawDib.h"
#include "tests/support/RecordingCanvas.h"

namespace {

// A printer that refuses every way of drawing a picture down to the device bitmap.
zw::RecordingCanvas RefusingPrinter() {
  zw::RecordingCanvas dc = zw::RecordingCanvas::Printer(600, 4800, 6800);
  // The refusals belong together: if one way of drawing were left open, DrawDib could succeed and
  // there would be no failure to tell.
  dc.SetStretchDIBitsResult(zw::GDI_ERROR);
  dc.SetRasterCaps(zw::RC_BITBLT);
  dc.SetCompatibleBitmapFails(true);
  return dc;
}

// The 8×8 picture is stretched to 80×80, so a copy at its own size is not enough. The picture is
// freed here whether or not the drawing worked.
void DrawOn(zw::RecordingCanvas& dc) {
  zw::TDibImage dib = zw::newdib(8, 8, 24, nullptr, 0);
  zw::DrawDib(dc, 0, 0, 80, 80, dib, 0, 0, 8, 8, false, zw::SRCCOPY, true, nullptr);
  zw::deldib(dib);
}

// The starting values are the opposite of what the first test expects (an icon, an owner, missed),
// so its checks cannot pass on a box that was never recorded.
struct Shown {
  bool missed = true;
  QString text, title;
  QMessageBox::Icon icon = QMessageBox::Information;
  QMessageBox::StandardButtons buttons;
  bool owned = true;
};

// Keeps a reference to `shown`, which must live until the box has come. The values are read before
// the click on OK, which closes the box.
void RecordNextBox(Shown& shown) {
  OnNextModal<QMessageBox>(
      [&shown](QMessageBox* box) {
        shown.text = box->text();
        shown.title = box->windowTitle();
        shown.icon = box->icon();
        shown.buttons = box->standardButtons();
        shown.owned = box->parentWidget() != nullptr;
        box->button(QMessageBox::Ok)->click();
      },
      &shown.missed);
}

}  // namespace

// DrawOn is handed no message object: a living TPictureMessages is enough for a failed drawing to
// bring up the box.
class TestPictureMessages : public QObject {
  Q_OBJECT

 private slots:
  void aRefusedDeviceBitmapIsToldInAPlainBox() {
    TPictureMessages messages;
    zw::RecordingCanvas dc = RefusingPrinter();
    Shown shown;
    RecordNextBox(shown);
    DrawOn(dc);
    // Checked without waiting: on the GUI thread the box is shown and answered before DrawOn
    // returns.
    QVERIFY(!shown.missed);
    QCOMPARE(shown.text, QString("Konnte Bitmap nicht erzeugen!"));
    QVERIFY(shown.title.isEmpty());
    QCOMPARE(shown.icon, QMessageBox::NoIcon);
    QCOMPARE(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(!shown.owned);
  }

  // A print composes on a worker thread: the box comes up on the GUI thread.
  void aFailureOnAPrintThreadReachesTheUser() {
    TPictureMessages messages;
    Shown shown;
    RecordNextBox(shown);
    QThread* worker = QThread::create([] {
      zw::RecordingCanvas dc = RefusingPrinter();
      DrawOn(dc);
    });
    worker->start();
    // The GUI thread is blocked here, so the worker must finish without waiting for an answer to
    // the box. The box can come up only when the event loop runs again, in the wait below.
    QVERIFY(worker->wait(5000));
    delete worker;
    QTRY_VERIFY_WITH_TIMEOUT(!shown.missed, 6000);
    QCOMPARE(shown.text, QString("Konnte Bitmap nicht erzeugen!"));
  }

  void noBoxOnceTheMessagesAreGone() {
    { TPictureMessages messages; }
    zw::RecordingCanvas dc = RefusingPrinter();
    Shown shown;
    RecordNextBox(shown);
    DrawOn(dc);
    // Gives a box that was queued instead of shown at once time to come up. The recorder would
    // close it, so the text is checked as well as the active window.
    QTest::qWait(300);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(shown.text.isEmpty());
  }
};

QTEST_MAIN(TestPictureMessages)
#include "tst_picturemessages.moc"
