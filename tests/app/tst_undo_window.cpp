// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo in the main window: every kind of change made through its controls, dialogs,
// New, Open and a ready design, undone with Ctrl+Z and redone with Ctrl+Y or Ctrl+Shift+Z,
// the design and the control that shows it compared each time.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>
#include <functional>
#include <memory>

#include "ColorPickerCombo.h"
#include "FileDialogDriver.h"
#include "FilenameEdit.h"
#include "LimitedTextEdit.h"
#include "ModalDriver.h"
#include "PaperSizeDialog.h"
#include "RealSpinEdit.h"
#include "TAppServices.h"
#include "TMainForm.h"
#include "TPresetsForm.h"
#include "TemporaryHome.h"
#include "TextBlocksEditor.h"
#include "codec/DibImage.h"
#include "document/DesignJson.h"
#include "document/PaperDesign.h"

namespace {

// The design's keys whose values differ between `a` and `b`, for a failure that says where.
QString Differences(const zw::TPaperDesign& a, const zw::TPaperDesign& b) {
  const auto ja = zw::DesignToJson(a);
  const auto jb = zw::DesignToJson(b);
  QStringList keys;
  for (auto it = ja.begin(); it != ja.end(); ++it)
    if (!jb.contains(it.key()) || jb[it.key()] != it.value())
      keys << QString::fromStdString(it.key() + "=" + it.value().dump() + " not " +
                                     (jb.contains(it.key()) ? jb[it.key()].dump() : "absent"));
  for (auto it = jb.begin(); it != jb.end(); ++it)
    if (!ja.contains(it.key())) keys << QString::fromStdString(it.key() + " absent");
  return keys.join(", ");
}

// Selects `entry` in whichever of the font dialog's lists holds it, as a click on it would.
bool Choose(QFontDialog* d, const QString& entry) {
  for (QListView* list : d->findChildren<QListView*>()) {
    const QModelIndexList hits = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                                      entry, 1, Qt::MatchExactly);
    if (hits.isEmpty()) continue;
    list->setCurrentIndex(hits.first());
    return true;
  }
  return false;
}

// The main window, shown and active, as New leaves it, with no step to undo. An installed
// program in a home of its own: no user's New and no user's files.
struct Window {
  TemporaryHome home;
  QTemporaryDir prefix;
  QTemporaryDir files;
  TAppServices services;
  TMainForm form{services};

  Window() {
    QDir(prefix.path()).mkpath("bin");
    form.UseProgramDir(QDir(prefix.path()).filePath("bin"), {prefix.path()});
    form.NewBtnClick();
    form.UndoStack().clear();
    form.show();
    QApplication::setActiveWindow(&form);
  }
  bool Active() { return QTest::qWaitForWindowActive(&form); }

  template <class T>
  T* Find(const char* name) {
    return form.findChild<T*>(QString::fromLatin1(name));
  }
  TextBlocksEditor* Editor() { return Find<TextBlocksEditor>("TextBlocksEditor"); }
  // The steps are made once the event that changed the controls has run.
  static void Settle() { QCoreApplication::processEvents(); }
  // A key as the user presses it, to whatever has the focus.
  void Press(QKeyCombination key) {
    // A dialog just closed: the window manager gives the window back its focus.
    if (!form.isActiveWindow()) {
      QApplication::setActiveWindow(&form);
      QVERIFY(QTest::qWaitForWindowActive(&form));
    }
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : &form, key.key(), key.keyboardModifiers());
    Settle();
  }
  // Brings the tab that holds `w` to the front, as the user would before using it.
  QWidget* Reveal(QWidget* w) {
    auto* tabs = Find<QTabWidget>("PageControl2");
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->widget(i)->isAncestorOf(w)) tabs->setCurrentIndex(i);
    return w;
  }
  void Click(QWidget* w) {
    QTest::mouseClick(Reveal(w), Qt::LeftButton);
    Settle();
  }
  void Focus(QWidget* w) {
    Reveal(w)->setFocus();
    QTRY_VERIFY(w->hasFocus());
  }
  // Types `text` over the field's contents and, unless told to stay, leaves the field with
  // Tab, which shows the value as the field keeps it.
  void Type(const char* field, const QString& text, bool stay = false) {
    auto* spin = Find<QAbstractSpinBox>(field);
    QWidget* target = spin ? static_cast<QWidget*>(spin) : Find<QWidget>(field);
    Focus(target);
    if (spin) spin->selectAll();
    if (auto* line = qobject_cast<QLineEdit*>(target)) line->selectAll();
    // Key by key, each its own event as a user's typing is.
    for (const QChar c : text) {
      QTest::keyClicks(target, QString(c));
      Settle();
    }
    if (!stay) Press(Qt::Key_Tab);
  }
  QString PictureFile() {
    const QString path = files.filePath("logo.png");
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    return image.save(path) ? path : QString();
  }
};

