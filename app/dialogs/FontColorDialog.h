// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QFontDialog>

#include "document/PaperDesign.h"

class ColorPickerCombo;

// Qt's font dialog for the free text's font, with the text colour below underline and
// strike-out. It opens on the face and style the design's font is drawn with; on OK, the
// design's font takes only what the user changed in the dialog, so a face that is not
// installed, the character set and the pitch stay as they are.
class FontColorDialog : public QFontDialog {
  Q_OBJECT

 public:
  explicit FontColorDialog(const zw::TDesignFont& font, QWidget* parent = nullptr);

  // The design's font with the changes made in the dialog; the font it was opened with
  // until the dialog is accepted.
  zw::TDesignFont ChosenFont() const;

  ColorPickerCombo* ColorPicker() const { return colorPicker_; }

 private:
  void AddColorRow();
  void ShowColorInSample();
  // Qt's dialog carries the style's name from face to face; a face without a style of that
  // name lists its first style as chosen, often an italic one (Liberation Sans "Regular" to
  // DejaVu Serif gives "Condensed Italic"), and its sample may show yet another. The new
  // face's style with the bold and italic shown before is selected instead.
  void KeepBoldAndItalicAcrossFaces(const QFont& font);

  zw::TDesignFont font_;
  // The font as the dialog itself resolved it on opening; what differs from it on OK is
  // what the user changed.
  QFont opened_;
  QFont shown_;  // the font on show before the latest change
  ColorPickerCombo* colorPicker_ = nullptr;
};

// The font the dialog opens on for `font`: its face, or the face it is drawn with when it is
// not installed, with the face's style that matches its bold and italic named explicitly
// (left to the dialog, a plain font can open on an italic style).
QFont DialogFontOf(const zw::TDesignFont& font);

// `font` with each property in which `chosen` differs from `opened`: face, size, bold,
// italic, underline, strike-out.
zw::TDesignFont WithDialogChanges(zw::TDesignFont font, const QFont& opened, const QFont& chosen);
