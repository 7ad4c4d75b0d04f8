// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own buttons and dialogs appear in German whatever the system's language.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include "GermanTranslations.h"
#include "ModalDriver.h"
#include "PermissionBitsCount.h"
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

  // A design file that cannot be opened or saved: the classic message, and beneath it the file and
  // why in German, the system's reason too (Qt's German words for it, under an English locale).
  void designFileMessagesSayWhyInGerman_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "fehlt.zwk"
                             << "Konnte Datei nicht öffnen!"
                             << "Die Datei oder das Verzeichnis konnte nicht gefunden werden";
    QTest::newRow("cut off") << "kurz.zwk"
                             << "Read beyond end of file"
                             << "Die Datei endet, bevor das Design vollständig ist: Sie ist "
                                "abgeschnitten oder beschädigt.";
    // Saved, into a folder others may only read.
    QTest::newRow("read-only folder") << "nur lesen/neu.zwk"
                                      << "Konnte Datei nicht erstellen!"
                                      << "Zugriff verweigert";
  }
  void designFileMessagesSayWhyInGerman() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile cut(dir.filePath("kurz.zwk"));
    QVERIFY(cut.open(QIODevice::WriteOnly) && cut.write("Zeilwerk") == 8);
    cut.close();
    TAppServices services;
    TMainForm form(services);
    QString text, detail;
    bool missed = true;
    OnNextModal<QMessageBox>(
        [&](QMessageBox* box) {
          text = box->text();
          detail = box->informativeText();
          box->accept();
        },
        &missed);
    const QString folder = name.section('/', 0, -2);
    if (folder.isEmpty()) {
      form.OpenFile(dir.filePath(name));
    } else {
      QVERIFY(QFile::setPermissions(
          dir.path(), QFile::permissions(dir.path()) | QFile::ReadOther | QFile::ExeOther));
      QVERIFY(QDir(dir.path()).mkdir(folder));
      QVERIFY(QFile::setPermissions(dir.filePath(folder), QFile::ReadOwner | QFile::ExeOwner |
                                                              QFile::ReadOther | QFile::ExeOther));
      const PermissionBitsCount asAUser;
      QVERIFY(asAUser.Holds());
      form.SaveFile(dir.filePath(name));
    }
    QVERIFY(!missed);
    QCOMPARE(text, message);
    QCOMPARE(detail, QDir::toNativeSeparators(dir.filePath(name)) + ": " + reason);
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
