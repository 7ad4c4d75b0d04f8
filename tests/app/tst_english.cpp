// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// Under an English system the windows speak English: the program's start-up installs its English
// translation, and Qt's own buttons stay English.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include "ErrorTexts.h"
#include "ModalDriver.h"
#include "PaperSizeDialog.h"
#include "PermissionBitsCount.h"
#include "TApplicationForms.h"
#include "TPresetsForm.h"
#include "UiLanguage.h"
#include "codec/reader/DibOpenFilter.h"
#include "qt/DibFilterToQt.h"

namespace {

// The German source texts whose English differs, from the committed translation: a window
// text among them escaped the translation.
QSet<QString> GermanOnlyTexts() {
  // The path is a macro set by the build. A file that cannot be opened gives an empty set, which
  // the size check in initTestCase() turns into a failure.
  QFile file(QStringLiteral(ZW_TRANSLATION_TS));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QSet<QString> german;
  QXmlStreamReader xml(&file);
  QString source;
  while (!xml.atEnd()) {
    // Only start tags matter here. readElementText() below then reads on to the matching end tag,
    // so the loop goes on behind the element.
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    // A message in the file has its source before its translation, so the source is kept until the
    // translation arrives to be compared with it.
    if (xml.name() == QLatin1String("source")) {
      source = xml.readElementText();
    } else if (xml.name() == QLatin1String("translation")) {
      const QString translation = xml.readElementText();
      // A text that is the same in both languages is left out: a window showing it would be right
      // in English too.
      if (translation != source) german.insert(source);
    }
  }
  return german;
}

// Every text a window shows of itself and its children: titles, captions, tool tips and list
// entries.
QStringList ShownTexts(QWidget& window) {
  QStringList texts{window.windowTitle()};
  // findChildren() goes through all levels but leaves out the window itself, so the window is put
  // in front to have its own tool tip read as well.
  QList<QWidget*> widgets = window.findChildren<QWidget*>();
  widgets.prepend(&window);
  for (QWidget* w : widgets) {
    texts << w->toolTip();
    // The casts are independent of each other and also match derived classes: check boxes, radio
    // buttons and tool buttons all come in as QAbstractButton.
    if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
    if (auto* group = qobject_cast<QGroupBox*>(w)) texts << group->title();
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
      for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i) << tabs->tabToolTip(i);
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      // The entries live in the combo box's model, not in child widgets, so the search above does
      // not meet them. An entry without a tool tip gives an empty string here.
      for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i) << combo->itemData(i, Qt::ToolTipRole).toString();
    }
  }
  // QString() compares equal to an empty string as well as to a null one, so this drops every text
  // that was not set.
  texts.removeAll(QString());
  return texts;
}

}  // namespace

