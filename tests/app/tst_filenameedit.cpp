// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "FilenameEdit.h"

// A field whose file dialog answers from a script.
class ScriptedFilenameEdit : public FilenameEdit {
 public:
  // Every AskFileName call returns this until a test changes it; an empty string plays the part of
  // a cancelled dialog.
  QString answer;
  // Gains one entry per opening, so comparing it with a one-element list also proves that the
  // dialog was asked exactly once.
  QStringList askedDirs;
  QStringList askedFilters;  // the filter the dialog would offer

 protected:
  QString AskFileName(const QString& dir) override {
    askedDirs << dir;
    // Calling Filter() at this point makes the dialog the first to need the filter, which is what
    // sets off a filter given as a function.
    askedFilters << Filter();
    return answer;
  }
};

// Checks the field from both sides: the text shown in its line edit and the name FileName() gives
// back, which differ when quotes are put around a name. Browsing goes through a real click on the
// button, with ScriptedFilenameEdit standing in for the dialog.
class TestFilenameEdit : public QObject {
  Q_OBJECT

 private slots:
  // "set" goes into SetFileName, "shown" is the text the line edit must then hold, and "read" is
  // what FileName() must return. Quotes belong to the shown text only: a name with a blank gains a
  // pair on the way in and loses it on the way out.
  void quotesNamesWithBlanks_data() {
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("read");
    QTest::newRow("plain") << "/home/anna/logo.bmp"
                           << "/home/anna/logo.bmp"
                           << "/home/anna/logo.bmp";
    QTest::newRow("blank") << "/home/anna/my logo.bmp"
                           << "\"/home/anna/my logo.bmp\""
                           << "/home/anna/my logo.bmp";
    // A name that arrives with its quotes must not get a second pair, yet it still reads back
    // bare.
    QTest::newRow("already quoted") << "\"/a b/c.png\""
                                    << "\"/a b/c.png\""
                                    << "/a b/c.png";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
  }
  void quotesNamesWithBlanks() {
    QFETCH(QString, set);
    QFETCH(QString, shown);
    QFETCH(QString, read);
    FilenameEdit e;
    e.SetFileName(set);
    QCOMPARE(e.lineEdit()->text(), shown);
    QCOMPARE(e.FileName(), read);
  }

  void typedQuotesAreNotPartOfTheName() {
    FilenameEdit e;
    e.lineEdit()->setText(QStringLiteral("\"/x y/z.jpg\""));
    QCOMPARE(e.FileName(), QStringLiteral("/x y/z.jpg"));
    e.lineEdit()->setText(QStringLiteral("\""));  // a lone quote is no pair
    QCOMPARE(e.FileName(), QStringLiteral("\""));
  }

