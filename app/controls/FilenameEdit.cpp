// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FilenameEdit.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <utility>

namespace {

// Only a matching pair at both ends comes off: a lone quote has size 1 and stays, and two quotes
// give an empty text.
QString Unquoted(const QString& text) {
  if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
    return text.mid(1, text.size() - 2);
  return text;
}

}  // namespace

FilenameEdit::FilenameEdit(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), button_(new QToolButton(this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(edit_, 1);
  layout->addWidget(button_);
  button_->setText(QStringLiteral("..."));
  // Tab reaches the button after the edit; a click leaves the focus where it was.
  button_->setFocusPolicy(Qt::TabFocus);
  button_->setAccessibleName(tr("Durchsuchen"));
  // Focus given to the field as a whole lands in the edit, where typing goes.
  setFocusProxy(edit_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  connect(edit_, &QLineEdit::textChanged, this, &FilenameEdit::Changed);
  connect(button_, &QToolButton::clicked, this, &FilenameEdit::Browse);
}

QString FilenameEdit::FileName() const { return Unquoted(edit_->text()); }

// Taking the quotes off first keeps a name that comes quoted from getting a second pair.
void FilenameEdit::SetFileName(const QString& name) {
  const QString plain = Unquoted(name);
  const QString text =
      plain.contains(QLatin1Char(' ')) ? QLatin1Char('"') + plain + QLatin1Char('"') : plain;
  // Setting an equal text would still move the cursor and drop the edit's undo history.
  if (edit_->text() != text) edit_->setText(text);
}

bool FilenameEdit::IsValidFileName(const QString& name) {
  // With the outer pair gone, any quote found here lies inside the name. An empty name passes.
  for (QChar c : Unquoted(name)) {
    switch (c.unicode()) {
      case '<':
      case '>':
      case '"':
      case '[':
      case ']':
      case '|':
        return false;
      default:
        break;
    }
  }
  return true;
}

void FilenameEdit::SetFilter(const QString& qtFilter) {
  filter_ = qtFilter;
  // A maker left from an earlier call would replace this filter at the next Filter().
  makeFilter_ = nullptr;
}

void FilenameEdit::SetFilter(std::function<QString()> makeFilter) {
  filter_.clear();
  makeFilter_ = std::move(makeFilter);
}

QString FilenameEdit::Filter() const {
  // The exchange empties makeFilter_ before the maker runs, so it runs once and later calls return
  // the text kept in filter_.
  if (makeFilter_) filter_ = std::exchange(makeFilter_, nullptr)();
  return filter_;
}

QString FilenameEdit::AskFileName(const QString& dir) {
  return QFileDialog::getOpenFileName(this, QString(), dir, Filter());
}

void FilenameEdit::Browse() {
  const QString current = FileName();
  const QString dir = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
  const QString chosen = AskFileName(dir);
  // The dialog answers with forward slashes, hence the conversion; Changed comes from the edit's
  // textChanged.
  if (!chosen.isEmpty()) SetFileName(QDir::toNativeSeparators(chosen));
}