// QtTest calls initTestCase() once before the tests, and none of them runs if it fails. It
// installs the translators for the whole process and fills germanOnly_; after that the tests do
// not depend on each other, as each builds the windows or texts it needs.
class TestEnglish : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The windows come and go with each test. By default Qt asks the application to quit when the
    // last visible one closes, which could disturb the event loop of a later dialog.
    QApplication::setQuitOnLastWindowClosed(false);
    // As main() does it.
    QCOMPARE(SystemUiLanguage(), UiLanguage::English);
    // tr() looks a text up at the moment it is called, so the translators have to be in place
    // before a test builds its first window.
    QVERIFY(InstallUiTranslations(*QCoreApplication::instance(), SystemUiLanguage()));
    germanOnly_ = GermanOnlyTexts();
    // Without this floor an empty or nearly empty set would let noGermanLeftInTheWindows() pass
    // without having compared anything.
    QVERIFY(germanOnly_.size() > 200);
  }

  void mainWindowCaptions() {
    TApplicationForms forms;
    auto* tabs = forms.Main.findChild<QTabWidget*>(QStringLiteral("PageControl2"));
    QVERIFY(tabs);
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i) titles << tabs->tabText(i);
    // Comparing the whole list fixes the number and the order of the tabs, not just their words.
    QCOMPARE(titles, (QStringList{"Basic Settings", "Margins", "Insert Picture",
                                  "Background Texture", "Free Text", "Print"}));
    // The widgets are found by object name, so renaming one in the window needs the same change
    // here. The ampersand marks the shortcut letter and is part of the translated text.
    QCOMPARE(forms.Main.findChild<QAbstractButton*>(QStringLiteral("NewBtn"))->text(),
             QString("&New"));
    QCOMPARE(forms.Main.findChild<QAbstractButton*>(QStringLiteral("KalBtn"))->text(),
             QString("&Calibrate printer"));
    QCOMPARE(forms.Main.findChild<QComboBox*>(QStringLiteral("RulingKindCombo"))->itemText(0),
             QString("Dot grid"));
    QCOMPARE(forms.Main.findChild<QComboBox*>(QStringLiteral("PaperCombo"))->itemText(0),
             QString("From printer"));
    QCOMPARE(forms.KalForm.windowTitle(), QString("Calibrate Printer..."));
    QCOMPARE(forms.PrintForm.windowTitle(), QString("Print Picture..."));
    QCOMPARE(forms.ViewPicForm.windowTitle(), QString("View Picture..."));
  }

  // No text of the windows is one of the German texts, and none has a German letter.
  void noGermanLeftInTheWindows() {
    TApplicationForms forms;
    // Both dialogs are declared after forms and so are destroyed before it. A Qt parent deletes
    // the children it still has, and these live on the stack.
    PaperSizeDialog paper(zw::PageSettings{zw::PaperSize::Custom}, &forms.Main);
    TPresetsForm presets({}, QStringLiteral("/nonexistent/neu.zwk"), &forms.Main);
    // The letters catch what the set cannot: a German text absent from the translation file, or
    // one with a value filled in, which no longer equals its source. The set in turn catches
    // German words without such letters.
    const QRegularExpression germanLetters(QStringLiteral("[äöüÄÖÜß]"));
    QStringList left;
    for (QWidget* window : std::initializer_list<QWidget*>{
             &forms.Main, &forms.KalForm, &forms.PrintForm, &forms.ViewPicForm, &paper, &presets}) {
      // Finds are collected rather than checked one by one, so that a single run names each
      // leftover text with the class of its window.
      for (const QString& text : ShownTexts(*window)) {
        if (germanOnly_.contains(text) || text.contains(germanLetters))
          left << QString::fromLatin1(window->metaObject()->className()) + QStringLiteral(": ") +
                      text;
      }
    }
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
  }

  // The program's question in English, with Qt's own buttons in English.
  void closingQuestionIsEnglish() {
    TApplicationForms forms;
    forms.Main.show();
    QString text;
    QStringList buttons;
    bool missed = true;
    // The answer is arranged before close(), which does not return while the question is open.
    // missed starts as true, so a question that never appears fails the test.
    OnNextModal<QMessageBox>(
        [&](QMessageBox* box) {
          text = box->text();
          // The texts are copied before the click that ends the box. Standard buttons may carry a
          // shortcut mark depending on the platform, so "&Cancel" and "Cancel" both count as
          // "Cancel".
          buttons << box->button(QMessageBox::Ok)->text().remove('&')
                  << box->button(QMessageBox::Cancel)->text().remove('&');
          box->button(QMessageBox::Cancel)->click();
        },
        &missed);
    forms.Main.close();
    QVERIFY(!missed);
    QCOMPARE(text, QString("This ends the program! All unsaved data will be lost!"));
    QCOMPARE(buttons, (QStringList{"OK", "Cancel"}));
  }

  void qtDialogButtonsAreEnglish() {
    TPresetsForm presets({}, QStringLiteral("/nonexistent/neu.zwk"));
    QCOMPARE(presets.findChild<QAbstractButton*>(QStringLiteral("CloseBtn"))->text().remove('&'),
             QString("Close"));
    // The box belongs to no window of the program and is never shown: its buttons have their
    // captions as soon as it is constructed.
    QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No);
    QCOMPARE(buttons.button(QDialogButtonBox::Yes)->text().remove('&'), QString("Yes"));
    QCOMPARE(buttons.button(QDialogButtonBox::No)->text().remove('&'), QString("No"));
  }

  // Texts the Qt-free layers hand to the window come translated too.
  void textsOfTheCoreAreTranslated() {
    // The explicit length 3 keeps the zero byte and the b; built from the bare literal, the string
    // would end after "a". In the message the byte has to appear as a visible backslash and 0.
    QCOMPARE(DesignFileErrorText({zw::DesignFileErrc::InvalidFileName, 0, std::string("a\0b", 3)}),
             QString("Invalid file name - a\\0b"));
    QCOMPARE(DesignFileErrorText({zw::DesignFileErrc::CannotOpen, 0, {}}),
             QString("Could not open the file!"));
    QCOMPARE(DesignFileWarningMessage(zw::DesignFileWarning::NewerExtension),
             QString("The file comes from a newer version of the program - its additional "
                     "settings were not taken over!"));
    const QString pictures = zw::DibFilterToQt(zw::GetDIBOpenFilter());
    // Qt separates filter entries with ";;". The checks fix the first and last entry and two in
    // between, and leave the remaining formats open.
    QVERIFY(pictures.startsWith(QStringLiteral("All images (")));
    QVERIFY(pictures.contains(QStringLiteral(";;SVG graphic (*.svg *.svgz);;")));
    QVERIFY(pictures.contains(QStringLiteral(";;All image files (*.bmp ")));
    QVERIFY(pictures.endsWith(QStringLiteral(";;All files (*)")));
    QCOMPARE(PrintErrorText({zw::PrintErrc::Cancelled}), QString("Printing was cancelled."));
  }

  // A design file that cannot be opened or saved: the classic message, and beneath it the file and
  // why.
  void designFileMessagesSayWhyInEnglish_data() {
    // The name is relative to the temporary folder and also picks the route: a name with a folder
    // part is saved, one without is opened.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing.zwk"
                             << "Could not open the file!"
                             << "No such file or directory";
    QTest::newRow("cut off") << "short.zwk"
                             << "Read beyond end of file"
                             << "The file ends before the design is complete: it is cut off or "
                                "damaged.";
    // Saved, into a folder others may only read.
    QTest::newRow("read-only folder") << "read only/new.zwk"
                                      << "Could not create the file!"
                                      << "Permission denied";
  }
  void designFileMessagesSayWhyInEnglish() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile cut(dir.filePath("short.zwk"));
    QVERIFY(cut.open(QIODevice::WriteOnly) && cut.write("Zeilwerk") == 8);
    // QFile buffers what it writes, so the file has to be closed for its eight bytes to be there
    // when the window opens it.
    cut.close();
    TApplicationForms forms;
    QString text, detail;
    bool missed = true;
    OnNextModal<QMessageBox>(
        [&](QMessageBox* box) {
          text = box->text();
          detail = box->informativeText();
          box->accept();
        },
        &missed);
    // Everything before the last slash: "read only/new.zwk" gives "read only", while "missing.zwk"
    // gives an empty string and is opened.
    const QString folder = name.section('/', 0, -2);
    if (folder.isEmpty()) {
      forms.Main.OpenFile(dir.filePath(name));
    } else {
      // A temporary folder is open to its owner alone. Others need to read and enter it, or a save
      // as another user would already fail here and not at the folder inside.
      QVERIFY(QFile::setPermissions(
          dir.path(), QFile::permissions(dir.path()) | QFile::ReadOther | QFile::ExeOther));
      QVERIFY(QDir(dir.path()).mkdir(folder));
      // No write bit for anyone, the owner included. The bits are set after mkdir(), and the save
      // must then fail when it creates the file.
      QVERIFY(QFile::setPermissions(dir.filePath(folder), QFile::ReadOwner | QFile::ExeOwner |
                                                              QFile::ReadOther | QFile::ExeOther));
      // Write bits do not hold back a process run by root, so this object has to stay in scope,
      // and Holds() be true, while the file is saved.
      const PermissionBitsCount asAUser;
      QVERIFY(asAUser.Holds());
      forms.Main.SaveFile(dir.filePath(name));
    }
    QVERIFY(!missed);
    QCOMPARE(text, message);
    // The detail is the full path in the system's notation, a colon and the reason, as in
    // "/tmp/x/missing.zwk: No such file or directory".
    QCOMPARE(detail, QDir::toNativeSeparators(dir.filePath(name)) + ": " + reason);
  }

 private:
  // Filled once by initTestCase() and only read afterwards.
  QSet<QString> germanOnly_;
};

int main(int argc, char** argv) {
  // An English system, set before QApplication reads it: the locale names the language, and
  // LANGUAGE (which Qt reads first) says the same.
  qputenv("LANGUAGE", "en_US:en");
  // LC_ALL overrides LANG and the single LC_ variables, so the settings of the machine running the
  // test cannot show through.
  qputenv("LC_ALL", "en_US.UTF-8");
  qputenv("LANG", "en_US.UTF-8");
  QApplication app(argc, argv);
  TestEnglish test;
  // QTEST_MAIN would do this itself; a main() written by hand has to, so that QtTest can find test
  // data relative to the source.
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "tst_english.moc"
