// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColorPickerCombo.h"

#include <QApplication>
#include <QColorDialog>
#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <array>

namespace {

struct NamedColor {
  const char* name;
  zw::TColor value;
};

// The position in this table is also the entry's index in the combo box: StandardIndex() returns
// it and OnIndexChanged() looks it up, so the entries and the list must keep the same order. The
// names are only marked for translation here; the constructor translates them with tr().
constexpr std::array<NamedColor, ColorPickerCombo::kStandardCount> kStandard{{
    {QT_TRANSLATE_NOOP("ColorPickerCombo", "Black"), zw::Rgb(0, 0, 0)},
    {QT_TRANSLATE_NOOP("ColorPickerCombo", "Maroon"), zw::Rgb(128, 0, 0)},
    {QT_TRANSLATE_NOOP("ColorPickerCombo", "Green"), zw::Rgb(0, 128, 0)},
    {QT_TRANSLATE_NOOP("ColorPickerCombo", "Olive"), zw::Rgb(128, 128, 0)},
    {QT_TRANSLATE_NOOP("ColorPickerCombo", "Navy"), zw::Rgb(0, 0, 128)},
    {QT_TRANSLATE_NOOP("ColorPickerCombo", "Purple"), zw::Rgb(128, 0, 128)},
    {QT_TRANSLATE_NOOP("ColorPickerCombo", "Teal"), zw::Rgb(0, 128, 128)},
    {QT_TRANSLATE_NOOP("ColorPickerCombo", "Gray"), zw::Rgb(128, 128, 128)},
    {QT_TRANSLATE_NOOP("ColorPickerCombo", "Silver"), zw::Rgb(192, 192, 192)},
    {QT_TRANSLATE_NOOP("ColorPickerCombo", "Red"), zw::Rgb(255, 0, 0)},
    {QT_TRANSLATE_NOOP("ColorPickerCombo", "Lime"), zw::Rgb(0, 255, 0)},
    {QT_TRANSLATE_NOOP("ColorPickerCombo", "Yellow"), zw::Rgb(255, 255, 0)},
    {QT_TRANSLATE_NOOP("ColorPickerCombo", "Blue"), zw::Rgb(0, 0, 255)},
    {QT_TRANSLATE_NOOP("ColorPickerCombo", "Fuchsia"), zw::Rgb(255, 0, 255)},
    {QT_TRANSLATE_NOOP("ColorPickerCombo", "Aqua"), zw::Rgb(0, 255, 255)},
    {QT_TRANSLATE_NOOP("ColorPickerCombo", "White"), zw::Rgb(255, 255, 255)},
}};

// drawRect() with a one-pixel pen reaches one pixel past the given size, so 15 by 15 puts the
// frame on the outermost pixels of the 16 by 16 swatch.
QIcon Swatch(const QColor& color) {
  QPixmap pm(16, 16);
  pm.fill(color);
  QPainter p(&pm);
  p.setPen(Qt::black);
  p.drawRect(0, 0, pm.width() - 1, pm.height() - 1);
  return QIcon(pm);
}

// Only an exact match counts: Rgb(254, 0, 0) is not "Red" and gives -1, which sends it to the last
// entry. A system colour goes there too, even when it looks like a standard one at present.
int StandardIndex(zw::TColor color) {
  for (int i = 0; i < int(kStandard.size()); ++i)
    if (kStandard[i].value == color) return i;
  return -1;
}

}  // namespace

ColorPickerCombo::ColorPickerCombo(QWidget* parent) : QComboBox(parent) {
  updating_ = true;
  for (const NamedColor& c : kStandard)
    addItem(Swatch(ToQColor(c.value)), tr(c.name), QVariant::fromValue(c.value));
  addItem(Swatch(Qt::white), tr("More..."));
  setCurrentIndex(0);
  updating_ = false;
  // Connected after the filling, and both are needed: currentIndexChanged also tells changes made
  // by keyboard or wheel, while activated comes even when the same entry is picked again, so that
  // "More..." can open the dialog twice running.
  connect(this, &QComboBox::currentIndexChanged, this, &ColorPickerCombo::OnIndexChanged);
  connect(this, &QComboBox::activated, this, &ColorPickerCombo::OnActivated);
}

