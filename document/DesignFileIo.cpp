#include "document/DesignFileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <random>

namespace zw {

namespace {

namespace fs = std::filesystem;

DesignFileError IoError(int err) { return DesignFileError{DesignFileErrc::IoError, err, {}}; }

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
  // Creates a new file with a free name in `folder`, readable as the user's umask allows.
  bool Create(const std::string& folder) {
    std::random_device seed;
    std::mt19937_64 rng(seed() ^
                        std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string candidate =
          folder + ".zeilwerk-" + std::to_string(rng() % 1000000000u) + ".tmp";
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

DesignResult<void> WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == ENOSPC || errno == EDQUOT) return DesignFileError{DesignFileErrc::DiskFull};
      return IoError(errno);
    }
    if (n == 0) return DesignFileError{DesignFileErrc::DiskFull};
    done += std::size_t(n);
  }
  return {};
}

}  // namespace

DesignResult<void> SaveFileSafely(const std::string& path, std::span<const std::uint8_t> bytes) {
  const DesignFileError cannotCreate{DesignFileErrc::CannotCreate};
  if (path.empty()) return cannotCreate;

  // Saving through a link replaces the file it points to, not the link.
  std::error_code ec;
  fs::path target(path);
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    const fs::path resolved = fs::weakly_canonical(target, ec);
    if (ec) return cannotCreate;
    target = resolved;
  }

  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  // A folder is never replaced, and a write-protected file stays protected.
  if (exists && (!S_ISREG(st.st_mode) || ::access(target.c_str(), W_OK) != 0)) return cannotCreate;

  std::string folder = target.parent_path().string();
  if (!folder.empty() && folder.back() != '/') folder += '/';

  TempFile temp;
  if (!temp.Create(folder)) return cannotCreate;
  if (exists) ::fchmod(temp.fd(), st.st_mode & 07777);

  if (auto written = WriteAll(temp.fd(), bytes); !written) return written;
  if (::fsync(temp.fd()) != 0) return IoError(errno);
  if (temp.Close() != 0) return IoError(errno);
  if (::rename(temp.path().c_str(), target.c_str()) != 0) return IoError(errno);
  temp.Release();

  // Make the rename itself durable; a folder that cannot be synced is no failure of the save.
  const int dirFd =
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return {};
}

DesignResult<std::vector<std::uint8_t>> ReadFileStart(const std::string& path,
                                                      std::size_t maxBytes) {
  const DesignFileError cannotOpen{DesignFileErrc::CannotOpen};
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return cannotOpen;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return cannotOpen;
  }
  std::vector<std::uint8_t> bytes(maxBytes);
  std::size_t done = 0;
  while (done < maxBytes) {
    const ssize_t n = ::read(fd, bytes.data() + done, maxBytes - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return IoError(err);
    }
    if (n == 0) break;
    done += std::size_t(n);
  }
  ::close(fd);
  bytes.resize(done);
  return bytes;
}

}  // namespace zw
