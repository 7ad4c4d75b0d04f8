// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Windows only. The core's file names are UTF-8; Windows' wide-character functions take
// UTF-16, and its narrow ones the ANSI code page, which cannot name every file.
#ifdef _WIN32

#include <optional>
#include <string>
#include <string_view>

namespace zw {

// The UTF-8 file name `path` in UTF-16, for the wide-character functions; nothing when it is not
// UTF-8 (such a name cannot be the name of a Windows file).
std::optional<std::wstring> WidePath(std::string_view path);

// A UTF-16 file name in UTF-8.
std::string Utf8Path(std::wstring_view path);

// The errno value for a Windows error code (GetLastError()): the core's errors carry errno
// values on every system. Codes without a counterpart give EIO.
int ErrnoOfWindowsError(unsigned long error);

}  // namespace zw

#endif
