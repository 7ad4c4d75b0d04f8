// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>

#include "ColorPickerCombo.h"

// A picker whose colour dialog answers from a script.
class ScriptedPicker : public ColorPickerCombo {
 public:
  // Left unset this is an invalid QColor, which the picker takes as a cancelled dialog.
  QColor answer;
  QList<QColor> asked;

 protected:
  QColor AskColor(const QColor& current) override {
    // Keeps the colour each call was handed, so a test can tell how often the dialog was asked for
    // and what it would have started with.
    asked << current;
    return answer;
  }
};

// Drives the picker by its setter, by its list index and by keys, and checks that value, entry,
// HTML text and swatch agree. The signal spies are made after the starting colour is set, so that
// it isn't counted.
class TestColorPickerCombo : public QObject {
  Q_OBJECT

 private slots:
  void listsTheStandardColoursAndMore() {
    ColorPickerCombo c;
    const QStringList names{"Black", "Maroon",  "Green",  "Olive", "Navy",   "Purple",
                            "Teal",  "Gray",    "Silver", "Red",   "Lime",   "Yellow",
                            "Blue",  "Fuchsia", "Aqua",   "White", "More..."};
    // Sixteen colours and "More..." behind them. The order counts as well: other tests reach "Red"
    // by its index 9 and "More..." as the last entry.
    QCOMPARE(c.count(), names.size());
    for (int i = 0; i < names.size(); ++i) {
      QCOMPARE(c.itemText(i), names[i]);
      QVERIFY(!c.itemIcon(i).isNull());
    }
  }

  void namedAndOtherColours_data() {
    QTest::addColumn<uint>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    QTest::newRow("black") << uint(zw::Rgb(0, 0, 0)) << "Black"
                           << "#000000";
    QTest::newRow("maroon") << uint(zw::Rgb(128, 0, 0)) << "Maroon"
                            << "#800000";
    QTest::newRow("olive") << uint(zw::Rgb(128, 128, 0)) << "Olive"
                           << "#808000";
    QTest::newRow("navy") << uint(zw::Rgb(0, 0, 128)) << "Navy"
                          << "#000080";
    QTest::newRow("teal") << uint(zw::Rgb(0, 128, 128)) << "Teal"
                          << "#008080";
    QTest::newRow("gray") << uint(zw::Rgb(128, 128, 128)) << "Gray"
                          << "#808080";
    QTest::newRow("silver") << uint(zw::Rgb(192, 192, 192)) << "Silver"
                            << "#C0C0C0";
    QTest::newRow("fuchsia") << uint(zw::Rgb(255, 0, 255)) << "Fuchsia"
                             << "#FF00FF";
    QTest::newRow("white") << uint(zw::Rgb(255, 255, 255)) << "White"
                           << "#FFFFFF";
    // Three different channels, so red and blue changed round would show as #563412.
    QTest::newRow("other") << uint(zw::Rgb(0x12, 0x34, 0x56)) << "More..."
                           << "#123456";
    // One step of blue away from Silver: a name needs an exact match, and a near colour falls
    // under "More...".
    QTest::newRow("near silver") << uint(zw::Rgb(192, 192, 193)) << "More..."
                                 << "#C0C0C1";
  }
  void namedAndOtherColours() {
    QFETCH(uint, value);
    QFETCH(QString, text);
    QFETCH(QString, html);
    ColorPickerCombo c;
    // Lime is in none of the rows, so each row makes a real change, black included.
    c.SetColorValue(zw::Rgb(0, 255, 0));
    c.SetColorValue(value);
    QCOMPARE(c.ColorValue(), zw::TColor(value));
    QCOMPARE(c.currentText(), text);
    QCOMPARE(c.HTMLcolor(), html);
  }

  void otherColourShowsItsSwatchInTheLastEntry() {
    ColorPickerCombo c;
    c.SetColorValue(zw::Rgb(0x12, 0x34, 0x56));
    QCOMPARE(c.currentIndex(), c.count() - 1);
    // Taken from the middle of the swatch, clear of any edge drawn round it.
    const QImage swatch = c.itemIcon(c.count() - 1).pixmap(16, 16).toImage();
    QCOMPARE(swatch.pixelColor(8, 8), QColor(0x12, 0x34, 0x56));
    // Back to a named colour selects its entry.
    c.SetColorValue(zw::Rgb(255, 0, 0));
    QCOMPARE(c.currentText(), QStringLiteral("Red"));
  }

