// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LimitedTextEdit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QStringView>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <algorithm>
#include <limits>

namespace {

// Bytes differ from QString's length: "ä" is one unit but two bytes.
qsizetype Utf8Bytes(const QString& text) { return text.toUtf8().size(); }

}  // namespace

LimitedTextEdit::LimitedTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
  // Until SetMaxBytes is called there is in effect no limit.
  maxBytes_ = std::numeric_limits<qsizetype>::max();
  setTabChangesFocus(true);
  connect(this, &QPlainTextEdit::textChanged, this, [this] { emit BytesLeftChanged(BytesLeft()); });
}

void LimitedTextEdit::SetMaxBytes(qsizetype bytes) {
  maxBytes_ = bytes;
  // The room changes here without a change of text, so textChanged would not tell it.
  emit BytesLeftChanged(BytesLeft());
}

qsizetype LimitedTextEdit::BytesLeft() const {
  return std::max<qsizetype>(0, maxBytes_ - Utf8Bytes(toPlainText()));
}

qsizetype LimitedTextEdit::Room() const {
  // The fragment's plain text has "\n" at line breaks, one byte as in toPlainText(); the cursor's
  // selectedText() would give U+2029, three bytes. With a limit of 10, a full text and 3 bytes
  // selected, BytesLeft() is 0 but Room() is 3.
  const QString selected = textCursor().selection().toPlainText();
  return std::max<qsizetype>(0, maxBytes_ - Utf8Bytes(toPlainText()) + Utf8Bytes(selected));
}

// For "aä€" and 5 bytes, "a" and "ä" use 3, the 3 of "€" would make 6, so "aä" comes back.
QString LimitedTextEdit::CutToBytes(const QString& text, qsizetype bytes) {
  qsizetype used = 0;
  qsizetype end = 0;
  while (end < text.size()) {
    // A character outside the basic plane is a surrogate pair: four bytes, two units.
    const bool pair =
        text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate();
    const qsizetype units = pair ? 2 : 1;
    const qsizetype size = Utf8Bytes(text.mid(end, units));
    if (used + size > bytes) break;
    used += size;
    end += units;
  }
  return text.left(end);
}

void LimitedTextEdit::keyPressEvent(QKeyEvent* event) {
  // Enter inserts a line break; other keys that insert bring their text. Shortcuts (paste
  // too) and keys that delete or move go their own way.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const QString text = enter ? QStringLiteral("\n") : event->text();
  // Backspace, Escape and the like bring no text or a control character, which isPrint() rules
  // out, so they still work when the text is full.
  const bool inserts = enter || (!text.isEmpty() && text.at(0).isPrint() &&
                                 !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)));
  if (inserts && Utf8Bytes(text) > Room()) {
    // Accepting the refused key keeps it from going on to the parent widget.
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void LimitedTextEdit::inputMethodEvent(QInputMethodEvent* event) {
  // Only committed text counts against the limit; the text still being composed passes unmeasured.
  const QString commit = CutToBytes(event->commitString(), Room());
  if (commit.size() == event->commitString().size()) {
    QPlainTextEdit::inputMethodEvent(event);
    return;
  }
  QInputMethodEvent cut(event->preeditString(), event->attributes());
  // The replacement range is carried over so that the shortened text still replaces what the input
  // method meant.
  cut.setCommitString(commit, event->replacementStart(), event->replacementLength());
  QPlainTextEdit::inputMethodEvent(&cut);
}

void LimitedTextEdit::insertFromMimeData(const QMimeData* source) {
  if (source == nullptr || !source->hasText()) return;
  QMimeData plain;
  plain.setText(CutToBytes(source->text(), Room()));
  QPlainTextEdit::insertFromMimeData(&plain);
}
