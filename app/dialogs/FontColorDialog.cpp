// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FontColorDialog.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPalette>
#include <QSet>
#include <climits>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "ColorPickerCombo.h"

namespace {

QFont ToQFont(const zw::TDesignFont& f) {
  QFont font(QString::fromStdString(f.Name));
  font.setPointSize(f.Size > 0 ? f.Size : 9);
  font.setBold(f.Style.Bold);
  font.setItalic(f.Style.Italic);
  font.setUnderline(f.Style.Underline);
  font.setStrikeOut(f.Style.StrikeOut);
  if (f.Pitch == zw::TFontPitch::fpFixed) font.setFixedPitch(true);
  return font;
}

// The style of `font`'s face that has its bold and italic: the one the font is drawn with,
// else the one of the nearest weight, the plainest name first (DejaVu's "Book" before
// "Condensed"). Empty when the face has none.
QString StyleFor(const QFont& font) {
  const QString family = font.family();
  const QStringList styles = QFontDatabase::styles(family);
  auto fits = [&](const QString& style) {
    // Oblique counts as italic here, as it does for QFont.
    const QFont f = QFontDatabase::font(family, style, font.pointSize());
    return f.bold() == font.bold() && f.italic() == font.italic();
  };
  const QString drawn = QFontInfo(font).styleName();
  if (styles.contains(drawn) && fits(drawn)) return drawn;
  const int wanted = font.bold() ? QFont::Bold : QFont::Normal;
  QString best;
  int bestDistance = INT_MAX;
  for (const QString& style : styles) {
    if (!fits(style)) continue;
    const int distance = std::abs(QFontDatabase::weight(family, style) - wanted);
    if (distance < bestDistance || (distance == bestDistance && style.size() < best.size())) {
      best = style;
      bestDistance = distance;
    }
  }
  return best;
}

// The letter after the "&" of `text`, or -1.
qsizetype AccessKeyAt(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] != QLatin1Char('&')) return i + 1;
    ++i;
  }
  return -1;
}

// Qt's German texts of this dialog give two pairs of controls one access key each
// ("&Schriftart" and "&Schriftsystem", "&Größe" and "Durch&gestrichen"): the later control of
// such a pair takes the first letter of its text that no other control has. The words stay.
void MakeAccessKeysUnique(QWidget* dialog) {
  struct Text {
    std::function<QString()> get;
    std::function<void(const QString&)> set;
  };
  std::vector<Text> texts;
  for (QWidget* w : dialog->findChildren<QWidget*>()) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      texts.push_back({[b] { return b->text(); }, [b](const QString& t) { b->setText(t); }});
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
      texts.push_back({[l] { return l->text(); }, [l](const QString& t) { l->setText(t); }});
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      texts.push_back({[g] { return g->title(); }, [g](const QString& t) { g->setTitle(t); }});
    }
  }
  QSet<QChar> used;
  for (const Text& t : texts) {
    const QString text = t.get();
    if (const qsizetype at = AccessKeyAt(text); at >= 0) used.insert(text[at].toLower());
  }
  QSet<QChar> taken;
  for (const Text& t : texts) {
    const QString text = t.get();
    const qsizetype at = AccessKeyAt(text);
    if (at < 0) continue;
    const QChar key = text[at].toLower();
    if (!taken.contains(key)) {
      taken.insert(key);
      continue;
    }
    QString plain = text;
    plain.remove(at - 1, 1);
    for (qsizetype i = 0; i < plain.size(); ++i) {
      const QChar c = plain[i].toLower();
      if (!c.isLetter() || used.contains(c)) continue;
      t.set(plain.left(i) + QLatin1Char('&') + plain.mid(i));
      used.insert(c);
      taken.insert(c);
      break;
    }
  }
}

}  // namespace

QFont DialogFontOf(const zw::TDesignFont& font) {
  QFont f = ToQFont(font);
  // The dialog lists installed faces only and would otherwise open a missing one on the
  // application's font, which is not what the text is drawn with.
  if (!QFontDatabase::hasFamily(f.family())) f.setFamily(QFontInfo(f).family());
  const QString style = StyleFor(f);
  if (!style.isEmpty()) f.setStyleName(style);
  return f;
}

