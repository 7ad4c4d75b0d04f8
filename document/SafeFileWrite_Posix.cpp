// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// WriteFileSafely on POSIX systems; Windows has its own (SafeFileWrite_Windows.cpp).
#ifndef _WIN32

#include "document/SafeFileWrite.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <random>

#include "document/SafeFileWriteNames.h"

namespace zw {

namespace {

namespace fs = std::filesystem;

SafeWriteError Failed(SafeWriteErrc code, int err) { return SafeWriteError{code, err}; }

// The process id in a temporary file's name, or 0 when the name is none of ours.
pid_t TemporaryOwner(const std::string& name) { return pid_t(safewrite::TemporaryOwner(name)); }

bool IsRunning(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// Removes what killed writes left in `folder`: files of our temporary pattern whose process no
// longer runs and that were last changed before `start`. A running save keeps its file.
bool Before(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

void RemoveLeftovers(const std::string& folder, const timespec& start) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    const pid_t owner = TemporaryOwner(name);
    if (owner <= 0 || owner == ::getpid() || IsRunning(owner)) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || !Before(st.st_mtim, start)) continue;
    ::unlinkat(::dirfd(dir), name.c_str(), 0);
  }
  ::closedir(dir);
}

// Closes the descriptor and removes the temporary file unless it was renamed.
class TempFile {
 public:
  TempFile() = default;
  TempFile(const TempFile&) = delete;  // one owner removes the file
  TempFile& operator=(const TempFile&) = delete;
  TempFile(TempFile&&) = delete;
  TempFile& operator=(TempFile&&) = delete;
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  // Creates a new file with a free name in `folder` (empty or ending in '/'), readable as the
  // user's umask allows; errno tells why not.
  bool Create(const std::string& folder) {
    std::random_device seed;
    std::mt19937_64 rng(seed() ^
                        std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string candidate =
          folder + safewrite::TemporaryName(std::uint64_t(::getpid()), rng() % 1000000000u);
      const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0) {
        fd_ = fd;
        path_ = candidate;
        return true;
      }
      if (errno != EEXIST) return false;
    }
    return false;
  }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  int Close() {
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }
  void Release() { path_.clear(); }

 private:
  int fd_ = -1;
  std::string path_;
};

Result<void, SafeWriteError> WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Failed(SafeWriteErrc::WriteFailed, errno);
    }
    if (n == 0) return Failed(SafeWriteErrc::WriteFailed, ENOSPC);
    done += std::size_t(n);
  }
  return {};
}

bool IsReadOnly(const std::string& path, const struct stat& st) {
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

}  // namespace

Result<void, SafeWriteError> WriteFileSafely(const std::string& path,
                                             std::span<const std::uint8_t> bytes,
                                             ReadOnlyTarget readOnly) {
  timespec start{};
  ::clock_gettime(CLOCK_REALTIME, &start);
  if (path.empty()) return Failed(SafeWriteErrc::CannotCreate, ENOENT);

  // Writing through a link replaces the file it points to, not the link. A link that points
  // nowhere is replaced itself: its target may name any place, and nothing there is kept.
  std::error_code ec;
  fs::path target(path);
  if (fs::is_symlink(fs::symlink_status(target, ec)) && fs::exists(fs::status(target, ec))) {
    const fs::path resolved = fs::weakly_canonical(target, ec);
    if (ec) return Failed(SafeWriteErrc::CannotCreate, ec.value());
    target = resolved;
  }

  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    return Failed(SafeWriteErrc::CannotCreate, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  }
  if (exists && readOnly == ReadOnlyTarget::Refuse && IsReadOnly(target.string(), st)) {
    return Failed(SafeWriteErrc::WriteProtected, EACCES);
  }

  std::string folder = target.parent_path().string();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  RemoveLeftovers(folder, start);

  TempFile temp;
  if (!temp.Create(folder)) return Failed(SafeWriteErrc::CannotCreate, errno);
  if (exists) {
    // The owner first: changing it clears set-id bits, which the mode then restores. A process
    // that may not give the file away keeps at least the group where it may.
    if (::fchown(temp.fd(), st.st_uid, st.st_gid) != 0) {
      // Failing this too, the file stays the writer's own, as a new file would be.
      [[maybe_unused]] const int groupKept = ::fchown(temp.fd(), uid_t(-1), st.st_gid);
    }
    // A file system without Unix permissions refuses; the save goes on there.
    static_cast<void>(::fchmod(temp.fd(), st.st_mode & 07777));
  }

  if (auto written = WriteAll(temp.fd(), bytes); !written) return written;
  if (::fsync(temp.fd()) != 0) return Failed(SafeWriteErrc::WriteFailed, errno);
  if (temp.Close() != 0) return Failed(SafeWriteErrc::WriteFailed, errno);
  if (::rename(temp.path().c_str(), target.c_str()) != 0) {
    return Failed(SafeWriteErrc::WriteFailed, errno);
  }
  temp.Release();

  // Make the rename itself durable; a folder that cannot be synced is no failure of the write.
  const int dirFd =
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return {};
}

}  // namespace zw

#endif
