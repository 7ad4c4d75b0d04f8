// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QCheckBox>
#include <QFileInfo>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <memory>

#include "AppPictures.h"
#include "ColorPickerCombo.h"
#include "FilenameEdit.h"
#include "IntSpinEdit.h"
#include "MachineLocale.h"
#include "ModalDriver.h"
#include "RealSpinEdit.h"
#include "TAppServices.h"
#include "TImageBtn.h"
#include "TMainForm.h"
#include "TViewPicForm.h"
#include "codec/reader/DibOpenFilter.h"
#include "document/DesignFields.h"
#include "document/DesignFile.h"
#include "document/FieldLimits.h"
#include "qt/DibFilterToQt.h"
#include "tests/support/DesignFixtures.h"

namespace {

// What a control shows, in one comparable text: spin fields their text, check boxes and
// radio buttons "on"/"off", colour pickers the colour value in hex, file-name fields their
// name, buttons "enabled"/"disabled".
QString StateOf(QWidget* w) {
  // The first cast that fits decides the text, so the order of these tests matters: a field type
  // that also passes for a more general one further down has to be asked first. Keep new specific
  // types above QLineEdit and QAbstractButton.
  if (auto* r = qobject_cast<RealSpinEdit*>(w)) return r->text();
  if (auto* i = qobject_cast<IntSpinEdit*>(w)) return i->text();
  // The value is padded with zeros to eight hex digits, so a colour of 0xc0c0c0 reads
  // "0x00c0c0c0". The expected values in startValues_data have to be written in the same width and
  // in lower case.
  if (auto* c = qobject_cast<ColorPickerCombo*>(w))
    return QStringLiteral("0x%1").arg(c->ColorValue(), 8, 16, QLatin1Char('0'));
  if (auto* f = qobject_cast<FilenameEdit*>(w)) return f->FileName();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    // Checkable buttons report their tick and nothing about being enabled; a greyed-out box that
    // is ticked still reads "on". Only plain push buttons come to the enabled/disabled text.
    if (b->isCheckable()) return b->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
    return b->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled");
  }
  // A widget of another kind gives a text that no row expects, so the comparison fails visibly.
  return QStringLiteral("?");
}

QString CaptionOf(QWidget* w) {
  // Widgets that are not buttons fall through to a null string. startValues asks for a caption
  // only where its row gives one, so the two cases do not meet.
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  return QString();
}

