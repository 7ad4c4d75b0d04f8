// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include "calibration/OptionsFile.h"

namespace zw {

// The per-user configuration folder's name: the calibration and the settings live there.
inline constexpr char kConfigFolderName[] = "zeilwerk";

// The user's documents folder, or the home folder where there is none.
QString DocumentsFolder();

// The folders an installation puts the program under: the build's install prefix and the
// package's (/usr). A program found there is installed, never a portable copy.
QStringList InstallPrefixes();

// A portable copy: the program runs from a folder it may write to that no installation owns.
// Only such a copy keeps its files (the calibration, the dialogs' first folder) beside it; an
// installed program leaves its folder alone, even when run as root, who may write anywhere.
bool IsPortableCopy(const QString& programDir,
                    const QStringList& installPrefixes = InstallPrefixes());

// Where "options.dat" lives: beside a portable copy of the program (it keeps its calibration
// with it), otherwise in the user's configuration folder of the program, so a calibration
// made under an installation is not lost at exit and never lands in the system's folders.
// The program and the command-line tool share this rule; both read where they write.
QString OptionsFilePath(const QString& programDir,
                        const QStringList& installPrefixes = InstallPrefixes());

// The user's own design for New ("neu.zwk"): beside options.dat, so that a portable copy keeps
// it with it and an installed program in the user's configuration folder.
QString UserNewDesignPath(const QString& programDir,
                          const QStringList& installPrefixes = InstallPrefixes());

// The per-user folder used when the program's folder is not writable: the program's
// application configuration folder. Named after the window program (not the running
// executable), so that zeilwerk-cli finds the file the window wrote.
QString OptionsConfigDir();

// Reads the calibration at `path`; as ReadOptionsFile, with a file name in any script.
OptionsFileResult LoadOptionsFile(const QString& path);

// Writes the 32 bytes to `path` as WriteOptionsFile does: every write and the flush to disk are
// checked before a temporary file beside it replaces the old file, so a failure (a full disk
// too) leaves the previous file byte for byte. The folder is created if needed.
Result<void, OptionsFileError> SaveOptionsFile(const QString& path,
                                               const TCalibration& calibration);

}  // namespace zw