// One kind of change: what comes before it (no step of its own), the change as the user makes
// it, and what the window shows of it.
struct ChangeKind {
  const char* Name;
  std::function<void(Window&)> Prepare;
  std::function<void(Window&)> Change;
  std::function<QString(Window&)> Shown;
  bool ReplacesDesign = false;  // New, Open, a ready design: unchanged once done
};

QString Checked(QAbstractButton* b) { return b->isChecked() ? "on" : "off"; }

// A design of its own in `file`, the free text and the line spacing changed.
void SaveOtherDesign(Window& w, const QString& file) {
  w.Type("LineSpaceEd", "14");
  w.Type("Edit1", "Aus der Datei");
  w.form.SaveFile(file);
  w.form.NewBtnClick();
}

const std::vector<ChangeKind>& ChangeKinds() {
  static const std::vector<ChangeKind> kinds = {
      {"typed real field", nullptr, [](Window& w) { w.Type("LineSpaceEd", "12,5"); },
       [](Window& w) { return w.Find<RealSpinEdit>("LineSpaceEd")->text(); }},
      {"typed free text", nullptr, [](Window& w) { w.Type("Edit1", "Hallo Welt"); },
       [](Window& w) { return w.Find<QLineEdit>("Edit1")->text(); }},
      {"colour list", nullptr,
       [](Window& w) {
         w.Focus(w.Find<QWidget>("LineColorCombo"));
         w.Press(Qt::Key_Down);
       },
       [](Window& w) { return w.Find<ColorPickerCombo>("LineColorCombo")->currentText(); }},
      {"check box", nullptr,
       [](Window& w) {
         w.Focus(w.Find<QWidget>("LeftBorderLineCheck"));
         w.Press(Qt::Key_Space);
       },
       [](Window& w) { return Checked(w.Find<QCheckBox>("LeftBorderLineCheck")); }},
      {"paper type button", nullptr,
       [](Window& w) { w.Click(w.Find<QRadioButton>("KariertCheck")); },
       [](Window& w) {
         return Checked(w.Find<QRadioButton>("KariertCheck")) +
                Checked(w.Find<QRadioButton>("LiniertCheck"));
       }},
      {"ruling chosen in its list", nullptr,
       [](Window& w) {
         w.Focus(w.Find<QWidget>("RulingKindCombo"));
         w.Press(Qt::Key_Down);
       },
       [](Window& w) {
         return Checked(w.Find<QRadioButton>("RulingCheck")) +
                w.Find<QComboBox>("RulingKindCombo")->currentText() +
                QString::number(w.Find<QStackedWidget>("RulingPages")->currentIndex());
       }},
      {"ruling setting", [](Window& w) { w.Click(w.Find<QRadioButton>("RulingCheck")); },
       [](Window& w) { w.Type("DotGridSpacing", "7"); },
       [](Window& w) { return w.Find<RealSpinEdit>("DotGridSpacing")->text(); }},
      {"school preset",
       [](Window& w) {
         auto* kinds = w.Find<QComboBox>("RulingKindCombo");
         kinds->setCurrentIndex(kinds->findText("Schullineatur"));
         w.Click(w.Find<QRadioButton>("RulingCheck"));
       },
       [](Window& w) {
         w.Focus(w.Find<QWidget>("SchoolPresetCombo"));
         w.Press(Qt::Key_Down);
       },
       [](Window& w) {
         return w.Find<QComboBox>("SchoolPresetCombo")->currentText() + "|" +
                w.Find<RealSpinEdit>("SchoolXHeight")->text();
       }},
      {"text block added", nullptr, [](Window& w) { w.Click(w.Editor()->AddBtn); },
       [](Window& w) { return QString::number(w.Editor()->List->count()); }},
      {"text block edited",
       [](Window& w) {
         w.Editor()->AddBtn->click();
         w.Click(w.Editor()->AddBtn);
       },
       [](Window& w) {
         w.Focus(w.Editor()->TextEdit);
         QTest::keyClicks(w.Editor()->TextEdit, "Erika Muster");
         Window::Settle();
       },
       [](Window& w) {
         TextBlocksEditor* e = w.Editor();
         return QString::number(e->List->currentRow()) + "|" + e->TextEdit->toPlainText() + "|" +
                e->List->item(1)->text();
       }},
      {"picture chosen", nullptr,
       [](Window& w) {
         const QString png = w.PictureFile();
         OnNextModal<QFileDialog>([png](QFileDialog* d) { ChooseFile(d, png); });
         w.Click(w.Find<FilenameEdit>("FilenameEdit1")->browseButton());
       },
       [](Window& w) {
         return w.Find<FilenameEdit>("FilenameEdit1")->FileName() +
                (zw::HasPicture(w.form.LogoDib) ? "|picture" : "|none");
       }},
      {"paper size", nullptr,
       [](Window& w) {
         w.Focus(w.Find<QWidget>("PaperCombo"));
         w.Press(Qt::Key_Down);
       },
       [](Window& w) {
         return w.Find<QComboBox>("PaperCombo")->currentText() + "|" +
                QString::number(w.Find<QComboBox>("OrientationCombo")->isEnabled());
       }},
      {"custom paper size", nullptr,
       [](Window& w) {
         OnNextModal<PaperSizeDialog>([](PaperSizeDialog* d) {
           d->findChild<RealSpinEdit*>("PaperWidthEd")->SetValue(123);
           d->findChild<RealSpinEdit*>("PaperHeightEd")->SetValue(234);
           d->accept();
         });
         w.Focus(w.Find<QWidget>("PaperCombo"));
         w.Press(Qt::Key_End);  // "Benutzerdefiniert...", the last entry
         // Taken once the dialog has gone, which the event loop sees a little later.
         QTRY_COMPARE(w.form.UndoStack().count(), 1);
       },
       [](Window& w) {
         return w.Find<QComboBox>("PaperCombo")->currentText() + "|" +
                w.Find<QComboBox>("PaperCombo")->toolTip();
       }},
      {"font", nullptr,
       [](Window& w) {
         OnNextModal<QFontDialog>([](QFontDialog* d) {
           if (Choose(d, "20")) d->accept();
         });
         w.Click(w.Find<QPushButton>("FontBtn"));
       },
       [](Window& w) { return QString::number(w.form.FontDialog1Font.Size); }},
      {"New", [](Window& w) { w.Type("LineSpaceEd", "20"); },
       [](Window& w) { w.Click(w.Find<QToolButton>("NewBtn")); },
       [](Window& w) { return w.Find<RealSpinEdit>("LineSpaceEd")->text(); }, true},
      {"Open", [](Window& w) { SaveOtherDesign(w, w.files.filePath("andere.zwk")); },
       [](Window& w) {
         const QString file = w.files.filePath("andere.zwk");
         OnNextModal<QFileDialog>([file](QFileDialog* d) { ChooseFile(d, file); });
         w.Click(w.Find<QToolButton>("OpenBtn"));
       },
       [](Window& w) {
         return w.Find<RealSpinEdit>("LineSpaceEd")->text() + "|" +
                w.Find<QLineEdit>("Edit1")->text();
       },
       true},
      {"ready design",
       [](Window& w) {
         SaveOtherDesign(w, w.files.filePath("eigen.zwk"));
         QFile index(w.files.filePath("presets.index"));
         QVERIFY(index.open(QIODevice::WriteOnly));
         index.write("eigen Eigene Vorlage\n");
         w.form.PresetsDir = w.files.path();
       },
       [](Window& w) {
         OnNextModal<TPresetsForm>([](TPresetsForm* d) {
           d->findChild<QListWidget*>("PresetList")->setCurrentRow(0);
           d->findChild<QPushButton*>("OpenPresetBtn")->click();
         });
         w.Click(w.Find<QToolButton>("PresetsBtn"));
       },
       [](Window& w) {
         return w.Find<RealSpinEdit>("LineSpaceEd")->text() + "|" +
                w.Find<QLineEdit>("Edit1")->text();
       },
       true},
  };
  return kinds;
}

}  // namespace

