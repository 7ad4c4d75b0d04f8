// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "TImageBtn.h"

namespace {

QPixmap Filled(QColor color, int w = 20, int h = 10) {
  QPixmap pm(w, h);
  pm.fill(color);
  return pm;
}

QColor Shown(const TImageBtn& b) { return b.pixmap().toImage().pixelColor(0, 0); }

// Mouse events sent straight to the control, carrying the held buttons (QTest::mouseMove
// carries none).
void Send(TImageBtn& b, QEvent::Type type, QPoint at, Qt::MouseButton button,
          Qt::MouseButtons held) {
  QMouseEvent e(type, QPointF(at), QPointF(b.mapToGlobal(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(&b, &e);
}
void Press(TImageBtn& b, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  Send(b, QEvent::MouseButtonPress, at, button, button);
}
void Release(TImageBtn& b, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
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
    QCOMPARE(clicks.count(), 0);
    Release(*btn, {5, 5});
    QVERIFY(!btn->IsSwapped());
    QVERIFY(!btn->IsHeld());
    QCOMPARE(Shown(*btn), QColor(Qt::red));
    QCOMPARE(clicks.count(), 1);
  }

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
    QCOMPARE(btn->Picture2().toImage().pixelColor(0, 0), QColor(Qt::blue));
  }

  void qtestClickRunsTheHandler() {
    QSignalSpy clicks(btn, &TImageBtn::Click);
    QTest::mouseClick(btn, Qt::LeftButton, {}, {3, 3});
    QCOMPARE(clicks.count(), 1);
    QVERIFY(!btn->IsSwapped());
  }

 private:
  TImageBtn* btn = nullptr;
};

QTEST_MAIN(TestTImageBtn)
#include "tst_timagebtn.moc"
