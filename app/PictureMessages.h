// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

// Tells the user of the picture drawing's last-resort failures ("Konnte Bitmap nicht
// erzeugen!" and the two like it) while it lives: a plain box without owner window or title of
// its own, OK only, no icon. Drawing may fail on a print's worker thread; the box then comes
// up on the GUI thread and the drawing goes on without waiting for it.
class TPictureMessages : public QObject {
  Q_OBJECT

 public:
  TPictureMessages();
  ~TPictureMessages() override;
  TPictureMessages(const TPictureMessages&) = delete;
  TPictureMessages& operator=(const TPictureMessages&) = delete;

 private:
  void Show(const QString& text);
};