  void systemColourIsKeptAsSuch() {
    ColorPickerCombo c;
    // A system colour stands for a palette entry. ColorValue() must give it back as set, while the
    // HTML text and the swatch show what the palette makes of it. It stays under "More..." even
    // where that is plain black.
    c.SetColorValue(zw::clWindowText);
    QCOMPARE(c.ColorValue(), zw::clWindowText);
    QCOMPARE(c.currentText(), QStringLiteral("More..."));
    const QColor resolved = QApplication::palette().color(QPalette::WindowText);
    QCOMPARE(c.HTMLcolor(), resolved.name().toUpper());
    const QImage swatch = c.itemIcon(c.count() - 1).pixmap(16, 16).toImage();
    QCOMPARE(swatch.pixelColor(8, 8), resolved);
  }

  void colorChangedOnEveryChangeOfTheValue() {
    ColorPickerCombo c;
    c.SetColorValue(zw::Rgb(192, 192, 192));
    QSignalSpy spy(&c, &ColorPickerCombo::ColorChanged);
    c.SetColorValue(zw::Rgb(192, 192, 192));
    // Setting the value already held stays silent; the next two steps add one signal each, whether
    // the change comes from the setter or from the list.
    QCOMPARE(spy.count(), 0);
    c.SetColorValue(zw::Rgb(1, 2, 3));
    QCOMPARE(spy.count(), 1);
    c.setCurrentIndex(9);  // the user picking "Red" from the list
    QCOMPARE(spy.count(), 2);
    QCOMPARE(c.ColorValue(), zw::Rgb(255, 0, 0));
  }

  void moreOpensTheDialogWithTheCurrentColour() {
    ScriptedPicker c;
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    c.SetColorValue(zw::Rgb(255, 0, 0));
    QSignalSpy spy(&c, &ColorPickerCombo::ColorChanged);

    c.answer = QColor(1, 2, 3);
    QTest::keyClick(&c, Qt::Key_End);  // the last entry: "More..."
    // Exactly one question, asked with the red from before the key: moving to "More..." must not
    // alter the colour before the dialog sees it.
    QCOMPARE(c.asked, (QList<QColor>{QColor(255, 0, 0)}));
    QCOMPARE(c.ColorValue(), zw::Rgb(1, 2, 3));
    QCOMPARE(c.currentText(), QStringLiteral("More..."));
    QCOMPARE(spy.count(), 1);

    // Cancel keeps the colour that was there.
    QTest::keyClick(&c, Qt::Key_Home);
    // Home picks Black, a colour other than the dialog's last answer, so the cancel below shows
    // which of the two is restored.
    QCOMPARE(c.ColorValue(), zw::Rgb(0, 0, 0));
    // An invalid colour is what QColorDialog returns on cancel.
    c.answer = QColor();
    QTest::keyClick(&c, Qt::Key_End);
    QCOMPARE(c.asked.last(), QColor(0, 0, 0));
    QCOMPARE(c.ColorValue(), zw::Rgb(0, 0, 0));
    // The entry goes back too, not just the value. The next End key then has a way to go from
    // Black to the last entry and opens the dialog again.
    QCOMPARE(c.currentText(), QStringLiteral("Black"));
    // One signal for the dialog's colour and one for Black; the cancelled dialog adds none.
    QCOMPARE(spy.count(), 2);

    // A standard colour from the dialog selects its named entry.
    c.answer = QColor(0, 0, 128);
    QTest::keyClick(&c, Qt::Key_End);
    QCOMPARE(c.ColorValue(), zw::Rgb(0, 0, 128));
    QCOMPARE(c.currentText(), QStringLiteral("Navy"));
  }
};

QTEST_MAIN(TestColorPickerCombo)
#include "tst_colorpickercombo.moc"
