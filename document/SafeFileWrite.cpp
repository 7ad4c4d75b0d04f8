// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// What the POSIX and the Windows WriteFileSafely share: the names of the temporary files.
// The writers: SafeFileWrite_Posix.cpp, SafeFileWrite_Windows.cpp.
#include "document/SafeFileWrite.h"

#include <algorithm>

#include "document/SafeFileWriteNames.h"

namespace zw {

namespace {

constexpr char kTempPrefix[] = ".zeilwerk-";
constexpr char kTempSuffix[] = ".tmp";

bool AllDigits(const std::string& text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

namespace safewrite {

std::string TemporaryName(std::uint64_t processId, std::uint64_t number) {
  return kTempPrefix + std::to_string(processId) + "-" + std::to_string(number) + kTempSuffix;
}

std::uint64_t TemporaryOwner(const std::string& name) {
  if (!IsSafeWriteTemporaryName(name)) return 0;
  const std::size_t begin = sizeof(kTempPrefix) - 1;
  const std::size_t dash = name.find('-', begin);
  const std::string pid = name.substr(begin, dash - begin);
  return pid.size() > 9 ? 0 : std::stoull(pid);
}

}  // namespace safewrite

bool IsSafeWriteTemporaryName(const std::string& name) {
  const std::size_t prefix = sizeof(kTempPrefix) - 1, suffix = sizeof(kTempSuffix) - 1;
  if (name.size() <= prefix + suffix || name.compare(0, prefix, kTempPrefix) != 0 ||
      name.compare(name.size() - suffix, suffix, kTempSuffix) != 0) {
    return false;
  }
  const std::string middle = name.substr(prefix, name.size() - prefix - suffix);
  const std::size_t dash = middle.find('-');
  return dash != std::string::npos && AllDigits(middle.substr(0, dash)) &&
         AllDigits(middle.substr(dash + 1));
}

}  // namespace zw
