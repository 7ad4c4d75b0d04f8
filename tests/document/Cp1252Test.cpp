// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/Cp1252.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

TEST(Cp1252, MapsBothWays) {
  struct Case {
    const char* utf8;
    const char* cp1252;
  } cases[] = {
      {"abc", "abc"},
      {"€", "\x80"},
      {"ä", "\xE4"},
      {"ÄÖÜß", "\xC4\xD6\xDC\xDF"},
      {"‚ƒ„…†‡ˆ‰Š‹Œ", "\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C"},
      {"Ž‘’“”•–—˜™š›œžŸ", "\x8E\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F"},
      {"\u00A0ÿ", "\xA0\xFF"},
      // The unassigned bytes come back as the C1 controls of the same number.
      {"\u0081\u008D\u008F\u0090\u009D", "\x81\x8D\x8F\x90\x9D"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
    EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
    EXPECT_TRUE(IsCp1252Representable(c.utf8));
    EXPECT_TRUE(IsValidUtf8(c.utf8));
  }
}

TEST(Cp1252, EveryByteSurvivesReadAndWrite) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += char(b);
  all += '\0';
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, WhatItCannotHoldBecomesQuestionMark) {
  struct Case {
    std::string utf8;
    std::string cp1252;
    bool valid = true;
  } cases[] = {
      {"日本", "??"},
      {"a😀b", "a?b"},
      {"\u0080", "?"},  // a C1 control that Windows-1252 puts the euro sign on
      {"Ω", "?"},
      // Invalid UTF-8: stray continuation, cut sequence, overlong form, surrogate, past U+10FFFF.
      {"a\x80z", "a?z", false},
      {"a\xE2\x82", "a??", false},
      {"\xC0\xAF", "??", false},
      {"\xED\xA0\x80", "???", false},
      {"\xF4\x90\x80\x80", "????", false},
      {"\xFF", "?", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
    EXPECT_FALSE(IsCp1252Representable(c.utf8));
    EXPECT_EQ(IsValidUtf8(c.utf8), c.valid);
  }
}

// The head holds as many characters as the Windows-1252 text cut to as many bytes.
TEST(Cp1252, HeadCountsCharactersAsTheConversionWritesThem) {
  struct Case {
    std::string utf8;
    std::size_t characters;
    std::string head;
  } cases[] = {
      {"aäΩ😀b", 0, ""},
      {"aäΩ😀b", 4, "aäΩ😀"},
      {"aäΩ😀b", 9, "aäΩ😀b"},
      {"a\xFF\xE2\x82z", 3, "a\xFF\xE2"},  // each invalid byte is one character
      {"\xF0\x9F\x98", 1, "\xF0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8 + " " + std::to_string(c.characters));
    EXPECT_EQ(Utf8Head(c.utf8, c.characters), c.head);
    EXPECT_EQ(Utf8ToCp1252(Utf8Head(c.utf8, c.characters)),
              Utf8ToCp1252(c.utf8).substr(0, c.characters));
  }
}

}  // namespace
}  // namespace zw
