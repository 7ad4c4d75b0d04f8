// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <limits>

#include "IntSpinEdit.h"

// Pins down how the field treats its range, which depends on where a number comes from. Values set
// by code or reached by stepping are clamped at once, while typed text is left alone and Value()
// reports it even outside the range. Only when focus leaves is the text brought into range. Most
// tests work on a bare field, but those about focus and keys need a shown, active window. The
// change signal is checked last and follows the text.
class TestIntSpinEdit : public QObject {
  Q_OBJECT

 private slots:
  void stepsFromTheValueThenClamps() {
    // The viewer's zoom: 5 to 9000 in steps of 10.
    IntSpinEdit e;
    e.SetRange(5, 9000);
    e.SetStep(10);
    e.SetValue(100);
    // Nine steps lead from 100 to 10; the tenth would give 0 and stops at 5, and the eleventh
    // stays there.
    QList<int> down;
    for (int i = 0; i < 11; ++i) {
      e.stepBy(-1);
      down << e.Value();
    }
    QCOMPARE(down, (QList<int>{90, 80, 70, 60, 50, 40, 30, 20, 10, 5, 5}));
    e.stepBy(1);
    // Stepping adds to the current value rather than snapping to multiples of the step, so 5
    // becomes 15 and then 25.
    QCOMPARE(e.Value(), 15);
    e.stepBy(1);
    QCOMPARE(e.lineEdit()->text(), QStringLiteral("25"));
    e.SetValue(8995);
    // 8995 plus 10 would be 9005, so the step is cut short at the maximum instead of being
    // refused.
    e.stepBy(1);
    QCOMPARE(e.Value(), 9000);
    e.stepBy(1);
    QCOMPARE(e.Value(), 9000);
  }

  void setValueClamps_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("read");
    QTest::newRow("inside") << 250 << 250;
    QTest::newRow("minimum") << 10 << 10;
    QTest::newRow("below") << 0 << 10;
    // The extremes of int check that clamping holds for any argument, not just for values near the
    // range.
    QTest::newRow("far below") << std::numeric_limits<int>::min() << 10;
    QTest::newRow("above") << 1001 << 1000;
    QTest::newRow("far above") << std::numeric_limits<int>::max() << 1000;
  }
  void setValueClamps() {
    QFETCH(int, set);
    QFETCH(int, read);
    IntSpinEdit e;  // the preview zoom: 10 to 1000
    e.SetRange(10, 1000);
    e.SetValue(set);
    QCOMPARE(e.Value(), read);
    QCOMPARE(e.lineEdit()->text(), QString::number(read));
  }

  // Text that can't be read as a whole number gives the minimum, here 1, but a readable number is
  // not clamped: -3 and 250 come back as they are although the range is 1 to 100.
  void textThatIsNoWholeNumberReadsAsMinimum_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("read");
    QTest::newRow("empty") << "" << 1;
    QTest::newRow("letters") << "abc" << 1;
    QTest::newRow("fraction") << "2.5" << 1;
    QTest::newRow("blanks around") << " 42 " << 42;
    QTest::newRow("negative typed") << "-3" << -3;
    QTest::newRow("typed above") << "250" << 250;
    // Eleven digits still fit a 64-bit integer and are cut to the largest int; the 23 digits of
    // the next row do not fit, so they count as no number and give the minimum.
    QTest::newRow("beyond int") << "99999999999" << std::numeric_limits<int>::max();
    QTest::newRow("beyond long long") << "99999999999999999999999" << 1;
  }
  void textThatIsNoWholeNumberReadsAsMinimum() {
    QFETCH(QString, text);
    QFETCH(int, read);
    IntSpinEdit e;  // print percentage: 1 to 100
    e.SetRange(1, 100);
    e.lineEdit()->setText(text);
    // Makes sure the field has not corrected the text, so that the next check really reads the raw
    // input.
    QCOMPARE(e.lineEdit()->text(), text);
    QCOMPARE(e.Value(), read);
  }

  // "whileTyping" is the value before focus moves and "shownAfter" the text once it has. For
  // example, "20000" reads as 20000 at first and then turns into "1000", while "zoom" reads as 10
  // and is replaced by "10".
  void typedValueClampedWhenFocusLeaves_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("whileTyping");
    QTest::addColumn<QString>("shownAfter");
    QTest::newRow("above") << "20000" << 20000 << "1000";
    QTest::newRow("below") << "3" << 3 << "10";
    QTest::newRow("inside") << "70" << 70 << "70";
    QTest::newRow("letters") << "zoom" << 10 << "10";
    QTest::newRow("beyond int") << "99999999999" << std::numeric_limits<int>::max() << "1000";
  }
  void typedValueClampedWhenFocusLeaves() {
    QFETCH(QString, typed);
    QFETCH(int, whileTyping);
    QFETCH(QString, shownAfter);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new IntSpinEdit;
    // Exists only to take the focus away from the field, which is what triggers the correction.
    auto* other = new QLineEdit;
    layout->addWidget(field);
    layout->addWidget(other);
    field->SetRange(10, 1000);
    field->SetStep(10);
    field->SetValue(100);
    window.show();
    QApplication::setActiveWindow(&window);
    // A widget gets keyboard focus only in the active window, so the focus checks below would fail
    // without this wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    // Clears the "100" set above; otherwise the typed text would be joined to it.
    field->lineEdit()->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, typed);
    // Has to be read before the focus moves, since the text is rewritten then.
    QCOMPARE(field->Value(), whileTyping);
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(field->lineEdit()->text(), shownAfter);
  }

  void arrowKeysStep() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new IntSpinEdit;
    layout->addWidget(field);
    field->SetRange(10, 1000);
    field->SetStep(10);
    field->SetValue(100);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClick(field, Qt::Key_Up);
    QCOMPARE(field->Value(), 110);
    QTest::keyClick(field, Qt::Key_PageDown);
    QTest::keyClick(field, Qt::Key_Down);
    // From 110, Page Down and Down take 10 each. A page of ten steps would have ended at the
    // minimum, 10.
    QCOMPARE(field->Value(), 90);
  }

  void changedOnEveryTextChange() {
    IntSpinEdit e;
    e.SetRange(10, 1000);
    e.SetValue(100);
    QSignalSpy spy(&e, &IntSpinEdit::Changed);
    e.SetValue(100);
    QCOMPARE(spy.count(), 0);
    e.SetValue(5000);
    // 5000 is clamped to 1000, and going from "100" to "1000" is a single text change, so it
    // signals once.
    QCOMPARE(spy.count(), 1);
    e.SetValue(6000);  // clamps to the same 1000
    QCOMPARE(spy.count(), 1);
    e.lineEdit()->setText(QStringLiteral("x"));
    // The signal does not depend on the text being a number.
    QCOMPARE(spy.count(), 2);
  }
};

QTEST_MAIN(TestIntSpinEdit)
#include "tst_intspinedit.moc"
