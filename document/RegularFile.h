// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace zw {

#ifndef _WIN32
// Opens `path` for reading when it is a regular file (a link to one included); -1 otherwise,
// with errno set (EINVAL for anything that is not a regular file). The open never waits: a
// FIFO or a device named like a design or options.dat would block a plain open until some
// other process wrote to it.
int OpenRegularFileForReading(const std::string& path);
#endif

}  // namespace zw
