// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's language from the user's UI languages.
#include <QtTest>

#include "UiLanguage.h"

// Checks how a list of UI languages becomes English or German, and when a messages locale replaces
// that list. UiLanguageOf goes by the first entry, and whatever is not English gives German.
// UserUiLanguages takes both the locale and the system's list as arguments, so the tests need not
// change the environment. The metatype declaration lets a UiLanguage travel through the test data
// columns.
Q_DECLARE_METATYPE(UiLanguage)

class TestUiLanguage : public QObject {
  Q_OBJECT

 private slots:
  void languageOfTheFirstUiLanguage_data() {
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<UiLanguage>("language");
    const auto en = UiLanguage::English;
    const auto de = UiLanguage::German;
    QTest::newRow("en") << QStringList{"en"} << en;
    QTest::newRow("en-US, en") << QStringList{"en-US", "en"} << en;
    QTest::newRow("en-GB") << QStringList{"en-GB"} << en;
    // The language code ends at a hyphen, underscore or at sign, so region, encoding and modifier
    // do not matter.
    QTest::newRow("en_AU.UTF-8") << QStringList{"en_AU.UTF-8"} << en;
    QTest::newRow("en@quot") << QStringList{"en@quot"} << en;
    QTest::newRow("upper case") << QStringList{"EN-us"} << en;
    QTest::newRow("English before German") << QStringList{"en-US", "de-DE"} << en;
    // Only the order differs from the row above: English further down the list does not count.
    QTest::newRow("German before English") << QStringList{"de-DE", "en-US"} << de;
    QTest::newRow("de") << QStringList{"de-DE", "de"} << de;
    QTest::newRow("fr") << QStringList{"fr-FR"} << de;
    QTest::newRow("ja") << QStringList{"ja-JP"} << de;
    QTest::newRow("C") << QStringList{"C"} << de;
    QTest::newRow("none") << QStringList{} << de;
    QTest::newRow("empty") << QStringList{""} << de;
    // A language whose code only begins like English.
    QTest::newRow("eo") << QStringList{"eo"} << de;
    QTest::newRow("enm") << QStringList{"enm"} << de;
  }
  void languageOfTheFirstUiLanguage() {
    QFETCH(QStringList, uiLanguages);
    QFETCH(UiLanguage, language);
    QCOMPARE(UiLanguageOf(uiLanguages), language);
  }

  void cLocaleOverridesTheList_data() {
    QTest::addColumn<QString>("messagesLocale");
    QTest::addColumn<QStringList>("expected");
    const QStringList english{"en-US", "en"};
    QTest::newRow("C") << "C" << QStringList{"C"};
    QTest::newRow("C.UTF-8") << "C.UTF-8" << QStringList{"C"};
    // POSIX comes back as plain C, which UiLanguageOf turns into German.
    QTest::newRow("POSIX") << "POSIX" << QStringList{"C"};
    QTest::newRow("en_US.UTF-8") << "en_US.UTF-8" << english;
    // A German locale leaves the English list as it is; only C and POSIX override it.
    QTest::newRow("de_DE.UTF-8") << "de_DE.UTF-8" << english;
    QTest::newRow("unset") << "" << english;
  }
  void cLocaleOverridesTheList() {
    QFETCH(QString, messagesLocale);
    QFETCH(QStringList, expected);
    // The system's list as Qt gives it with LANGUAGE=en_US:en.
    QCOMPARE(UserUiLanguages(messagesLocale, {"en-US", "en"}), expected);
  }
};

// Both functions work on plain values, so no application object is needed.
QTEST_APPLESS_MAIN(TestUiLanguage)
#include "tst_uilanguage.moc"
