// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calibration/PrinterProfileName.h"

namespace zw {

namespace {

bool KeptAsItIs(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

}  // namespace

std::string PrinterProfileFileName(std::string_view queueUtf8) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string name = "queue-";
  for (const char ch : queueUtf8) {
    const auto c = static_cast<unsigned char>(ch);
    if (KeptAsItIs(c)) {
      name += ch;
    } else {
      name += '%';
      name += kHex[c >> 4];
      name += kHex[c & 0x0F];
    }
  }
  return name + ".dat";
}

}  // namespace zw
