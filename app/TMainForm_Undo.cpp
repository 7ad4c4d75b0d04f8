// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo of the design. Each step keeps the whole design before and after it: a design
// is small, and a snapshot restores every control, list and picture alike, whoever adds them.
// Controls tell a change through the one function TakeChange; the step is made once the
// event that changed them has run, so that a school preset, a radio group or a ruling chosen
// in its list, which set several controls, make one step.

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>
#include <QUndoStack>

#include "TMainForm.h"
#include "TextBlocksEditor.h"
#include "ui_TMainForm.h"

class TDesignStep : public QUndoCommand {
 public:
  using State = TMainForm::TDesignState;
  using Key = TMainForm::TStepKey;

  TDesignStep(TMainForm& window, State before, State after, const Key& key, bool replaces = false)
      : window_(window),
        before_(std::move(before)),
        after_(std::move(after)),
        key_(key),
        replaces_(replaces) {}

  void undo() override { window_.ApplyState(before_, replaces_); }
  // The window already shows the change when the step is pushed.
  void redo() override {
    if (pushed_) window_.ApplyState(after_, replaces_);
    pushed_ = true;
  }
  // Typing into one field: every step of its key joins the first, while the focus stays.
  int id() const override { return key_.TypedInto != nullptr ? 1 : -1; }
  bool mergeWith(const QUndoCommand* other) override {
    const auto* next = static_cast<const TDesignStep*>(other);
    if (!(next->key_ == key_)) return false;
    after_ = next->after_;
    // Typed back to what it was: no step at all.
    setObsolete(before_.SameDesign(after_));
    return true;
  }

 private:
  TMainForm& window_;
  State before_;
  State after_;
  Key key_;
  bool replaces_;  // New, Open or a ready design: the design's file changes with it
  bool pushed_ = false;
};

namespace {

// A field the user types into, where a step spans many keys.
bool IsTypedInto(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w);
}

// Keeps the keys of undo and redo from the fields' own undo of their texts while the focus
// is in the main window, so that Ctrl+Z undoes the design's last step wherever it is.
class TUndoKeysFilter : public QObject {
 public:
  TUndoKeysFilter(QWidget* window, QList<QAction*> actions)
      : QObject(window), window_(window), actions_(std::move(actions)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (w == nullptr || w->window() != window_) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    for (const QAction* action : actions_)
      if (action->shortcuts().contains(pressed)) return true;  // left to the action
    return false;
  }

 private:
  QWidget* window_;
  QList<QAction*> actions_;
};

}  // namespace

