// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "base/Result.h"

namespace zw {

enum class SafeWriteErrc {
  CannotCreate,    // no file can be made there: no such folder, the folder is write-protected,
                   // the target is a folder or no regular file
  WriteProtected,  // the target exists and its permissions say it is read-only
  WriteFailed,     // writing, flushing or renaming failed (disk full, I/O error, file too large)
};

// Why WriteFileSafely failed, with the system's errno where it gave one.
struct SafeWriteError {
  SafeWriteErrc Code = SafeWriteErrc::WriteFailed;
  int SystemCode = 0;
  friend bool operator==(const SafeWriteError&, const SafeWriteError&) = default;
};

// What WriteFileSafely does with a target whose permissions say it is read-only (no write bit,
// or not writable for this process; on Windows the read-only attribute, or no right to write
// it). Root may write any file, so the bits decide, not access().
enum class ReadOnlyTarget { Refuse, Replace };

// Replaces the file `path` (bytes of the system's file name; UTF-8 on Windows) by `bytes` so
// that a failure leaves the previous file byte for byte as it was: the bytes go to a temporary
// file in the same folder, every write and the flush to disk are checked, and only then is it
// renamed over the target (on Windows moved, MoveFileExW replacing it). SystemCode is an errno
// value on Windows too.
// - A symbolic link is followed: its target is replaced, the link stays.
// - The replaced file keeps its permission bits, and its owner and group where the process may
//   set them; on Windows its read-only, hidden, system and not-indexed attributes.
// - Temporary files that an earlier, killed write left in the folder (".zeilwerk-PID-N.tmp" of
//   a process that no longer runs, older than this write) are removed first.
Result<void, SafeWriteError> WriteFileSafely(const std::string& path,
                                             std::span<const std::uint8_t> bytes,
                                             ReadOnlyTarget readOnly = ReadOnlyTarget::Refuse);

// Whether `name` (a file name without folder) has the form of WriteFileSafely's temporary files.
bool IsSafeWriteTemporaryName(const std::string& name);

}  // namespace zw
