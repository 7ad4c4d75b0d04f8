// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// ReadFileStart on Windows, by the wide-character name; the POSIX one is in DesignFileIo.cpp.
#ifdef _WIN32

#include <windows.h>

#include <algorithm>

#include "document/DesignFileIo.h"
#include "document/WindowsFiles.h"

namespace zw {

DesignResult<std::vector<std::uint8_t>> ReadFileStart(const std::string& path,
                                                      std::size_t maxBytes) {
  const DesignFileError cannotOpen{DesignFileErrc::CannotOpen};
  const auto wide = WidePath(path);
  if (!wide || wide->empty()) return cannotOpen;
  // A folder does not open without FILE_FLAG_BACKUP_SEMANTICS: it is refused here.
  HANDLE file = ::CreateFileW(wide->c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return cannotOpen;
  std::vector<std::uint8_t> bytes(maxBytes);
  std::size_t done = 0;
  while (done < maxBytes) {
    const DWORD ask = DWORD(std::min<std::size_t>(maxBytes - done, std::size_t(1) << 30));
    DWORD got = 0;
    if (!::ReadFile(file, bytes.data() + done, ask, &got, nullptr)) {
      const DWORD error = ::GetLastError();
      ::CloseHandle(file);
      return DesignFileError{DesignFileErrc::IoError, ErrnoOfWindowsError(error), {}};
    }
    if (got == 0) break;
    done += got;
  }
  ::CloseHandle(file);
  bytes.resize(done);
  return bytes;
}

}  // namespace zw

#endif