zw::TDesignFont WithDialogChanges(zw::TDesignFont font, const QFont& opened, const QFont& chosen) {
  if (chosen.family() != opened.family()) font.Name = chosen.family().toStdString();
  if (chosen.pointSize() > 0 && chosen.pointSize() != opened.pointSize())
    font.Size = chosen.pointSize();
  zw::TFontStyle& style = font.Style;
  if (chosen.bold() != opened.bold()) style.Bold = chosen.bold();
  if (chosen.italic() != opened.italic()) style.Italic = chosen.italic();
  if (chosen.underline() != opened.underline()) style.Underline = chosen.underline();
  if (chosen.strikeOut() != opened.strikeOut()) style.StrikeOut = chosen.strikeOut();
  return font;
}

FontColorDialog::FontColorDialog(const zw::TDesignFont& font, QWidget* parent)
    : QFontDialog(parent), font_(font) {
  // A platform's own dialog would have neither the colour nor the style chosen here.
  setOption(QFontDialog::DontUseNativeDialog);
  AddColorRow();
  setCurrentFont(DialogFontOf(font));
  opened_ = currentFont();
  colorPicker_->SetColorValue(font.Color);
  shown_ = opened_;
  ShowColorInSample();
  connect(this, &QFontDialog::currentFontChanged, this,
          &FontColorDialog::KeepBoldAndItalicAcrossFaces);
  connect(colorPicker_, &ColorPickerCombo::ColorChanged, this, &FontColorDialog::ShowColorInSample);
  MakeAccessKeysUnique(this);
}

void FontColorDialog::AddColorRow() {
  colorPicker_ = new ColorPickerCombo(this);
  colorPicker_->setObjectName(QStringLiteral("FontColorCombo"));
  auto* label = new QLabel(tr("Fa&rbe:"), this);
  label->setBuddy(colorPicker_);
  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(colorPicker_, 1);

  // Beside underline and strike-out in the effects box, where the colour has always been.
  const auto boxes = findChildren<QCheckBox*>();
  auto* effects = boxes.isEmpty() ? nullptr : qobject_cast<QGroupBox*>(boxes.first()->parent());
  if (auto* column = effects ? qobject_cast<QBoxLayout*>(effects->layout()) : nullptr) {
    column->addLayout(row);
    // Tab comes to it after the last effect, then down the column to the writing system
    // below, and across to the sample.
    QWidget* before = boxes.last();
    setTabOrder(before, colorPicker_);
    before = colorPicker_;
    for (QComboBox* combo : findChildren<QComboBox*>()) {
      if (combo == colorPicker_ || colorPicker_->isAncestorOf(combo)) continue;
      setTabOrder(before, combo);
      before = combo;
    }
    if (auto* sample = findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit")))
      setTabOrder(before, sample);
    return;
  }
  // A dialog laid out otherwise gets the colour as a row of its own at the end.
  if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
    grid->addLayout(row, grid->rowCount(), 0, 1, -1);
    return;
  }
  if (auto* column = qobject_cast<QBoxLayout*>(layout())) column->addLayout(row);
}

void FontColorDialog::ShowColorInSample() {
  auto* sample = findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"));
  if (!sample) return;
  QPalette p = sample->palette();
  p.setColor(QPalette::Text, ColorPickerCombo::ToQColor(colorPicker_->ColorValue()));
  sample->setPalette(p);
}

void FontColorDialog::KeepBoldAndItalicAcrossFaces(const QFont& font) {
  const QFont before = std::exchange(shown_, font);
  if (font.family() == before.family()) return;
  // A style name the new face has was carried over: the dialog shows the style asked for.
  const QStringList styles = QFontDatabase::styles(font.family());
  if (styles.contains(before.styleName())) return;
  QFont wanted(font.family(), font.pointSize());
  wanted.setBold(before.bold());
  wanted.setItalic(before.italic());
  const QString style = StyleFor(wanted);
  if (style.isEmpty()) return;
  // The style list is the list view that holds exactly the face's styles.
  for (QListView* list : findChildren<QListView*>()) {
    const QAbstractItemModel* model = list->model();
    if (!model || model->rowCount() != styles.size()) continue;
    bool same = true;
    for (int row = 0; same && row < styles.size(); ++row)
      same = model->index(row, 0).data().toString() == styles[row];
    if (!same) continue;
    // Selecting it runs the dialog's own handling of a style chosen in the list.
    const QModelIndex entry = model->index(int(styles.indexOf(style)), 0);
    if (list->currentIndex() != entry) list->setCurrentIndex(entry);
    return;
  }
}

zw::TDesignFont FontColorDialog::ChosenFont() const {
  if (result() != QDialog::Accepted) return font_;
  zw::TDesignFont chosen = WithDialogChanges(font_, opened_, selectedFont());
  chosen.Color = colorPicker_->ColorValue();
  return chosen;
}
