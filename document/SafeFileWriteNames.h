// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The names of WriteFileSafely's temporary files, shared by its POSIX and Windows versions.

#include <cstdint>
#include <string>

namespace zw::safewrite {

// ".zeilwerk-PID-N.tmp": the writing process's id and a random number.
std::string TemporaryName(std::uint64_t processId, std::uint64_t number);

// The process id in a temporary file's name, or 0 when the name is none of ours.
std::uint64_t TemporaryOwner(const std::string& name);

}  // namespace zw::safewrite
