// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextBlocksEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <type_traits>
#include <utility>
#include <variant>

#include "ColorPickerCombo.h"
#include "ControlBinder.h"
#include "FontColorDialog.h"
#include "IntSpinEdit.h"
#include "LimitedTextEdit.h"
#include "RealSpinEdit.h"

namespace {

// Gathers the block's separate font fields into the one value the font dialog starts from.
// FontBtnClick copies the same seven fields back, so a font property added here has to be added
// there too.
zw::TDesignFont DesignFontOf(const zw::TextBlock& b) {
  zw::TDesignFont f;
  f.Name = b.FontName;
  f.Size = b.FontSize;
  f.Color = b.FontColor;
  f.Style = zw::TFontStyle{b.Bold, b.Italic, b.Underline, b.StrikeOut};
  return f;
}

// Looks the text up in the context that tr() uses in this class, so the labels of the field table
// must stand under "TextBlocksEditor" in the translation.
QString Translated(std::string_view text) {
  // translate() wants a terminated string, which a string_view does not promise; the copy lives
  // until the call is done.
  return QCoreApplication::translate("TextBlocksEditor", std::string(text).c_str());
}

QString KeyOf(const zw::TextBlockField& field) {
  const std::string_view key = zw::TextBlockFieldInfo(field).Key;
  return QString::fromUtf8(key.data(), qsizetype(key.size()));
}

// Tells the rows that get no control here: MakeRowControls skips them, and FontBtnClick sets their
// values.
bool InFont(const zw::TextBlockField& field) {
  return zw::TextBlockFieldInfo(field).Key.starts_with("Font.");
}

// A control for `field` made from its row, of the class the control binder shows its kind
// of value in: a choice lists its labels, a number keeps to its limits.
QWidget* MakeControl(const zw::TextBlockField& field, QWidget* parent) {
  // std::visit needs one return type for all row types, hence the explicit QWidget* on the lambda.
  return std::visit(
      [parent](const auto& f) -> QWidget* {
        using Row = std::decay_t<decltype(f)>;
        if constexpr (std::is_same_v<Row, zw::BlockRealField>) {
          return new RealSpinEdit(parent);
        } else if constexpr (std::is_same_v<Row, zw::BlockIntField>) {
          return new IntSpinEdit(parent);
        } else if constexpr (std::is_same_v<Row, zw::BlockColorField>) {
          return new ColorPickerCombo(parent);
        } else if constexpr (std::is_same_v<Row, zw::BlockFlagField>) {
          // A check box carries its own label, so MakeRowControls puts none beside it.
          return new QCheckBox(Translated(f.Label), parent);
        } else if constexpr (std::is_same_v<Row, zw::BlockTextField>) {
          auto* edit = new LimitedTextEdit(parent);
          edit->SetMaxBytes(qsizetype(f.MaxBytes));
          return edit;
        } else {
          // Whatever row type is not named above is taken for a choice and must have Labels, or
          // this does not compile. The items keep the order of Labels, because the binder reads
          // and sets a list by its index: the third label stands for value 2.
          auto* combo = new QComboBox(parent);
          for (std::string_view label : f.Labels) combo->addItem(Translated(label));
          return combo;
        }
      },
      field);
}

// The control with the unit of a real's row beside it ("mm"), or the control alone.
QLayout* WithUnit(const zw::TextBlockField& field, QWidget* control) {
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  row->addWidget(control);
  // Only a real's row has a suffix; for the other kinds get_if gives null and the control stays
  // alone. Trimming lets a suffix such as " mm" stand in the label without its blank.
  if (const auto* real = std::get_if<zw::BlockRealField>(&field); real && !real->Suffix.empty())
    row->addWidget(
        new QLabel(QString::fromUtf8(real->Suffix.data(), qsizetype(real->Suffix.size())).trimmed(),
                   control->parentWidget()));
  // The stretch takes the spare width, so that control and unit stay together at the left.
  row->addStretch(1);
  return row;
}

// Connects the signal by which `control` tells a change to the editor's Store().
void OnChange(QWidget* control, TextBlocksEditor* editor) {
  const QMetaObject* meta = control->metaObject();
  // The default is the signal that the control's user property names as its notifier. A plain
  // combo box would give its text signal that way, but it is read by index, so it gets the index
  // signal below. The colour picker is a combo box too and must be tested first: between two
  // colours shown in its last entry the index does not change.
  QMetaMethod signal = meta->userProperty().notifySignal();
  if (qobject_cast<ColorPickerCombo*>(control))
    signal = meta->method(meta->indexOfSignal("ColorChanged()"));
  else if (qobject_cast<QComboBox*>(control))
    signal = meta->method(meta->indexOfSignal("currentIndexChanged(int)"));
  // The slot is found by name at run time. Renaming Store() or taking it out of the slots section
  // breaks the connection without a compile error. Store() takes no arguments, so those of the
  // signal are dropped.
  const QMetaObject* own = editor->metaObject();
  QObject::connect(control, signal, editor, own->method(own->indexOfSlot("Store()")));
}

}  // namespace

