// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextBlocksEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <type_traits>
#include <utility>
#include <variant>

#include "ColorPickerCombo.h"
#include "FontColorDialog.h"

namespace {

zw::TDesignFont DesignFontOf(const zw::TTextBlock& b) {
  zw::TDesignFont f;
  f.Name = b.FontName;
  f.Size = b.FontSize;
  f.Color = b.FontColor;
  f.Style = zw::TFontStyle{b.Bold, b.Italic, b.Underline, b.StrikeOut};
  return f;
}

QString Translated(std::string_view text) {
  return QCoreApplication::translate("TextBlocksEditor", std::string(text).c_str());
}

QString KeyOf(const zw::TextBlockField& field) {
  const std::string_view key = zw::TextBlockFieldInfo(field).Key;
  return QString::fromUtf8(key.data(), qsizetype(key.size()));
}

bool InFont(const zw::TextBlockField& field) {
  return zw::TextBlockFieldInfo(field).Key.starts_with("Font.");
}

// A control for `field` made from its row: a choice lists its labels, a number keeps to its
// limits.
QWidget* MakeControl(const zw::TextBlockField& field, QWidget* parent) {
  return std::visit(
      [parent](const auto& f) -> QWidget* {
        using Row = std::decay_t<decltype(f)>;
        if constexpr (std::is_same_v<Row, zw::BlockRealField>) {
          auto* spin = new QDoubleSpinBox(parent);
          spin->setRange(double(f.Limits.Min), double(f.Limits.Max));
          spin->setDecimals(f.Limits.Decimals);
          spin->setSingleStep(double(f.Limits.Step));
          spin->setSuffix(QString::fromUtf8(f.Suffix.data(), qsizetype(f.Suffix.size())));
          return spin;
        } else if constexpr (std::is_same_v<Row, zw::BlockIntField>) {
          auto* spin = new QSpinBox(parent);
          spin->setRange(f.Min, f.Max);
          return spin;
        } else if constexpr (std::is_same_v<Row, zw::BlockColorField>) {
          return new ColorPickerCombo(parent);
        } else if constexpr (std::is_same_v<Row, zw::BlockFlagField>) {
          return new QCheckBox(Translated(f.Label), parent);
        } else if constexpr (std::is_same_v<Row, zw::BlockTextField>) {
          auto* edit = new QPlainTextEdit(parent);
          edit->setTabChangesFocus(true);
          return edit;
        } else {
          auto* combo = new QComboBox(parent);
          for (std::string_view label : f.Labels) combo->addItem(Translated(label));
          return combo;
        }
      },
      field);
}

// Shows the row's value of `b` in its control.
void ShowRow(const zw::TextBlockField& field, const zw::TTextBlock& b, QWidget* control) {
  std::visit(
      [&b, control](const auto& f) {
        using Row = std::decay_t<decltype(f)>;
        const auto& v = b.*f.Member;
        if constexpr (requires { f.Names; }) {
          static_cast<QComboBox*>(control)->setCurrentIndex(int(v));
        } else if constexpr (std::is_same_v<Row, zw::BlockColorField>) {
          static_cast<ColorPickerCombo*>(control)->SetColorValue(v);
        } else {
          QVariant value;
          if constexpr (std::is_same_v<Row, zw::BlockTextField>)
            value = QString::fromStdString(v);
          else if constexpr (std::is_same_v<Row, zw::BlockRealField>)
            value = double(v);
          else
            value = v;
          control->metaObject()->userProperty().write(control, value);
        }
      },
      field);
}

// Keeps the control's value in the row's member of `b`.
void StoreRow(const zw::TextBlockField& field, const QWidget* control, zw::TTextBlock& b) {
  std::visit(
      [&b, control](const auto& f) {
        using Row = std::decay_t<decltype(f)>;
        auto& v = b.*f.Member;
        const QVariant value = control->metaObject()->userProperty().read(control);
        if constexpr (requires { f.Names; })
          v = decltype(f.New)(static_cast<const QComboBox*>(control)->currentIndex());
        else if constexpr (std::is_same_v<Row, zw::BlockColorField>)
          v = static_cast<const ColorPickerCombo*>(control)->ColorValue();
        else if constexpr (std::is_same_v<Row, zw::BlockTextField>)
          v = value.toString().toStdString();
        else if constexpr (std::is_same_v<Row, zw::BlockRealField>)
          v = zw::Real(value.toDouble());
        else if constexpr (std::is_same_v<Row, zw::BlockIntField>)
          v = value.toInt();
        else
          v = value.toBool();
      },
      field);
}

// Connects the signal by which `control` tells a change to the editor's Store().
void OnChange(QWidget* control, TextBlocksEditor* editor) {
  const QMetaObject* meta = control->metaObject();
  QMetaMethod signal = meta->userProperty().notifySignal();
  if (qobject_cast<ColorPickerCombo*>(control))
    signal = meta->method(meta->indexOfSignal("ColorChanged()"));
  else if (qobject_cast<QComboBox*>(control))
    signal = meta->method(meta->indexOfSignal("currentIndexChanged(int)"));
  const QMetaObject* own = editor->metaObject();
  QObject::connect(control, signal, editor, own->method(own->indexOfSlot("Store()")));
}

}  // namespace

