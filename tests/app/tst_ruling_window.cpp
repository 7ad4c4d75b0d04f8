// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The rulings beyond the classic paper types on the main window's first tab, through its
// widgets: the fourth paper-type button, the list of rulings, each ruling's settings, the
// school presets, New, and a design file saved and opened through the dialogs.

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMap>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <variant>

#include "ColorPickerCombo.h"
#include "FileDialogDriver.h"
#include "IntSpinEdit.h"
#include "ModalDriver.h"
#include "RealSpinEdit.h"
#include "TAppServices.h"
#include "TMainForm.h"
#include "document/Ruling.h"

namespace {

using zw::RulingKind;
using zw::TPaperType;

// The window on screen, as the list's popup needs it.
struct Window {
  TAppServices services;
  TMainForm form{services};
  QRadioButton* rulingCheck = form.findChild<QRadioButton*>("RulingCheck");
  QComboBox* list = form.findChild<QComboBox*>("RulingKindCombo");
  QGroupBox* group = form.findChild<QGroupBox*>("RulingGroup");
  QStackedWidget* pages = form.findChild<QStackedWidget*>("RulingPages");

  bool Show() {
    form.ShowAtStart();
    return QTest::qWaitForWindowExposed(&form);
  }
  template <class T>
  T* Get(const char* name) {
    auto* w = form.findChild<T*>(QString::fromLatin1(name));
    if (!w) qWarning("no control %s", name);
    return w;
  }
  zw::RulingSettings Ruling() const { return form.ReadDesign().Ruling; }
};

// Opens the list's popup with the mouse and takes the entry `text` with the keys, as a user
// would. (A click into the popup right after it opened is ignored, as the release of the
// click that opened it.)
void ChooseInList(QComboBox* combo, const QString& text) {
  const int row = combo->findText(text);
  QVERIFY2(row >= 0, qPrintable(text));
  QTest::mouseClick(combo, Qt::LeftButton);
  QAbstractItemView* view = combo->view();
  QTRY_VERIFY(view->isVisible());
  QTest::keyClick(view, Qt::Key_Home);
  for (int i = 0; i < row; ++i) QTest::keyClick(view, Qt::Key_Down);
  QTest::keyClick(view, Qt::Key_Return);
  QTRY_VERIFY(!view->isVisible());
}

// Types `text` into a spin field and settles it with Enter, as a user would.
void TypeInto(SpinField* field, const QString& text) {
  field->setFocus();
  field->lineEdit()->selectAll();
  QTest::keyClicks(field, text);
  QTest::keyClick(field, Qt::Key_Return);
}

// Clicks a check box on its indicator, where a user would; a box wider than its caption takes
// no click beyond it.
void ClickBox(QCheckBox* box) {
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// The classic design the ruling's kind is saved as; the design file's choice.
TPaperType NearestType(RulingKind kind) {
  switch (kind) {
    case RulingKind::DotGrid:
    case RulingKind::GraphPaper:
    case RulingKind::Seyes:
      return TPaperType::ptCheckered;
    default:
      return TPaperType::ptLined;
  }
}

// One ruling chosen in the list and one of its settings changed through its control.
struct Change {
  const char* tag;
  const char* entry;  // the list's entry
  RulingKind kind;
  const char* page;
  const char* control;
  enum { Type, Click, Colour } how;
  const char* input;  // what is typed, or the colour's name
  void (*expect)(zw::RulingSettings&);
};
const Change kChanges[] = {
    {"dot grid: dot size", "Punktraster", RulingKind::DotGrid, "RulingPageDotGrid",
     "DotGridDotDiameter", Change::Type, "2,25",
     [](zw::RulingSettings& r) { r.DotDiameter = 2.25L; }},
    {"graph paper: major line every", "Rasterpapier mit Hauptlinien", RulingKind::GraphPaper,
     "RulingPageGraphPaper", "GraphPaperMajorEvery", Change::Type, "5",
     [](zw::RulingSettings& r) { r.GraphMajorEvery = 5; }},
    {"school: mean line", "Schullineatur", RulingKind::School, "RulingPageSchool", "SchoolMeanLine",
     Change::Click, "", [](zw::RulingSettings& r) { r.SchoolMeanLine = false; }},
    {"Seyès: thin line colour", "Seyès-Lineatur", RulingKind::Seyes, "RulingPageSeyes",
     "SeyesThinColor", Change::Colour, "Red",
     [](zw::RulingSettings& r) { r.SeyesThinColor = zw::Rgb(255, 0, 0); }},
    {"staves: gap", "Notenlinien", RulingKind::MusicStaves, "RulingPageMusicStaves",
     "MusicStavesStaffGap", Change::Type, "15,5",
     [](zw::RulingSettings& r) { r.StaffGap = 15.5L; }},
    {"isometric: dots only", "Isometrisches Raster", RulingKind::Isometric, "RulingPageIsometric",
     "IsometricDots", Change::Click, "", [](zw::RulingSettings& r) { r.IsoDots = true; }},
};

// Every setting of every ruling away from its default, as the fields hold them.
zw::RulingSettings EverySettingChanged(RulingKind kind) {
  zw::RulingSettings r;
  r.Kind = kind;
  r.DotSpacing = 6.5L;
  r.DotDiameter = 0.75L;
  r.GraphSpacing = 2;
  r.GraphMajorEvery = 4;
  r.GraphMajorWidth = 1.25L;
  r.GraphMajorColor = zw::Rgb(0, 0, 128);
  r.SchoolAscender = 3.5L;
  r.SchoolXHeight = 4.25L;
  r.SchoolDescender = 3;
  r.SchoolGap = 6;
  r.SchoolAscenderLine = false;
  r.SchoolMeanLine = false;
  r.SchoolBaseLine = false;
  r.SchoolDescenderLine = false;
  r.SchoolBand = false;
  r.SchoolBandColor = zw::Rgb(12, 34, 56);
  r.SeyesSquare = 10;
  r.SeyesThinWidth = 0.5L;
  r.SeyesThinColor = zw::Rgb(200, 100, 50);
  r.StaffSpace = 2.5L;
  r.StaffGap = 9.75L;
  r.IsoSide = 7;
  r.IsoDots = true;
  r.IsoDotDiameter = 2;
  return r;
}

// `r` with the settings of the kinds it does not choose at their defaults.
zw::RulingSettings ChosenSettingsOnly(const zw::RulingSettings& r) {
  zw::RulingSettings only;
  only.Kind = r.Kind;
  for (const zw::RulingField& field : zw::RulingFields(r.Kind))
    std::visit([&](const auto& f) { only.*f.Member = r.*f.Member; }, field);
  return only;
}

// The names of the real fields of `kind`'s settings.
QStringList ChosenRealFields(RulingKind kind) {
  QStringList names;
  for (const zw::RulingField& field : zw::RulingFields(kind))
    if (std::holds_alternative<zw::RulingRealField>(field))
      names << QString::fromUtf8(zw::RulingKindName(kind).data()) +
                   QString::fromUtf8(zw::RulingFieldName(field).data(),
                                     qsizetype(zw::RulingFieldName(field).size()));
  return names;
}

}  // namespace

class TestRulingWindow : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

