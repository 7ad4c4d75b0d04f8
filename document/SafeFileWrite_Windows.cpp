// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// WriteFileSafely on Windows: the POSIX version's rules (SafeFileWrite_Posix.cpp) with the
// wide-character functions. The new file is moved over the old one with MoveFileExW, which
// either replaces it whole or leaves it untouched; ReplaceFileW can fail half-way with the old
// file renamed away.
#ifdef _WIN32

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <random>

#include "document/SafeFileWrite.h"
#include "document/SafeFileWriteNames.h"
#include "document/WindowsFiles.h"

namespace zw {

namespace {

SafeWriteError Failed(SafeWriteErrc code, DWORD error) {
  return SafeWriteError{code, ErrnoOfWindowsError(error)};
}

// The attributes a replaced file keeps; the archive bit is set anew, the contents being new.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                  FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
// The attributes SetFileAttributesW sets.
constexpr DWORD kSettableAttributes =
    kKeptAttributes | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_TEMPORARY;

// The folder part of a path with its separator ('\', '/', or the colon of a drive-relative
// name such as "C:a.zwk"); empty for a name alone.
std::wstring FolderOf(const std::wstring& path) {
  const std::size_t last = path.find_last_of(L"\\/:");
  return last == std::wstring::npos ? std::wstring() : path.substr(0, last + 1);
}

// Where a link (symbolic link or junction) leads; the path itself for anything else, and for
// a link whose target is missing.
std::wstring FollowLink(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    return path;
  }
  HANDLE file =
      ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return path;
  std::wstring target(MAX_PATH, L'\0');
  DWORD n = ::GetFinalPathNameByHandleW(file, target.data(), DWORD(target.size()), 0);
  if (n >= target.size()) {
    target.resize(n);
    n = ::GetFinalPathNameByHandleW(file, target.data(), DWORD(target.size()), 0);
  }
  ::CloseHandle(file);
  if (n == 0 || n >= target.size()) return path;
  target.resize(n);
  return target;
}

bool Before(const FILETIME& a, const FILETIME& b) { return ::CompareFileTime(&a, &b) < 0; }

bool IsRunning(DWORD pid) {
  HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (process == nullptr) return ::GetLastError() == ERROR_ACCESS_DENIED;  // another user's
  DWORD code = 0;
  const bool running = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
  ::CloseHandle(process);
  return running;
}

// Removes what killed writes left in `folder`: files of our temporary pattern whose process no
// longer runs and that were last changed before `start`. A running save keeps its file (it
// holds it open without sharing, so it could not be removed anyway).
void RemoveLeftovers(const std::wstring& folder, const FILETIME& start) {
  WIN32_FIND_DATAW entry{};
  HANDLE find = ::FindFirstFileW((folder + L".zeilwerk-*.tmp").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    if ((entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
      continue;
    }
    const std::uint64_t owner = safewrite::TemporaryOwner(Utf8Path(entry.cFileName));
    if (owner == 0 || owner == ::GetCurrentProcessId() || IsRunning(DWORD(owner))) continue;
    if (!Before(entry.ftLastWriteTime, start)) continue;
    const std::wstring name = folder + entry.cFileName;
    // A write killed after it marked its file read-only (a read-only target's copy).
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
      ::SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    ::DeleteFileW(name.c_str());
  } while (::FindNextFileW(find, &entry));
  ::FindClose(find);
}

// Closes the handle and removes the temporary file unless it was moved over the target.
class TempFile {
 public:
  TempFile() = default;
  TempFile(const TempFile&) = delete;  // one owner removes the file
  TempFile& operator=(const TempFile&) = delete;
  TempFile(TempFile&&) = delete;
  TempFile& operator=(TempFile&&) = delete;
  ~TempFile() {
    if (file_ != INVALID_HANDLE_VALUE) ::CloseHandle(file_);
    if (!path_.empty()) {
      ::SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL);  // it may be read-only by now
      ::DeleteFileW(path_.c_str());
    }
  }
  // Creates a new file with a free name in `folder` (empty or ending in a separator), opened
  // for this process alone; GetLastError() tells why not.
  bool Create(const std::wstring& folder) {
    std::random_device seed;
    std::mt19937_64 rng(seed() ^
                        std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (int attempt = 0; attempt < 100; ++attempt) {
      const auto name =
          WidePath(safewrite::TemporaryName(::GetCurrentProcessId(), rng() % 1000000000u));
      const std::wstring candidate = folder + name.value_or(std::wstring());
      HANDLE file = ::CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
      if (file != INVALID_HANDLE_VALUE) {
        file_ = file;
        path_ = candidate;
        return true;
      }
      const DWORD error = ::GetLastError();
      if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return false;
    }
    ::SetLastError(ERROR_FILE_EXISTS);
    return false;
  }
  HANDLE handle() const { return file_; }
  const std::wstring& path() const { return path_; }
  bool Close() {
    const bool closed = ::CloseHandle(file_) != 0;
    file_ = INVALID_HANDLE_VALUE;
    return closed;
  }
  void Release() { path_.clear(); }

 private:
  HANDLE file_ = INVALID_HANDLE_VALUE;
  std::wstring path_;
};

Result<void, SafeWriteError> WriteAll(HANDLE file, std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kChunk = std::size_t(1) << 30;  // WriteFile counts in a DWORD
  std::size_t done = 0;
  while (done < bytes.size()) {
    const DWORD ask = DWORD(std::min(bytes.size() - done, kChunk));
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data() + done, ask, &written, nullptr)) {
      return Failed(SafeWriteErrc::WriteFailed, ::GetLastError());
    }
    if (written == 0) return SafeWriteError{SafeWriteErrc::WriteFailed, ENOSPC};
    done += written;
  }
  return {};
}

