// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The windows work from the keyboard alone, in German and in English: Tab walks every control
// of each window, dialog and tab page in the order a reader sees them, every control a text
// names has an access key (the classic ones excepted) and no two visible controls of one window
// share one, the standard shortcuts run the window's commands, and Ctrl+Tab changes the tab.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTranslator>
#include <QtTest>
#include <functional>
#include <memory>

#include "ExportDialog.h"
#include "FontColorDialog.h"
#include "ModalDriver.h"
#include "PaperSizeDialog.h"
#include "PrinterSetupDialog.h"
#include "TAboutBox.h"
#include "TApplicationForms.h"
#include "TPresetsForm.h"
#include "TemporaryHome.h"
#include "TextBlocksEditor.h"
#include "UiLanguage.h"
#include "WindowTitleFit.h"
#include "document/PageSetup.h"
#include "qt/Presets.h"

namespace {

void UseLanguage(UiLanguage language) {
  for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
    QCoreApplication::removeTranslator(t);
    delete t;
  }
  QVERIFY(InstallUiTranslations(*qApp, language));
}

// The access key of a text ("Ö&ffnen..." has "f"), or none.
QChar AccessKey(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return text[i + 1].toLower();
  }
  return {};
}

// The controls of the classic windows, whose texts stay as they were, without access keys;
// every control added since has one.
bool Classic(const QString& window, const QString& control) {
  // The classic dialogs have kept their controls.
  static const QSet<QString> windows = {"TKalForm", "TPrintForm", "TViewPicForm", "TAboutBox"};
  static const QSet<QString> mainWindow = {"LiniertCheck",
                                           "KariertCheck",
                                           "NoLinesCheck",
                                           "WithoutFirstLineCheck",
                                           "WithoutLastLineCheck",
                                           "LeftBorderLineCheck",
                                           "NoLeftBorderFillCheck",
                                           "RightBorderLineCheck",
                                           "NoRightBorderFillCheck",
                                           "PreViewBtn",
                                           "obenlinks",
                                           "obenrechts",
                                           "untenlinks",
                                           "untenrechts",
                                           "SVerhCheck",
                                           "PreViewBtn2",
                                           "SVerh2Check",
                                           "GrayScaleCheck",
                                           "LightenCheck",
                                           "StrongLightCheck",
                                           "NOMergeCheck",
                                           "Merge1Check",
                                           "Merge2Check",
                                           "FontBtn",
                                           "wwwBtn"};
  return windows.contains(window) || (window == "TMainForm" && mainWindow.contains(control));
}

// A dialog's OK and Cancel are Enter and Escape.
bool ReachedByEnterOrEscape(const QAbstractButton* b) {
  const auto* box = qobject_cast<const QDialogButtonBox*>(b->parentWidget());
  if (!box) return false;
  const QDialogButtonBox::ButtonRole role = box->buttonRole(const_cast<QAbstractButton*>(b));
  return role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::RejectRole;
}

QString Describe(const QWidget* w) {
  QString text;
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
  if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
  const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                 : w->objectName();
  return text.isEmpty() ? name : QStringLiteral("%1 \"%2\"").arg(name, text);
}

bool Shown(const QWidget* w, const QWidget* window) {
  return w->isVisibleTo(window) && w->window() == window;
}

// The widget the focus lands on for `w`.
QWidget* FocusTarget(QWidget* w) {
  while (w->focusProxy()) w = w->focusProxy();
  return w;
}

// The controls Tab should reach: shown, on and taking the focus from Tab.
QList<QWidget*> TabStops(QWidget* window) {
  QList<QWidget*> stops;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    QWidget* target = FocusTarget(w);
    if (!Shown(target, window) || !target->isEnabled()) continue;
    if ((target->focusPolicy() & Qt::TabFocus) == 0) continue;
    if (!stops.contains(target)) stops << target;
  }
  return stops;
}