TextBlocksEditor::TextBlocksEditor(QWidget* parent) : QGroupBox(parent) {
  setTitle(tr("Weitere Texte (z. B. Briefkopf mit Name und Anschrift):"));
  List = new QListWidget(this);
  List->setObjectName(QStringLiteral("TextBlockList"));
  List->setMaximumHeight(64);
  AddBtn = new QPushButton(tr("Hinzufügen"), this);
  RemoveBtn = new QPushButton(tr("Entfernen"), this);
  // The controls laid out by hand; each bears its row's key.
  const auto control = [this](std::string_view key) {
    QWidget* w = MakeControl(*zw::FindTextBlockField(key), this);
    w->setObjectName(QString::fromUtf8(key.data(), qsizetype(key.size())));
    return w;
  };
  TextEdit = static_cast<QPlainTextEdit*>(control("Text"));
  TextEdit->setMaximumHeight(72);
  PositionCombo = static_cast<QComboBox*>(control("Position"));
  DistanceEd = static_cast<QDoubleSpinBox*>(control("DistanceMm"));
  AlignCombo = static_cast<QComboBox*>(control("Align"));
  SpacingEd = static_cast<QDoubleSpinBox*>(control("LineSpacing"));
  FontBtn = new QPushButton(tr("Schriftart..."), this);
  FontLabel = new QLabel(this);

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
  auto* positionLabel = new QLabel(tr("Stelle:"), this);
  auto* alignLabel = new QLabel(tr("Ausrichtung:"), this);
  auto* spacingLabel = new QLabel(tr("Zeilenabstand:"), this);
  positionLabel->setBuddy(PositionCombo);
  alignLabel->setBuddy(AlignCombo);
  spacingLabel->setBuddy(SpacingEd);
  grid->addWidget(positionLabel, 0, 0);
  grid->addWidget(PositionCombo, 0, 1);
  grid->addWidget(DistanceEd, 0, 2);
  grid->addWidget(alignLabel, 1, 0);
  grid->addWidget(AlignCombo, 1, 1);
  grid->addWidget(spacingLabel, 1, 2);
  grid->addWidget(SpacingEd, 1, 3);
  grid->addWidget(FontBtn, 2, 0);
  grid->addWidget(FontLabel, 2, 1, 1, 3);
  grid->setColumnStretch(4, 1);
  MakeRowControls(grid);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->setSpacing(4);
  layout->addLayout(listRow);
  layout->addWidget(TextEdit);
  layout->addLayout(grid);

  connect(List, &QListWidget::currentRowChanged, this, [this] { ShowCurrent(); });
  connect(AddBtn, &QPushButton::clicked, this, [this] {
    zw::TTextBlock block = zw::NewTextBlock();
    // A new block takes the look of the chosen one, so that a second address line block
    // matches the first.
    if (const int row = Current(); row >= 0) {
      block = blocks_[std::size_t(row)];
      block.Text.clear();
    }
    if (blocks_.size() >= zw::kMaxTextBlocks) return;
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
    showing_ = true;
    delete List->takeItem(row);
    showing_ = false;
    ShowCurrent();
    emit Changed();
  });
  for (QWidget* c : rowControls_)
    if (c != nullptr) OnChange(c, this);
  connect(FontBtn, &QPushButton::clicked, this, [this] { FontBtnClick(); });
  ShowCurrent();
}

