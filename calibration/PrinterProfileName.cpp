// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calibration/PrinterProfileName.h"

#include <utility>

namespace zw {

namespace {

bool KeptAsItIs(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

constexpr char kHex[] = "0123456789ABCDEF";
constexpr std::size_t kMaxFileName = 255;  // NAME_MAX of the common file systems
// The hashed form stays below 143 bytes, what encrypted home folders (eCryptfs) take.
constexpr std::size_t kHashedPrefixBytes = 96;

void AppendEscaped(std::string& name, unsigned char c) {
  if (KeptAsItIs(c)) {
    name += char(c);
  } else {
    name += '%';
    name += kHex[c >> 4];
    name += kHex[c & 0x0F];
  }
}

// FNV-1a over 128 bits: stable across versions and machines, which the file name must be.
std::string Fnv1a128Hex(std::string_view bytes) {
  using U128 = unsigned __int128;
  const U128 prime = (U128{1} << 88) | (U128{1} << 8) | 0x3B;
  U128 hash = (U128{0x6C62272E07BB0142ULL} << 64) | 0x62B821756295C58DULL;
  for (const char ch : bytes) {
    hash ^= static_cast<unsigned char>(ch);
    hash *= prime;
  }
  std::string hex(32, '0');
  for (int i = 31; i >= 0; --i) {
    hex[std::size_t(i)] = kHex[unsigned(hash & 0x0F)];
    hash >>= 4;
  }
  return hex;
}

}  // namespace

std::string PrinterProfileFileName(std::string_view queue) {
  constexpr std::string_view kStart = "queue-", kEnd = ".dat";
  std::string escaped;
  for (const char ch : queue) AppendEscaped(escaped, static_cast<unsigned char>(ch));
  if (kStart.size() + escaped.size() + kEnd.size() <= kMaxFileName) {
    return std::string(kStart) + escaped + std::string(kEnd);
  }
  // Cut at a whole escape, never inside one.
  std::string prefix;
  for (const char ch : queue) {
    std::string next = prefix;
    AppendEscaped(next, static_cast<unsigned char>(ch));
    if (next.size() > kHashedPrefixBytes) break;
    prefix = std::move(next);
  }
  return std::string(kStart) + prefix + "~" + Fnv1a128Hex(queue) + std::string(kEnd);
}

}  // namespace zw
