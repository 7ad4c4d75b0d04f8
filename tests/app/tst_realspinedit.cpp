#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "RealSpinEdit.h"
#include "document/DesignFields.h"

// A window with the field and a second widget to take the focus away.
struct Form {
  QWidget window;
  RealSpinEdit* field;
  QLineEdit* other;
  explicit Form(const zw::RealFieldSpec& spec) {
    auto* layout = new QVBoxLayout(&window);
    field = new RealSpinEdit;
    other = new QLineEdit;
    layout->addWidget(field);
    layout->addWidget(other);
    field->SetSpec(spec);
    window.show();
    QApplication::setActiveWindow(&window);
  }
  bool Focus(QWidget* w) {
    w->setFocus();
    return QTest::qWaitFor([w] { return w->hasFocus(); });
  }
};

class TestRealSpinEdit : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { QLocale::setDefault(QLocale::c()); }

  void setValueLimitsAndShowsTwoDecimals_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<double>("set");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("read");
    // field: 0 LineSpaceEd (1..10000), 1 BorderTopEd (0..100), 2 LineWidthEd (0.01..1000)
    QTest::newRow("in range") << 0 << 9.0 << "9.00" << 9.0;
    QTest::newRow("below minimum") << 0 << 0.5 << "1.00" << 1.0;
    QTest::newRow("above maximum") << 0 << 20000.0 << "10000.00" << 10000.0;
    QTest::newRow("three decimals") << 1 << 0.126 << "0.13" << 0.13;
    QTest::newRow("zero minimum") << 1 << -3.0 << "0.00" << 0.0;
    QTest::newRow("small minimum") << 2 << 0.0 << "0.01" << 0.01;
    QTest::newRow("negative below") << 2 << -1.0 << "0.01" << 0.01;
  }
  void setValueLimitsAndShowsTwoDecimals() {
    QFETCH(int, field);
    QFETCH(double, set);
    QFETCH(QString, shown);
    QFETCH(double, read);
    const zw::RealFieldSpec specs[] = {zw::DesignRealSpec("LineSpaceEd"),
                                       zw::DesignRealSpec("BorderTopEd"),
                                       zw::DesignRealSpec("LineWidthEd")};
    RealSpinEdit e;
    e.SetSpec(specs[field]);
    e.SetValue(set);
    QCOMPARE(e.lineEdit()->text(), shown);
    QCOMPARE(double(e.Value()), read);
    // What the field reads is what the core says the field holds.
    QCOMPARE(e.Value(), zw::SetRealField(specs[field], set));
  }

  void systemDecimalSeparator() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    RealSpinEdit e;
    e.SetSpec(zw::DesignRealSpec("LineSpaceEd"));
    e.SetValue(9);
    QCOMPARE(e.lineEdit()->text(), QStringLiteral("9,00"));
    QCOMPARE(e.Value(), zw::Real(9));
    e.SetValue(2.345L);
    QCOMPARE(e.lineEdit()->text(), QStringLiteral("2,35"));
    QCOMPARE(double(e.Value()), 2.35);
    e.lineEdit()->setText(QStringLiteral("2,5"));
    QCOMPARE(double(e.Value()), 2.5);
    e.lineEdit()->setText(QStringLiteral("3.5"));  // the point is accepted as well
    QCOMPARE(double(e.Value()), 3.5);
    e.stepBy(1);
    QCOMPARE(e.lineEdit()->text(), QStringLiteral("3,60"));
  }

  void typedValueUnlimitedUntilFocusLeaves_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("whileTyping");
    QTest::addColumn<QString>("shownAfter");
    QTest::newRow("above maximum") << "20000" << 20000.0 << "10000.00";
    QTest::newRow("below minimum") << "0" << 0.0 << "1.00";
    QTest::newRow("negative") << "-5.5" << -5.5 << "1.00";
    QTest::newRow("in range keeps its text") << "12.345" << 12.345 << "12.345";
    QTest::newRow("letters read as minimum") << "abc" << 1.0 << "1.00";
    QTest::newRow("empty reads as minimum") << "" << 1.0 << "1.00";
    QTest::newRow("number with trailing letters") << "12x" << 1.0 << "1.00";
  }
  void typedValueUnlimitedUntilFocusLeaves() {
    QFETCH(QString, typed);
    QFETCH(double, whileTyping);
    QFETCH(QString, shownAfter);
    Form f(zw::DesignRealSpec("LineSpaceEd"));
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QVERIFY(f.Focus(f.field));
    f.field->lineEdit()->selectAll();
    QTest::keyClick(f.field, Qt::Key_Backspace);
    QTest::keyClicks(f.field, typed);
    QCOMPARE(f.field->lineEdit()->text(), typed);  // nothing typed is refused
    QCOMPARE(double(f.field->Value()), whileTyping);
    QVERIFY(f.Focus(f.other));
    QCOMPARE(f.field->lineEdit()->text(), shownAfter);
  }

  void lettersUseTheMinimumOfTheField() {
    RealSpinEdit e;
    e.SetSpec(zw::DesignRealSpec("LineWidthEd"));
    e.lineEdit()->setText(QStringLiteral("dick"));
    QCOMPARE(e.Value(), zw::DesignRealSpec("LineWidthEd").Min);
  }

  void stepping() {
    Form f(zw::DesignRealSpec("BorderTopEd"));
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QVERIFY(f.Focus(f.field));
    f.field->SetValue(0.5);
    QTest::keyClick(f.field, Qt::Key_Up);
    QCOMPARE(f.field->lineEdit()->text(), QStringLiteral("0.60"));
    QTest::keyClick(f.field, Qt::Key_PageUp);  // page keys step by one step as well
    QCOMPARE(f.field->lineEdit()->text(), QStringLiteral("0.70"));
    QTest::keyClick(f.field, Qt::Key_Down);
    QTest::keyClick(f.field, Qt::Key_PageDown);
    QCOMPARE(f.field->lineEdit()->text(), QStringLiteral("0.50"));

    f.field->SetValue(0.05);
    QTest::keyClick(f.field, Qt::Key_Down);
    QCOMPARE(f.field->lineEdit()->text(), QStringLiteral("0.00"));  // limited at the minimum
    f.field->SetValue(99.95);
    QTest::keyClick(f.field, Qt::Key_Up);
    QCOMPARE(f.field->lineEdit()->text(), QStringLiteral("100.00"));
    QTest::keyClick(f.field, Qt::Key_Up);
    QCOMPARE(f.field->lineEdit()->text(), QStringLiteral("100.00"));

    // A typed value out of range steps from what was typed, then is limited.
    f.field->lineEdit()->setText(QStringLiteral("250"));
    f.field->stepBy(-1);
    QCOMPARE(f.field->lineEdit()->text(), QStringLiteral("100.00"));
    // Letters step from the minimum.
    f.field->lineEdit()->setText(QStringLiteral("abc"));
    f.field->stepBy(1);
    QCOMPARE(f.field->lineEdit()->text(), QStringLiteral("0.10"));
  }

  void changedOnEveryTextChange() {
    RealSpinEdit e;
    e.SetSpec(zw::DesignRealSpec("LineSpaceEd"));
    e.SetValue(9);
    QSignalSpy spy(&e, &RealSpinEdit::Changed);
    e.SetValue(9);  // same text: no change
    QCOMPARE(spy.count(), 0);
    e.SetValue(10);
    QCOMPARE(spy.count(), 1);
    e.lineEdit()->setText(QStringLiteral("1"));
    QCOMPARE(spy.count(), 2);
    e.stepBy(1);
    QCOMPARE(spy.count(), 3);
  }

  void specChangeLimitsTheShownValue() {
    RealSpinEdit e;
    e.SetSpec(zw::DesignRealSpec("LineSpaceEd"));
    e.SetValue(500);
    e.SetSpec(zw::DesignRealSpec("BorderTopEd"));
    QCOMPARE(e.lineEdit()->text(), QStringLiteral("100.00"));
    // The field keeps its own copy of the name.
    QCOMPARE(QString::fromUtf8(e.Spec().Name.data(), qsizetype(e.Spec().Name.size())),
             QStringLiteral("BorderTopEd"));
  }
};

QTEST_MAIN(TestRealSpinEdit)
#include "tst_realspinedit.moc"
