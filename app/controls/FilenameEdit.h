// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QLineEdit;
class QToolButton;

// A file-name field: an edit with a browse button. A name with blanks is shown in double
// quotes; the name read from the field is without them.
class FilenameEdit : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString FileName READ FileName WRITE SetFileName NOTIFY Changed USER true)

 public:
  explicit FilenameEdit(QWidget* parent = nullptr);

  QString FileName() const;
  void SetFileName(const QString& name);
  // False when the name holds a character no file name may hold: < > " [ ] |
  // (quotes around the whole name are not part of it).
  static bool IsValidFileName(const QString& name);

  // A file-dialog filter in Qt's form, e.g. "Bilder (*.bmp *.jpg);;Alle Dateien (*)".
  void SetFilter(const QString& qtFilter);
  // The filter made by `makeFilter` when it is first needed, for one that takes long to make.
  void SetFilter(std::function<QString()> makeFilter);
  QString Filter() const;

  QLineEdit* lineEdit() const { return edit_; }
  QToolButton* browseButton() const { return button_; }

 signals:
  // Every change of the text, typed or set.
  void Changed();

 protected:
  // Asks for a file to open, starting in `dir`; an empty result means cancel.
  virtual QString AskFileName(const QString& dir);

 private:
  void Browse();

  QLineEdit* edit_;
  QToolButton* button_;
  mutable QString filter_;
  mutable std::function<QString()> makeFilter_;
};
