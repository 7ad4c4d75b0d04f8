// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "TImageBtn.h"

namespace {

// Drives a TImageBtn with synthetic mouse, key and focus events and checks which picture it shows,
// whether it counts as held and how often it clicks. The normal picture is plain red and the
// pressed one plain blue, so the single pixel that Shown reads tells them apart. Press, Move and
// Release build on Send, which hands the event straight to the control. init gives each test a new
// exposed button and cleanup deletes it, so no swap, hold or focus carries over to the next test.
QPixmap Filled(QColor color, int w = 20, int h = 10) {
  QPixmap pm(w, h);
  pm.fill(color);
  return pm;
}

// Reads the pixmap the control holds, not what it paints. One corner pixel is enough because
// Filled gives the whole picture one colour.
QColor Shown(const TImageBtn& b) { return b.pixmap().toImage().pixelColor(0, 0); }

// Mouse events sent straight to the control, carrying the held buttons (QTest::mouseMove
// carries none).
void Send(TImageBtn& b, QEvent::Type type, QPoint at, Qt::MouseButton button,
          Qt::MouseButtons held) {
  QMouseEvent e(type, QPointF(at), QPointF(b.mapToGlobal(at)), button, held, Qt::NoModifier);
  // sendEvent returns after the control has handled the event, so callers can check its state on
  // the next line.
  QApplication::sendEvent(&b, &e);
}
void Press(TImageBtn& b, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  Send(b, QEvent::MouseButtonPress, at, button, button);
}
void Release(TImageBtn& b, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  // As in real Qt events, the button that went up is named as the cause but is no longer among the
  // held ones.
  Send(b, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}
void Move(TImageBtn& b, QPoint at, Qt::MouseButtons held) {
  Send(b, QEvent::MouseMove, at, Qt::NoButton, held);
}

}  // namespace

class TestTImageBtn : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    btn = new TImageBtn;
    btn->SetPicture(Filled(Qt::red));
    btn->SetPicture2(Filled(Qt::blue));
    btn->show();
    QVERIFY(QTest::qWaitForWindowExposed(btn));
  }
  void cleanup() { delete btn; }

  void sizesItselfToItsPicture() {
    QCOMPARE(btn->size(), QSize(20, 10));
    // The second picture differs in both dimensions, so a size kept from the first one would show.
    btn->SetPicture(Filled(Qt::green, 101, 30));
    QCOMPARE(btn->size(), QSize(101, 30));
    QCOMPARE(Shown(*btn), QColor(Qt::green));
  }

  void pressAndReleaseOverItClicks() {
    QSignalSpy clicks(btn, &TImageBtn::Click);
    Press(*btn, {5, 5});
    QVERIFY(btn->IsSwapped());
    QVERIFY(btn->IsHeld());
    QCOMPARE(Shown(*btn), QColor(Qt::blue));
    // The press alone must not click; the signal is due only with the release.
    QCOMPARE(clicks.count(), 0);
    Release(*btn, {5, 5});
    QVERIFY(!btn->IsSwapped());
    QVERIFY(!btn->IsHeld());
    QCOMPARE(Shown(*btn), QColor(Qt::red));
    QCOMPARE(clicks.count(), 1);
  }

  // The picture is 20 by 10, so x 0 to 19 and y 0 to 9 lie inside. Each row is the first position
  // past one edge: -1 before the start, 20 or 10 just after the end.
  void draggingOffAndBack_data() {
    QTest::addColumn<QPoint>("outside");
    QTest::newRow("left") << QPoint(-1, 5);
    QTest::newRow("right edge") << QPoint(20, 5);
    QTest::newRow("above") << QPoint(5, -1);
    QTest::newRow("bottom edge") << QPoint(5, 10);
  }
  void draggingOffAndBack() {
    QFETCH(QPoint, outside);
    QSignalSpy clicks(btn, &TImageBtn::Click);
    Press(*btn, {5, 5});
    Move(*btn, outside, Qt::LeftButton);
    QVERIFY(!btn->IsSwapped());
    // Held and swapped part ways here: the button stays held while the picture follows the
    // pointer.
    QVERIFY(btn->IsHeld());
    QCOMPARE(Shown(*btn), QColor(Qt::red));
    Move(*btn, {19, 9}, Qt::LeftButton);  // the last pixel still counts as inside
    QVERIFY(btn->IsSwapped());
    QCOMPARE(Shown(*btn), QColor(Qt::blue));
    Move(*btn, outside, Qt::LeftButton);
    Release(*btn, outside);  // released off the control: no click
    QVERIFY(!btn->IsSwapped());
    QVERIFY(!btn->IsHeld());
    QCOMPARE(Shown(*btn), QColor(Qt::red));
    QCOMPARE(clicks.count(), 0);
  }

  void otherButtonsSwapButDoNotClick() {
    QSignalSpy clicks(btn, &TImageBtn::Click);
    // A right press goes through the same swap and hold as a left one; only the click is withheld.
    Press(*btn, {5, 5}, Qt::RightButton);
    QVERIFY(btn->IsSwapped());
    QVERIFY(btn->IsHeld());
    Release(*btn, {5, 5}, Qt::RightButton);
    QVERIFY(!btn->IsSwapped());
    QVERIFY(!btn->IsHeld());
    QCOMPARE(clicks.count(), 0);
  }

  void hoveringChangesNothing() {
    Move(*btn, {5, 5}, Qt::NoButton);
    QVERIFY(!btn->IsSwapped());
    QCOMPARE(Shown(*btn), QColor(Qt::red));
    QTest::mouseMove(btn, {6, 6});
    QVERIFY(!btn->IsSwapped());
  }

  void swappingTwiceKeepsTheNormalPicture() {
    btn->ShowPressedPicture();
    btn->ShowPressedPicture();  // already swapped: the saved picture stays the normal one
    QCOMPARE(Shown(*btn), QColor(Qt::blue));
    btn->ShowNormalPicture();
    QCOMPARE(Shown(*btn), QColor(Qt::red));
    btn->ShowNormalPicture();
    QCOMPARE(Shown(*btn), QColor(Qt::red));
    // The swaps must leave the pressed picture in its place, or the next press would show the
    // wrong one.
    QCOMPARE(btn->Picture2().toImage().pixelColor(0, 0), QColor(Qt::blue));
  }

  void qtestClickRunsTheHandler() {
    QSignalSpy clicks(btn, &TImageBtn::Click);
    QTest::mouseClick(btn, Qt::LeftButton, {}, {3, 3});
    QCOMPARE(clicks.count(), 1);
    QVERIFY(!btn->IsSwapped());
  }

  // With the focus, Space presses the picture as the mouse does and clicks as it comes up;
  // Enter clicks at once; other keys do nothing.
  void keysClickWithTheFocus_data() {
    QTest::addColumn<int>("key");
    // Read between key down and key up, which is what sets Space apart from the Enter keys.
    QTest::addColumn<bool>("swappedWhileDown");
    QTest::addColumn<int>("clicks");
    QTest::newRow("space") << int(Qt::Key_Space) << true << 1;
    QTest::newRow("return") << int(Qt::Key_Return) << false << 1;
    QTest::newRow("enter") << int(Qt::Key_Enter) << false << 1;
    QTest::newRow("letter") << int(Qt::Key_A) << false << 0;
  }
  void keysClickWithTheFocus() {
    QFETCH(int, key);
    QFETCH(bool, swappedWhileDown);
    QFETCH(int, clicks);
    btn->activateWindow();
    btn->setFocus(Qt::TabFocusReason);
    // A widget has the focus only while its window is active, so hasFocus would fail without this
    // wait.
    QVERIFY(QTest::qWaitForWindowActive(btn));
    QVERIFY(btn->hasFocus());
    QSignalSpy clicked(btn, &TImageBtn::Click);
    QTest::keyPress(btn, Qt::Key(key));
    QCOMPARE(btn->IsSwapped(), swappedWhileDown);
    QTest::keyRelease(btn, Qt::Key(key));
    QVERIFY(!btn->IsSwapped());
    QCOMPARE(clicked.count(), clicks);
  }

  // Space held while the focus goes elsewhere: the picture comes back and nothing is clicked.
  void spaceLeftByTheFocusDoesNotClick() {
    QWidget other;
    other.setFocusPolicy(Qt::StrongFocus);
    other.show();
    btn->activateWindow();
    btn->setFocus(Qt::TabFocusReason);
    QVERIFY(QTest::qWaitForWindowActive(btn));
    QSignalSpy clicked(btn, &TImageBtn::Click);
    QTest::keyPress(btn, Qt::Key_Space);
    QVERIFY(btn->IsSwapped());
    btn->clearFocus();
    QVERIFY(!btn->IsSwapped());
    // QTest sends the key to the given widget even without the focus, so the control does see this
    // late release and must ignore it.
    QTest::keyRelease(btn, Qt::Key_Space);
    QCOMPARE(clicked.count(), 0);
  }

  // Tab reaches the control, a click does not take the focus, and the focus shows as a frame
  // inside the picture, which is as it was once the focus has gone.
  void tabTakesTheFocusAndShowsIt() {
    QCOMPARE(btn->focusPolicy(), Qt::TabFocus);
    auto* big = new TImageBtn;
    big->SetPicture(Filled(Qt::white, 40, 30));
    big->show();
    QVERIFY(QTest::qWaitForWindowExposed(big));
    // The baseline is taken before any focus. grab renders the control as painted, so it includes
    // the frame, which Shown would miss.
    const QImage plain = big->grab().toImage();
    QTest::mouseClick(big, Qt::LeftButton, {}, {3, 3});
    QVERIFY(!big->hasFocus());
    big->activateWindow();
    big->setFocus(Qt::TabFocusReason);
    QVERIFY(QTest::qWaitForWindowActive(big));
    const QImage focused = big->grab().toImage();
    QVERIFY(focused != plain);
    QCOMPARE(focused.pixelColor(0, 0), QColor(Qt::white));  // the frame lies inside
    // The centre of the 40 by 30 picture, which the frame must leave untouched.
    QCOMPARE(focused.pixelColor(20, 15), QColor(Qt::white));
    big->clearFocus();
    QCOMPARE(big->grab().toImage(), plain);
    delete big;
  }

 private:
  // Owned by the test: made in init and deleted in cleanup.
  TImageBtn* btn = nullptr;
};

QTEST_MAIN(TestTImageBtn)
#include "tst_timagebtn.moc"
