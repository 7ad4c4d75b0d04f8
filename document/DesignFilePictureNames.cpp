// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/DesignFilePictureNames.h"

namespace zw {

namespace {

// Shortens picture names for storing and completes them on reading. Both rest on FolderPart, which
// keeps the closing separator, so a folder is simply cut off or put in front: beside the design
// D:\a\x, the picture D:\a\p is stored as p. Folders are compared as written, so '/' and '\'
// differ.
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

bool SameFolder(std::string_view a, std::string_view b, bool ignoreAsciiCase) {
  // Also lets the loop index b by the size of a.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char x = ignoreAsciiCase ? AsciiUpper(a[i]) : a[i];
    const char y = ignoreAsciiCase ? AsciiUpper(b[i]) : b[i];
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::string_view FolderPart(std::string_view path) {
  const auto last = path.find_last_of("/\\:");
  return last == std::string_view::npos ? std::string_view{} : path.substr(0, last + 1);
}

std::string StoredPictureName(std::string_view pictureName, std::string_view designPath,
                              bool ignoreAsciiCase) {
  const auto folder = FolderPart(pictureName);
  // Two names without a folder match as well; the cut then takes nothing off.
  if (!pictureName.empty() && SameFolder(folder, FolderPart(designPath), ignoreAsciiCase))
    return std::string(pictureName.substr(folder.size()));
  return std::string(pictureName);
}

std::string CompletePictureName(std::string_view storedName, std::string_view designPath) {
  if (storedName.empty() || !FolderPart(storedName).empty()) return std::string(storedName);
  // The folder part ends in the separator the user's system gave the design path.
  return std::string(FolderPart(designPath)) + std::string(storedName);
}

bool IsAcceptedPictureName(std::string_view name) {
  // The length 7 keeps the closing NUL in the set, where a plain literal would end before it.
  return name.find_first_of(std::string_view("<>\"[]|\0", 7)) == std::string_view::npos;
}

}  // namespace zw
