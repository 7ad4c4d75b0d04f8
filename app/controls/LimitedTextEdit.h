// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>
#include <QString>

// A text of several lines that never holds more UTF-8 bytes than the design file keeps of
// it: a key that would insert beyond the limit inserts nothing, and pasted, dropped or
// composed text is cut to what still fits, never inside a character. Tab moves the focus.
class LimitedTextEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit LimitedTextEdit(QWidget* parent = nullptr);

  void SetMaxBytes(qsizetype bytes);
  qsizetype MaxBytes() const { return maxBytes_; }
  // The bytes still free; told by BytesLeftChanged() after every change.
  qsizetype BytesLeft() const;

  // The longest start of `text` that takes at most `bytes` in UTF-8.
  static QString CutToBytes(const QString& text, qsizetype bytes);

 signals:
  void BytesLeftChanged(qsizetype left);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // The bytes free for what replaces the selection.
  qsizetype Room() const;

  qsizetype maxBytes_ = 0;
};
