// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace zw::cli {

// `text` as a terminal may show it: control characters (C0, DEL, C1, as UTF-8 or as stray
// bytes) are written as \xNN or \u00NN, so a name taken from a file cannot move the cursor,
// retitle the window or clear the screen. Every other byte stays as it is.
std::string TerminalSafe(std::string_view text);

// Writes `line`, made terminal-safe, and a line break to `out`.
void Tell(std::FILE* out, std::string_view line);

// Flushes standard output and tells on stderr when anything written to it was lost (a full
// disk, a closed pipe). False then: the command must not report success. `failedWith`: the
// errno of a write that failed already, whose reason the flush no longer sees.
bool StandardOutputWritten(int failedWith = 0);

}  // namespace zw::cli