// The order matters: the controls laid out by hand are made and named first, MakeRowControls then
// finds them by name and fills the binder, the change signals are connected over the filled
// binder, and ShowCurrent() at last puts everything into the state for an empty list.
TextBlocksEditor::TextBlocksEditor(QWidget* parent)
    : QGroupBox(parent),
      binder_(std::make_unique<ControlBinder<zw::TextBlock>>(this, "text-block field")) {
  setTitle(tr("Weitere &Texte (z. B. Briefkopf mit Name und Anschrift):"));
  List = new QListWidget(this);
  List->setObjectName(QStringLiteral("TextBlockList"));
  List->setMaximumHeight(64);
  AddBtn = new QPushButton(tr("&Hinzufügen"), this);
  RemoveBtn = new QPushButton(tr("Entfe&rnen"), this);
  // The controls laid out by hand; each bears its row's key.
  const auto control = [this](std::string_view key) {
    // The key must be one of the field table's, since the result is dereferenced at once. The
    // casts below also rely on the kind of each row: "DistanceMm" has to stay a real for
    // DistanceEd to be a RealSpinEdit.
    QWidget* w = MakeControl(*zw::FindTextBlockField(key), this);
    w->setObjectName(QString::fromUtf8(key.data(), qsizetype(key.size())));
    return w;
  };
  TextEdit = static_cast<LimitedTextEdit*>(control("Text"));
  TextEdit->setMaximumHeight(72);
  PositionCombo = static_cast<QComboBox*>(control("Position"));
  DistanceEd = static_cast<RealSpinEdit*>(control("DistanceMm"));
  AlignCombo = static_cast<QComboBox*>(control("Align"));
  SpacingEd = static_cast<RealSpinEdit*>(control("LineSpacing"));
  FontBtn = new QPushButton(tr("Schr&iftart..."), this);
  FontLabel = new QLabel(this);
  // What is left of the text a block may hold, so that nobody types into a wall unwarned.
  TextLeftLabel = new QLabel(this);
  TextLeftLabel->setAlignment(Qt::AlignRight);
  const auto showLeft = [this](qsizetype left) {
    TextLeftLabel->setText(tr("Noch %1 Byte frei").arg(left));
  };
  connect(TextEdit, &LimitedTextEdit::BytesLeftChanged, this, showLeft);
  // The connection brings only later changes, so the label gets its first text here.
  showLeft(TextEdit->BytesLeft());

  auto* listRow = new QHBoxLayout;
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(AddBtn);
  buttons->addWidget(RemoveBtn);
  buttons->addStretch(1);
  listRow->addWidget(List, 1);
  listRow->addLayout(buttons);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(4);
  auto* positionLabel = new QLabel(tr("Ste&lle:"), this);
  auto* alignLabel = new QLabel(tr("&Ausrichtung:"), this);
  auto* spacingLabel = new QLabel(tr("Zeilena&bstand:"), this);
  positionLabel->setBuddy(PositionCombo);
  alignLabel->setBuddy(AlignCombo);
  spacingLabel->setBuddy(SpacingEd);
  grid->addWidget(positionLabel, 0, 0);
  grid->addWidget(PositionCombo, 0, 1);
  grid->addLayout(WithUnit(*zw::FindTextBlockField("DistanceMm"), DistanceEd), 0, 2, 1, 2);
  grid->addWidget(alignLabel, 1, 0);
  grid->addWidget(AlignCombo, 1, 1);
  grid->addWidget(spacingLabel, 1, 2);
  grid->addLayout(WithUnit(*zw::FindTextBlockField("LineSpacing"), SpacingEd), 1, 3);
  grid->addWidget(FontBtn, 2, 0);
  grid->addWidget(FontLabel, 2, 1, 1, 3);
  grid->setColumnStretch(4, 1);
  // Has to follow the naming of the controls above, or they would be made a second time, and come
  // before the loop over the binder below, which would find it empty.
  MakeRowControls(grid);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->setSpacing(4);
  layout->addLayout(listRow);
  layout->addWidget(TextEdit);
  layout->addWidget(TextLeftLabel);
  layout->addLayout(grid);

  connect(List, &QListWidget::currentRowChanged, this, [this] { ShowCurrent(); });
  connect(AddBtn, &QPushButton::clicked, this, [this] {
    zw::TextBlock block = zw::NewTextBlock();
    // A new block takes the look of the chosen one, so that a second address line block
    // matches the first.
    if (const int row = Current(); row >= 0) {
      block = blocks_[std::size_t(row)];
      block.Text.clear();
    }
    if (blocks_.size() >= zw::kMaxTextBlocks) return;
    // The block goes in before its list item, because setCurrentRow() leads to ShowCurrent(),
    // which reads blocks_ at the new row.
    blocks_.push_back(block);
    List->addItem(ListText(block));
    List->setCurrentRow(List->count() - 1);
    TextEdit->setFocus();
    emit Changed();
  });
  connect(RemoveBtn, &QPushButton::clicked, this, [this] {
    const int row = Current();
    if (row < 0) return;
    blocks_.erase(blocks_.begin() + row);
    // Taking the item out can move the current row and signal it. The flag holds ShowCurrent()
    // back until block and item are both gone. The call afterwards is needed in any case: when the
    // next block moves up into the same row, the row number may not change.
    showing_ = true;
    // takeItem() hands the item over to the caller, who has to delete it.
    delete List->takeItem(row);
    showing_ = false;
    ShowCurrent();
    emit Changed();
  });
  for (std::size_t i = 0; i < binder_->Size(); ++i) {
    if (QWidget* c = binder_->Control(i).Widget()) OnChange(c, this);
  }
  connect(FontBtn, &QPushButton::clicked, this, [this] { FontBtnClick(); });
  ShowCurrent();
}