QRect InWindow(const QWidget* w, const QWidget* window) {
  return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// Whether `b` comes after `a` as a reader goes: in a later row, or further right in the same
// row (the rows overlap).
bool ReadsAfter(const QRect& a, const QRect& b) {
  constexpr int kSlack = 2;
  if (b.top() >= a.bottom() - kSlack) return true;
  const bool sameRow = b.top() < a.bottom() && a.top() < b.bottom();
  return sameRow && b.left() >= a.right() - kSlack;
}

// One window of the program made ready to be walked; what owns it stays alive with it.
struct Walked {
  std::shared_ptr<void> owner;
  QWidget* window = nullptr;
};
using MakeWindow = std::function<Walked()>;

Walked MainWindow(std::function<void(TMainForm&)> prepare) {
  auto forms = std::make_shared<TApplicationForms>();
  forms->Main.resize(810, 550);
  prepare(forms->Main);
  return {forms, &forms->Main};
}

void ShowTab(TMainForm& main, int tab) {
  main.findChild<QTabWidget*>(QStringLiteral("PageControl2"))->setCurrentIndex(tab);
}

// A dialog over the main window, which it goes with.
template <class Dialog, class... Args>
Walked DialogOf(Args&&... args) {
  auto forms = std::make_shared<TApplicationForms>();
  return {forms, new Dialog(std::forward<Args>(args)..., &forms->Main)};
}

}  // namespace

Q_DECLARE_METATYPE(MakeWindow)

