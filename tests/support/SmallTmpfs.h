// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#ifndef _WIN32
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace zw::test {

// A small tmpfs of its own, for writes that meet a full disk. Mounting needs the right to mount
// (root, or a user namespace that allows it); without it Mounted() is false and Reason() says
// why, for the test to skip with.
#ifdef _WIN32
class SmallTmpfs {
 public:
  explicit SmallTmpfs(const char* = "64k") {}
  bool Mounted() const { return false; }
  std::string Reason() const { return "Windows has no tmpfs to fill for the full-disk case"; }
  std::string operator/(const std::string& name) const { return name; }
  const std::filesystem::path& path() const { return path_; }
  void Fill() const { std::abort(); }

 private:
  std::filesystem::path path_;
};
#else
class SmallTmpfs {
 public:
  explicit SmallTmpfs(const char* size = "64k") {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zw-tmpfs-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
    path_ = tmpl;
    const std::string options = std::string("size=") + size;
    if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0) {
      mounted_ = true;
    } else {
      reason_ = std::string("cannot mount a tmpfs for the full-disk case: ") + std::strerror(errno);
    }
  }
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;
  ~SmallTmpfs() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  bool Mounted() const { return mounted_; }
  const std::string& Reason() const { return reason_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

  // Takes every byte left with a file "fill" (new files can still be made, with no room).
  void Fill() const {
    const int fd = ::open((path_ / "fill").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) std::abort();
    const std::vector<char> block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    // Bytes too few for a block still count.
    while (::write(fd, block.data(), 1) > 0) {
    }
    ::close(fd);
  }

 private:
  std::filesystem::path path_;
  bool mounted_ = false;
  std::string reason_;
};
#endif

}  // namespace zw::test