void TextBlocksEditor::MakeRowControls(QGridLayout* grid) {
  for (const zw::TextBlockField& field : zw::TextBlockFields()) {
    QWidget* c = InFont(field) ? nullptr : findChild<QWidget*>(KeyOf(field));
    if (c == nullptr && !InFont(field)) {
      // A row added to the table after the editor was laid out: a row of its own below.
      c = MakeControl(field, this);
      c->setObjectName(KeyOf(field));
      const int row = grid->rowCount();
      if (qobject_cast<QCheckBox*>(c) == nullptr) {
        auto* label = new QLabel(Translated(zw::TextBlockFieldInfo(field).Label), this);
        label->setBuddy(c);
        grid->addWidget(label, row, 0);
      }
      grid->addWidget(c, row, 1, 1, 3);
    }
    rowControls_.push_back(c);
  }
}

QString TextBlocksEditor::ListText(const zw::TTextBlock& block) {
  const QString first = QString::fromStdString(zw::TextBlockLines(block.Text).front());
  return first.trimmed().isEmpty() ? tr("(leer)") : first;
}

QString TextBlocksEditor::FontText(const zw::TTextBlock& block) {
  QString text = tr("%1, %2 pt").arg(QString::fromStdString(block.FontName)).arg(block.FontSize);
  if (block.Bold) text += tr(", fett");
  if (block.Italic) text += tr(", kursiv");
  return text;
}

void TextBlocksEditor::SetBlocks(std::vector<zw::TTextBlock> blocks) {
  blocks_ = std::move(blocks);
  showing_ = true;
  List->clear();
  for (const zw::TTextBlock& block : blocks_) List->addItem(ListText(block));
  showing_ = false;
  List->setCurrentRow(blocks_.empty() ? -1 : 0);
  ShowCurrent();
}

int TextBlocksEditor::Current() const {
  const int row = List->currentRow();
  return row >= 0 && std::size_t(row) < blocks_.size() ? row : -1;
}

void TextBlocksEditor::ShowCurrent() {
  if (showing_) return;
  const int row = Current();
  const bool any = row >= 0;
  for (QWidget* w : QList<QWidget*>{RemoveBtn, FontBtn, FontLabel}) w->setEnabled(any);
  for (QWidget* c : rowControls_)
    if (c != nullptr) c->setEnabled(any);
  AddBtn->setEnabled(blocks_.size() < zw::kMaxTextBlocks);
  const zw::TTextBlock block = any ? blocks_[std::size_t(row)] : zw::NewTextBlock();
  showing_ = true;
  const auto fields = zw::TextBlockFields();
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (rowControls_[i] != nullptr) ShowRow(fields[i], block, rowControls_[i]);
  FontLabel->setText(any ? FontText(block) : QString());
  showing_ = false;
  // The distance counts only where the block stands at a distance from an edge.
  DistanceEd->setEnabled(any && block.Position >= zw::TTextPosition::tpFromTop);
}

void TextBlocksEditor::Store() {
  if (showing_) return;
  const int row = Current();
  if (row < 0) return;
  zw::TTextBlock& block = blocks_[std::size_t(row)];
  const auto fields = zw::TextBlockFields();
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (rowControls_[i] != nullptr) StoreRow(fields[i], rowControls_[i], block);
  block = zw::LimitTextBlock(std::move(block));
  Refresh(row);
  DistanceEd->setEnabled(block.Position >= zw::TTextPosition::tpFromTop);
  emit Changed();
}

void TextBlocksEditor::Refresh(int row) {
  if (QListWidgetItem* item = List->item(row)) item->setText(ListText(blocks_[std::size_t(row)]));
}

void TextBlocksEditor::FontBtnClick() {
  const int row = Current();
  if (row < 0) return;
  zw::TTextBlock& block = blocks_[std::size_t(row)];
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
  block = zw::LimitTextBlock(std::move(block));
  FontLabel->setText(FontText(block));
  emit Changed();
}