 private slots:
  void initTestCase() {
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(dir.isValid());
  }

  // The list offers the six rulings by their German names; the paper type starts lined.
  void startsWithTheClassicLinedPaper() {
    Window w;
    QVERIFY(w.rulingCheck && w.list && w.group && w.pages);
    QCOMPARE(w.rulingCheck->text().remove('&'), QString("Weitere Lineatur"));
    QStringList entries;
    for (int i = 0; i < w.list->count(); ++i) entries << w.list->itemText(i);
    QCOMPARE(entries, QStringList({"Punktraster", "Rasterpapier mit Hauptlinien", "Schullineatur",
                                   "Seyès-Lineatur", "Notenlinien", "Isometrisches Raster"}));
    QCOMPARE(w.group->title(), QString("Eigenschaften weitere Lineatur"));
    QVERIFY(!w.rulingCheck->isChecked());
    QVERIFY(!w.group->isEnabled());
    QCOMPARE(w.Ruling(), zw::RulingSettings{});
    auto* presets = w.Get<QComboBox>("SchoolPresetCombo");
    QStringList presetNames;
    for (int i = 0; i < presets->count(); ++i) presetNames << presets->itemText(i);
    QCOMPARE(presetNames,
             QStringList({"Lineatur 1", "Lineatur 2", "Lineatur 3", "Lineatur 3R (mit Rand)",
                          "Lineatur 4", "Lineatur 9 (4 mit Rand)", "Lineatur 7 (kariert 7 mm)",
                          "Lineatur 5 (kariert 5 mm)", "Lineatur 10 (5 mit Rand)"}));
    QCOMPARE(presets->currentIndex(), -1);
  }

