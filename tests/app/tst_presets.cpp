// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The gallery of ready designs and the user's own design for New.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "ModalDriver.h"
#include "TAppServices.h"
#include "TApplicationForms.h"
#include "TMainForm.h"
#include "TPresetsForm.h"
#include "TemporaryHome.h"
#include "document/DesignFile.h"
#include "qt/OptionsLocation.h"
#include "qt/Presets.h"
#include "tests/support/DesignFixtures.h"

namespace {

QString BuiltPresets() { return QStringLiteral(ZW_BUILT_PRESETS_DIR); }

// What a message box showed.
struct Box {
  bool shown = false;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString detail;  // beneath the text
};

// Records the next message box and presses `button` in it.
void AnswerNextBox(Box& box, QMessageBox::StandardButton button = QMessageBox::Ok) {
  OnNextModal<QMessageBox>([&box, button](QMessageBox* b) {
    box.shown = true;
    box.text = b->text();
    box.icon = b->icon();
    box.detail = b->informativeText();
    b->button(button)->click();
  });
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// A design unlike New's, with the pictures named by the letterhead preset.
zw::TPaperDesign Own() {
  const QString dir = BuiltPresets();
  return zw::test::EveryFieldChangedDesign(
      QDir(dir).filePath("briefkopf-logo.svg").toStdString(),
      QDir(dir).filePath("briefkopf-textur.png").toStdString());
}

}  // namespace

class TestPresets : public QObject {
  Q_OBJECT

  std::unique_ptr<TemporaryHome> home;
  // An installed program: the user's New goes to the configuration folder in `home`.
  QTemporaryDir prefix;

  void Install(TMainForm& form) {
    QVERIFY(QDir(prefix.path()).mkpath("bin"));
    form.UseProgramDir(QDir(prefix.path()).filePath("bin"), {prefix.path()});
    form.PresetsDir = BuiltPresets();
  }
  static QString ConfigNew() { return QDir(zw::OptionsConfigDir()).filePath("neu.zwk"); }

 private slots:
  void init() {
    home = std::make_unique<TemporaryHome>();
    QVERIFY(home->IsValid());
    QVERIFY(prefix.isValid());
  }
  void cleanup() { home.reset(); }

  void toolButtonsHaveIcons() {
    TAppServices services;
    TMainForm form(services);
    for (const char* name : {"PresetsBtn", "DefaultNewBtn"})
      QVERIFY2(!form.findChild<QToolButton*>(name)->icon().isNull(), name);
  }

