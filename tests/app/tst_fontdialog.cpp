// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "ColorPickerCombo.h"
#include "GermanTranslations.h"
#include "ModalDriver.h"
#include "TAppServices.h"
#include "TMainForm.h"
#include "document/DesignFields.h"
#include "document/DesignFile.h"

namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the font dialog showed when it came up.
struct Shown {
  QString family;
  bool bold = false;
  bool italic = false;
  int size = 0;
};

// `entry` in whichever of the dialog's lists holds it (faces, styles and sizes each have
// one), with its list; no list when none does.
struct ListEntry {
  QListView* list = nullptr;
  QModelIndex index;
};
ListEntry Find(QFontDialog* d, const QString& entry) {
  for (QListView* list : d->findChildren<QListView*>()) {
    const QModelIndexList hits = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                                      entry, 1, Qt::MatchExactly);
    if (!hits.isEmpty()) return {list, hits.first()};
  }
  return {};
}

// Selects `entry` in the list that holds it, as a click on it would.
bool Choose(QFontDialog* d, const QString& entry) {
  const ListEntry found = Find(d, entry);
  if (found.list) found.list->setCurrentIndex(found.index);
  return found.list != nullptr;
}

QCheckBox* CheckBoxCalled(QFontDialog* d, const QString& text) {
  for (QCheckBox* box : d->findChildren<QCheckBox*>())
    if (box->text().remove(QLatin1Char('&')) == text) return box;
  return nullptr;
}

QLineEdit* SampleOf(QFontDialog* d) {
  return d->findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"));
}

zw::TFontStyle StyleOf(bool bold, bool italic, bool underline = false, bool strikeOut = false) {
  return {bold, italic, underline, strikeOut};
}

}  // namespace

Q_DECLARE_METATYPE(zw::TDesignFont)

