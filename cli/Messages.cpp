// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Messages.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "cli/ErrorTexts.h"

namespace zw::cli {

namespace {

// Prints the tool's messages with control characters turned into visible escapes, so that one in a
// file name cannot act on the terminal, and finds out whether standard output was really written.
// Tell passes its line through TerminalSafe, which advances by whole UTF-8 sequences, or by one
// byte where none is well formed.
constexpr char kHex[] = "0123456789ABCDEF";

// Writes the low eight bits as two digits: 0x1B after "\x" gives \x1B.
void AppendEscaped(std::string& out, const char* prefix, unsigned value) {
  out += prefix;
  out += kHex[(value >> 4) & 0x0F];
  out += kHex[value & 0x0F];
}

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0.
std::size_t Utf8SequenceLength(std::string_view s) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const auto continuation = [&](std::size_t i) { return i < s.size() && (b(i) & 0xC0) == 0x80; };
  // `s` must not be empty; the loop in TerminalSafe sees to that.
  const unsigned char lead = b(0);
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (!continuation(1) || !continuation(2)) return 0;
    // Refuses overlong forms (E0 followed by less than A0) and surrogates (ED followed by A0 or
    // more).
    if ((lead == 0xE0 && b(1) < 0xA0) || (lead == 0xED && b(1) >= 0xA0)) return 0;
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (!continuation(1) || !continuation(2) || !continuation(3)) return 0;
    // Refuses overlong forms after F0 and code points above U+10FFFF after F4.
    if ((lead == 0xF0 && b(1) < 0x90) || (lead == 0xF4 && b(1) >= 0x90)) return 0;
    return 4;
  }
  return 0;
}

}  // namespace

std::string TerminalSafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const auto c = static_cast<unsigned char>(text[0]);
    const std::size_t length = Utf8SequenceLength(text);
    if (length == 0) {
      // A stray byte: 0x80 to 0x9F act as C1 controls on an 8-bit terminal.
      if (c <= 0x9F) {
        AppendEscaped(out, "\\x", c);
      } else {
        out += text[0];
      }
      text.remove_prefix(1);
      continue;
    }
    if (c < 0x20 || c == 0x7F) {
      // Line breaks and tabs are escaped too, so a message stays on one line.
      AppendEscaped(out, "\\x", c);
    } else if (c == 0xC2 && static_cast<unsigned char>(text[1]) <= 0x9F) {
      AppendEscaped(out, "\\u00", static_cast<unsigned char>(text[1]));
    } else {
      out.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return out;
}

void Tell(std::FILE* out, std::string_view line) {
  const std::string shown = TerminalSafe(line) + "\n";
  std::fwrite(shown.data(), 1, shown.size(), out);
}

bool StandardOutputWritten(int failedWith) {
  errno = 0;
  // ferror also catches a write that failed before this flush.
  if (std::fflush(stdout) == 0 && !std::ferror(stdout) && failedWith == 0) return true;
  const int error = failedWith != 0 ? failedWith : errno;
  // Asked again at the end of every command: the loss is told once.
  static bool told = false;
  if (std::exchange(told, true)) return false;
  std::fprintf(stderr, "zeilwerk-cli: cannot write to standard output: %s\n",
               error != 0 ? SystemReason(error).c_str() : "write error");
  return false;
}

}  // namespace zw::cli
