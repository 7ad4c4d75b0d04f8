// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>
#include <memory>
#include <vector>

#include "document/TextBlock.h"

template <class Target>
class ControlBinder;
class QComboBox;
class QGridLayout;
class QLabel;
class QListWidget;
class QPushButton;
class LimitedTextEdit;
class RealSpinEdit;

// The letterhead's text blocks on the free-text tab: a list of the blocks with "Hinzufügen"
// and "Entfernen", and below it the chosen block's text, place, alignment, font and line
// spacing. Every change is kept in the block at once and told by Changed(). Each control bears
// the key of its row in the text-block field table and is bound to that row by the window's
// control binder; the rows of the font are set in the font dialog, and a row the editor does
// not lay out by hand gets a control of its kind below the others, labelled by the row.
class TextBlocksEditor : public QGroupBox {
  Q_OBJECT

 public:
  explicit TextBlocksEditor(QWidget* parent = nullptr);
  ~TextBlocksEditor() override;

  std::vector<zw::TextBlock> Blocks() const { return blocks_; }
  // Shows `blocks` (the first one chosen); tells no change.
  void SetBlocks(std::vector<zw::TextBlock> blocks);

  // --- Controls, top to bottom.
  QListWidget* List = nullptr;
  QPushButton* AddBtn = nullptr;
  QPushButton* RemoveBtn = nullptr;
  LimitedTextEdit* TextEdit = nullptr;
  QComboBox* PositionCombo = nullptr;
  RealSpinEdit* DistanceEd = nullptr;
  QComboBox* AlignCombo = nullptr;
  RealSpinEdit* SpacingEd = nullptr;
  QPushButton* FontBtn = nullptr;
  QLabel* FontLabel = nullptr;
  QLabel* TextLeftLabel = nullptr;  // the bytes the text has left

  // The font dialog of the chosen block (Cancel keeps its font).
  void FontBtnClick();

  // What the list shows for a block: its first line, or "(leer)".
  static QString ListText(const zw::TextBlock& block);
  // The font as the editor names it, e.g. "Arial, 11 pt, fett".
  static QString FontText(const zw::TextBlock& block);

 signals:
  void Changed();

 private slots:
  void Store();  // the controls into the chosen block

 private:
  int Current() const;
  void ShowCurrent();
  void Refresh(int row);
  void MakeRowControls(QGridLayout* grid);

  // Every row but the font's, bound to its control.
  std::unique_ptr<ControlBinder<zw::TextBlock>> binder_;
  std::vector<zw::TextBlock> blocks_;
  bool showing_ = false;
};