class TestFontDialog : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

  // The design as the window saves it into a file of the test's own.
  QByteArray Saved(TMainForm& form, const QString& name) {
    const QString path = dir.filePath(name);
    QFile::remove(path);
    form.SaveFile(path);
    return ReadAll(path);
  }

  // Opens the window's font dialog, lets `act` work in it as the user would, then presses OK
  // or Cancel. What the dialog showed on coming up goes to `shown`.
  static void RunFontDialog(TMainForm& form, const std::function<void(QFontDialog*)>& act, bool ok,
                            Shown* shown = nullptr) {
    bool missed = false;
    OnNextModal<QFontDialog>(
        [&](QFontDialog* d) {
          if (shown) {
            const QFont f = d->currentFont();
            *shown = {f.family(), f.bold(), f.italic(), f.pointSize()};
          }
          act(d);
          if (ok)
            d->accept();
          else
            d->reject();
        },
        &missed);
    form.FontBtnClick();
    QVERIFY2(!missed, "the font dialog did not come up");
  }

 private slots:
  void initTestCase() {
    QApplication::setQuitOnLastWindowClosed(false);
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(dir.isValid());
    // As in the program: the dialog's style names are then translated, which changes how
    // Qt's dialog matches a font without a style name to a face's styles.
    QVERIFY(InstallGermanQtTranslations(*QCoreApplication::instance()));
  }

  // OK without a change leaves the font and the saved file exactly as they were, and the
  // dialog shows the font as it is drawn.
  void unchangedFontIsKept_data() {
    QTest::addColumn<bool>("viaNew");  // New sets the face; the style is set before it
    QTest::addColumn<zw::TDesignFont>("font");
    QTest::addColumn<QString>("shownFamily");

    auto font = [](const char* name, int size, zw::TFontStyle style) {
      zw::TDesignFont f = zw::NewDesign().Font;
      f.Name = name;
      f.Size = size;
      f.Style = style;
      return f;
    };
    // Arial is not installed here: fontconfig draws it with Liberation Sans.
    QTest::newRow("Arial regular after New")
        << true << font("Arial", 9, StyleOf(false, false)) << "Liberation Sans";
    QTest::newRow("Arial bold after New")
        << true << font("Arial", 9, StyleOf(true, false)) << "Liberation Sans";
    QTest::newRow("DejaVu Serif plain")
        << false << font("DejaVu Serif", 9, StyleOf(false, false)) << "DejaVu Serif";
    QTest::newRow("DejaVu Sans bold italic 14 pt")
        << false << font("DejaVu Sans", 14, StyleOf(true, true)) << "DejaVu Sans";
    zw::TDesignFont rare = font("Liberation Mono", 11, StyleOf(false, true, true, true));
    rare.Charset = 238;  // EASTEUROPE_CHARSET
    rare.Pitch = zw::TFontPitch::fpFixed;
    rare.Color = zw::clWindowText;
    QTest::newRow("Liberation Mono italic, lines, charset and pitch, system colour")
        << false << rare << "Liberation Mono";
    zw::TDesignFont unknown = font("Keine Solche Schrift", 12, StyleOf(false, false));
    unknown.Color = zw::Rgb(0x12, 0x34, 0x56);
    QTest::newRow("unknown face, other colour")
        << false << unknown << QFontInfo(QFont(QStringLiteral("Keine Solche Schrift"))).family();
  }
  void unchangedFontIsKept() {
    QFETCH(bool, viaNew);
    QFETCH(zw::TDesignFont, font);
    QFETCH(QString, shownFamily);
    TAppServices services;
    TMainForm form(services);
    if (viaNew) {
      form.FontDialog1Font.Style = font.Style;
      form.NewBtnClick();
    } else {
      zw::TPaperDesign design = zw::NewDesign();
      design.Font = font;
      form.ApplyDesign(design);
    }
    QCOMPARE(form.FontDialog1Font, font);
    const QByteArray before = Saved(form, QStringLiteral("before.zwk"));
    QVERIFY(!before.isEmpty());

    Shown shown;
    RunFontDialog(
        form, [](QFontDialog*) {}, true, &shown);

    QCOMPARE(shown.family, shownFamily);
    QCOMPARE(shown.bold, font.Style.Bold);
    QCOMPARE(shown.italic, font.Style.Italic);
    QCOMPARE(shown.size, font.Size);
    QCOMPARE(form.FontDialog1Font, font);
    QCOMPARE(Saved(form, QStringLiteral("after.zwk")), before);
  }

  // What the user changes in the dialog is taken, and only that: a face that is not
  // installed stays unless another face is chosen.
  void changesAreTaken_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<zw::TDesignFont>("expected");

    const zw::TDesignFont start = zw::NewDesign().Font;  // Arial 9 pt, plain, black
    zw::TDesignFont f = start;
    f.Size = 14;
    QTest::newRow("size") << "14" << f;
    f = start;
    f.Style.Bold = true;
    QTest::newRow("style") << "Bold" << f;
    f = start;
    f.Style.Underline = true;
    QTest::newRow("underline") << "Unterstrichen" << f;
    f = start;
    f.Style.StrikeOut = true;
    QTest::newRow("strike-out") << "Durchgestrichen" << f;
    // Qt's dialog would take the face's first style, "Condensed Italic", here.
    f = start;
    f.Name = "DejaVu Serif";
    QTest::newRow("face keeps plain") << "DejaVu Serif" << f;
  }
  void changesAreTaken() {
    QFETCH(QString, action);
    QFETCH(zw::TDesignFont, expected);
    TAppServices services;
    TMainForm form(services);
    form.NewBtnClick();

    bool acted = false;
    RunFontDialog(
        form,
        [&](QFontDialog* d) {
          if (QCheckBox* box = CheckBoxCalled(d, action)) {
            box->click();
            acted = true;
          } else {
            acted = Choose(d, action);
          }
        },
        true);
    QVERIFY2(acted, "nothing in the dialog to change");

    QCOMPARE(form.FontDialog1Font, expected);
    // The file holds the changed font, as a design with that font saves it.
    zw::TPaperDesign design = form.ReadDesign();
    const QByteArray saved = Saved(form, QStringLiteral("changed.zwk"));
    design.Font = expected;
    form.ApplyDesign(design);
    QCOMPARE(saved, Saved(form, QStringLiteral("expected.zwk")));
  }

  // Moving between faces keeps bold and italic where the new face lacks the style's name.
  void faceChangesKeepBoldAndItalic_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("otherFace");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::newRow("Regular to Book") << "Liberation Sans"
                                     << "Regular"
                                     << "DejaVu Serif" << false << false;
    QTest::newRow("Regular to Book, first style oblique") << "Liberation Sans"
                                                          << "Regular"
                                                          << "DejaVu Sans" << false << false;
    QTest::newRow("Book to Regular") << "DejaVu Serif"
                                     << "Book"
                                     << "Liberation Serif" << false << false;
    QTest::newRow("Bold Italic to Bold Oblique") << "Liberation Serif"
                                                 << "Bold Italic"
                                                 << "DejaVu Sans" << true << true;
    QTest::newRow("Bold to Bold") << "DejaVu Sans"
                                  << "Bold"
                                  << "Liberation Mono" << true << false;
  }
  void faceChangesKeepBoldAndItalic() {
    QFETCH(QString, face);
    QFETCH(QString, style);
    QFETCH(QString, otherFace);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    TAppServices services;
    TMainForm form(services);
    QFont shownAfter;
    QString styleListed;
    RunFontDialog(
        form,
        [&](QFontDialog* d) {
          if (!Choose(d, face) || !Choose(d, style) || !Choose(d, otherFace)) return;
          shownAfter = d->currentFont();
          // The style list shows the sample's style.
          if (QListView* list = Find(d, shownAfter.styleName()).list)
            styleListed = list->currentIndex().data().toString();
        },
        true);
    QCOMPARE(shownAfter.family(), otherFace);
    QCOMPARE(shownAfter.bold(), bold);
    QCOMPARE(shownAfter.italic(), italic);
    QCOMPARE(styleListed, shownAfter.styleName());
    QCOMPARE(form.FontDialog1Font.Name, otherFace.toStdString());
    QCOMPARE(form.FontDialog1Font.Style, StyleOf(bold, italic));
  }

  // The colour is chosen beside underline and strike-out, from the same colours as the lines'.
  void colourIsChosenInTheDialog() {
    TAppServices services;
    TMainForm form(services);
    form.NewBtnClick();
    const QByteArray before = Saved(form, QStringLiteral("before.zwk"));
    QStringList offered;
    QString label;
    bool besideTheEffects = false;
    QColor sample;
    RunFontDialog(
        form,
        [&](QFontDialog* d) {
          auto* picker = d->findChild<ColorPickerCombo*>();
          if (!picker || !picker->isVisible()) return;
          for (int i = 0; i < picker->count(); ++i) offered << picker->itemText(i);
          for (QLabel* l : d->findChildren<QLabel*>())
            if (l->buddy() == picker) label = l->text();
          const QCheckBox* underline = CheckBoxCalled(d, QStringLiteral("Unterstrichen"));
          besideTheEffects = underline && underline->parent() == picker->parent();
          picker->setCurrentIndex(picker->findText(QStringLiteral("Navy")));
          if (QLineEdit* edit = SampleOf(d)) sample = edit->palette().color(QPalette::Text);
        },
        true);

    auto* lineColours = form.findChild<ColorPickerCombo*>(QStringLiteral("LineColorCombo"));
    QStringList lineOffered;
    for (int i = 0; i < lineColours->count(); ++i) lineOffered << lineColours->itemText(i);
    QCOMPARE(offered, lineOffered);
    QCOMPARE(label.remove(QLatin1Char('&')), QStringLiteral("Farbe:"));  // as it reads
    QVERIFY(besideTheEffects);
    QCOMPARE(sample, QColor(0, 0, 128));

    QCOMPARE(form.FontDialog1Font.Color, zw::Rgb(0, 0, 128));
    zw::TDesignFont expected = zw::NewDesign().Font;
    expected.Color = zw::Rgb(0, 0, 128);
    QCOMPARE(form.FontDialog1Font, expected);
    const QByteArray after = Saved(form, QStringLiteral("after.zwk"));
    QVERIFY(after != before);
    const auto read = zw::ReadDesignFile(dir.filePath(QStringLiteral("after.zwk")).toStdString());
    QVERIFY(read.ok());
    QCOMPARE(read.value().Stored.Font.Color, zw::Rgb(0, 0, 128));
  }

  void otherColourThroughTheColourDialog() {
    TAppServices services;
    TMainForm form(services);
    form.NewBtnClick();
    bool colourDialogMissed = false;
    QColor offered;
    RunFontDialog(
        form,
        [&](QFontDialog* d) {
          auto* picker = d->findChild<ColorPickerCombo*>();
          if (!picker) return;
          OnNextModal<QColorDialog>(
              [&](QColorDialog* c) {
                offered = c->currentColor();
                c->setCurrentColor(QColor(0x12, 0x34, 0x56));
                c->accept();
              },
              &colourDialogMissed);
          picker->setFocus();
          QTest::keyClick(picker, Qt::Key_End);  // "More..."
        },
        true);
    QVERIFY(!colourDialogMissed);
    QCOMPARE(offered, QColor(0, 0, 0));
    QCOMPARE(form.FontDialog1Font.Color, zw::Rgb(0x12, 0x34, 0x56));
    Saved(form, QStringLiteral("other.zwk"));
    const auto read = zw::ReadDesignFile(dir.filePath(QStringLiteral("other.zwk")).toStdString());
    QVERIFY(read.ok());
    QCOMPARE(read.value().Stored.Font.Color, zw::Rgb(0x12, 0x34, 0x56));
  }

  // Cancel keeps face, style, size and colour, and the file.
  void cancelKeepsEverything() {
    TAppServices services;
    TMainForm form(services);
    zw::TPaperDesign design = zw::NewDesign();
    design.Font.Name = "DejaVu Sans";
    design.Font.Style = StyleOf(true, false);
    design.Font.Color = zw::Rgb(128, 0, 0);
    form.ApplyDesign(design);
    const zw::TDesignFont font = form.FontDialog1Font;
    const QByteArray before = Saved(form, QStringLiteral("before.zwk"));

    bool changed = false;
    RunFontDialog(
        form,
        [&](QFontDialog* d) {
          auto* picker = d->findChild<ColorPickerCombo*>();
          QCheckBox* underline = CheckBoxCalled(d, QStringLiteral("Unterstrichen"));
          changed = picker && underline && Choose(d, QStringLiteral("Liberation Serif")) &&
                    Choose(d, QStringLiteral("Italic")) && Choose(d, QStringLiteral("20"));
          if (!changed) return;
          picker->setCurrentIndex(picker->findText(QStringLiteral("Red")));
          underline->click();
        },
        false);
    QVERIFY(changed);
    QCOMPARE(form.FontDialog1Font, font);
    QCOMPARE(Saved(form, QStringLiteral("after.zwk")), before);
  }
};

QTEST_MAIN(TestFontDialog)
#include "tst_fontdialog.moc"
