// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own buttons and dialogs appear in German whatever the system's language.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QLocale>
#include <QMessageBox>
#include <QtTest>

#include "GermanTranslations.h"
#include "ModalDriver.h"
#include "TAppServices.h"
#include "TMainForm.h"

class TestGerman : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // An English system: the German texts must come from the program, not the locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(InstallGermanQtTranslations(*QCoreApplication::instance()));
  }

  void closingQuestionButtonsAreGerman() {
    TAppServices services;
    TMainForm form(services);
    form.show();
    QStringList texts;
    bool missed = true;
    OnNextModal<QMessageBox>(
        [&texts](QMessageBox* box) {
          texts << box->button(QMessageBox::Ok)->text().remove('&')
                << box->button(QMessageBox::Cancel)->text().remove('&');
          box->button(QMessageBox::Cancel)->click();
        },
        &missed);
    form.close();
    QVERIFY(!missed);
    QCOMPARE(texts, (QStringList{QStringLiteral("OK"), QStringLiteral("Abbrechen")}));
    QVERIFY(form.isVisible());  // Cancel keeps the program running
  }

  void numbersHaveADecimalComma() {
    // German texts, and German numbers too: not the (here English) system's decimal point.
    TAppServices services;
    TMainForm form(services);
    auto* field = form.findChild<QAbstractSpinBox*>(QStringLiteral("LineSpaceEd"));
    QVERIFY(field);
    QCOMPARE(field->text(), QStringLiteral("9,00"));
  }
};

QTEST_MAIN(TestGerman)
#include "tst_german.moc"
