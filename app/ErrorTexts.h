// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "calibration/OptionsFileError.h"
#include "document/DesignFileError.h"
#include "document/PageSetup.h"
#include "document/SafeFileWrite.h"
#include "qt/PrintError.h"

// The window's words for the failures the core reports by code.

// The message of a design file that could not be saved or opened.
QString DesignFileErrorText(const zw::DesignFileError& error);

// What goes beneath a design file's message: the file's name (absolute, native separators) and
// why it failed, in the window's language: "/home/anna/Brief.zwk: No such file or directory".
// Just the name where the message says it all.
QString DesignFileErrorDetail(const zw::DesignFileError& error, const QString& path);

// The system's words for the errno value `code`. Qt's own texts for the common codes (no such
// file, no access, no room, too many open files) follow the window's language through Qt's
// translation; any other comes from the C library in the system's language.
QString SystemErrorText(int code);

// The message of what a design file opened without.
QString DesignFileWarningMessage(zw::DesignFileWarning warning);

// Whether the design file error goes to an information box: the file could not be created
// or opened, or is write-protected. Everything that went wrong after that is a run-time failure for
// the application's error box.
bool IsDesignFileInfo(const zw::DesignFileError& error);

// The message of a print job that failed.
QString PrintErrorText(const zw::PrintError& error);

// The message of a calibration that could not be saved to `path` ("options.dat").
QString OptionsFileErrorText(const zw::OptionsFileError& error, const QString& path);

// The question before a read-only design file `path` is replaced.
QString ReplaceWriteProtectedQuestion(const QString& path);

// The question before the design file `path`, whose extension block of `version` (`bytes`
// long) comes from a newer program version, is replaced: this version would lose that block.
QString ReplaceNewerDesignQuestion(const QString& path, int version, qint64 bytes);

// The message of an export whose page could not be composed.
QString ExportErrorText(const zw::PrintError& error);

// The message of an exported file that could not be written to `path`; an earlier file of that
// name is left as it was.
QString ExportWriteErrorText(const zw::SafeWriteError& error, const QString& path);

// The design's paper in words: "A5 im Querformat", "100 × 150 mm im Hochformat".
QString PaperDescription(const zw::PageSettings& page);

// The question when the printer `printer` does not take the design's paper: Yes prints on
// the printer's own paper, No prints nothing.
QString PaperNotTakenQuestion(const QString& printer, const zw::PageSettings& page);
