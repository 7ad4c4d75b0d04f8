// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "codec/reader/DibError.h"
#include "document/DesignFileError.h"
#include "qt/PrintError.h"

namespace zw::cli {

// The command-line tool's words for the failures the core reports by code. The tool speaks
// English whatever the system's language; the window has its own texts for the same codes.
// A file's failure reads "what failed: the reason", and the caller puts the file before it:
// "zeilwerk-cli show: Brief.zwk: cannot open: No such file or directory".

// The system's words for an error number in English, whatever the locale: the tool's
// messages are in one language, and a reason in another would stand in the middle of them.
std::string SystemReason(int code);

// Whether a design file was being read or written when it failed; an I/O error says which.
enum class DesignAccess { Read, Write };

// A design file error as "what failed: the reason".
std::string DesignErrorText(const DesignFileError& error, DesignAccess access);

// What opening a design file could not take from it, as a warning's text.
std::string DesignWarningText(DesignFileWarning warning);

// What went wrong with a print job, as a clause.
std::string PrintErrorText(const PrintError& error);

// Why the picture file `path` could not be read, as a clause; the system's reason where the
// file could not be opened.
std::string DibErrorText(const DibError& error, const std::string& path);

// The system's reason why a file could not be written, from the safe writer's error number:
// it refuses a FIFO or a device in place of a file with EINVAL.
std::string WriteFailureReason(int systemCode);

// The system's reason why `path` cannot be opened for reading, asked again after a reader
// reported only that it could not ("No such file or directory", "Is a directory").
std::string OpenFailureReason(const std::string& path);

}  // namespace zw::cli