QColor ColorPickerCombo::ToQColor(zw::TColor color) {
  if (!zw::IsSystemColor(color))
    return QColor(zw::GetRValue(color), zw::GetGValue(color), zw::GetBValue(color));
  // The system colour indices that have a counterpart in the palette; the others fall back
  // to the window-text colour, which is what the design's system colours are.
  const QPalette pal = QApplication::palette();
  // The low byte is the system colour's index: 0x8000000F gives 15 and so the palette's button
  // colour.
  switch (color & 0xFFu) {
    case 1:   // COLOR_BACKGROUND (desktop)
    case 12:  // COLOR_APPWORKSPACE
      return pal.color(QPalette::Dark);
    case 2:   // COLOR_ACTIVECAPTION
    case 13:  // COLOR_HIGHLIGHT
      return pal.color(QPalette::Highlight);
    case 14:  // COLOR_HIGHLIGHTTEXT
      return pal.color(QPalette::HighlightedText);
    case 5:  // COLOR_WINDOW
      return pal.color(QPalette::Base);
    case 4:   // COLOR_MENU
    case 15:  // COLOR_BTNFACE
      return pal.color(QPalette::Button);
    case 16:  // COLOR_BTNSHADOW
      return pal.color(QPalette::Mid);
    case 17:  // COLOR_GRAYTEXT
      return pal.color(QPalette::Disabled, QPalette::Text);
    case 18:  // COLOR_BTNTEXT
      return pal.color(QPalette::ButtonText);
    case 20:  // COLOR_BTNHIGHLIGHT
      return pal.color(QPalette::Light);
    case 23:  // COLOR_INFOTEXT
      return pal.color(QPalette::ToolTipText);
    case 24:  // COLOR_INFOBK
      return pal.color(QPalette::ToolTipBase);
    default:  // COLOR_WINDOWTEXT and the rest
      return pal.color(QPalette::WindowText);
  }
}

zw::TColor ColorPickerCombo::FromQColor(const QColor& color) {
  // Converts a colour given in another model, such as HSV, to RGB before its parts are read. The
  // alpha value is dropped.
  const QColor c = color.toRgb();
  return zw::Rgb(std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue()));
}

void ColorPickerCombo::SetColorValue(zw::TColor color) {
  const bool changed = color != color_;
  color_ = color;
  // Runs even for an unchanged colour, so that the selection is put right if it stood elsewhere.
  // The signal comes last, when both value and selection are up to date.
  Show(color);
  if (changed) emit ColorChanged();
}

// Moves the selection without touching color_. updating_ keeps OnIndexChanged() from taking the
// move for a user's choice. The last entry keeps the swatch of the latest free colour when a
// standard one is chosen afterwards.
void ColorPickerCombo::Show(zw::TColor color) {
  updating_ = true;
  const int index = StandardIndex(color);
  if (index >= 0) {
    setCurrentIndex(index);
  } else {
    setItemIcon(MoreIndex(), Swatch(ToQColor(color)));
    setItemData(MoreIndex(), QVariant::fromValue(color));
    setCurrentIndex(MoreIndex());
  }
  updating_ = false;
}

QString ColorPickerCombo::HTMLcolor() const {
  // name() gives lower-case digits; red becomes "#FF0000".
  return ToQColor(color_).name(QColor::HexRgb).toUpper();
}

QColor ColorPickerCombo::AskColor(const QColor& current) {
  return QColorDialog::getColor(current, this);
}

void ColorPickerCombo::OnIndexChanged(int index) {
  // The last entry is answered by the dialog in OnActivated, which needs the colour held
  // before it was chosen.
  if (updating_ || index < 0 || index >= MoreIndex()) return;
  SetColorValue(kStandard[index].value);
}

void ColorPickerCombo::OnActivated(int index) {
  if (index != MoreIndex()) return;
  // Still the colour from before "More..." was picked, as OnIndexChanged() ignores that entry. On
  // cancel Show() moves the selection back to it, and no ColorChanged() is sent.
  const zw::TColor old = color_;
  const QColor chosen = AskColor(ToQColor(old));
  if (chosen.isValid())
    SetColorValue(FromQColor(chosen));
  else
    Show(old);
}
