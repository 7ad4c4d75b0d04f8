// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard: the standard shortcuts of the window's commands and the order Tab walks the
// controls in, the order a reader sees them.

#include <QAbstractSpinBox>
#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <utility>

#include "TMainForm.h"
#include "TextBlocksEditor.h"
#include "ui_TMainForm.h"

namespace {

// The platform's keys for `standard`, with `usual` among them: some platforms' schemes lack
// a key users expect everywhere (Save As on plain X11).
QList<QKeySequence> KeysOf(QKeySequence::StandardKey standard, const QKeySequence& usual) {
  QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
  if (!keys.contains(usual)) keys.append(usual);
  return keys;
}

// Lets the window's commands have their keys in a text field too: a line edit takes Ctrl+E
// for the end of the line on X11, where the user means Export.
class WindowKeysFirst : public QObject {
 public:
  WindowKeysFirst(QList<QKeySequence> keys, QObject* parent)
      : QObject(parent), keys_(std::move(keys)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Not taken by the field: the shortcut map then runs the window's command.
    return keys_.contains(QKeySequence(key->keyCombination()));
  }

 private:
  QList<QKeySequence> keys_;
};

// Ctrl+Tab and Ctrl+PgDown go to the next tab, Ctrl+Shift+Tab and Ctrl+PgUp to the one before,
// from every control of a tab page: a list field takes Ctrl+Tab for a key of its own otherwise.
class TabSwitchKeys : public QObject {
 public:
  explicit TabSwitchKeys(QTabWidget* tabs) : QObject(tabs), tabs_(tabs) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const int step = StepOf(*static_cast<QKeyEvent*>(event));
    if (step == 0) return false;
    const int count = tabs_->count();
    for (int i = 1; i < count; ++i) {
      const int index = ((tabs_->currentIndex() + step * i) % count + count) % count;
      if (tabs_->isTabEnabled(index)) {
        tabs_->setCurrentIndex(index);
        break;
      }
    }
    return true;
  }

 private:
  static int StepOf(const QKeyEvent& key) {
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = mods == Qt::ControlModifier;
    const bool ctrlShift = mods == (Qt::ControlModifier | Qt::ShiftModifier);
    switch (key.key()) {
      case Qt::Key_Tab:
        return ctrl ? 1 : ctrlShift ? -1 : 0;
      case Qt::Key_Backtab:
        return ctrlShift ? -1 : 0;
      case Qt::Key_PageDown:
        return ctrl ? 1 : 0;
      case Qt::Key_PageUp:
        return ctrl ? -1 : 0;
      default:
        return 0;
    }
  }

  QTabWidget* tabs_;
};

}  // namespace

void TMainForm::SetUpKeys() {
  // Each shortcut does what its button does, and nothing while the button is off (a print
  // running). The buttons' own access keys stay theirs.
  QList<QKeySequence> windowKeys;
  const auto shortcut = [this, &windowKeys](const char* name, const QList<QKeySequence>& keys,
                                            QWidget* button, std::function<void()> run) {
    auto* action = new QAction(this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [button, run] {
      if (button->isEnabled()) run();
    });
    addAction(action);
    windowKeys << keys;
  };
  shortcut("NewAction", KeysOf(QKeySequence::New, QKeySequence(Qt::CTRL | Qt::Key_N)), ui->NewBtn,
           [this] { ui->NewBtn->click(); });
  shortcut("OpenAction", KeysOf(QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O)),
           ui->OpenBtn, [this] { ui->OpenBtn->click(); });
  // Save writes over the design's file; a design of no file of the user's asks for one.
  shortcut("SaveAction", KeysOf(QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S)),
           ui->SaveAsBtn, [this] { SaveBtnClick(); });
  shortcut("SaveAsAction",
           KeysOf(QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)),
           ui->SaveAsBtn, [this] { ui->SaveAsBtn->click(); });
  shortcut("ExportAction", {QKeySequence(Qt::CTRL | Qt::Key_E)}, ui->ExportBtn,
           [this] { ui->ExportBtn->click(); });
  shortcut("PrintAction", KeysOf(QKeySequence::Print, QKeySequence(Qt::CTRL | Qt::Key_P)),
           ui->PrintBtn, [this] { PrintBtnClick(); });
  shortcut("QuitAction", KeysOf(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)),
           ui->endebtn, [this] { EndeBtnClick(); });
  auto* keysFirst = new WindowKeysFirst(windowKeys, this);
  for (QWidget* w : findChildren<QWidget*>()) {
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
        qobject_cast<QPlainTextEdit*>(w))
      w->installEventFilter(keysFirst);
  }
  auto* tabKeys = new TabSwitchKeys(ui->PageControl2);
  for (QWidget* w : ui->PageControl2->findChildren<QWidget*>()) {
    if (w->window() == this) w->installEventFilter(tabKeys);  // not a list's open popup
  }

  // The text blocks came into the free-text tab after the window's other controls: Tab goes
  // from the font button through them, in their own order, then on to the bottom row.
  QList<QWidget*> blocks;
  for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
    if (textBlocks_->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
      blocks << w;
  }
  QWidget* before = ui->FontBtn;
  for (QWidget* w : blocks) {
    setTabOrder(before, w);
    before = w;
  }
  // The box for the lines through the blocks stands below them.
  setTabOrder(before, ui->LinesThroughTextBlocksCheck);
}