// Whether the file may not be replaced without asking: its read-only attribute, or no right
// of this process to write it (the file's permissions say so, as on POSIX).
bool IsReadOnly(const std::wstring& path, DWORD attributes) {
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return true;
  HANDLE file = ::CreateFileW(path.c_str(), FILE_WRITE_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_ACCESS_DENIED;
  ::CloseHandle(file);
  return false;
}

}  // namespace

Result<void, SafeWriteError> WriteFileSafely(const std::string& path,
                                             std::span<const std::uint8_t> bytes,
                                             ReadOnlyTarget readOnly) {
  FILETIME start{};
  ::GetSystemTimeAsFileTime(&start);
  if (path.empty()) return SafeWriteError{SafeWriteErrc::CannotCreate, ENOENT};
  const auto wide = WidePath(path);
  if (!wide) return SafeWriteError{SafeWriteErrc::CannotCreate, EINVAL};

  // Writing through a link replaces the file it points to, not the link.
  const std::wstring target = FollowLink(*wide);

  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (!exists) {
    const DWORD error = ::GetLastError();
    if (error != ERROR_FILE_NOT_FOUND) return Failed(SafeWriteErrc::CannotCreate, error);
  }
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return SafeWriteError{SafeWriteErrc::CannotCreate, EISDIR};
  }
  const bool readOnlyTarget = exists && IsReadOnly(target, attributes);
  if (readOnlyTarget && readOnly == ReadOnlyTarget::Refuse) {
    return SafeWriteError{SafeWriteErrc::WriteProtected, EACCES};
  }

  const std::wstring folder = FolderOf(target);
  RemoveLeftovers(folder, start);

  TempFile temp;
  if (!temp.Create(folder)) return Failed(SafeWriteErrc::CannotCreate, ::GetLastError());
  if (auto written = WriteAll(temp.handle(), bytes); !written) return written;
  if (!::FlushFileBuffers(temp.handle())) {
    return Failed(SafeWriteErrc::WriteFailed, ::GetLastError());
  }
  if (!temp.Close()) return Failed(SafeWriteErrc::WriteFailed, ::GetLastError());

  // The replaced file keeps its attributes; a file system without them refuses, and the save
  // goes on there.
  const DWORD kept = exists ? (attributes & kKeptAttributes) : 0;
  if (kept != 0) ::SetFileAttributesW(temp.path().c_str(), kept | FILE_ATTRIBUTE_ARCHIVE);

  // A read-only file cannot be replaced: it loses the attribute for the move, and gets it back
  // when the move fails.
  const DWORD settable = attributes & kSettableAttributes;
  const bool unlocked =
      exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
      ::SetFileAttributesW(target.c_str(), (settable & ~FILE_ATTRIBUTE_READONLY) != 0
                                               ? settable & ~FILE_ATTRIBUTE_READONLY
                                               : FILE_ATTRIBUTE_NORMAL);
  if (!::MoveFileExW(temp.path().c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = ::GetLastError();
    if (unlocked) ::SetFileAttributesW(target.c_str(), settable);
    return Failed(SafeWriteErrc::WriteFailed, error);
  }
  temp.Release();
  return {};
}

}  // namespace zw

#endif
