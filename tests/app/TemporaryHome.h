// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDir>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

// A home folder of the test's own with a documents folder in it, so that file dialogs and
// the PDF files they offer never reach the user's own folders. The environment is put back
// when it goes.
class TemporaryHome {
 public:
  TemporaryHome() : home_(qgetenv("HOME")), config_(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("HOME", dir_.path().toLocal8Bit());
    // The documents folder is read from user-dirs.dirs there; there is none, so it is
    // <home>/Documents.
    qputenv("XDG_CONFIG_HOME", dir_.filePath(QStringLiteral(".config")).toLocal8Bit());
    QDir(dir_.path()).mkpath(QStringLiteral("Documents"));
  }
  ~TemporaryHome() {
    qputenv("HOME", home_);
    if (config_.isNull()) {
      qunsetenv("XDG_CONFIG_HOME");
    } else {
      qputenv("XDG_CONFIG_HOME", config_);
    }
  }
  TemporaryHome(const TemporaryHome&) = delete;
  TemporaryHome& operator=(const TemporaryHome&) = delete;

  bool IsValid() const { return dir_.isValid() && Documents().startsWith(dir_.path()); }
  QString Path() const { return dir_.path(); }
  static QString Documents() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  }

 private:
  QTemporaryDir dir_;
  QByteArray home_;
  QByteArray config_;
};