// Defined here because the header only declares ControlBinder, and the unique_ptr needs the
// complete class to delete it.
TextBlocksEditor::~TextBlocksEditor() = default;

// Goes through the table in its order and binds each row outside the font to the control named by
// its key, making the control first where the constructor laid out none.
void TextBlocksEditor::MakeRowControls(QGridLayout* grid) {
  for (const zw::TextBlockField& field : zw::TextBlockFields()) {
    if (InFont(field)) continue;
    const QString key = KeyOf(field);
    if (findChild<QWidget*>(key) == nullptr) {
      // A row added to the table after the editor was laid out: a row of its own below.
      QWidget* c = MakeControl(field, this);
      c->setObjectName(key);
      // rowCount() is the next free row: the constructor fills rows 0 to 2, so the first added
      // field lands in row 3 and the next in row 4.
      const int row = grid->rowCount();
      if (qobject_cast<QCheckBox*>(c) == nullptr) {
        auto* label = new QLabel(Translated(zw::TextBlockFieldInfo(field).Label), this);
        label->setBuddy(c);
        grid->addWidget(label, row, 0);
      }
      grid->addLayout(WithUnit(field, c), row, 1, 1, 3);
    }
    binder_->Bind(field, key);
  }
}

// Only the first line counts: a block that begins with a blank line is listed as "(leer)" even
// when later lines hold text. TextBlockLines() has to give at least one line, also for an empty
// text.
QString TextBlocksEditor::ListText(const zw::TextBlock& block) {
  const QString first = QString::fromStdString(zw::TextBlockLines(block.Text).front());
  return first.trimmed().isEmpty() ? tr("(leer)") : first;
}

// Names bold and italic only; underline and strike-out do not appear in the label.
QString TextBlocksEditor::FontText(const zw::TextBlock& block) {
  QString text = tr("%1, %2 pt").arg(QString::fromStdString(block.FontName)).arg(block.FontSize);
  if (block.Bold) text += tr(", fett");
  if (block.Italic) text += tr(", kursiv");
  return text;
}

