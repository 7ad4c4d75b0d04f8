// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextBlocksEditor.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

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

}  // namespace

TextBlocksEditor::TextBlocksEditor(QWidget* parent) : QGroupBox(parent) {
  setTitle(tr("Weitere Texte (z. B. Briefkopf mit Name und Anschrift):"));
  List = new QListWidget(this);
  List->setObjectName(QStringLiteral("TextBlockList"));
  List->setMaximumHeight(64);
  AddBtn = new QPushButton(tr("Hinzufügen"), this);
  RemoveBtn = new QPushButton(tr("Entfernen"), this);
  TextEdit = new QPlainTextEdit(this);
  TextEdit->setObjectName(QStringLiteral("TextBlockEdit"));
  TextEdit->setMaximumHeight(72);
  TextEdit->setTabChangesFocus(true);
  PositionCombo = new QComboBox(this);
  PositionCombo->addItems({tr("Am Seitenkopf"), tr("Am Seitenfuß"), tr("Abstand vom oberen Rand"),
                           tr("Abstand vom unteren Rand")});
  DistanceEd = new QDoubleSpinBox(this);
  DistanceEd->setRange(0, double(zw::kMaxTextDistanceMm));
  DistanceEd->setDecimals(1);
  DistanceEd->setSuffix(QStringLiteral(" mm"));
  AlignCombo = new QComboBox(this);
  AlignCombo->addItems({tr("Linksbündig"), tr("Zentriert"), tr("Rechtsbündig")});
  SpacingEd = new QDoubleSpinBox(this);
  SpacingEd->setRange(double(zw::kMinLineSpacing), double(zw::kMaxLineSpacing));
  SpacingEd->setDecimals(2);
  SpacingEd->setSingleStep(0.1);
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

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->setSpacing(4);
  layout->addLayout(listRow);
  layout->addWidget(TextEdit);
  layout->addLayout(grid);

  connect(List, &QListWidget::currentRowChanged, this, [this] { ShowCurrent(); });
  connect(AddBtn, &QPushButton::clicked, this, [this] {
    zw::TTextBlock block;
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
  connect(TextEdit, &QPlainTextEdit::textChanged, this, [this] { Store(); });
  connect(PositionCombo, &QComboBox::currentIndexChanged, this, [this] { Store(); });
  connect(AlignCombo, &QComboBox::currentIndexChanged, this, [this] { Store(); });
  connect(DistanceEd, &QDoubleSpinBox::valueChanged, this, [this] { Store(); });
  connect(SpacingEd, &QDoubleSpinBox::valueChanged, this, [this] { Store(); });
  connect(FontBtn, &QPushButton::clicked, this, [this] { FontBtnClick(); });
  ShowCurrent();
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
  for (QWidget* w : QList<QWidget*>{RemoveBtn, TextEdit, PositionCombo, DistanceEd, AlignCombo,
                                    SpacingEd, FontBtn, FontLabel})
    w->setEnabled(any);
  AddBtn->setEnabled(blocks_.size() < zw::kMaxTextBlocks);
  const zw::TTextBlock block = any ? blocks_[std::size_t(row)] : zw::TTextBlock{};
  showing_ = true;
  TextEdit->setPlainText(QString::fromStdString(block.Text));
  PositionCombo->setCurrentIndex(int(block.Position));
  DistanceEd->setValue(double(block.DistanceMm));
  AlignCombo->setCurrentIndex(int(block.Align));
  SpacingEd->setValue(double(block.LineSpacing));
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
  block.Text = TextEdit->toPlainText().toStdString();
  block.Position = zw::TTextPosition(PositionCombo->currentIndex());
  block.DistanceMm = zw::Real(DistanceEd->value());
  block.Align = zw::TTextAlign(AlignCombo->currentIndex());
  block.LineSpacing = zw::Real(SpacingEd->value());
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