// A real as the fields show it: two decimals with a decimal comma, on any machine.
QString Shown(const char* dotted) {
  // Replaces the point by hand and does not go through a locale, so "9.00" becomes "9,00" whatever
  // the machine is set to. The expected text then cannot drift along with a wrong locale in the
  // fields.
  return QString::fromLatin1(dotted).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

// Checks the main window through its named controls, its design and its handler counters. Qt Test
// runs the private slots one after another and feeds a slot from the rows of the slot named like
// it with "_data". Tests that need a window build their own services and form, so no design or
// counter carries over from one to the next. The services are declared first because the form
// takes them in its constructor and, as a later local, is destroyed before them.
class TestMainForm : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Several tests show and close a window. With Qt's default, closing the last visible one would
    // ask the application to quit while later tests still need its event loop.
    QApplication::setQuitOnLastWindowClosed(false);
    // From here on QStandardPaths answers with its test folders, away from the user's own files.
    // It has to happen before the first test asks for a location.
    QStandardPaths::setTestModeEnabled(true);
  }

  void startValues_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("state");
    // A default-built QString is null, which differs from an empty one under isNull(). Rows for
    // controls without a caption pass this, and startValues then skips the caption check.
    const QString none;
    // The control's name serves as the row's tag too, so a failure names the control directly.
    // That works because each control has one row here; texts_data needs a separate tag.
    auto row = [](const char* name, const QString& caption, const QString& state) {
      QTest::newRow(name) << QString::fromLatin1(name) << caption << state;
    };
    row("LiniertCheck", "Liniertes Papier", "on");
    row("KariertCheck", "Kariertes Papier", "off");
    row("NoLinesCheck", "Keine Linien", "off");
    row("LineSpaceEd", none, Shown("9.00"));
    row("WithoutFirstLineCheck", "Erste Linie auslassen", "on");
    row("WithoutLastLineCheck", "Letzte Linie auslassen", "on");
    row("CaretSpaceHED", none, Shown("5.00"));
    row("CaretSpaceVED", none, Shown("5.00"));
    row("LineColorCombo", none, "0x00c0c0c0");
    row("LineWidthEd", none, Shown("0.75"));
    row("LeftBorderEd", none, Shown("2.50"));
    row("LeftBorderLineCheck", "Linie für linken Rand zeichnen", "on");
    row("NoLeftBorderFillCheck", "Kein Linienmuster im Randbereich", "off");
    row("RightBorderEd", none, Shown("2.50"));
    row("RightBorderLineCheck", "Linie für rechten Rand zeichnen", "on");
    row("NoRightBorderFillCheck", "Kein Linienmuster im Randbereich", "off");
    row("BorderLineColorCombo", none, "0x00808080");
    row("RRLineWidthED", none, Shown("1.50"));
    row("BorderTopEd", none, Shown("0.50"));
    row("BorderBottomEd", none, Shown("0.50"));
    row("FilenameEdit1", none, "");
    row("PreViewBtn", "Bildvorschau öffnen...", "disabled");
    row("obenlinks", "Oben links", "on");
    row("obenrechts", "Oben rechts", "off");
    row("untenlinks", "Unten links", "off");
    row("untenrechts", "Unten rechts", "off");
    row("PosXEd", none, Shown("0.50"));
    row("PosYEd", none, Shown("0.50"));
    row("BreitEd", none, Shown("1.50"));
    row("HochEd", none, Shown("1.50"));
    row("SVerhCheck", "Seitenverhältnis beibehalten", "on");
    row("FilenameEdit2", none, "");
    row("PreViewBtn2", "Bildvorschau öffnen...", "disabled");
    row("BreitEd2", none, Shown("5.00"));
    row("HochEd2", none, Shown("5.00"));
    row("SVerh2Check", "Seitenverhältnis beibehalten", "on");
    row("GrayScaleCheck", "Textur in Graustufen umwandeln", "on");
    row("LightenCheck", "Textur aufhellen", "on");
    row("StrongLightCheck", "Sehr starke Aufhellung", "off");
    row("NOMergeCheck", "Nicht verknüpfen", "on");
    row("Merge1Check", "Farben kombinieren", "off");
    row("Merge2Check", "Hintergrundfarbe umkehren", "off");
    row("Edit1", none, "");
    row("FontBtn", "Schriftart...", "enabled");
    row("KalBtn", "&Drucker kalibrieren", "enabled");
    row("ZoomEd", none, "100");
    row("NewBtn", "&Neu", "enabled");
    row("OpenBtn", "Ö&ffnen...", "enabled");
    row("SaveAsBtn", "Speichern &unter...", "enabled");
  }
  void startValues() {
    QFETCH(QString, control);
    QFETCH(QString, caption);
    QFETCH(QString, state);
    TAppServices services;
    TMainForm form(services);
    auto* w = form.findChild<QWidget*>(control);
    QVERIFY2(w, qPrintable(control));
    // isNull(), not isEmpty(), decides: a row with an empty but non-null caption would still be
    // compared.
    if (!caption.isNull()) QCOMPARE(CaptionOf(w), caption);
    QCOMPARE(StateOf(w), state);
  }

  void startDesignIsReadFromTheControls() {
    TAppServices services;
    TMainForm form(services);
    // The start design is built for the form's own vertical resolution, because the start font's
    // size in points depends on it. A fixed expected design would hold at 96 dpi only.
    QCOMPARE(form.ReadDesign(), zw::StartDesign(form.logicalDpiY()));
    // At the start the font colour is the system's window-text colour, not plain black. New
    // replaces it with black, which newRightAfterStartChangesOnlyTheFontColour relies on.
    QCOMPARE(form.FontDialog1Font.Color, zw::clWindowText);
    QCOMPARE(form.FontDialog1Font.Name, std::string("Arial"));
  }

  void realFieldSpecs_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    // The window's limits, written out so that a wrong row of the field table shows.
    const struct {
      const char* control;
      double min, max;
    } rows[] = {
        {"LineSpaceEd", 1, 10000},     {"CaretSpaceHED", 1, 10000}, {"CaretSpaceVED", 1, 10000},
        {"LineWidthEd", 0.01, 1000},   {"LeftBorderEd", 1, 10000},  {"RightBorderEd", 1, 10000},
        {"RRLineWidthED", 0.01, 1000}, {"BorderTopEd", 0, 100},     {"BorderBottomEd", 0, 100},
        {"PosXEd", 0.01, 10000},       {"PosYEd", 0.01, 10000},     {"BreitEd", 1, 10000},
        {"HochEd", 1, 10000},          {"BreitEd2", 1, 10000},      {"HochEd2", 1, 10000}};
    for (const auto& r : rows)
      QTest::newRow(r.control) << QString::fromLatin1(r.control) << r.min << r.max;
    int reals = 0;
    // Counts the table's fields that hold a RealField, adding 1 or 0 for each. The count must
    // equal the 15 rows above, so a real field added to the table without its limits being written
    // here makes the test fail.
    for (const zw::DesignField& field : zw::DesignFields())
      reals += std::holds_alternative<zw::RealField>(field) ? 1 : 0;
    QCOMPARE(reals, int(std::size(rows)));
  }
  void realFieldSpecs() {
    QFETCH(QString, control);
    QFETCH(double, min);
    QFETCH(double, max);
    TAppServices services;
    TMainForm form(services);
    auto* field = form.findChild<RealSpinEdit*>(control);
    QVERIFY(field);
    // The limits are converted to double because the row columns are doubles, while the field
    // keeps them as zw::Real.
    QCOMPARE(double(field->Spec().Min), min);
    QCOMPARE(double(field->Spec().Max), max);
    QCOMPARE(double(field->Spec().Step), 0.1);
  }

  void zoomField() {
    TAppServices services;
    TMainForm form(services);
    // The zoom is a whole-number field with a step of 10, so it is checked apart from the real
    // fields, which share a step of 0.1.
    auto* zoom = form.findChild<IntSpinEdit*>("ZoomEd");
    QVERIFY(zoom);
    QCOMPARE(zoom->Minimum(), 10);
    QCOMPARE(zoom->Maximum(), 1000);
    QCOMPARE(zoom->Step(), 10);
  }

  void texts_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("expected");
    // The tag is separate from the control's name because one control can have several rows:
    // wwwBtn is checked once for its hint and once for its caption.
    auto row = [](const char* tag, const char* name, const char* prop, const QString& text) {
      QTest::newRow(tag) << QString::fromLatin1(name) << QByteArray(prop) << text;
    };
    row("caption", "TMainForm", "windowTitle", "Velmora Zeilwerk-Drucker 1.1");
    row("NewBtn hint", "NewBtn", "toolTip", "Neue Datei erstellen");
    row("OpenBtn hint", "OpenBtn", "toolTip", "Datei öffnen...");
    row("SaveAsBtn hint", "SaveAsBtn", "toolTip", "Datei speichern unter...");
    row("wwwBtn hint", "wwwBtn", "toolTip", "Auf zur Velmora Homepage...");
    row("wwwBtn caption", "wwwBtn", "text", "www.example.com/zeilwerk/");
    row("ueberbtn hint", "ueberbtn", "toolTip", "Informationen über das Programm");
    row("endebtn hint", "endebtn", "toolTip", "Hiermit verlassen Sie das Programm");
    row("PrintBtn hint", "PrintBtn", "toolTip", "Druckvorgang starten...");
    row("SetupBtn hint", "SetupBtn", "toolTip",
        "Klicken Sie hier, um einen anderen Drucker oder ein anderes Papierformat zu wählen");
    row("PaintBox1 hint", "PaintBox1", "toolTip", "1:1 Vorschau des Ausdrucks");
    const char* headers[] = {
        "Grundeinstellungen - wählen Sie den zu erzeugenden Papiertyp aus",
        "Ränder - Treffen Sie die Einstellungen zu den Randlinien",
        "Grafik einfügen - Sie können noch ein kleines Logo oder ähnliches auf dem Papier "
        "anordnen",
        "Hintergrund-Textur -  Sie können nun noch einen Hintergrund für Ihr Zeilwerk wählen",
        "Freier Text - Sie können nun noch einen freien Text, der am Seitenende erscheint, "
        "einfügen",
        "Drucken - Sie können nun Ihr persönliches Zeilwerk ausdrucken"};
    const char* sides[] = {"Programm Optionen...",  "Rand Einstellungen....",  "Grafik einfügen...",
                           "Hintergrund Textur...", "Freien Text einfügen...", "Ergebnis Drucken"};
    // The control names count from 1 and the arrays from 0, so i = 0 checks HeaderLabel1 and
    // SideTitle1 and i = 5 checks HeaderLabel6 and SideTitle6. Each text's place in its array
    // therefore decides which label it is compared with.
    for (int i = 0; i < 6; ++i) {
      const QByteArray h = "HeaderLabel" + QByteArray::number(i + 1);
      const QByteArray s = "SideTitle" + QByteArray::number(i + 1);
      // The array holds plain char strings with umlauts, so they are decoded as UTF-8. The control
      // names are pure ASCII, and for those the lambda's fromLatin1 is enough.
      row(h.constData(), h.constData(), "text", QString::fromUtf8(headers[i]));
      row(s.constData(), s.constData(), "text", QString::fromUtf8(sides[i]));
    }
  }
  void texts() {
    QFETCH(QString, control);
    QFETCH(QByteArray, property);
    QFETCH(QString, expected);
    TAppServices services;
    TMainForm form(services);
    // findChild searches only below the form and cannot return the form itself, so the row for the
    // window title is picked out by name.
    QObject* o = control == "TMainForm" ? &form : form.findChild<QObject*>(control);
    QVERIFY2(o, qPrintable(control));
    // The text is read through Qt's property system, which lets one test cover toolTip, text and
    // windowTitle on different classes. An unknown property gives an empty string and fails
    // against a row that expects text.
    QCOMPARE(o->property(property.constData()).toString(), expected);
  }

  void tabsInOrder() {
    TAppServices services;
    TMainForm form(services);
    auto* tabs = form.findChild<QTabWidget*>("PageControl2");
    QVERIFY(tabs);
    // The sheets' numbers do not follow their places: TabSheet4, the print page, stands last,
    // after 5 and 6. Code that goes by tab index, such as setCurrentIndex(5) for printing, depends
    // on this order.
    const QStringList sheets = {"TabSheet1", "TabSheet2", "TabSheet3",
                                "TabSheet5", "TabSheet6", "TabSheet4"};
    const QStringList captions = {"Grundeinstellungen", "Ränder",      "Grafik einfügen",
                                  "Hintergrund-Textur", "Freier Text", "Drucken"};
    // Each icon follows its sheet's number and not the tab's place. The tab at index 3 is
    // TabSheet5 and shows image 4, and the last tab is TabSheet4 and shows image 3.
    const int icons[] = {0, 1, 2, 4, 5, 3};
    QCOMPARE(tabs->count(), 6);
    QCOMPARE(form.TaBImages.size(), 6);
    for (int i = 0; i < 6; ++i) {
      QCOMPARE(tabs->widget(i)->objectName(), sheets[i]);
      QCOMPARE(tabs->tabText(i), captions[i]);
      QVERIFY(!tabs->tabIcon(i).isNull());
      // Copies of a QIcon share their cache key, so equal keys show that the tab uses this very
      // icon and not one that merely looks like it.
      QCOMPARE(tabs->tabIcon(i).cacheKey(), form.TaBImages[icons[i]].cacheKey());
    }
  }

  // Each tab's side picture is there when its tab shows, drawn as the picture itself; the
  // tabs not shown at start draw theirs when they first show.
  void sidePicturesShowWithTheirTab() {
    TAppServices services;
    TMainForm form(services);
    form.ShowAtStart();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* tabs = form.findChild<QTabWidget*>("PageControl2");
    QVERIFY(tabs);
    // Collects the names found across the tabs. As a set it drops repeats, so a size of 6 at the
    // end proves that six different pictures were seen, not one picture on several tabs.
    QSet<QString> seen;
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      // The pattern is anchored at both ends and takes one digit from 1 to 6, so other labels on
      // the sheet do not count. Exactly one match is required before first() is called on the
      // list.
      const auto pictures = tabs->widget(i)->findChildren<QLabel*>(
          QRegularExpression(QStringLiteral("^SidePicture[1-6]$")));
      QCOMPARE(pictures.size(), 1);
      const QLabel* picture = pictures.first();
      seen << picture->objectName();
      // The picture's number comes from the label's own name and not from the tab index, since
      // sheets and tabs are numbered differently. The resources count from 0, so SidePicture3 is
      // compared with side2.svg.
      const int n = picture->objectName().back().digitValue();
      const QImage expected =
          zw::RenderPicture(QStringLiteral(":/icons/side%1.svg").arg(n - 1), QSize(193, 300))
              .toImage();
      // A picture that cannot be rendered would give a null image, and two null images compare
      // equal. This check keeps a missing resource from passing as a match.
      QVERIFY2(!expected.isNull(), qPrintable(picture->objectName()));
      QCOMPARE(picture->pixmap().toImage(), expected);
    }
    QCOMPARE(seen.size(), 6);
  }

  // Group box titles and labels of each working area, in the order they stand.
  void groupsAndLabels_data() {
    // The lists are compared whole, so order, repeats and empty texts count: "mm" stands once for
    // each field it follows. Access-key ampersands stay in the expected texts because title() and
    // text() return them.
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("tab 1") << "TabSheet1"
                           << QStringList{"Papiertyp", "Eigenschaften liniertes Papier",
                                          "Eigenschaften kariertes Papier", "Linieneigenschaften",
                                          "Eigenschaften weitere Lineatur"}
                           << QStringList{"Abstand der Linien:",
                                          "mm",
                                          "Abstand der Linien horizontal:",
                                          "mm",
                                          "Abstand der Linien vertikal:",
                                          "mm",
                                          "Linienfarbe:",
                                          "Ljnienstärke:",
                                          "Punkte"};
    QTest::newRow("tab 2")
        << "TabSheet2"
        << QStringList{"Linker Rand", "Rechter Rand", "Linieneigenschaften",
                       "Zusätzlicher Rand für liniertes Papier"}
        << QStringList{"Breite:", "cm", "Breite:", "cm", "Linienfarbe:", "Ljnienstärke:", "Punkte",
                       "Oben:",   "cm", "Unten:",  "cm"};
    QTest::newRow("tab 3") << "TabSheet3"
                           << QStringList{"Grafik öffnen", "Position der Grafik",
                                          "Größe der Grafik"}
                           << QStringList{"Dateiname:", "Horizontaler Abstand",
                                          "cm",         "Vertikaler Abstand",
                                          "cm",         "Breite:",
                                          "cm",         "Höhe:",
                                          "cm"};
    QTest::newRow("tab 4") << "TabSheet5"
                           << QStringList{"Grafik öffnen", "Größe der Grafik",
                                          "Sichtbarkeits Einstellungen", "Linienfarbe verknüpfen"}
                           << QStringList{"Dateiname:", "Breite:", "cm", "Höhe:", "cm"};
    // This sheet's labels include one that is empty at the start and one that states the free
    // space. They describe a form without text blocks, so they hold only before any design is
    // applied.
    QTest::newRow("tab 5")
        << "TabSheet6" << QStringList{"Weitere &Texte (z. B. Briefkopf mit Name und Anschrift):"}
        << QStringList{"Freier Text:",    "",  "Noch 2048 Byte frei", "Ste&lle:", "&Ausrichtung:",
                       "Zeilena&bstand:", "mm"};
    QTest::newRow("tab 6") << "TabSheet4" << QStringList{} << QStringList{"Pa&pier:", "Zoom:"};
  }
  void groupsAndLabels() {
    QFETCH(QString, sheet);
    QFETCH(QStringList, groups);
    QFETCH(QStringList, labels);
    TAppServices services;
    TMainForm form(services);
    auto* page = form.findChild<QWidget*>(sheet);
    QVERIFY(page);
    // value(0) gives a null pointer when the list is empty, where first() would be invalid. The
    // check below then reports a sheet without a work area as a plain failure.
    auto* work =
        page->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^WorkArea\\d$"))).value(0);
    QVERIFY(work);
    QStringList foundGroups;
    for (auto* g : work->findChildren<QGroupBox*>()) foundGroups << g->title();
    QCOMPARE(foundGroups, groups);
    QStringList foundLabels;
    for (auto* l : work->findChildren<QLabel*>()) {
      // Only the form's own labels, not those inside composite controls.
      if (qobject_cast<TImageBtn*>(l)) continue;
      // A label counts if its direct parent is the work area, a group box or the strip on the
      // print page. Labels deeper inside a composite control have that control as their parent and
      // are left out.
      if (l->parentWidget() == work || qobject_cast<QGroupBox*>(l->parentWidget()) ||
          l->parentWidget()->objectName() == "PrintStrip")
        foundLabels << l->text();
    }
    QCOMPARE(foundLabels, labels);
  }

  void windowAtStart() {
    TAppServices services;
    TMainForm form(services);
    form.ShowAtStart();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The frame's size can settle only after the window system has answered, so the comparison is
    // retried. It comes first because the centring checks below use the same frame geometry.
    QTRY_COMPARE(form.frameGeometry().size(), QSize(830, 580));
    auto* tabs = form.findChild<QTabWidget*>("PageControl2");
    QCOMPARE(tabs->currentIndex(), 0);
    const QRect screen = form.screen()->availableGeometry();
    // One pixel of play is allowed because QRect::center() works in whole pixels and rounds, so an
    // exactly centred window can still differ by one when sizes are odd and even.
    QVERIFY(qAbs(form.frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(form.frameGeometry().center().y() - screen.center().y()) <= 1);
    QCOMPARE(form.findChild<QWidget*>("TopPanel")->height(), 27);
    QCOMPARE(form.findChild<QWidget*>("BottomPanel")->height(), 41);
    QCOMPARE(form.findChild<QWidget*>("StatusBar1")->height(), 19);
    for (const char* name : {"NewBtn", "OpenBtn", "SaveAsBtn"})
      QCOMPARE(form.findChild<QWidget*>(name)->size(), QSize(121, 25));
    for (const char* name : {"ueberbtn", "endebtn"})
      QCOMPARE(form.findChild<QWidget*>(name)->size(), QSize(101, 30));
    QCOMPARE(form.findChild<QWidget*>("EndPanel")->width(), 214);
    QCOMPARE(form.findChild<QWidget*>("PaintBox1")->size(), QSize(105, 105));
    QCOMPARE(form.findChild<QWidget*>("PaintBox1")->cursor().shape(), Qt::PointingHandCursor);
    // Every tab has its own header panel, side column and title panel, numbered from 1, and all
    // six sets must have the same fixed sizes whether or not their tab is showing.
    for (int n = 1; n <= 6; ++n) {
      QCOMPARE(form.findChild<QWidget*>(QStringLiteral("HeaderPanel%1").arg(n))->height(), 33);
      QCOMPARE(form.findChild<QWidget*>(QStringLiteral("SideColumn%1").arg(n))->width(), 209);
      QCOMPARE(form.findChild<QWidget*>(QStringLiteral("SideTitlePanel%1").arg(n))->size(),
               QSize(177, 73));
    }
  }

  void resizingGrowsThePreviewBox() {
    TAppServices services;
    TMainForm form(services);
    form.ShowAtStart();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* tabs = form.findChild<QTabWidget*>("PageControl2");
    // Index 5 is the print tab. Its scroll box has to be visible before its size is taken, since a
    // page that has not been shown yet may not have been laid out.
    tabs->setCurrentIndex(5);
    auto* box = form.findChild<QScrollArea*>("ScrollBox1");
    QTRY_VERIFY(box->isVisible());
    const QSize before = box->size();
    form.resize(form.size() + QSize(100, 60));
    // The box must take up the whole change, 100 pixels in width and 60 in height, so nothing else
    // on the page may grow. The layout can follow the resize later, hence the retry.
    QTRY_COMPARE(box->size(), before + QSize(100, 60));
  }

  void programDirAndFilters() {
    TAppServices services;
    TMainForm form(services);
    const QString dir = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    // The program folder is expected in native notation and with a separator at its end, and both
    // dialogs start in that folder.
    QCOMPARE(form.ProgramDir, dir + QDir::separator());
    QCOMPARE(form.OpenDialog1Dir, form.ProgramDir);
    QCOMPARE(form.SaveDialog1Dir, form.ProgramDir);
    const QString filter = zw::DibFilterToQt(zw::GetDIBOpenFilter());
    // Without this check, two empty filters would compare equal below and the test would say
    // nothing about the fields.
    QVERIFY(!filter.isEmpty());
    QCOMPARE(form.findChild<FilenameEdit*>("FilenameEdit1")->Filter(), filter);
    QCOMPARE(form.findChild<FilenameEdit*>("FilenameEdit2")->Filter(), filter);
  }

  void trailingSeparator_data() {
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("expected");
    const QString sep = QDir::separator();
    QTest::newRow("folder") << "/opt/zeilwerk"
                            << "/opt/zeilwerk" + sep;
    // The root folder already ends in a separator, so "/" must stay "/" and not become "//". The
    // last row checks the same rule for an ordinary folder.
    QTest::newRow("root") << "/"
                          << "/";
    QTest::newRow("already ends") << "/opt/zeilwerk" + sep << "/opt/zeilwerk" + sep;
  }
  void trailingSeparator() {
    QFETCH(QString, dir);
    QFETCH(QString, expected);
    QCOMPARE(TMainForm::WithTrailingSeparator(dir), expected);
  }

  void webPageAddressSetting() {
    const std::unique_ptr<QSettings> stored = TAppServices::UserSettings();
    QSettings& settings = *stored;
    settings.setValue("WebPageAddress", "https://zeilwerk.example.org/papier/");
    // sync() writes the value out at once, so that the settings object the services open for
    // themselves finds it.
    settings.sync();
    TAppServices services;
    {
      TMainForm form(services);
      QCOMPARE(services.WebPageAddress(), QString("https://zeilwerk.example.org/papier/"));
      QCOMPARE(form.findChild<QToolButton*>("wwwBtn")->text(),
               QString("zeilwerk.example.org/papier/"));
    }
    // With the key gone the built-in address must come back. The same services object is asked
    // again, so the address may not be remembered from an earlier call. Removing the key also
    // leaves the shared settings as later tests expect them.
    settings.remove("WebPageAddress");
    settings.sync();
    QCOMPARE(services.WebPageAddress(), QString("https://www.example.com/zeilwerk/"));
  }

  // The settings live in the program's configuration folder, beside its calibration; what an
  // earlier version kept in a file of its own is read from there once.
  void earlierSettingsAreTakenOverOnce() {
    QTemporaryDir config;
    // setPath affects only QSettings objects created afterwards, so the path is changed before any
    // are opened here. It applies to the whole process, which is why the last statement of this
    // test sets it back.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    const QString earlierFile = config.filePath("zeilwerk.conf");
    const QString currentFile = config.filePath("zeilwerk/zeilwerk.conf");
    {
      // The inner scope ends the object's life, and its destructor writes the values to disk. The
      // old file is thus complete before the services look for it.
      QSettings earlier(earlierFile, QSettings::NativeFormat);
      earlier.setValue("WebPageAddress", "https://alt.example.org/");
      earlier.setValue("Print/Copies", 3);
    }
    QCOMPARE(TAppServices::UserSettings()->fileName(), currentFile);
    TAppServices services;
    QCOMPARE(services.WebPageAddress(), QString("https://alt.example.org/"));
    QVERIFY(QFileInfo::exists(currentFile));
    // The current file is opened directly by name, past the services, to show that values they
    // were not asked for, such as the number of copies, were taken over as well.
    QCOMPARE(QSettings(currentFile, QSettings::NativeFormat).value("Print/Copies").toInt(), 3);

    // From now on the current file counts, whatever becomes of the old one.
    {
      // Changes the old file after the takeover. If it were read a second time, the later address
      // would replace the one already taken over.
      QSettings earlier(earlierFile, QSettings::NativeFormat);
      earlier.setValue("WebPageAddress", "https://spaeter.example.org/");
    }
    QCOMPARE(services.WebPageAddress(), QString("https://alt.example.org/"));
    QVERIFY(QFileInfo::exists(earlierFile));
    // Points user settings back to the general configuration folder, before the temporary folder
    // is deleted at the end of this scope and later tests open settings again.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  }

  // --- New

  // Each field of the table on its own reaches its control and comes back from it.
  void eachFieldThroughItsControl() {
    TAppServices services;
    TMainForm form(services);
    for (const zw::DesignField& field : zw::DesignFields()) {
      // Each round starts from a fresh new design, so exactly one field's change is on trial.
      // Comparing the whole design then also catches a value that ends up in another field's
      // control.
      zw::TPaperDesign changed = zw::NewDesign();
      zw::test::ChangeField(field, changed, "/nirgends");
      form.ApplyDesign(changed);
      QVERIFY2(form.ReadDesign() == changed, zw::FieldName(field).data());
    }
  }

  void newAfterChangingEverything() {
    const zw::TPaperDesign changed = zw::test::EveryFieldChangedDesign();
    TAppServices services;
    TMainForm form(services);
    form.ApplyDesign(changed);
    // The changed values may lie outside what the controls accept, so the form is expected to give
    // back the limited design and not the raw one.
    QCOMPARE(form.ReadDesign(), zw::LimitDesign(changed));
    // "auto" without a reference makes a copy, which keeps the counts from before the click even
    // if HandlerRuns() returns a reference to live counters. "after" may be a reference because it
    // is only read once the click is done.
    const auto before = form.HandlerRuns();

    form.NewBtnClick();

    // New resets everything except the font's style, so the expected design is built with the
    // style that was set before.
    QCOMPARE(form.ReadDesign(), zw::NewDesign(changed.Font.Style));
    const auto& after = form.HandlerRuns();
    // Each emptied name and each changed treatment box ran its handler once.
    QCOMPARE(after.FilenameEdit1Change - before.FilenameEdit1Change, 1);
    QCOMPARE(after.FilenameEdit2Change - before.FilenameEdit2Change, 1);
    QCOMPARE(after.GrayScaleCheckClick - before.GrayScaleCheckClick, 1);
    // Two boxes share this handler, LightenCheck and StrongLightCheck. Both change here, which
    // makes two runs, against one for the grey-scale box.
    QCOMPARE(after.LightenCheckClick - before.LightenCheckClick, 2);
    // Although many fields change, the preview is repainted once for the whole reset and not once
    // per field.
    QCOMPARE(after.PaintBox1Paint - before.PaintBox1Paint, 1);
    QVERIFY(!form.findChild<QWidget*>("PreViewBtn")->isEnabled());
    QVERIFY(!form.findChild<QWidget*>("PreViewBtn2")->isEnabled());
  }

  void newRightAfterStartChangesOnlyTheFontColour() {
    TAppServices services;
    TMainForm form(services);
    const zw::TPaperDesign start = form.ReadDesign();
    const auto before = form.HandlerRuns();
    form.NewBtnClick();
    zw::TPaperDesign afterNew = form.ReadDesign();
    QCOMPARE(afterNew.Font.Color, zw::Rgb(0, 0, 0));
    QCOMPARE(afterNew.Font.Size, 9);
    // The two values New is allowed to change are copied back from the start design after they
    // have been checked. The comparison of the whole designs then proves that nothing else moved.
    afterNew.Font.Color = start.Font.Color;
    afterNew.Font.Size = start.Font.Size;  // differs only off 96 dpi
    QCOMPARE(afterNew, start);
    // Nothing changed state, so only the repaint ran.
    QCOMPARE(form.HandlerRuns().FilenameEdit1Change, before.FilenameEdit1Change);
    QCOMPARE(form.HandlerRuns().GrayScaleCheckClick, before.GrayScaleCheckClick);
    QCOMPARE(form.HandlerRuns().LightenCheckClick, before.LightenCheckClick);
    QCOMPARE(form.HandlerRuns().PaintBox1Paint, before.PaintBox1Paint + 1);
  }

  void newKeepsAFontStyleChosenInTheDialog() {
    TAppServices services;
    TMainForm form(services);
    bool missed = false;
    // The answer is arranged before the click because the dialog is modal: FontBtnClick returns
    // only once it has been closed, so nothing after that call could operate it.
    OnNextModal<QFontDialog>(
        [](QFontDialog* d) {
          QFont f(QStringLiteral("Liberation Serif"));
          f.setPointSize(14);
          f.setBold(true);
          d->setCurrentFont(f);
          d->accept();
        },
        &missed);
    form.FontBtnClick();
    QVERIFY(!missed);
    QCOMPARE(form.FontDialog1Font.Name, std::string("Liberation Serif"));
    QCOMPARE(form.FontDialog1Font.Size, 14);
    QVERIFY(form.FontDialog1Font.Style.Bold);
    QCOMPARE(form.FontDialog1Font.Color, zw::clWindowText);  // the colour was left alone

    // New goes back to Arial, 9 points and black but leaves the style alone, so bold survives
    // although the rest of the chosen font is gone.
    form.NewBtnClick();
    QCOMPARE(form.FontDialog1Font.Name, std::string("Arial"));
    QCOMPARE(form.FontDialog1Font.Size, 9);
    QCOMPARE(form.FontDialog1Font.Color, zw::Rgb(0, 0, 0));
    QVERIFY(form.FontDialog1Font.Style.Bold);
  }

  void cancelledFontDialogChangesNothing() {
    TAppServices services;
    TMainForm form(services);
    const zw::TDesignFont before = form.FontDialog1Font;
    bool missed = false;
    OnNextModal<QFontDialog>(
        [](QFontDialog* d) {
          QFont f(QStringLiteral("Liberation Serif"));
          f.setBold(true);
          // The dialog's font is really changed before it is cancelled. Had it been left alone,
          // the test could not tell a discarded choice from an adopted one.
          d->setCurrentFont(f);
          d->reject();
        },
        &missed);
    form.FontBtnClick();
    QVERIFY(!missed);
    QCOMPARE(form.FontDialog1Font, before);
  }

  // --- Value fields through the window

  void setValuesAreLimited_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<double>("set");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("read");
    // Each row steps over one limit: 0.5 lies below the minimum of 1, 250 above the maximum of
    // 100, and 0 below the minimum of 0.01. The field must show the limit itself, and the design
    // must read it back.
    QTest::newRow("below LineSpaceEd") << "LineSpaceEd" << 0.5 << Shown("1.00") << 1.0;
    QTest::newRow("above BorderTopEd") << "BorderTopEd" << 250.0 << Shown("100.00") << 100.0;
    QTest::newRow("below PosXEd") << "PosXEd" << 0.0 << Shown("0.01") << 0.01;
  }
  void setValuesAreLimited() {
    QFETCH(QString, control);
    QFETCH(double, set);
    QFETCH(QString, shown);
    QFETCH(double, read);
    TAppServices services;
    TMainForm form(services);
    zw::TPaperDesign d = form.ReadDesign();
    // Only the field named in the row is changed in the design read from the form. A new row needs
    // its own line here and a branch in the choice below, which otherwise falls back to PosXEd.
    if (control == "LineSpaceEd") d.LineSpaceEd = set;
    if (control == "BorderTopEd") d.BorderTopEd = set;
    if (control == "PosXEd") d.PosXEd = set;
    form.ApplyDesign(d);
    QCOMPARE(form.findChild<RealSpinEdit*>(control)->text(), shown);
    const zw::TPaperDesign back = form.ReadDesign();
    const zw::Real got = control == "LineSpaceEd"   ? back.LineSpaceEd
                         : control == "BorderTopEd" ? back.BorderTopEd
                                                    : back.PosXEd;
    QCOMPARE(double(got), read);
  }

  void typedValueIsLimitedWhenTheFieldIsLeft() {
    TAppServices services;
    TMainForm form(services);
    form.show();
    // Only widgets in an active window get keyboard focus. Without this step the focus checks
    // below would wait in vain, and the field would never be "left".
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* width = form.findChild<RealSpinEdit*>("LineWidthEd");
    auto* other = form.findChild<RealSpinEdit*>("LineSpaceEd");
    width->setFocus();
    QTRY_VERIFY(width->hasFocus());
    width->selectAll();
    QTest::keyClicks(width, "5000");
    // While typed, the text stands as typed.
    QCOMPARE(width->text(), QString("5000"));
    // Moving the focus away is what applies the limit: 5000 lies above the maximum of 1000, so the
    // field then shows "1000,00".
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(width->text(), Shown("1000.00"));
    QCOMPARE(double(form.ReadDesign().LineWidthEd), 1000.0);

    width->setFocus();
    QTRY_VERIFY(width->hasFocus());
    width->selectAll();
    QTest::keyClicks(width, "abc");
    // Here the field still has the focus, so its text has not been corrected yet. ReadDesign must
    // give a usable number even in the middle of typing.
    QCOMPARE(double(form.ReadDesign().LineWidthEd), 0.01);  // not a number: the minimum
  }

  // Typed into LineWidthEd (0.01..1000 points) and the field left; then the design saved and
  // opened in another window: the design, the file and that window hold what the field showed.
  void typedNumbersReachTheDesignFile_data() {
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Comma and point both count as the decimal mark, so "1.000" means one and not a thousand.
    // Text is rounded to the two decimals shown, "0,756" becoming "0,76", and 5000 is cut to the
    // maximum of 1000.
    const struct {
      const char* tag;
      const char* typed;
      const char* shown;
    } rows[] = {
        {"comma", "9,5", "9,50"},
        {"point", "9.5", "9,50"},
        {"three decimals", "0,756", "0,76"},
        {"never grouped", "1.000", "1,00"},
        {"above maximum", "5000", "1000,00"},
    };
    // Each input runs under each locale with the same expected text, since neither reading nor
    // showing a number may depend on the machine's settings. The locale is part of the tag to keep
    // the row names distinct.
    for (const char* locale : kMachineLocales)
      for (const auto& r : rows)
        QTest::addRow("%s, %s", locale, r.tag)
            << QByteArray(locale) << QString::fromLatin1(r.typed) << QString::fromLatin1(r.shown);
  }
  void typedNumbersReachTheDesignFile() {
    QFETCH(QByteArray, locale);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    // The locale is entered before the services and the form are built, so that their construction
    // runs under it as well.
    ENTER_MACHINE_LOCALE(locale.constData());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TAppServices services;
    TMainForm form(services);
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* width = form.findChild<RealSpinEdit*>("LineWidthEd");
    auto* other = form.findChild<RealSpinEdit*>("LineSpaceEd");
    width->setFocus();
    QTRY_VERIFY(width->hasFocus());
    width->selectAll();
    QTest::keyClicks(width, typed);
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(width->text(), shown);

    // The value is taken from the shown text, not the typed one. For "0,756" the design must hold
    // 0.76, so the number the user sees is the number that is kept.
    const zw::Real held = zw::ParseRealField(width->Spec(), shown.toStdString(), ',');
    QCOMPARE(form.ReadDesign().LineWidthEd, held);
    const QString file = dir.filePath(QStringLiteral("entwurf.zwk"));
    form.SaveFile(file);
    const auto parsed = zw::ReadDesignFile(file.toStdString());
    QVERIFY(parsed);
    QCOMPARE(parsed.value().Stored.LineWidthEd, zw::Real(double(held)));  // stored as a double
    // A second form shares the services but none of the first form's fields, so what it shows
    // after opening can only have come from the file.
    TMainForm opener(services);
    opener.OpenFile(file);
    QCOMPARE(opener.findChild<RealSpinEdit*>("LineWidthEd")->text(), shown);
    QCOMPARE(opener.ReadDesign().LineWidthEd, held);
  }

  // --- Closing

  void closingAsks_data() {
    QTest::addColumn<int>("way");  // 0 close(), 1 exit button, 2 the window's close request
    QTest::addColumn<bool>("ok");
    // Three ways of closing with two answers each make six rows. All must lead to the same
    // question, so a new way to close the window belongs in this list.
    for (int way = 0; way < 3; ++way) {
      const char* names[] = {"close()", "exit button", "close box"};
      QTest::addRow("%s, OK", names[way]) << way << true;
      QTest::addRow("%s, Cancel", names[way]) << way << false;
    }
  }
  void closingAsks() {
    QFETCH(int, way);
    QFETCH(bool, ok);
    TAppServices services;
    TMainForm form(services);
    form.ShowAtStart();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    zw::TPaperDesign d = form.ReadDesign();
    // The design is given unsaved changes that differ from the start values. Comparing it at the
    // end would otherwise not notice a form that had reset itself.
    d.LineSpaceEd = 12;
    d.Edit1 = "Entwurf";
    form.ApplyDesign(d);
    const zw::TPaperDesign before = form.ReadDesign();

    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool missed = false;
    OnNextModal<QMessageBox>(
        [&](QMessageBox* box) {
          text = box->text();
          title = box->windowTitle();
          icon = box->icon();
          buttons = box->standardButtons();
          box->button(ok ? QMessageBox::Ok : QMessageBox::Cancel)->click();
        },
        &missed);
    if (way == 0) form.close();
    if (way == 1) QTest::mouseClick(form.findChild<TImageBtn*>("endebtn"), Qt::LeftButton);
    // Closes the underlying QWindow and not the widget, which is the route a close request from
    // the window system takes. Such a request may be handled later, so the check after it is
    // retried.
    if (way == 2) form.windowHandle()->close();
    QTRY_VERIFY(!missed);

    QCOMPARE(text, QString("Hiermit beenden Sie das Programm! Alle nicht gespeicherten Daten "
                           "gehen verloren!"));
    QCOMPARE(title, QString("Programm beenden"));
    QCOMPARE(icon, QMessageBox::Information);
    QCOMPARE(buttons, QMessageBox::Ok | QMessageBox::Cancel);
    // The window may disappear only after OK; after Cancel it must still be showing. With either
    // answer the design stays as it was.
    QCOMPARE(form.isVisible(), !ok);
    QCOMPARE(form.ReadDesign(), before);
  }

  // --- Pictures

  void formDestroyFreesNothingWithoutPictures() {
    TAppServices services;
    TMainForm form(services);
    form.FormDestroy();
    QVERIFY(form.FreedPictures.isEmpty());
  }

  void formDestroyFreesTheLogoFirst() {
    TAppServices services;
    TMainForm form(services);
    form.LogoDib = zw::newdib(4, 3, 24, nullptr, 0);
    form.TextureDib = zw::newdib(2, 2, 8, nullptr, 0);
    // Makes sure both pictures exist first, as the expired pointers below would prove nothing if
    // there had been no storage to free.
    QVERIFY(zw::HasPicture(form.LogoDib) && zw::HasPicture(form.TextureDib));
    // Weak pointers watch the pixel storage without keeping it alive. They expire only when the
    // last owner lets go, so they also reveal a copy left behind somewhere in the form.
    const std::weak_ptr<zw::DibStorage> logo = form.LogoDib.Storage;
    const std::weak_ptr<zw::DibStorage> texture = form.TextureDib.Storage;
    form.FormDestroy();
    // The list records the order of freeing, with the logo before the texture.
    QCOMPARE(form.FreedPictures, QStringList({"LogoDib", "TextureDib"}));
    QVERIFY(!zw::HasPicture(form.LogoDib) && !zw::HasPicture(form.TextureDib));
    QVERIFY(logo.expired() && texture.expired());
    form.FormDestroy();  // once freed, nothing is freed again
    QCOMPARE(form.FreedPictures.size(), 2);
  }

  void closingTheWindowFreesThePictures() {
    TAppServices services;
    // The form is held by a pointer so that it can be destroyed in the middle of the test, while
    // the weak pointer remains to be asked afterwards.
    auto form = std::make_unique<TMainForm>(services);
    form->TextureDib = zw::newdib(2, 2, 24, nullptr, 0);
    const std::weak_ptr<zw::DibStorage> texture = form->TextureDib.Storage;
    form.reset();
    QVERIFY(texture.expired());
  }

  void fileNameChangesRunTheirHandlers() {
    TAppServices services;
    TMainForm form(services);
    form.LogoDib = zw::newdib(2, 2, 24, nullptr, 0);
    auto* logoName = form.findChild<FilenameEdit*>("FilenameEdit1");
    // Taken as a difference, so only the two letters typed next are counted.
    const int before = form.HandlerRuns().FilenameEdit1Change;
    QTest::keyClicks(logoName->lineEdit(), "ab");
    // Every letter typed is a change; the old picture is gone with the first.
    QCOMPARE(form.HandlerRuns().FilenameEdit1Change, before + 2);
    QVERIFY(!zw::HasPicture(form.LogoDib));
    QVERIFY(!form.findChild<QWidget*>("PreViewBtn")->isEnabled());

    form.TextureDib = zw::newdib(2, 2, 24, nullptr, 0);
    // StrongLightCheck runs the same handler as LightenCheck, so its click appears in that
    // counter. A change of treatment also drops the loaded texture, because its pixels were
    // prepared under the old setting.
    form.findChild<QCheckBox*>("StrongLightCheck")->click();
    QCOMPARE(form.HandlerRuns().LightenCheckClick, 1);
    QVERIFY(!zw::HasPicture(form.TextureDib));
    // The box starts ticked, so setting it to false is a real change. The handler runs on a change
    // made by code just as it does on a click.
    form.findChild<QCheckBox*>("GrayScaleCheck")->setChecked(false);
    QCOMPARE(form.HandlerRuns().GrayScaleCheckClick, 1);
    form.findChild<FilenameEdit*>("FilenameEdit2")->SetFileName("/nirgends/t.png");
    QCOMPARE(form.HandlerRuns().FilenameEdit2Change, 1);
  }

  void previewWithoutPictureSaysSo_data() {
    QTest::addColumn<bool>("texture");
    QTest::newRow("logo") << false;
    QTest::newRow("texture") << true;
  }
  void previewWithoutPictureSaysSo() {
    QFETCH(bool, texture);
    TAppServices services;
    TMainForm form(services);
    // The viewer is a child of the form but lives on the stack. Declared after the form, it is
    // destroyed first and leaves the form's list of children, so the form does not delete it a
    // second time.
    TViewPicForm viewer(services, &form);
    form.SetSecondaryForms(nullptr, nullptr, &viewer);
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::WindowModality modality = Qt::NonModal;
    bool missed = false;
    OnNextModal<QMessageBox>(
        [&](QMessageBox* box) {
          text = box->text();
          title = box->windowTitle();
          icon = box->icon();
          modality = box->windowModality();
          box->accept();
        },
        &missed);
    // One test serves both buttons, which must give the same message for a missing logo and a
    // missing texture.
    texture ? form.PreViewBtn2Click() : form.PreViewBtnClick();
    QVERIFY(!missed);
    QCOMPARE(text, QString("Es wurde kein Bild geladen!"));
    QVERIFY(title.isEmpty());
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(modality, Qt::ApplicationModal);
    // The message takes the viewer's place; an empty viewer must not open behind it or after it.
    QVERIFY(!viewer.isVisible());
  }

  void previewHandsThePictureToTheViewer() {
    TAppServices services;
    TMainForm form(services);
    TViewPicForm viewer(services, &form);
    form.SetSecondaryForms(nullptr, nullptr, &viewer);
    form.findChild<FilenameEdit*>("FilenameEdit2")->SetFileName("/bilder/papier textur.png");
    form.TextureDib = zw::newdib(3, 3, 24, nullptr, 0);
    // Remembers where the pixels lie. The viewer must show this same address, which proves that
    // the picture was passed on without copying its pixels.
    const std::uint8_t* bits = form.TextureDib.Bits;
    bool missed = false;
    const std::uint8_t* shown = nullptr;
    QString shownName;
    OnNextModal<TViewPicForm>(
        [&](TViewPicForm* v) {
          // The values are read while the viewer is open, and accept() then closes it so that
          // PreViewBtn2Click can return.
          shown = v->PicDib.Bits;
          shownName = v->PicFileName;
          v->accept();
        },
        &missed);
    form.PreViewBtn2Click();
    QVERIFY(!missed);
    QCOMPARE(shown, bits);  // a copy that shares the pixels
    QCOMPARE(shownName, QString("/bilder/papier textur.png"));
    QVERIFY(zw::HasPicture(form.TextureDib));  // still the window's
  }

  void printerSetupRepaintsWhateverTheAnswer() {
    TAppServices services;
    TMainForm form(services);
    const int before = form.HandlerRuns().PaintBox1Paint;
    bool missed = false;
    // Any QDialog will do here, so the test does not depend on which class the printer setup uses.
    // It is rejected because that is the case in which a repaint could most easily be left out.
    OnNextModal<QDialog>([](QDialog* d) { d->reject(); }, &missed);
    QTest::mouseClick(form.findChild<TImageBtn*>("SetupBtn"), Qt::LeftButton);
    QVERIFY(!missed);
    QCOMPARE(form.HandlerRuns().PaintBox1Paint, before + 1);
  }
};

// Creates the QApplication and runs the slots of the class. Since the class with Q_OBJECT is
// defined in this source file, its generated moc code has to be included after it.
QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