  void validFileNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "/home/anna/logo.bmp" << true;
    QTest::newRow("blank in quotes") << "\"/home/anna/my logo.bmp\"" << true;
    // An empty field counts as valid, so a caller that needs a name has to test for emptiness
    // itself.
    QTest::newRow("empty") << "" << true;
    QTest::newRow("less") << "/a<b.bmp" << false;
    QTest::newRow("greater") << "/a>b.bmp" << false;
    QTest::newRow("quote inside") << "/a\"b.bmp" << false;
    QTest::newRow("bracket open") << "/a[1].bmp" << false;
    QTest::newRow("bracket close") << "/a]b.bmp" << false;
    QTest::newRow("bar") << "/a|b.bmp" << false;
    // A surrounding pair alone is accepted, as the "blank in quotes" row shows; here it is the
    // third quote, left inside the pair, that makes the name invalid.
    QTest::newRow("quote inside quotes") << "\"/a\"b.bmp\"" << false;
  }
  void validFileNames() {
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(FilenameEdit::IsValidFileName(name), valid);
  }

  void changedOnlyWhenTheTextChanges() {
    FilenameEdit e;
    QSignalSpy spy(&e, &FilenameEdit::Changed);
    e.SetFileName(QStringLiteral("/a.bmp"));
    QCOMPARE(spy.count(), 1);
    e.SetFileName(QStringLiteral("/a.bmp"));
    QCOMPARE(spy.count(), 1);
    e.SetFileName(QString());
    QCOMPARE(spy.count(), 2);
    // The field is already empty, so setting a null string leaves its text alone and the count
    // stays at 2.
    e.SetFileName(QString());
    QCOMPARE(spy.count(), 2);
    QTest::keyClicks(e.lineEdit(), QStringLiteral("ab"));
    // Each key press changes the text once, so typing "ab" takes the count from 2 to 4.
    QCOMPARE(spy.count(), 4);
    QCOMPARE(e.FileName(), QStringLiteral("ab"));
  }

  // A filter that takes long to make is made once, when it is first needed; a plain one set
  // afterwards replaces it.
  void aFilterIsMadeWhenFirstNeeded() {
    ScriptedFilenameEdit e;
    int made = 0;
    e.SetFilter([&made] {
      ++made;
      return QStringLiteral("Bilder (*.png);;Alle Dateien (*)");
    });
    // Setting the function must not run it; the counter, captured by reference, would show it.
    QCOMPARE(made, 0);
    e.answer = QStringLiteral("/tmp/a.png");
    // The click runs AskFileName before it returns, so the recorded filter can be checked on the
    // next line.
    QTest::mouseClick(e.browseButton(), Qt::LeftButton);
    QCOMPARE(e.askedFilters, QStringList{QStringLiteral("Bilder (*.png);;Alle Dateien (*)")});
    QCOMPARE(e.Filter(), QStringLiteral("Bilder (*.png);;Alle Dateien (*)"));
    // The filter was asked for twice by now, once inside AskFileName and once just above, so a
    // count of 1 shows that the first result was kept.
    QCOMPARE(made, 1);
    e.SetFilter(QStringLiteral("Bitmaps (*.bmp)"));
    QCOMPARE(e.Filter(), QStringLiteral("Bitmaps (*.bmp)"));
    QCOMPARE(made, 1);
  }

  void browseStartsInTheNamesFolderAndSetsTheChoice() {
    ScriptedFilenameEdit e;
    e.SetFilter(QStringLiteral("Bitmaps (*.bmp);;Alle Dateien (*)"));
    QCOMPARE(e.Filter(), QStringLiteral("Bitmaps (*.bmp);;Alle Dateien (*)"));
    e.SetFileName(QStringLiteral("/tmp/my pictures/old.bmp"));
    // Attached after the starting name is set, so that only changes made by browsing are counted.
    QSignalSpy spy(&e, &FilenameEdit::Changed);

    e.answer = QStringLiteral("/tmp/new pictures/new.bmp");
    QTest::mouseClick(e.browseButton(), Qt::LeftButton);
    // The field shows the old name in quotes because of its blank, but the folder handed to the
    // dialog must come from the bare name.
    QCOMPARE(e.askedDirs, QStringList{QStringLiteral("/tmp/my pictures")});
    QCOMPARE(e.FileName(), QStringLiteral("/tmp/new pictures/new.bmp"));
    QCOMPARE(e.lineEdit()->text(), QStringLiteral("\"/tmp/new pictures/new.bmp\""));
    QCOMPARE(spy.count(), 1);

    e.answer.clear();  // cancel keeps the name
    QTest::mouseClick(e.browseButton(), Qt::LeftButton);
    // The start folder follows the name chosen a moment ago, not the one the test began with.
    QCOMPARE(e.askedDirs.last(), QStringLiteral("/tmp/new pictures"));
    QCOMPARE(e.FileName(), QStringLiteral("/tmp/new pictures/new.bmp"));
    QCOMPARE(spy.count(), 1);

    e.SetFileName(QString());  // no name: the dialog picks its own folder
    QTest::mouseClick(e.browseButton(), Qt::LeftButton);
    // A null and an empty QString compare equal, so either one passes as "no folder".
    QCOMPARE(e.askedDirs.last(), QString());
  }
};

QTEST_MAIN(TestFilenameEdit)
#include "tst_filenameedit.moc"
