// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "document/DesignFileError.h"
#include "document/SafeFileWrite.h"

namespace zw {

// Replaces the file `path` by `bytes` as WriteFileSafely does, with its failures as design file
// errors. A folder is never replaced; a read-only target fails with WriteProtected unless
// `readOnly` says to replace it (the window asks first).
DesignResult<void> SaveFileSafely(const std::string& path, std::span<const std::uint8_t> bytes,
                                  ReadOnlyTarget readOnly = ReadOnlyTarget::Refuse);

// Reads at most `maxBytes` from the start of the file `path`, opened read-only.
DesignResult<std::vector<std::uint8_t>> ReadFileStart(const std::string& path,
                                                      std::size_t maxBytes);

}  // namespace zw
