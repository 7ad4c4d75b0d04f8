// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/Cp1252.h"

#include <array>
#include <cstdint>

namespace zw {

namespace {

// Code points of the bytes 0x80-0x9F; the unassigned bytes keep their own value.
constexpr std::array<char32_t, 32> kHighBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

constexpr char kReplacement = '?';

// Writes at most three bytes, which covers its callers: the largest code point they pass is 0x2122
// from kHighBlock. One above 0xFFFF would need a fourth byte and come out garbled here.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else {
    // The euro sign 0x20AC becomes E2 82 AC: its top 4 bits, then two groups of 6.
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// The byte for a code point, or -1 when Windows-1252 has none.
int ByteFor(char32_t cp) {
  // 0x80-0x9F is left out because those bytes mean other characters. The table search decides
  // there: 0x81 is found at index 1 and keeps its value, while 0x80 is not found and gives -1.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return int(cp);
  for (std::size_t i = 0; i < kHighBlock.size(); ++i)
    if (kHighBlock[i] == cp) return int(0x80 + i);
  return -1;
}

// Decodes one UTF-8 character at `pos`; on an invalid sequence returns false and advances
// `pos` by one byte.
bool DecodeUtf8(std::string_view s, std::size_t& pos, char32_t& cp) {
  // `pos` must lie inside `s`; the callers' loop conditions see to that.
  const auto b0 = std::uint8_t(s[pos]);
  if (b0 < 0x80) {
    cp = b0;
    ++pos;
    return true;
  }
  int extra = 0;
  char32_t min = 0;
  // 0xC0 and 0xC1 could only begin overlong forms, so they fall through to the invalid branch, as
  // do stray continuation bytes.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    extra = 1, min = 0x80, cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    extra = 2, min = 0x800, cp = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    extra = 3, min = 0x10000, cp = b0 & 0x07;
  } else {
    ++pos;
    return false;
  }
  // The character needs extra + 1 bytes. With E2 82 at the end of the text, 2 <= 2 holds and the
  // sequence is refused before anything past the end is read.
  if (s.size() - pos <= std::size_t(extra)) {
    ++pos;
    return false;
  }
  for (int i = 1; i <= extra; ++i) {
    const auto b = std::uint8_t(s[pos + i]);
    if ((b & 0xC0) != 0x80) {
      // Skipping only the lead byte lets the next one start a character of its own: C3 41 decodes
      // as one invalid byte, then 'A'.
      ++pos;
      return false;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and code points past U+10FFFF are not characters.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return false;
  }
  pos += extra + 1;
  return true;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    const auto b = std::uint8_t(c);
    if (b >= 0x80 && b <= 0x9F)
      AppendUtf8(out, kHighBlock[b - 0x80]);
    else
      AppendUtf8(out, b);
  }
  return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp = 0;
    if (!DecodeUtf8(utf8, pos, cp)) {
      out += kReplacement;
      continue;
    }
    const int b = ByteFor(cp);
    out += b < 0 ? kReplacement : char(b);
  }
  return out;
}

bool IsCp1252Representable(std::string_view utf8) {
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp = 0;
    if (!DecodeUtf8(utf8, pos, cp) || ByteFor(cp) < 0) return false;
  }
  return true;
}

bool IsValidUtf8(std::string_view utf8) {
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp = 0;
    if (!DecodeUtf8(utf8, pos, cp)) return false;
  }
  return true;
}

std::string_view Utf8Head(std::string_view utf8, std::size_t characters) {
  std::size_t pos = 0;
  for (std::size_t n = 0; n < characters && pos < utf8.size(); ++n) {
    char32_t cp = 0;
    // The result can be ignored because `pos` moves forward on failure too, which also ends the
    // loop.
    DecodeUtf8(utf8, pos, cp);
  }
  return utf8.substr(0, pos);
}

}  // namespace zw