class TestUndoWindow : public QObject {
  Q_OBJECT

 private slots:
  void actionsSayWhatTheyDoAndAreOffWithNothingToDo() {
    Window w;
    QCOMPARE(w.form.UndoAction->text(), QStringLiteral("&Rückgängig"));
    QCOMPARE(w.form.RedoAction->text(), QStringLiteral("&Wiederholen"));
    QVERIFY(w.form.UndoAction->shortcuts().contains(QKeySequence("Ctrl+Z")));
    for (const char* key : {"Ctrl+Shift+Z", "Ctrl+Y"})
      QVERIFY2(w.form.RedoAction->shortcuts().contains(QKeySequence(key)), key);
    // Both are the window's own, and the button row's context menu offers them.
    QVERIFY(w.form.actions().contains(w.form.UndoAction));
    QVERIFY(w.Find<QWidget>("TopPanel")->actions().contains(w.form.RedoAction));
    QCOMPARE(w.Find<QWidget>("TopPanel")->contextMenuPolicy(), Qt::ActionsContextMenu);
    QVERIFY(!w.form.UndoAction->isEnabled());
    QVERIFY(!w.form.RedoAction->isEnabled());
    QVERIFY(!w.form.DesignModified());

    QVERIFY(w.Active());
    w.Type("LineSpaceEd", "11");
    QVERIFY(w.form.UndoAction->isEnabled());
    QVERIFY(!w.form.RedoAction->isEnabled());
    w.Press(Qt::CTRL | Qt::Key_Z);
    QVERIFY(!w.form.UndoAction->isEnabled());
    QVERIFY(w.form.RedoAction->isEnabled());
  }

