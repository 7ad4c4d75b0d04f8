// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "MachineLocale.h"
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

// Clears the field and types `text` into it, as a user does.
void TypeInto(RealSpinEdit* field, const QString& text) {
  field->lineEdit()->selectAll();
  QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClicks(field, text);
}

class TestRealSpinEdit : public QObject {
  Q_OBJECT

 private slots:
  void setValueLimitsAndShowsTwoDecimals_data() {
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<int>("field");
    QTest::addColumn<double>("set");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("read");
    const struct {
      const char* tag;
      int field;  // 0 LineSpaceEd (1..10000), 1 BorderTopEd (0..100), 2 LineWidthEd (0.01..1000)
      double set;
      const char* shown;
      double read;
    } rows[] = {
        {"in range", 0, 9.0, "9,00", 9.0},
        {"below minimum", 0, 0.5, "1,00", 1.0},
        {"above maximum", 0, 20000.0, "10000,00", 10000.0},
        {"three decimals", 1, 0.126, "0,13", 0.13},
        {"zero minimum", 1, -3.0, "0,00", 0.0},
        {"small minimum", 2, 0.0, "0,01", 0.01},
        {"negative below", 2, -1.0, "0,01", 0.01},
    };
    for (const char* locale : kMachineLocales)
      for (const auto& r : rows)
        QTest::addRow("%s, %s", locale, r.tag)
            << QByteArray(locale) << r.field << r.set << QString::fromLatin1(r.shown) << r.read;
  }
  void setValueLimitsAndShowsTwoDecimals() {
    QFETCH(QByteArray, locale);
    QFETCH(int, field);
    QFETCH(double, set);
    QFETCH(QString, shown);
    QFETCH(double, read);
    ENTER_MACHINE_LOCALE(locale.constData());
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

  // Typed into LineWidthEd (0.01..1000), then the focus moved away.
  void typedTextInEveryLocale_data() {
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("whileTyping");
    QTest::addColumn<QString>("shownAfter");
    QTest::addColumn<double>("readAfter");
    const struct {
      const char* tag;
      const char* typed;
      double whileTyping;
      const char* shownAfter;
      double readAfter;
    } rows[] = {
        {"comma", "9,5", 9.5, "9,50", 9.5},
        {"point", "9.5", 9.5, "9,50", 9.5},
        {"whole number", "12", 12, "12,00", 12},
        {"three decimals", "12,345", 12.345, "12,35", 12.35},
        {"no leading digit", ",5", 0.5, "0,50", 0.5},
        {"blanks around", " 9,5 ", 9.5, "9,50", 9.5},
        // Digits are never grouped: a point or comma before three digits marks decimals too,
        // and a text with both is no number.
        {"point before three digits", "1.000", 1, "1,00", 1},
        {"comma before three digits", "1,000", 1, "1,00", 1},
        {"German grouping", "1.000,5", 0.01, "0,01", 0.01},
        {"English grouping", "1,000.5", 0.01, "0,01", 0.01},
        {"above maximum", "5000", 5000, "1000,00", 1000},
        {"below minimum", "0,001", 0.001, "0,01", 0.01},
        {"negative", "-2,5", -2.5, "0,01", 0.01},
        {"letters", "abc", 0.01, "0,01", 0.01},
        {"trailing letters", "9,5x", 0.01, "0,01", 0.01},
        {"empty", "", 0.01, "0,01", 0.01},
    };
    for (const char* locale : kMachineLocales)
      for (const auto& r : rows)
        QTest::addRow("%s, %s", locale, r.tag)
            << QByteArray(locale) << QString::fromLatin1(r.typed) << r.whileTyping
            << QString::fromLatin1(r.shownAfter) << r.readAfter;
  }
  void typedTextInEveryLocale() {
    QFETCH(QByteArray, locale);
    QFETCH(QString, typed);
    QFETCH(double, whileTyping);
    QFETCH(QString, shownAfter);
    QFETCH(double, readAfter);
    ENTER_MACHINE_LOCALE(locale.constData());
    const zw::RealFieldSpec spec = zw::DesignRealSpec("LineWidthEd");
    Form f(spec);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QVERIFY(f.Focus(f.field));
    TypeInto(f.field, typed);
    QCOMPARE(f.field->lineEdit()->text(), typed);  // nothing typed is refused
    QCOMPARE(double(f.field->Value()), whileTyping);
    QVERIFY(f.Focus(f.other));
    QCOMPARE(f.field->lineEdit()->text(), shownAfter);
    QCOMPARE(double(f.field->Value()), readAfter);
    // The value read is the one the field holds: two decimals, within the range.
    QCOMPARE(f.field->Value(), zw::SetRealField(spec, f.field->Value()));
  }

  // "2,5" typed into LineWidthEd (step 0.1), then the field left in each way.
  void waysOfLeaving_data() {
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("way");  // 0 focus moved away, else the key
    QTest::addColumn<QString>("shownAfter");
    const struct {
      const char* tag;
      const char* typed;
      int way;
      const char* shownAfter;
    } rows[] = {
        {"focus", "2,5", 0, "2,50"},
        {"Return", "2,5", Qt::Key_Return, "2,50"},
        {"keypad Enter", "2,5", Qt::Key_Enter, "2,50"},
        {"Return, point", "2.5", Qt::Key_Return, "2,50"},
        {"Return, above maximum", "5000", Qt::Key_Return, "1000,00"},
        {"Return, letters", "abc", Qt::Key_Return, "0,01"},
        {"arrow up", "2,5", Qt::Key_Up, "2,60"},
        {"page down", "2,5", Qt::Key_PageDown, "2,40"},
    };
    for (const char* locale : kMachineLocales)
      for (const auto& r : rows)
        QTest::addRow("%s, %s", locale, r.tag) << QByteArray(locale) << QString::fromLatin1(r.typed)
                                               << r.way << QString::fromLatin1(r.shownAfter);
  }
  void waysOfLeaving() {
    QFETCH(QByteArray, locale);
    QFETCH(QString, typed);
    QFETCH(int, way);
    QFETCH(QString, shownAfter);
    ENTER_MACHINE_LOCALE(locale.constData());
    const zw::RealFieldSpec spec = zw::DesignRealSpec("LineWidthEd");
    Form f(spec);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QVERIFY(f.Focus(f.field));
    TypeInto(f.field, typed);
    if (way == 0)
      QVERIFY(f.Focus(f.other));
    else
      QTest::keyClick(f.field, Qt::Key(way),
                      way == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(f.field->lineEdit()->text(), shownAfter);
    // The value read is the one shown.
    QCOMPARE(f.field->Value(), zw::ParseRealField(spec, shownAfter.toStdString(), ','));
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
    QCOMPARE(f.field->lineEdit()->text(), QStringLiteral("0,60"));
    QTest::keyClick(f.field, Qt::Key_PageUp);  // page keys step by one step as well
    QCOMPARE(f.field->lineEdit()->text(), QStringLiteral("0,70"));
    QTest::keyClick(f.field, Qt::Key_Down);
    QTest::keyClick(f.field, Qt::Key_PageDown);
    QCOMPARE(f.field->lineEdit()->text(), QStringLiteral("0,50"));

    f.field->SetValue(0.05);
    QTest::keyClick(f.field, Qt::Key_Down);
    QCOMPARE(f.field->lineEdit()->text(), QStringLiteral("0,00"));  // limited at the minimum
    f.field->SetValue(99.95);
    QTest::keyClick(f.field, Qt::Key_Up);
    QCOMPARE(f.field->lineEdit()->text(), QStringLiteral("100,00"));
    QTest::keyClick(f.field, Qt::Key_Up);
    QCOMPARE(f.field->lineEdit()->text(), QStringLiteral("100,00"));

    // A typed value out of range steps from what was typed, then is limited.
    f.field->lineEdit()->setText(QStringLiteral("250"));
    f.field->stepBy(-1);
    QCOMPARE(f.field->lineEdit()->text(), QStringLiteral("100,00"));
    // Letters step from the minimum.
    f.field->lineEdit()->setText(QStringLiteral("abc"));
    f.field->stepBy(1);
    QCOMPARE(f.field->lineEdit()->text(), QStringLiteral("0,10"));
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
    QCOMPARE(e.lineEdit()->text(), QStringLiteral("100,00"));
    // The field keeps its own copy of the name.
    QCOMPARE(QString::fromUtf8(e.Spec().Name.data(), qsizetype(e.Spec().Name.size())),
             QStringLiteral("BorderTopEd"));
  }
};

QTEST_MAIN(TestRealSpinEdit)
#include "tst_realspinedit.moc"