  // Each setting's caption (its label, or the box's own text), unit and range, written out
  // so that a control under the wrong caption or with the wrong limits shows.
  void settingControls_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    const struct {
      const char* control;
      const char* caption;
      const char* unit;
      double min, max;
    } rows[] = {
        {"DotGridSpacing", "Abstand der Punkte:", "mm", 1, 10000},
        {"DotGridDotDiameter", "Punktgröße:", "Punkte", 0.1, 100},
        {"GraphPaperSpacing", "Abstand der Linien:", "mm", 1, 10000},
        {"GraphPaperMajorEvery", "Hauptlinie alle:", "Linien", 2, 1000},
        {"GraphPaperMajorWidth", "Stärke der Hauptlinien:", "Punkte", 0.01, 1000},
        {"GraphPaperMajorColor", "Farbe der Hauptlinien:", nullptr, 0, 0},
        {"SchoolAscender", "Oberlänge:", "mm", 0, 1000},
        {"SchoolXHeight", "Mittelband:", "mm", 0, 1000},
        {"SchoolDescender", "Unterlänge:", "mm", 0, 1000},
        {"SchoolGap", "Zwischenraum:", "mm", 0, 1000},
        {"SchoolAscenderLine", "Oberlinie", nullptr, 0, 0},
        {"SchoolMeanLine", "Mittellinie", nullptr, 0, 0},
        {"SchoolBaseLine", "Grundlinie", nullptr, 0, 0},
        {"SchoolDescenderLine", "Unterlinie", nullptr, 0, 0},
        {"SchoolBand", "Mittelband farbig", nullptr, 0, 0},
        {"SchoolBandColor", "Farbe:", nullptr, 0, 0},
        {"SchoolPresetCombo", "Vorlage:", nullptr, 0, 0},
        {"SeyesSquare", "Kästchengröße:", "mm", 2, 1000},
        {"SeyesThinWidth", "Stärke der Hilfslinien:", "Punkte", 0.01, 1000},
        {"SeyesThinColor", "Farbe der Hilfslinien:", nullptr, 0, 0},
        {"MusicStavesLineSpacing", "Linienabstand:", "mm", 0.5, 100},
        {"MusicStavesStaffGap", "Abstand der Systeme:", "mm", 0, 1000},
        {"IsometricSide", "Seitenlänge:", "mm", 1, 10000},
        {"IsometricDots", "Nur Punkte", nullptr, 0, 0},
        {"IsometricDotDiameter", "Punktgröße:", "Punkte", 0.1, 100},
    };
    for (const auto& r : rows)
      QTest::newRow(r.control) << QString::fromLatin1(r.control) << QString::fromUtf8(r.caption)
                               << (r.unit ? QString::fromLatin1(r.unit) : QString()) << r.min
                               << r.max;
    // Every setting of the ruling field table is among them.
    int settings = 0;
    for (int k = 1; k < zw::kRulingKindCount; ++k)
      settings += int(zw::RulingFields(RulingKind(k)).size());
    QCOMPARE(settings + 1, int(std::size(rows)));  // and the preset list
  }
  void settingControls() {
    QFETCH(QString, control);
    QFETCH(QString, caption);
    QFETCH(QString, unit);
    QFETCH(double, min);
    QFETCH(double, max);
    Window w;
    auto* c = w.form.findChild<QWidget*>(control);
    QVERIFY(c);
    QVERIFY(w.group->isAncestorOf(c));
    QString shown;
    if (auto* box = qobject_cast<QCheckBox*>(c)) {
      shown = box->text();
    } else {
      for (auto* label : w.group->findChildren<QLabel*>())
        if (label->buddy() == c) shown = label->text();
    }
    QCOMPARE(shown.remove('&'), caption);  // as it reads; the access keys are tst_keyboard's
    auto* unitLabel = w.form.findChild<QLabel*>(control + "Unit");
    QCOMPARE(unitLabel ? unitLabel->text() : QString(), unit);
    if (auto* real = qobject_cast<RealSpinEdit*>(c)) {
      QCOMPARE(double(real->Spec().Min), min);
      QCOMPARE(double(real->Spec().Max), max);
      QCOMPARE(double(real->Spec().Step), 0.1);
      QCOMPARE(real->Spec().Decimals, 2);
    } else if (auto* whole = qobject_cast<IntSpinEdit*>(c)) {
      QCOMPARE(double(whole->Minimum()), min);
      QCOMPARE(double(whole->Maximum()), max);
    }
  }

  // Choosing a ruling in the list makes it the paper type, the entry shown at start too;
  // a setting changed through its control is in the design at once, the others stay.
  void choosingARulingAndChangingASetting_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(kChanges)); ++i) QTest::newRow(kChanges[i].tag) << i;
  }
  void choosingARulingAndChangingASetting() {
    QFETCH(int, row);
    const Change& change = kChanges[row];
    Window w;
    QVERIFY(w.Show());
    const zw::TPaperDesign before = w.form.ReadDesign();

    ChooseInList(w.list, QString::fromUtf8(change.entry));
    if (QTest::currentTestFailed()) return;
    QVERIFY(w.rulingCheck->isChecked());
    QVERIFY(!w.form.findChild<QRadioButton*>("LiniertCheck")->isChecked());
    QVERIFY(w.group->isEnabled());
    QCOMPARE(w.pages->currentWidget()->objectName(), QString(change.page));
    zw::RulingSettings expected;
    expected.Kind = change.kind;
    QCOMPARE(w.Ruling(), expected);

    QWidget* control = w.form.findChild<QWidget*>(change.control);
    QVERIFY(control);
    QVERIFY(control->isVisible());
    switch (change.how) {
      case Change::Type:
        TypeInto(static_cast<SpinField*>(control), QString::fromUtf8(change.input));
        break;
      case Change::Click:
        ClickBox(static_cast<QCheckBox*>(control));
        break;
      case Change::Colour:
        ChooseInList(static_cast<QComboBox*>(control), QString::fromUtf8(change.input));
        break;
    }
    change.expect(expected);
    const zw::TPaperDesign after = w.form.ReadDesign();
    QCOMPARE(after.Ruling, expected);
    // The classic fields are what they were; the paper type is the one the file stores.
    zw::TPaperDesign classic = after;
    classic.Ruling = before.Ruling;
    classic.PaperType = before.PaperType;
    QCOMPARE(classic, before);
    QCOMPARE(after.PaperType, NearestType(change.kind));
  }

  // The dot size of the isometric grid and the band's colour count only with their boxes.
  void settingsThatCountOnlyWithTheirBox() {
    Window w;
    QVERIFY(w.Show());
    ChooseInList(w.list, "Isometrisches Raster");
    auto* dots = w.Get<QCheckBox>("IsometricDots");
    auto* dotSize = w.Get<RealSpinEdit>("IsometricDotDiameter");
    auto* band = w.Get<QCheckBox>("SchoolBand");
    auto* bandColour = w.Get<ColorPickerCombo>("SchoolBandColor");
    QVERIFY(!dots->isChecked() && !dotSize->isEnabled());
    dots->click();
    QVERIFY(dotSize->isEnabled());
    QVERIFY(band->isChecked() && bandColour->isEnabled());
    band->click();
    QVERIFY(!bandColour->isEnabled());
    // A classic paper type turns the whole group off; back, each is as it was.
    w.form.findChild<QRadioButton*>("NoLinesCheck")->click();
    QVERIFY(!dotSize->isEnabled());
    w.rulingCheck->click();
    QVERIFY(dotSize->isEnabled());
    QVERIFY(!bandColour->isEnabled());
  }

  // A classic button gives no ruling and keeps every setting; "Weitere Lineatur" brings the
  // ruling back as it was.
  void switchingToAClassicTypeAndBack_data() {
    QTest::addColumn<QString>("classic");
    QTest::addColumn<int>("type");
    QTest::newRow("lined") << "LiniertCheck" << int(TPaperType::ptLined);
    QTest::newRow("checkered") << "KariertCheck" << int(TPaperType::ptCheckered);
    QTest::newRow("no lines") << "NoLinesCheck" << int(TPaperType::ptNoLines);
  }
  void switchingToAClassicTypeAndBack() {
    QFETCH(QString, classic);
    QFETCH(int, type);
    Window w;
    QVERIFY(w.Show());
    ChooseInList(w.list, "Schullineatur");
    TypeInto(w.Get<RealSpinEdit>("SchoolGap"), "7,5");
    ClickBox(w.Get<QCheckBox>("SchoolBand"));
    const zw::RulingSettings chosen = w.Ruling();
    QCOMPARE(chosen.Kind, RulingKind::School);
    QCOMPARE(double(chosen.SchoolGap), 7.5);
    QVERIFY(!chosen.SchoolBand);

    auto* button = w.form.findChild<QRadioButton*>(classic);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(button->isChecked());
    QVERIFY(!w.rulingCheck->isChecked());
    QVERIFY(!w.group->isEnabled());
    const zw::TPaperDesign classicDesign = w.form.ReadDesign();
    QCOMPARE(int(classicDesign.PaperType), type);
    zw::RulingSettings kept = chosen;
    kept.Kind = RulingKind::Classic;
    QCOMPARE(classicDesign.Ruling, kept);
    QCOMPARE(w.list->currentText(), QString("Schullineatur"));  // the list keeps its entry

    QTest::mouseClick(w.rulingCheck, Qt::LeftButton);
    QVERIFY(!button->isChecked());
    QVERIFY(w.group->isEnabled());
    QCOMPARE(w.Ruling(), chosen);
  }

  // While a ruling is the paper type the lined and checkered paper's settings draw nothing:
  // they are off, keep what was typed through a save, and count again with a classic type.
  void classicSettingsAreOffWhileARulingIsChosen() {
    Window w;
    QVERIFY(w.Show());
    auto* lineSpace = w.Get<RealSpinEdit>("LineSpaceEd");
    auto* caretH = w.Get<RealSpinEdit>("CaretSpaceHED");
    auto* caretV = w.Get<RealSpinEdit>("CaretSpaceVED");
    const QList<QWidget*> settings = {lineSpace,
                                      caretH,
                                      caretV,
                                      w.Get<QCheckBox>("WithoutFirstLineCheck"),
                                      w.Get<QCheckBox>("WithoutLastLineCheck"),
                                      w.Get<QLabel>("Label1"),
                                      w.Get<QLabel>("Label3"),
                                      w.Get<QLabel>("Label5")};
    QVERIFY(!settings.contains(nullptr));
    const auto enabled = [&settings](bool on) {
      for (const QWidget* s : settings)
        if (s->isEnabled() != on) return false;
      return true;
    };
    const auto typed = [&] {
      return QStringList{lineSpace->text(), caretH->text(), caretV->text()};
    };
    const QStringList mine = {"7,25", "6,50", "4,75"};
    QVERIFY(enabled(true));
    TypeInto(lineSpace, "7,25");
    TypeInto(caretH, "6,5");
    TypeInto(caretV, "4,75");
    QCOMPARE(typed(), mine);

    ChooseInList(w.list, "Punktraster");
    QVERIFY(w.rulingCheck->isChecked());
    QVERIFY(enabled(false));
    QVERIFY(w.group->isEnabled());
    const QString file = dir.filePath(QStringLiteral("getippt.zwk"));
    bool missed = false;
    OnNextModal<QFileDialog>([&](QFileDialog* d) { ChooseFile(d, file); }, &missed);
    QTest::mouseClick(w.Get<QToolButton>("SaveAsBtn"), Qt::LeftButton);
    QVERIFY(!missed);
    QVERIFY(QFile::exists(file));
    QCOMPARE(typed(), mine);
    QVERIFY(enabled(false));

    // The file holds the dot grid's nearest classic design for older programs, not the values
    // typed: opened, the fields show those.
    Window opener;
    opener.form.OpenFile(file);
    const zw::TPaperDesign nearest = zw::NearestClassicDesign(w.form.ReadDesign());
    QCOMPARE(double(opener.form.ReadDesign().CaretSpaceHED), double(nearest.CaretSpaceHED));
    QVERIFY(opener.form.findChild<RealSpinEdit*>("CaretSpaceHED")->text() != mine[1]);
    QVERIFY(!opener.form.findChild<RealSpinEdit*>("CaretSpaceHED")->isEnabled());

    for (const char* classic : {"LiniertCheck", "KariertCheck", "NoLinesCheck"}) {
      QTest::mouseClick(w.Get<QRadioButton>(classic), Qt::LeftButton);
      QVERIFY2(enabled(true), classic);
      QCOMPARE(typed(), mine);
      QTest::mouseClick(w.rulingCheck, Qt::LeftButton);
      QVERIFY2(enabled(false), classic);
    }
  }

  // A preset fills the school settings and, for a margin variant, the right margin with its
  // line on the margins tab. Its values, written out.
  void schoolPresetFillsTheFields_data() {
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QList<double>>("lengths");  // ascender, x-height, descender, gap
    QTest::addColumn<QList<bool>>("lines");      // ascender, mean, base, descender, band
    QTest::addColumn<double>("rightMargin");     // 0: the margin stays
    QTest::newRow("Lineatur 2") << "Lineatur 2" << QList<double>{4, 4, 4, 4}
                                << QList<bool>{true, true, true, true, true} << 0.0;
    QTest::newRow("Lineatur 3") << "Lineatur 3" << QList<double>{0, 3.5, 0, 8}
                                << QList<bool>{false, true, true, false, false} << 0.0;
    QTest::newRow("Lineatur 3R") << "Lineatur 3R (mit Rand)" << QList<double>{0, 3.5, 0, 8}
                                 << QList<bool>{false, true, true, false, false} << 3.9;
    QTest::newRow("Lineatur 9") << "Lineatur 9 (4 mit Rand)" << QList<double>{0, 0, 0, 10}
                                << QList<bool>{false, false, true, false, false} << 3.9;
  }
  void schoolPresetFillsTheFields() {
    QFETCH(QString, preset);
    QFETCH(QList<double>, lengths);
    QFETCH(QList<bool>, lines);
    QFETCH(double, rightMargin);
    Window w;
    QVERIFY(w.Show());
    auto* margin = w.Get<RealSpinEdit>("RightBorderEd");
    auto* marginLine = w.Get<QCheckBox>("RightBorderLineCheck");
    margin->SetValue(1.5L);
    marginLine->setChecked(false);
    w.Get<ColorPickerCombo>("SchoolBandColor")->SetColorValue(zw::Rgb(1, 2, 3));
    ChooseInList(w.list, "Schullineatur");
    auto* presets = w.Get<QComboBox>("SchoolPresetCombo");
    ChooseInList(presets, preset);
    if (QTest::currentTestFailed()) return;

    const char* lengthFields[] = {"SchoolAscender", "SchoolXHeight", "SchoolDescender",
                                  "SchoolGap"};
    for (int i = 0; i < 4; ++i)
      QCOMPARE(w.Get<RealSpinEdit>(lengthFields[i])->text(),
               QString::number(lengths[i], 'f', 2).replace('.', ','));
    const char* lineFields[] = {"SchoolAscenderLine", "SchoolMeanLine", "SchoolBaseLine",
                                "SchoolDescenderLine", "SchoolBand"};
    for (int i = 0; i < 5; ++i) QCOMPARE(w.Get<QCheckBox>(lineFields[i])->isChecked(), lines[i]);
    const zw::TPaperDesign d = w.form.ReadDesign();
    QCOMPARE(d.Ruling.Kind, RulingKind::School);
    QCOMPARE(double(d.Ruling.SchoolXHeight), lengths[1]);
    QCOMPARE(d.Ruling.SchoolBandColor, zw::Rgb(1, 2, 3));  // the colour is the user's
    QCOMPARE(double(d.RightBorderEd), rightMargin > 0 ? rightMargin : 1.5);
    QCOMPARE(marginLine->isChecked(), rightMargin > 0);
    QCOMPARE(presets->currentText(), preset);

    // Changed afterwards, the settings are no longer the preset's.
    TypeInto(w.Get<RealSpinEdit>("SchoolGap"), "12");
    QCOMPARE(presets->currentIndex(), -1);
    QCOMPARE(double(w.Ruling().SchoolGap), 12.0);
  }

  // A checkered preset of the series is classic checkered paper: the ruling ends, and the
  // margin variant stops the squares at its outer margin.
  void checkeredSchoolPresetIsClassicCheckeredPaper() {
    Window w;
    QVERIFY(w.Show());
    auto* leftLine = w.Get<QCheckBox>("LeftBorderLineCheck");
    leftLine->setChecked(true);
    ChooseInList(w.list, "Schullineatur");
    ChooseInList(w.Get<QComboBox>("SchoolPresetCombo"), "Lineatur 10 (5 mit Rand)");
    if (QTest::currentTestFailed()) return;
    QVERIFY(w.Get<QRadioButton>("KariertCheck")->isChecked());
    QVERIFY(!w.rulingCheck->isChecked());
    QCOMPARE(w.Get<RealSpinEdit>("CaretSpaceHED")->text(), QString("5,00"));
    QCOMPARE(w.Get<RealSpinEdit>("CaretSpaceVED")->text(), QString("5,00"));
    QCOMPARE(w.Get<RealSpinEdit>("RightBorderEd")->text(), QString("3,90"));
    QVERIFY(w.Get<QCheckBox>("RightBorderLineCheck")->isChecked());
    QVERIFY(w.Get<QCheckBox>("NoRightBorderFillCheck")->isChecked());
    QVERIFY(!leftLine->isChecked());
    const zw::TPaperDesign d = w.form.ReadDesign();
    QCOMPARE(d.Ruling.Kind, RulingKind::Classic);
    QCOMPARE(d.PaperType, TPaperType::ptCheckered);
  }

  void newResetsTheRuling() {
    Window w;
    QVERIFY(w.Show());
    {
      zw::TPaperDesign d = w.form.ReadDesign();
      d.Ruling = EverySettingChanged(RulingKind::Classic);
      w.form.ApplyDesign(d);
    }
    ChooseInList(w.list, "Schullineatur");
    ChooseInList(w.Get<QComboBox>("SchoolPresetCombo"), "Lineatur 4");
    QCOMPARE(w.Get<QComboBox>("SchoolPresetCombo")->currentText(), QString("Lineatur 4"));
    QVERIFY(w.Ruling() != zw::RulingSettings{});

    QTest::mouseClick(w.Get<QToolButton>("NewBtn"), Qt::LeftButton);

    QCOMPARE(w.form.ReadDesign(), zw::NewDesign(w.form.FontDialog1Font.Style));
    QCOMPARE(w.Ruling(), zw::RulingSettings{});
    QVERIFY(w.Get<QRadioButton>("LiniertCheck")->isChecked());
    QVERIFY(!w.rulingCheck->isChecked());
    QVERIFY(!w.group->isEnabled());
    QCOMPARE(w.list->currentText(), QString("Punktraster"));
    QCOMPARE(w.pages->currentWidget()->objectName(), QString("RulingPageDotGrid"));
    QCOMPARE(w.Get<QComboBox>("SchoolPresetCombo")->currentIndex(), -1);
  }

  // Every setting of every ruling reaches its control and comes back from it, with each
  // kind chosen.
  void everySettingThroughTheControls_data() {
    QTest::addColumn<int>("kind");
    for (int k = 0; k < zw::kRulingKindCount; ++k)
      QTest::newRow(zw::RulingKindName(RulingKind(k)).data()) << k;
  }
  void everySettingThroughTheControls() {
    QFETCH(int, kind);
    Window w;
    zw::TPaperDesign d = w.form.ReadDesign();
    d.Ruling = EverySettingChanged(RulingKind(kind));
    if (d.Ruling.Kind != RulingKind::Classic) d.PaperType = NearestType(d.Ruling.Kind);
    w.form.ApplyDesign(d);
    QCOMPARE(w.form.ReadDesign(), d);
    QCOMPARE(w.rulingCheck->isChecked(), kind != 0);
    QCOMPARE(w.group->isEnabled(), kind != 0);
    if (kind != 0) QCOMPARE(w.list->currentData().toInt(), kind);
    // Shown as a field shows it.
    QCOMPARE(w.Get<RealSpinEdit>("SchoolXHeight")->text(), QString("4,25"));
    QCOMPARE(w.Get<IntSpinEdit>("GraphPaperMajorEvery")->text(), QString("4"));
  }

  // Saved through the dialog and opened through it in another window: the ruling comes
  // back and shows in the controls; the classic fields hold what the file stores for it.
  void savedAndOpenedThroughTheDialogs_data() {
    QTest::addColumn<int>("kind");
    for (int k = 1; k < zw::kRulingKindCount; ++k)
      QTest::newRow(zw::RulingKindName(RulingKind(k)).data()) << k;
  }
  void savedAndOpenedThroughTheDialogs() {
    QFETCH(int, kind);
    const QString file = dir.filePath(QStringLiteral("lineatur-%1.zwk").arg(kind));
    Window saver;
    QVERIFY(saver.Show());
    {
      zw::TPaperDesign d = saver.form.ReadDesign();
      d.Ruling = EverySettingChanged(RulingKind::Classic);
      saver.form.ApplyDesign(d);
    }
    ChooseInList(saver.list, saver.list->itemText(saver.list->findData(kind)));
    const zw::TPaperDesign saved = saver.form.ReadDesign();
    QCOMPARE(int(saved.Ruling.Kind), kind);
    bool missed = false;
    OnNextModal<QFileDialog>([&](QFileDialog* d) { ChooseFile(d, file); }, &missed);
    QTest::mouseClick(saver.Get<QToolButton>("SaveAsBtn"), Qt::LeftButton);
    QVERIFY(!missed);
    QVERIFY(QFile::exists(file));

    Window opener;
    QVERIFY(opener.Show());
    OnNextModal<QFileDialog>([&](QFileDialog* d) { ChooseFile(d, file); }, &missed);
    QTest::mouseClick(opener.Get<QToolButton>("OpenBtn"), Qt::LeftButton);
    QVERIFY(!missed);
    // The file holds the chosen ruling's settings; the others open as New has them.
    zw::TPaperDesign expected = zw::NearestClassicDesign(saved);
    expected.Ruling = ChosenSettingsOnly(saved.Ruling);
    QVERIFY(expected.Ruling != zw::RulingSettings{});
    QCOMPARE(opener.form.ReadDesign(), expected);
    QVERIFY(opener.rulingCheck->isChecked());
    QVERIFY(opener.group->isEnabled());
    QCOMPARE(opener.list->currentText(), saver.list->currentText());
    QCOMPARE(opener.pages->currentWidget()->objectName(),
             QString("RulingPage") + zw::RulingKindName(RulingKind(kind)).data());
    for (const QString& field : ChosenRealFields(RulingKind(kind)))
      QCOMPARE(opener.form.findChild<RealSpinEdit*>(field)->text(),
               saver.form.findChild<RealSpinEdit*>(field)->text());
  }

  // The classic controls of the tab stand where they stand without the ruling's controls:
  // the same window with those taken away lays them out alike.
  void classicControlsKeepTheirPlaces_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("classic type") << 0;
    QTest::newRow("school ruling") << int(RulingKind::School);
    QTest::newRow("Seyès ruling") << int(RulingKind::Seyes);
  }
  void classicControlsKeepTheirPlaces() {
    QFETCH(int, kind);
    const QStringList classic = {"GroupBox1",
                                 "LiniertCheck",
                                 "KariertCheck",
                                 "NoLinesCheck",
                                 "GroupBox2",
                                 "Label1",
                                 "LineSpaceEd",
                                 "Label2",
                                 "GroupBox3",
                                 "WithoutFirstLineCheck",
                                 "WithoutLastLineCheck",
                                 "Label3",
                                 "CaretSpaceHED",
                                 "Label4",
                                 "Label5",
                                 "CaretSpaceVED",
                                 "Label6",
                                 "GroupBox4",
                                 "Label7",
                                 "LineColorCombo",
                                 "Label8",
                                 "LineWidthEd",
                                 "Label9"};
    Window w;
    QVERIFY(w.Show());
    if (kind != 0) ChooseInList(w.list, w.list->itemText(w.list->findData(kind)));
    auto* work = w.form.findChild<QWidget*>("WorkArea1");
    QVERIFY(work);
    const auto places = [&] {
      QMap<QString, QRect> found;
      for (const QString& name : classic) {
        auto* c = work->findChild<QWidget*>(name);
        found[name] = c ? QRect(c->mapTo(work, QPoint(0, 0)), c->size()) : QRect();
      }
      return found;
    };
    const QMap<QString, QRect> with = places();
    QVERIFY(!with.values().contains(QRect()));
    const QSize windowSize = w.form.size();

    delete w.rulingCheck;
    delete w.list;
    delete w.group;
    // Each layout asks the one around it once it has run: a few rounds reach the tab's.
    for (int round = 0; round < 5; ++round)
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCOMPARE(w.form.size(), windowSize);
    const QMap<QString, QRect> without = places();
    const auto text = [](const QRect& r) {
      return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    for (const QString& name : classic)
      QVERIFY2(with[name] == without[name],
               qPrintable(QStringLiteral("%1: %2 with the ruling controls, %3 without them")
                              .arg(name, text(with[name]), text(without[name]))));
  }
};

QTEST_MAIN(TestRulingWindow)
#include "tst_ruling_window.moc"