void TextBlocksEditor::SetBlocks(std::vector<zw::TextBlock> blocks) {
  blocks_ = std::move(blocks);
  // Keeps ShowCurrent() from running while the list is being emptied and filled and does not yet
  // match blocks_.
  showing_ = true;
  List->clear();
  for (const zw::TextBlock& block : blocks_) List->addItem(ListText(block));
  showing_ = false;
  List->setCurrentRow(blocks_.empty() ? -1 : 0);
  // setCurrentRow() signals only a change of row. This call also covers the case where the row
  // stays the same, as when an empty list is replaced by an empty one.
  ShowCurrent();
}

// Gives -1 when nothing is chosen and also when the list has a row that blocks_ lacks, so a result
// of 0 or more can index blocks_ directly.
int TextBlocksEditor::Current() const {
  const int row = List->currentRow();
  return row >= 0 && std::size_t(row) < blocks_.size() ? row : -1;
}

// Brings all controls in line with the chosen block. With none chosen they show the values of a
// new block and are disabled; only the list and, while there is room, the add button stay usable.
void TextBlocksEditor::ShowCurrent() {
  if (showing_) return;
  const int row = Current();
  const bool any = row >= 0;
  for (QWidget* w : QList<QWidget*>{RemoveBtn, FontBtn, FontLabel, TextLeftLabel})
    w->setEnabled(any);
  for (std::size_t i = 0; i < binder_->Size(); ++i) {
    if (QWidget* c = binder_->Control(i).Widget()) c->setEnabled(any);
  }
  const bool room = blocks_.size() < zw::kMaxTextBlocks;
  AddBtn->setEnabled(room);
  // Says why the button is off.
  AddBtn->setToolTip(room ? QString() : tr("Höchstens %1 Blöcke").arg(zw::kMaxTextBlocks));
  const zw::TextBlock block = any ? blocks_[std::size_t(row)] : zw::NewTextBlock();
  // Apply() sets the controls one after another, and each change would call Store(). Without the
  // flag, Store() would read the controls not yet set, still holding the previous block's values,
  // into this block.
  showing_ = true;
  binder_->Apply(block);
  FontLabel->setText(any ? FontText(block) : QString());
  showing_ = false;
  // The distance counts only where the block stands at a distance from an edge.
  DistanceEd->setEnabled(any && block.Position >= zw::TextPosition::FromTop);
}

// Takes over all bound controls, not just the one that changed. The font has no bound control, so
// its fields keep what FontBtnClick put there.
void TextBlocksEditor::Store() {
  if (showing_) return;
  const int row = Current();
  if (row < 0) return;
  zw::TextBlock& block = blocks_[std::size_t(row)];
  binder_->Read(block);
  block = zw::LimitTextBlock(std::move(block));
  Refresh(row);
  // Relies on the order of TextPosition: the places that use a distance start at FromTop, and
  // those before it use none.
  DistanceEd->setEnabled(block.Position >= zw::TextPosition::FromTop);
  emit Changed();
}

// Rewrites the text of the one list item, which leaves the chosen row as it is; a row without an
// item is passed over.
void TextBlocksEditor::Refresh(int row) {
  if (QListWidgetItem* item = List->item(row)) item->setText(ListText(blocks_[std::size_t(row)]));
}

void TextBlocksEditor::FontBtnClick() {
  const int row = Current();
  if (row < 0) return;
  zw::TextBlock& block = blocks_[std::size_t(row)];
  FontColorDialog dialog(DesignFontOf(block), this);
  if (dialog.exec() != QDialog::Accepted) return;
  const zw::TDesignFont chosen = dialog.ChosenFont();
  block.FontName = chosen.Name;
  block.FontSize = chosen.Size;
  block.FontColor = chosen.Color;
  block.Bold = chosen.Style.Bold;
  block.Italic = chosen.Style.Italic;
  block.Underline = chosen.Style.Underline;
  block.StrikeOut = chosen.Style.StrikeOut;
  // Limited before the label is written, so that the label names the values the block really
  // holds. The list needs no refresh, as it shows only text.
  block = zw::LimitTextBlock(std::move(block));
  FontLabel->setText(FontText(block));
  emit Changed();
}