void TMainForm::SetUpUndo() {
  undoStack_ = new QUndoStack(this);
  UndoAction = new QAction(tr("&Rückgängig"), this);
  UndoAction->setObjectName(QStringLiteral("UndoAction"));
  UndoAction->setShortcut(QKeySequence::Undo);
  RedoAction = new QAction(tr("&Wiederholen"), this);
  RedoAction->setObjectName(QStringLiteral("RedoAction"));
  // Ctrl+Shift+Z and Ctrl+Y on every desktop, besides the platform's own key.
  QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
  for (const QKeySequence& k :
       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
    if (!redoKeys.contains(k)) redoKeys.append(k);
  RedoAction->setShortcuts(redoKeys);
  for (QAction* action : {UndoAction, RedoAction}) {
    action->setShortcutContext(Qt::WindowShortcut);
    action->setEnabled(false);
    addAction(action);
  }
  connect(undoStack_, &QUndoStack::canUndoChanged, UndoAction, &QAction::setEnabled);
  connect(undoStack_, &QUndoStack::canRedoChanged, RedoAction, &QAction::setEnabled);
  connect(UndoAction, &QAction::triggered, this, [this] { UndoBtnClick(); });
  connect(RedoAction, &QAction::triggered, this, [this] { RedoBtnClick(); });
  // The window has no menu bar and its button row no room: the row's context menu offers
  // both with their keys, for the mouse.
  ui->TopPanel->setContextMenuPolicy(Qt::ActionsContextMenu);
  ui->TopPanel->addActions({UndoAction, RedoAction});
  qApp->installEventFilter(new TUndoKeysFilter(this, {UndoAction, RedoAction}));

  // Every control of the design, through the binders, and those set apart.
  const auto changed = [this](QObject* control) { TakeChange(control); };
  designControls_.OnChange(this, changed);
  flagPartControls_.OnChange(this, changed);
  for (ControlBinder<zw::RulingSettings>& controls : rulingControls_)
    controls.OnChange(this, changed);
  connect(ui->RulingCheck, &QRadioButton::toggled, this, [this] { TakeChange(ui->RulingCheck); });
  connect(ui->RulingKindCombo, &QComboBox::currentIndexChanged, this,
          [this] { TakeChange(ui->RulingKindCombo); });
  connect(ui->PaperCombo, &QComboBox::currentIndexChanged, this,
          [this] { TakeChange(ui->PaperCombo); });
  // The custom sheet chosen again with another size: the entry stays the same.
  connect(ui->PaperCombo, &QComboBox::activated, this, [this] { TakeChange(ui->PaperCombo); });
  connect(ui->OrientationCombo, &QComboBox::currentIndexChanged, this,
          [this] { TakeChange(ui->OrientationCombo); });
  connect(textBlocks_, &TextBlocksEditor::Changed, this, [this] { TakeChange(textBlocks_); });
  // A block added or removed is a step alone, also when the text typed next goes into it.
  for (QPushButton* button : {textBlocks_->AddBtn, textBlocks_->RemoveBtn, textBlocks_->FontBtn})
    connect(button, &QPushButton::clicked, this, [this] { ++focusTurn_; });
  // The block chosen in the list is where an undo shows its step; a block added or removed
  // moves the choice as part of its step.
  connect(textBlocks_->List, &QListWidget::currentRowChanged, this, [this](int row) {
    if (changesPaused_ == 0 && textBlocks_->Blocks().size() == shown_.Design.TextBlocks.size())
      shown_.TextBlock = row;
  });
  connect(qApp, &QApplication::focusChanged, this, [this] { ++focusTurn_; });
  shown_ = ReadState();
}

TMainForm::TDesignState TMainForm::ReadState() const {
  return {ReadDesign(), keptRecords_, ui->SchoolPresetCombo->currentIndex(),
          textBlocks_->List->currentRow(), designFile_};
}

void TMainForm::ApplyState(const TDesignState& state, bool withFile) {
  // Runs within the stack's undo and redo: a change still pending was taken before them.
  pending_.reset();
  if (withFile) designFile_ = state.File;
  ++changesPaused_;
  ApplyDesign(state.Design);
  keptRecords_ = state.Kept;
  ui->SchoolPresetCombo->setCurrentIndex(state.SchoolPreset);
  if (state.TextBlock >= 0 && state.TextBlock < textBlocks_->List->count())
    textBlocks_->List->setCurrentRow(state.TextBlock);
  --changesPaused_;
  shown_ = ReadState();
  ++focusTurn_;
  PaintBox1Paint();
}

void TMainForm::TakeChange(QObject* control, bool mayJoin) {
  if (changesPaused_ > 0 || pending_) return;
  QWidget* focus = QApplication::focusWidget();
  if (!mayJoin || focus == nullptr || focus->window() != this || !IsTypedInto(focus))
    focus = nullptr;
  pending_ = TStepKey{control, focus, focusTurn_};
  TakeChangeLater();
}

void TMainForm::TakeChangeLater() {
  QTimer::singleShot(0, this, [this] {
    // A dialog the change opened (the custom paper's size) belongs to it: taken after it.
    if (QApplication::activeModalWidget() != nullptr)
      QTimer::singleShot(50, this, [this] { TakeChangeLater(); });
    else
      TakePendingChange();
  });
}

void TMainForm::TakePendingChange() {
  if (!pending_) return;
  const TStepKey key = *pending_;
  pending_.reset();
  TDesignState now = ReadState();
  if (now.SameDesign(shown_)) {
    shown_ = std::move(now);
    return;
  }
  TDesignState before = std::move(shown_);
  shown_ = now;
  undoStack_->push(new TDesignStep(*this, std::move(before), std::move(now), key));
}

void TMainForm::TakeReplacedDesign() {
  TDesignState now = ReadState();
  if (!now.SameDesign(shown_)) {
    TDesignState before = std::move(shown_);
    shown_ = now;
    undoStack_->push(
        new TDesignStep(*this, std::move(before), std::move(now), TStepKey{}, /*replaces=*/true));
  } else {
    shown_ = std::move(now);
  }
  ++focusTurn_;
  undoStack_->setClean();
}

bool TMainForm::DesignModified() const { return !undoStack_->isClean(); }

void TMainForm::UndoBtnClick() {
  if (printing_) return;
  TakePendingChange();
  undoStack_->undo();
}

void TMainForm::RedoBtnClick() {
  if (printing_) return;
  TakePendingChange();
  undoStack_->redo();
}
