// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "codec/reader/DibError.h"
#include "qt/PrintError.h"

namespace zw::cli {

// The command-line tool's words for the failures the core reports by code, UTF-8. A design
// file error is told as the window tells it (document/DesignFileText.h).

// What went wrong with a print job, as a clause.
std::string PrintErrorText(const PrintError& error);

// Why a picture file could not be read, as a clause.
// `text` (UTF-8 from outside: the print system, a file name) fit for a terminal: control
// characters, C1 ones included, as \xNN, so none can move the cursor or change the colours.
std::string TerminalText(const std::string& text);

std::string DibErrorText(const DibError& error);

}  // namespace zw::cli
