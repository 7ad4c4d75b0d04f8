// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/DesignFileIo.h"

#ifndef _WIN32
#include <unistd.h>
#endif

#include <cerrno>

#include "document/RegularFile.h"

namespace zw {

namespace {

// Saves and reads design files, turning system failures into design file errors. Saving leaves the
// work to WriteFileSafely and only translates its result; reading, outside Windows, collects the
// start of a file in a loop.
DesignFileError IoError(int err) { return DesignFileError{DesignFileErrc::IoError, err, {}}; }

bool IsDiskFull(int err) {
#ifdef EDQUOT
  return err == ENOSPC || err == EDQUOT;
#else
  return err == ENOSPC;  // Windows reports a full quota as a full disk
#endif
}

}  // namespace

DesignResult<void> SaveFileSafely(const std::string& path, std::span<const std::uint8_t> bytes,
                                  ReadOnlyTarget readOnly) {
  const auto written = WriteFileSafely(path, bytes, readOnly);
  if (written) return {};
  const SafeWriteError& e = written.error();
  switch (e.Code) {
    case SafeWriteErrc::CannotCreate: {
      DesignFileError error{DesignFileErrc::CannotCreate};
      // Kept in a field of its own, apart from the code an IoError carries.
      error.CreateReason = e.SystemCode;
      return error;
    }
    case SafeWriteErrc::WriteProtected:
      return DesignFileError{DesignFileErrc::WriteProtected};
    case SafeWriteErrc::WriteFailed:
      break;
  }
  // Only WriteFailed leaves the switch to get here.
  if (IsDiskFull(e.SystemCode)) return DesignFileError{DesignFileErrc::DiskFull};
  return IoError(e.SystemCode);
}

#ifndef _WIN32  // Windows: DesignFileIo_Windows.cpp

DesignResult<std::vector<std::uint8_t>> ReadFileStart(const std::string& path,
                                                      std::size_t maxBytes) {
  const int fd = OpenRegularFileForReading(path);
  if (fd < 0) return DesignFileError{DesignFileErrc::CannotOpen, errno};
  std::vector<std::uint8_t> bytes(maxBytes);
  std::size_t done = 0;
  while (done < maxBytes) {
    // One call may return fewer bytes than asked, so each goes on at done.
    const ssize_t n = ::read(fd, bytes.data() + done, maxBytes - done);
    if (n < 0) {
      // Interrupted before any byte was read: done is unchanged and the same read is repeated.
      if (errno == EINTR) continue;
      // Copied first, as close may overwrite errno.
      const int err = errno;
      ::close(fd);
      return IoError(err);
    }
    if (n == 0) break;
    done += std::size_t(n);
  }
  ::close(fd);
  // A file of 10 bytes read with maxBytes 100 gives 10 bytes; a longer file is cut at maxBytes
  // without an error.
  bytes.resize(done);
  return bytes;
}
#endif

}  // namespace zw