  void galleryShowsEveryPresetWithItsThumbnail() {
    const QList<zw::Preset> presets = zw::ReadPresets(BuiltPresets());
    QCOMPARE(presets.size(), 12);
    TPresetsForm dialog(presets, ConfigNew());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Vorlagen"));
    auto* list = dialog.findChild<QListWidget*>("PresetList");
    QCOMPARE(list->count(), presets.size());
    for (int i = 0; i < list->count(); ++i) {
      QCOMPARE(list->item(i)->text(), presets[i].Name);
      const QPixmap shown = list->item(i)->icon().pixmap(list->iconSize());
      QVERIFY2(!shown.isNull(), qPrintable(presets[i].Name));
      // The page itself: more than white.
      const QImage image = shown.toImage();
      bool inked = false;
      for (int y = 0; y < image.height() && !inked; ++y)
        for (int x = 0; x < image.width() && !inked; ++x)
          inked = (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
      QVERIFY2(inked, qPrintable(presets[i].Name));
    }
    QCOMPARE(list->item(0)->text(), QStringLiteral("Liniert (College, 7,1 mm)"));
    QCOMPARE(list->item(11)->text(), QStringLiteral("Briefkopf mit Logo"));
    // Nothing chosen yet: nothing to open, and no own New to reset.
    QVERIFY(!dialog.findChild<QPushButton*>("OpenPresetBtn")->isEnabled());
    QVERIFY(!dialog.findChild<QPushButton*>("ResetUserNewBtn")->isEnabled());
  }

  void aDoubleClickOpensThePresetAsOpenDoes() {
    TAppServices services;
    TMainForm form(services);
    Install(form);
    const QString letterhead = QDir(BuiltPresets()).filePath("briefkopf.zwk");
    bool missed = false;
    OnNextModal<TPresetsForm>(
        [](TPresetsForm* d) {
          auto* list = d->findChild<QListWidget*>("PresetList");
          QListWidgetItem* item = list->findItems("Briefkopf mit Logo", Qt::MatchExactly).value(0);
          QVERIFY(item);
          list->scrollToItem(item);
          const QPoint at = list->visualItemRect(item).center();
          QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
          QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        },
        &missed);
    form.PresetsBtnClick();
    QVERIFY(!missed);

    TMainForm opened(services);
    opened.OpenFile(letterhead);
    QCOMPARE(form.ReadDesign(), opened.ReadDesign());
    QCOMPARE(form.ReadDesign().PaperType, zw::TPaperType::ptNoLines);
    // Its pictures are read from beside it.
    QVERIFY(zw::HasPicture(form.LogoDib));
    QVERIFY(zw::HasPicture(form.TextureDib));
  }

  void openButtonOpensTheChosenOneAndCloseOpensNothing() {
    TAppServices services;
    TMainForm form(services);
    Install(form);
    OnNextModal<TPresetsForm>([](TPresetsForm* d) {
      auto* list = d->findChild<QListWidget*>("PresetList");
      list->setCurrentRow(2);  // the dot grid
      d->findChild<QPushButton*>("OpenPresetBtn")->click();
    });
    form.PresetsBtnClick();
    QCOMPARE(form.ReadDesign().Ruling.Kind, zw::RulingKind::DotGrid);
    // A ready design is no file of the user's.
    QCOMPARE(form.DesignFile(), QString());

    const zw::TPaperDesign before = form.ReadDesign();
    OnNextModal<TPresetsForm>([](TPresetsForm* d) {
      d->findChild<QListWidget*>("PresetList")->setCurrentRow(5);
      d->findChild<QPushButton*>("CloseBtn")->click();
    });
    form.PresetsBtnClick();
    QCOMPARE(form.ReadDesign(), before);
  }

  // The list can hold a current entry that does not show chosen: the focus coming into it
  // makes one, and a question over the dialog leaves one. Öffnen opens only what shows chosen.
  void openFollowsWhatShowsChosen() {
    const QList<zw::Preset> presets = zw::ReadPresets(BuiltPresets());
    TPresetsForm dialog(presets, ConfigNew());
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* list = dialog.findChild<QListWidget*>("PresetList");
    auto* open = dialog.findChild<QPushButton*>("OpenPresetBtn");
    list->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(list->hasFocus());
    list->selectionModel()->setCurrentIndex(list->model()->index(3, 0),
                                            QItemSelectionModel::NoUpdate);
    QCOMPARE(list->currentRow(), 3);
    QVERIFY(list->selectedItems().isEmpty());
    QVERIFY(!open->isEnabled());
    // Space chooses the current entry, as a click would.
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(list->selectedItems().size(), 1);
    QVERIFY(open->isEnabled());
    open->click();
    QCOMPARE(dialog.ChosenPath(), presets[3].Path);
  }

  void anEmptyGallerySaysSo() {
    QTemporaryDir empty;
    TPresetsForm dialog(zw::ReadPresets(empty.path()), ConfigNew());
    QCOMPARE(dialog.findChild<QListWidget*>("PresetList")->count(), 0);
    QCOMPARE(dialog.findChild<QLabel*>("HintLabel")->text(),
             QStringLiteral("Es wurden keine Vorlagen gefunden."));
  }

  // Saved as "Speichern unter..." saves, used by New, then reset in the gallery.
  void ownNewIsSavedUsedAndReset() {
    TAppServices services;
    TMainForm form(services);
    Install(form);
    QCOMPARE(form.UserNewPath, ConfigNew());
    QVERIFY(!QFileInfo::exists(QFileInfo(ConfigNew()).path()));  // made on the first save
    form.ApplyDesign(Own());
    const zw::TPaperDesign own = form.ReadDesign();

    Box saved;
    AnswerNextBox(saved);
    form.findChild<QToolButton*>("DefaultNewBtn")->click();
    QVERIFY(saved.shown);
    QCOMPARE(saved.icon, QMessageBox::Information);
    QCOMPARE(saved.text,
             QStringLiteral("Das aktuelle Design wurde als Standard für \"Neu\" gespeichert."));
    const QString asSaveAs = QDir(home->Path()).filePath("vergleich.zwk");
    form.SaveFile(asSaveAs);
    QCOMPARE(ReadAll(ConfigNew()), ReadAll(asSaveAs));

    form.ApplyDesign(zw::NewDesign());
    QVERIFY(!zw::HasPicture(form.LogoDib));
    form.findChild<QToolButton*>("NewBtn")->click();
    // The font's style is not part of a design file: New keeps the one the window has.
    zw::TPaperDesign expected = own;
    expected.Font.Style = zw::NewDesign().Font.Style;
    QCOMPARE(form.ReadDesign(), expected);
    QVERIFY(zw::HasPicture(form.LogoDib));
    QVERIFY(zw::HasPicture(form.TextureDib));

    // Reset: asked first; "No" keeps it.
    Box asked;
    OnNextModal<TPresetsForm>([&asked](TPresetsForm* d) {
      auto* reset = d->findChild<QPushButton*>("ResetUserNewBtn");
      QVERIFY(reset->isEnabled());
      AnswerNextBox(asked, QMessageBox::No);
      reset->click();
      QVERIFY(asked.shown);
      QVERIFY(QFileInfo::exists(ConfigNew()));
      AnswerNextBox(asked, QMessageBox::Yes);
      reset->click();
      QVERIFY(!QFileInfo::exists(ConfigNew()));
      QVERIFY(!reset->isEnabled());
      d->reject();
    });
    form.PresetsBtnClick();
    QVERIFY(asked.text.contains(QStringLiteral("Standard für \"Neu\"")));
    form.NewBtnClick();
    QCOMPARE(form.ReadDesign(), zw::NewDesign(form.FontDialog1Font.Style));
  }

  void aDamagedOwnNewFallsBackWithAWarning() {
    TAppServices services;
    TMainForm form(services);
    Install(form);
    QVERIFY(QDir().mkpath(QFileInfo(ConfigNew()).path()));
    {
      QFile f(ConfigNew());
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("kaputt");
    }
    form.ApplyDesign(Own());
    Box warned;
    AnswerNextBox(warned);
    form.NewBtnClick();
    QVERIFY(warned.shown);
    QCOMPARE(warned.icon, QMessageBox::Warning);
    QVERIFY2(warned.text.contains(QDir::toNativeSeparators(ConfigNew())), qPrintable(warned.text));
    QVERIFY2(warned.text.contains("ursprünglichen Werte"), qPrintable(warned.text));
    // Beneath it, what the cut-off file means.
    QCOMPARE(warned.detail, QDir::toNativeSeparators(ConfigNew()) +
                                ": Die Datei endet, bevor das Design vollständig ist: Sie ist "
                                "abgeschnitten oder beschädigt.");
    QCOMPARE(form.ReadDesign(), zw::NewDesign(form.FontDialog1Font.Style));
  }

  void aSaveThatFailsIsReportedAndNotConfirmed() {
    TAppServices services;
    TMainForm form(services);
    Install(form);
    // The configuration folder's place is taken by a file: no folder can be made there, not
    // even by root.
    const QString config = QFileInfo(ConfigNew()).path();
    QVERIFY(QDir().mkpath(QFileInfo(config).path()));
    {
      QFile blocker(config);
      QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    Box reported;
    AnswerNextBox(reported);
    form.DefaultNewBtnClick();
    QVERIFY(reported.shown);
    QCOMPARE(reported.text, QStringLiteral("Konnte Datei nicht erstellen!"));
    QVERIFY(!QFileInfo::exists(ConfigNew()));
    // Only the one box: no confirmation followed.
    QTest::qWait(50);
    QVERIFY(!QApplication::activeModalWidget());
  }

  // The program starts with the user's New when no design is given; a design given opens as
  // before, and without an own New the start values stay.
  void startUsesOwnNew() {
    {
      TApplicationForms forms;
      Install(forms.Main);
      const zw::TPaperDesign start = forms.Main.ReadDesign();
      forms.Start({});
      QCOMPARE(forms.Main.ReadDesign(), start);
    }
    TAppServices services;
    TMainForm saver(services);
    Install(saver);
    saver.ApplyDesign(Own());
    QVERIFY(QDir().mkpath(QFileInfo(ConfigNew()).path()));
    saver.SaveFile(ConfigNew());
    {
      TApplicationForms forms;
      Install(forms.Main);
      const zw::TFontStyle startStyle = forms.Main.FontDialog1Font.Style;
      forms.Start({});
      zw::TPaperDesign expected = saver.ReadDesign();
      expected.Font.Style = startStyle;  // not part of a design file
      QCOMPARE(forms.Main.ReadDesign(), expected);
      QVERIFY(zw::HasPicture(forms.Main.LogoDib));
    }
    {
      TApplicationForms forms;
      Install(forms.Main);
      forms.Start({QDir(BuiltPresets()).filePath("seyes.zwk")});
      QCOMPARE(forms.Main.ReadDesign().Ruling.Kind, zw::RulingKind::Seyes);
    }
    // A damaged one at start: the start values, with the warning.
    {
      QFile f(ConfigNew());
      QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write("kaputt");
    }
    TApplicationForms forms;
    Install(forms.Main);
    const zw::TPaperDesign start = forms.Main.ReadDesign();
    Box warned;
    AnswerNextBox(warned);
    forms.Start({});
    QVERIFY(warned.shown);
    QCOMPARE(warned.icon, QMessageBox::Warning);
    QCOMPARE(forms.Main.ReadDesign(), start);
  }
};

QTEST_MAIN(TestPresets)
#include "tst_presets.moc"