  void eachKindOfChangeIsUndoneAndRedone_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("redoKey");
    const int redoKeys[] = {(Qt::CTRL | Qt::Key_Y).toCombined(),
                            (Qt::CTRL | Qt::SHIFT | Qt::Key_Z).toCombined()};
    for (std::size_t i = 0; i < ChangeKinds().size(); ++i)
      QTest::newRow(ChangeKinds()[i].Name) << int(i) << redoKeys[i % 2];
  }
  void eachKindOfChangeIsUndoneAndRedone() {
    QFETCH(int, kind);
    QFETCH(int, redoKey);
    const ChangeKind& k = ChangeKinds()[std::size_t(kind)];
    Window w;
    QVERIFY(w.Active());
    if (k.Prepare) {
      k.Prepare(w);
      Window::Settle();
      w.form.UndoStack().setClean();
      w.form.UndoStack().clear();
    }
    const zw::TPaperDesign before = w.form.ReadDesign();
    const QString shownBefore = k.Shown(w);

    k.Change(w);
    const zw::TPaperDesign after = w.form.ReadDesign();
    const QString shownAfter = k.Shown(w);
    QVERIFY(after != before);
    QVERIFY(shownAfter != shownBefore);
    QCOMPARE(w.form.UndoStack().count(), 1);  // one step, however many controls it set
    QCOMPARE(w.form.DesignModified(), !k.ReplacesDesign);

    const int paints = w.form.HandlerRuns().PaintBox1Paint;
    w.Press(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(Differences(w.form.ReadDesign(), before), QString());
    QCOMPARE(k.Shown(w), shownBefore);
    QCOMPARE(w.form.DesignModified(), k.ReplacesDesign);
    QVERIFY(w.form.HandlerRuns().PaintBox1Paint > paints);  // the preview follows
    // Undone is no new step.
    QCOMPARE(w.form.UndoStack().count(), 1);
    QCOMPARE(w.form.UndoStack().index(), 0);

    w.Press(QKeyCombination::fromCombined(redoKey));
    QCOMPARE(Differences(w.form.ReadDesign(), after), QString());
    QCOMPARE(k.Shown(w), shownAfter);
    QCOMPARE(w.form.DesignModified(), !k.ReplacesDesign);
    QCOMPARE(w.form.UndoStack().count(), 1);
  }

  // Typing into one field is one step until the focus leaves it; another field or the same
  // field entered again starts another.
  void typingIsOneStepPerVisitOfAField() {
    Window w;
    QVERIFY(w.Active());
    w.Type("LineSpaceEd", "12,5");
    QCOMPARE(w.form.UndoStack().count(), 1);
    w.Type("CaretSpaceHED", "8");
    QCOMPARE(w.form.UndoStack().count(), 2);
    w.Type("LineSpaceEd", "3");
    QCOMPARE(w.form.UndoStack().count(), 3);
    // Typed back to what the visit found: the visit leaves no step.
    auto* width = w.Find<RealSpinEdit>("LineWidthEd");
    const QString widthShown = width->text();
    w.Type("LineWidthEd", "5", /*stay=*/true);
    QCOMPARE(w.form.UndoStack().count(), 4);
    width->selectAll();
    QTest::keyClicks(width, widthShown);
    Window::Settle();
    QCOMPARE(w.form.UndoStack().count(), 3);

    w.Press(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(w.Find<RealSpinEdit>("LineSpaceEd")->text(), QStringLiteral("12,50"));
    w.Press(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(w.Find<RealSpinEdit>("CaretSpaceHED")->text(), QStringLiteral("5,00"));
    w.Press(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(w.Find<RealSpinEdit>("LineSpaceEd")->text(), QStringLiteral("9,00"));
    QVERIFY(!w.form.DesignModified());
  }

  // The modified state follows the saved design, through undo and redo.
  void undoingBackToTheSavedDesignIsUnmodified() {
    Window w;
    QVERIFY(w.Active());
    w.Type("LineSpaceEd", "12");
    QVERIFY(w.form.DesignModified());
    w.form.SaveFile(w.files.filePath("gespeichert.zwk"));
    QVERIFY(!w.form.DesignModified());
    w.Type("Edit1", "danach");
    QVERIFY(w.form.DesignModified());
    w.Press(Qt::CTRL | Qt::Key_Z);
    QVERIFY(!w.form.DesignModified());
    w.Press(Qt::CTRL | Qt::Key_Z);
    QVERIFY(w.form.DesignModified());
    w.Press(Qt::CTRL | Qt::Key_Y);
    QVERIFY(!w.form.DesignModified());
  }

  // A save that fails leaves the design modified.
  void aFailedSaveLeavesTheDesignModified() {
    Window w;
    QVERIFY(w.Active());
    w.Type("LineSpaceEd", "12");
    bool missed = false;
    OnNextModal<QWidget>([](QWidget* box) { box->close(); }, &missed);
    w.form.SaveFile(w.files.filePath("kein/ordner/datei.zwk"));
    QVERIFY(!missed);  // the failure was shown
    QVERIFY(w.form.DesignModified());
  }

  // Ten changes of different kinds, undone to New and redone to the last, by the keys alone.
  void tenChangesAreUndoneAndRedone() {
    Window w;
    QVERIFY(w.Active());
    std::vector<zw::TPaperDesign> designs{w.form.ReadDesign()};
    const auto step = [&](const std::function<void()>& change) {
      change();
      designs.push_back(w.form.ReadDesign());
      QCOMPARE(w.form.UndoStack().count(), int(designs.size()) - 1);
    };
    step([&] { w.Type("LineSpaceEd", "11"); });
    step([&] { w.Type("Edit1", "Briefkopf"); });
    step([&] {
      w.Focus(w.Find<QWidget>("RulingKindCombo"));
      w.Press(Qt::Key_Down);
    });
    step([&] { w.Type("GraphPaperSpacing", "2"); });
    step([&] {
      w.Focus(w.Find<QWidget>("LeftBorderLineCheck"));
      w.Press(Qt::Key_Space);
    });
    step([&] {
      w.Focus(w.Editor()->AddBtn);
      w.Press(Qt::Key_Space);
    });
    step([&] {
      QTest::keyClicks(w.Editor()->TextEdit, "Name");
      Window::Settle();
    });
    step([&] {
      w.Focus(w.Find<QWidget>("PaperCombo"));
      w.Press(Qt::Key_Down);
    });
    step([&] {
      w.Focus(w.Find<QWidget>("OrientationCombo"));
      w.Press(Qt::Key_Down);
    });
    step([&] { w.Type("LineWidthEd", "2"); });
    QCOMPARE(w.form.UndoStack().count(), 10);
    for (std::size_t i = 1; i < designs.size(); ++i)
      QVERIFY2(designs[i] != designs[i - 1], qPrintable(QString::number(i)));

    for (int i = 9; i >= 0; --i) {
      w.Press(Qt::CTRL | Qt::Key_Z);
      QVERIFY2(w.form.ReadDesign() == designs[std::size_t(i)], qPrintable(QString::number(i)));
    }
    QVERIFY(!w.form.UndoAction->isEnabled());
    for (std::size_t i = 1; i < designs.size(); ++i) {
      w.Press(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
      QVERIFY2(w.form.ReadDesign() == designs[i], qPrintable(QString::number(i)));
    }
    QVERIFY(!w.form.RedoAction->isEnabled());
  }

  // The custom paper's dialog belongs to the change that opened it: cancelled, no step.
  void aCancelledCustomSizeIsNoStep() {
    Window w;
    QVERIFY(w.Active());
    bool missed = false;
    OnNextModal<PaperSizeDialog>([](PaperSizeDialog* d) { d->reject(); }, &missed);
    w.Focus(w.Find<QWidget>("PaperCombo"));
    w.Press(Qt::Key_End);
    QVERIFY(!missed);
    QTest::qWait(200);  // past the time the step would be taken after the dialog
    QCOMPARE(w.Find<QComboBox>("PaperCombo")->currentText(), QStringLiteral("Vom Drucker"));
    QCOMPARE(w.form.UndoStack().count(), 0);
    QVERIFY(!w.form.DesignModified());
  }

  // A change after an undo drops the steps that were undone.
  void aChangeAfterUndoStartsAFreshBranch() {
    Window w;
    QVERIFY(w.Active());
    w.Type("LineSpaceEd", "11");
    w.Type("CaretSpaceHED", "7");
    w.Press(Qt::CTRL | Qt::Key_Z);
    w.Type("LineWidthEd", "3");
    QCOMPARE(w.form.UndoStack().count(), 2);
    QVERIFY(!w.form.RedoAction->isEnabled());
    w.Press(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(w.Find<RealSpinEdit>("CaretSpaceHED")->text(), QStringLiteral("5,00"));
    QCOMPARE(w.Find<RealSpinEdit>("LineSpaceEd")->text(), QStringLiteral("11,00"));
  }
};

QTEST_MAIN(TestUndoWindow)
#include "tst_undo_window.moc"
