// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "codec/reader/DibError.h"
#include "document/DesignFileError.h"
#include "qt/PrintError.h"

namespace zw::cli {

// The command-line tool's words for the failures the core reports by code, UTF-8. A design
// file error is told as the window tells it (document/DesignFileText.h).

// A design file error as the window tells it, except that a failure of the system is told
// by the system's reason ("File name too long") where the window shows its code, and the
// reason follows a file that could not be opened.
std::string DesignErrorText(const DesignFileError& error);

// What went wrong with a print job, as a clause.
std::string PrintErrorText(const PrintError& error);

// Why a picture file could not be read, as a clause.
std::string DibErrorText(const DibError& error);

}  // namespace zw::cli
