// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/OptionsLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <array>
#include <cstdint>
#include <span>

namespace zw {

namespace {

constexpr char kOptionsFileName[] = "options.dat";
constexpr char kUserNewFileName[] = "neu.zwk";

}  // namespace

QString OptionsConfigDir() {
  // AppConfigLocation is GenericConfigLocation/<organisation>/<application>; the window
  // program sets no organisation and is named after its executable.
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return QDir(base).filePath(QString::fromLatin1(kConfigFolderName));
}

QString DocumentsFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QStringList InstallPrefixes() {
  QStringList prefixes{QStringLiteral(ZW_INSTALL_PREFIX), QStringLiteral(ZW_PACKAGE_PREFIX)};
  prefixes.removeDuplicates();
  return prefixes;
}

bool IsPortableCopy(const QString& programDir, const QStringList& installPrefixes) {
  const QFileInfo dir(programDir);
  if (programDir.isEmpty() || !dir.isDir() || !dir.isWritable()) return false;
  // Compared after resolving links, so a link into /usr/bin counts as installed too.
  const QString folder = dir.canonicalFilePath();
  for (const QString& prefix : installPrefixes) {
    const QString root = QFileInfo(prefix).canonicalFilePath();
    if (root.isEmpty()) continue;
    if (folder == root || folder.startsWith(root.endsWith(u'/') ? root : root + u'/')) {
      return false;
    }
  }
  return true;
}

QString OptionsFilePath(const QString& programDir, const QStringList& installPrefixes) {
  if (IsPortableCopy(programDir, installPrefixes)) {
    return QDir(programDir).filePath(QString::fromLatin1(kOptionsFileName));
  }
  return QDir(OptionsConfigDir()).filePath(QString::fromLatin1(kOptionsFileName));
}

QString UserNewDesignPath(const QString& programDir, const QStringList& installPrefixes) {
  return QFileInfo(OptionsFilePath(programDir, installPrefixes))
      .dir()
      .filePath(QString::fromLatin1(kUserNewFileName));
}

OptionsFileResult LoadOptionsFile(const QString& path) {
#ifndef _WIN32
  // The core's reader opens without waiting and refuses what is not a regular file.
  return ReadOptionsFile(QFile::encodeName(path).toStdString());
#else
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return OptionsFileError{OptionsFileErrc::CannotOpen};
  std::array<std::uint8_t, kOptionsFileSize> buffer{};
  const qint64 got = file.read(reinterpret_cast<char*>(buffer.data()), qint64(buffer.size()));
  // A read error counts as a file that ended there: the fields it did not reach keep
  // their defaults.
  const std::size_t used = got > 0 ? std::size_t(got) : 0;
  return ReadOptionsBytes(std::span<const std::uint8_t>(buffer.data(), used));
#endif
}

Result<void, OptionsFileError> SaveOptionsFile(const QString& path,
                                               const TCalibration& calibration) {
  // Not QSaveFile: Qt 6.4 commits it even when flushing its buffer failed, and a full disk
  // then left an empty file in place of the old one.
  const QFileInfo info(path);
  if (!QDir().mkpath(info.absolutePath())) {
    return OptionsFileError{OptionsFileErrc::CannotWrite};
  }
  return WriteOptionsFile(QFile::encodeName(path).toStdString(), calibration);
}

}  // namespace zw
