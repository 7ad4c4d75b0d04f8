// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/fsuid.h>
#include <unistd.h>

// While it lives, the permission bits decide this thread's file accesses as they do for a
// user, even when the tests run as root, who may write into any folder: root's file-system
// user and group become "nobody" and "nogroup", which drops the capabilities that pass over
// the bits, and are root's again at the end. Files and folders the test made stay root's own,
// so their bits for others count: a read-only folder refuses a new file.
class PermissionBitsCount {
 public:
  PermissionBitsCount() : root_(::geteuid() == 0), group_(::getegid()) {
    if (!root_) return;
    ::setfsgid(kNobody);
    ::setfsuid(kNobody);
  }
  ~PermissionBitsCount() {
    if (!root_) return;
    ::setfsuid(0);
    ::setfsgid(group_);
  }
  PermissionBitsCount(const PermissionBitsCount&) = delete;
  PermissionBitsCount& operator=(const PermissionBitsCount&) = delete;

  // Whether the change took (an invalid id leaves the file-system user and tells it).
  bool Holds() const {
    return !root_ ||
           (::setfsuid(uid_t(-1)) == int(kNobody) && ::setfsgid(gid_t(-1)) == int(kNobody));
  }

 private:
  static constexpr unsigned kNobody = 65534;  // "nobody" and "nogroup"
  bool root_;
  gid_t group_;
};