class TestKeyboard : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(home_.IsValid());
  }

  void windows_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<MakeWindow>("make");
    struct Case {
      const char* name;
      MakeWindow make;
    };
    const QString presetsDir = QStringLiteral(ZW_BUILT_PRESETS_DIR);
    std::vector<Case> cases = {
        {"main, basic settings", [] { return MainWindow([](TMainForm&) {}); }},
        {"main, margins", [] { return MainWindow([](TMainForm& m) { ShowTab(m, 1); }); }},
        {"main, picture", [] { return MainWindow([](TMainForm& m) { ShowTab(m, 2); }); }},
        {"main, texture", [] { return MainWindow([](TMainForm& m) { ShowTab(m, 3); }); }},
        {"main, free text, no block",
         [] { return MainWindow([](TMainForm& m) { ShowTab(m, 4); }); }},
        {"main, free text, a block",
         [] {
           return MainWindow([](TMainForm& m) {
             ShowTab(m, 4);
             m.findChild<TextBlocksEditor*>()->AddBtn->click();
           });
         }},
        {"main, print", [] { return MainWindow([](TMainForm& m) { ShowTab(m, 5); }); }},
        {"export", [] { return DialogOf<ExportDialog>(); }},
        {"custom paper size",
         [] { return DialogOf<PaperSizeDialog>(zw::PageSettings{zw::PaperSize::Custom}); }},
        {"font", [] { return DialogOf<FontColorDialog>(zw::TDesignFont{}); }},
        {"gallery",
         [presetsDir] {
           return DialogOf<TPresetsForm>(zw::ReadPresets(presetsDir),
                                         QStringLiteral("/nonexistent/neu.zwk"));
         }},
        {"info",
         [] {
           auto forms = std::make_shared<TApplicationForms>();
           return Walked{forms, new TAboutBox(forms->Services, &forms->Main)};
         }},
        {"printer setup",
         [] {
           auto forms = std::make_shared<TApplicationForms>();
           return Walked{forms,
                         new PrinterSetupDialog(forms->Services.CurrentPrinter(), &forms->Main)};
         }},
        {"calibration",
         [] {
           auto forms = std::make_shared<TApplicationForms>();
           return Walked{forms, &forms->KalForm};
         }},
        {"picture print",
         [] {
           auto forms = std::make_shared<TApplicationForms>();
           return Walked{forms, &forms->PrintForm};
         }},
        {"picture viewer",
         [] {
           auto forms = std::make_shared<TApplicationForms>();
           return Walked{forms, &forms->ViewPicForm};
         }},
    };
    // Each of the other rulings shows its own page of settings.
    for (int kind = 0; kind < 6; ++kind) {
      cases.push_back({nullptr, [kind] {
                         return MainWindow([kind](TMainForm& m) {
                           m.findChild<QAbstractButton*>(QStringLiteral("RulingCheck"))->click();
                           auto* kinds = m.findChild<QComboBox*>(QStringLiteral("RulingKindCombo"));
                           kinds->setCurrentIndex(kind);
                           emit kinds->activated(kind);
                         });
                       }});
    }
    for (UiLanguage language : {UiLanguage::German, UiLanguage::English}) {
      const char* tag = language == UiLanguage::German ? "de" : "en";
      int ruling = 0;
      for (const Case& c : cases) {
        const QByteArray name = c.name ? QByteArray(c.name)
                                       : QByteArray("main, ruling ") + QByteArray::number(ruling++);
        QTest::newRow(QByteArray(tag).append(": ").append(name).constData())
            << int(language) << c.make;
      }
    }
  }

  // Tab from the first control comes round to it again through every control, each step
  // forward as a reader goes; the only step back is the one from the last to the first.
  void windows() {
    QFETCH(int, language);
    QFETCH(MakeWindow, make);
    UseLanguage(UiLanguage(language));
    const Walked walked = make();
    QWidget* window = walked.window;
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));

    const QList<QWidget*> stops = TabStops(window);
    QVERIFY(!stops.isEmpty());
    // From the control first in reading order.
    QWidget* first = stops.first();
    for (QWidget* w : stops) {
      const QRect r = InWindow(w, window), f = InWindow(first, window);
      if (r.top() < f.top() || (r.top() == f.top() && r.left() < f.left())) first = w;
    }
    first->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), first);
    QList<QWidget*> walk{first};
    for (int step = 0; step <= stops.size() + 1; ++step) {
      QWidget* from = QApplication::focusWidget();
      QTest::keyClick(from, Qt::Key_Tab);
      QWidget* to = QApplication::focusWidget();
      QVERIFY2(to && to != from, qPrintable(QStringLiteral("Tab stays in ") + Describe(from)));
      if (to == first) break;
      walk << to;
    }
    QCOMPARE(QApplication::focusWidget(), first);

    QStringList problems;
    for (QWidget* stop : stops) {
      // Tab comes to one button of a group of radio buttons; the arrows move among them.
      const auto* radio = qobject_cast<QRadioButton*>(stop);
      const bool groupReached =
          radio && radio->autoExclusive() && std::any_of(walk.begin(), walk.end(), [&](QWidget* w) {
            return qobject_cast<QRadioButton*>(w) && w->parentWidget() == stop->parentWidget();
          });
      if (!walk.contains(stop) && !groupReached)
        problems << QStringLiteral("not reached: ") + Describe(stop);
    }
    for (qsizetype i = 0; i + 1 < walk.size(); ++i) {
      if (!ReadsAfter(InWindow(walk[i], window), InWindow(walk[i + 1], window)))
        problems
            << QStringLiteral("back from %1 to %2").arg(Describe(walk[i]), Describe(walk[i + 1]));
    }
    // Shift+Tab walks the same way back.
    QTest::keyClick(first, Qt::Key_Backtab);
    problems << (QApplication::focusWidget() == walk.last()
                     ? QString()
                     : QStringLiteral("Shift+Tab from the first does not reach the last"));

    // Access keys: one per visible control, and a label's leads to a control.
    const QString windowName = QString::fromLatin1(window->metaObject()->className());
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (!Shown(w, window) || Classic(windowName, w->objectName())) continue;
      QString text;
      if (auto* b = qobject_cast<QAbstractButton*>(w); b && !ReachedByEnterOrEscape(b))
        text = b->text();
      // A label names the control it is the buddy of; a form's label of a shown value (text
      // that the mouse may select) names none.
      if (auto* l = qobject_cast<QLabel*>(w);
          l && l->buddy() && (FocusTarget(l->buddy())->focusPolicy() & Qt::TabFocus))
        text = l->text();
      // A text of words; "..." has no letter to take.
      const bool words =
          std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
      if (words && AccessKey(text).isNull())
        problems << QStringLiteral("no access key: ") + Describe(w);
    }
    QHash<QChar, QString> keys;
    const auto take = [&](QChar key, const QString& owner) {
      if (key.isNull()) return;
      if (keys.contains(key))
        problems << QStringLiteral("access key %1 of %2 and %3").arg(key, keys[key], owner);
      keys.insert(key, owner);
    };
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
      if (!Shown(w, window)) continue;
      if (auto* b = qobject_cast<QAbstractButton*>(w)) take(AccessKey(b->text()), Describe(w));
      if (auto* g = qobject_cast<QGroupBox*>(w)) take(AccessKey(g->title()), Describe(w));
      if (auto* bar = qobject_cast<QTabBar*>(w)) {
        for (int i = 0; i < bar->count(); ++i) take(AccessKey(bar->tabText(i)), bar->tabText(i));
      }
      if (auto* l = qobject_cast<QLabel*>(w); l && !AccessKey(l->text()).isNull()) {
        take(AccessKey(l->text()), Describe(w));
        if (l->buddy() == nullptr || !Shown(l->buddy(), window))
          problems << QStringLiteral("access key of %1 leads nowhere").arg(Describe(w));
      }
    }
    // Every entry of a list fits its field whole.
    for (QComboBox* combo : window->findChildren<QComboBox*>()) {
      if (!Shown(combo, window) || combo->isEditable()) continue;
      QStyleOptionComboBox option;
      option.initFrom(combo);
      option.frame = combo->hasFrame();
      const int room =
          combo->style()
              ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
              .width();
      for (int i = 0; i < combo->count(); ++i) {
        // "Benutzerdefiniert..." shows only while its dialog asks for the size; the sheet's
        // own entry takes its place.
        if (combo->itemData(i, Qt::UserRole + 1).toBool()) continue;
        const int needs = combo->fontMetrics().horizontalAdvance(combo->itemText(i));
        if (needs > room)
          problems << QStringLiteral("cut in %1: \"%2\" needs %3 of %4 pixels")
                          .arg(Describe(combo), combo->itemText(i))
                          .arg(needs)
                          .arg(room);
      }
    }
    // The title bar shows the whole title.
    if (window->width() < TitleBarWidth(window->windowTitle()))
      problems << QStringLiteral("title cut: %1 pixels for \"%2\"")
                      .arg(window->width())
                      .arg(window->windowTitle());
    problems.removeAll(QString());
    window->hide();  // closing the main window would ask before it ends the program
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
  }

  // Each standard shortcut runs its command from any tab, and none runs while a print is on.
  void shortcuts_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("runs");
    const auto row = [](const char* name, QKeySequence keys, const char* runs) {
      QTest::newRow(name) << keys << QString::fromLatin1(runs);
    };
    row("Ctrl+N", QKeySequence(Qt::CTRL | Qt::Key_N), "new");
    row("Ctrl+O", QKeySequence(Qt::CTRL | Qt::Key_O), "open file");
    row("Ctrl+S", QKeySequence(Qt::CTRL | Qt::Key_S), "save file");
    row("Ctrl+Shift+S", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), "save file");
    row("Ctrl+E", QKeySequence(Qt::CTRL | Qt::Key_E), "export");
    row("Ctrl+P", QKeySequence(Qt::CTRL | Qt::Key_P), "print");
    row("Ctrl+Q", QKeySequence(Qt::CTRL | Qt::Key_Q), "quit question");
  }
  void shortcuts() {
    QFETCH(QKeySequence, keys);
    QFETCH(QString, runs);
    UseLanguage(UiLanguage::German);
    // On a tab, and in a text field, which has keys of its own (Ctrl+E on X11).
    for (const bool printing : {false, true}) {
      for (const int tab : {0, 4, 5, -1}) {
        TApplicationForms forms;
        TMainForm& main = forms.Main;
        ShowTab(main, tab < 0 ? 4 : tab);
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        if (tab < 0) {
          auto* text = main.findChild<QLineEdit*>(QStringLiteral("Edit1"));
          text->setText(QStringLiteral("Mit freundlichen Grüßen"));
          text->setCursorPosition(0);
          text->setFocus();
          QTRY_VERIFY(text->hasFocus());
        }
        const zw::TPaperDesign fresh = main.ReadDesign();
        zw::TPaperDesign changed = fresh;
        changed.LineSpaceEd = fresh.LineSpaceEd + 2;
        main.ApplyDesign(changed);
        int printDialogs = 0;
        main.PrintDialog1 = [&printDialogs](QPrinter&) {
          ++printDialogs;
          return TMainForm::TPrintDialogResult{};
        };
        QString shown;
        const auto answer = [&shown] {
          QWidget* modal = QApplication::activeModalWidget();
          if (auto* f = qobject_cast<QFileDialog*>(modal)) {
            shown = f->acceptMode() == QFileDialog::AcceptOpen ? "open file" : "save file";
          } else if (qobject_cast<ExportDialog*>(modal)) {
            shown = "export";
          } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            shown = box->text().contains("beenden") ? "quit question" : box->text();
          }
          if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
        };
        QTimer watch;
        connect(&watch, &QTimer::timeout, answer);
        watch.start(10);
        if (printing) main.PrintStarted();
        QTest::keySequence(&main, keys);
        QTest::qWait(30);
        if (printing) main.PrintEnded();
        if (runs == "new") {
          shown = main.ReadDesign().LineSpaceEd == fresh.LineSpaceEd ? "new" : "";
        } else if (runs == "print") {
          shown = printDialogs == 0 ? QString() : QStringLiteral("print").repeated(printDialogs);
        }
        const QString want = printing ? QString() : runs;
        QVERIFY2(shown == want, qPrintable(QStringLiteral("tab %1%2: %3")
                                               .arg(tab)
                                               .arg(printing ? ", printing" : "")
                                               .arg(shown)));
        QVERIFY(main.isVisible());  // the quit question was cancelled
      }
    }
  }

  // Ctrl+Tab and Ctrl+PgDown go to the next tab, Ctrl+Shift+Tab and Ctrl+PgUp to the one
  // before (round from the last to the first), from every control of every tab page; the
  // control itself takes nothing of the key.
  void tabKeysSwitchTabsFromEveryControl_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("step");
    const int ctrl = Qt::ControlModifier, ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << ctrl << 1;
    QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Backtab) << ctrlShift << -1;
    QTest::newRow("Ctrl+PgDown") << int(Qt::Key_PageDown) << ctrl << 1;
    QTest::newRow("Ctrl+PgUp") << int(Qt::Key_PageUp) << ctrl << -1;
  }
  void tabKeysSwitchTabsFromEveryControl() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, step);
    UseLanguage(UiLanguage::German);
    TApplicationForms forms;
    TMainForm& main = forms.Main;
    main.resize(810, 550);
    // Every control on: a ruling chosen, a text block there.
    ShowTab(main, 0);
    main.findChild<QAbstractButton*>(QStringLiteral("RulingCheck"))->click();
    main.findChild<TextBlocksEditor*>()->AddBtn->click();
    main.show();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    auto* tabs = main.findChild<QTabWidget*>(QStringLiteral("PageControl2"));
    const zw::TPaperDesign design = main.ReadDesign();
    QStringList problems;
    int tried = 0;
    for (int tab = 0; tab < tabs->count(); ++tab) {
      tabs->setCurrentIndex(tab);
      for (QWidget* control : TabStops(&main)) {
        if (!tabs->widget(tab)->isAncestorOf(control)) continue;
        tabs->setCurrentIndex(tab);
        control->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), control);
        QTest::keyClick(control, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        ++tried;
        const int want = (tab + step + tabs->count()) % tabs->count();
        if (tabs->currentIndex() != want)
          problems
              << QStringLiteral("tab %1 from %2").arg(tabs->currentIndex()).arg(Describe(control));
        if (main.ReadDesign() != design) {
          problems << QStringLiteral("changed by ") + Describe(control);
          main.ApplyDesign(design);
        }
      }
    }
    QVERIFY(tried > 40);
    main.hide();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
  }

 private:
  TemporaryHome home_;
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TestKeyboard test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "tst_keyboard.moc"
