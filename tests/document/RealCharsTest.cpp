// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/RealChars.h"

#include <gtest/gtest.h>

#include <string>
#include <system_error>

#include "tests/support/ScopedCLocale.h"

namespace zw {
namespace {

std::string Written(Real value, int decimals) {
  char buffer[128];
  const auto written = RealToChars(buffer, buffer + sizeof buffer, value, decimals);
  EXPECT_EQ(written.ec, std::errc());
  return std::string(buffer, written.ptr);
}

// The same texts and values on every system and under any locale of the C library: Windows
// reads and writes them by a path of its own.
void ExpectCLocaleForms() {
  struct Case {
    Real value;
    int decimals;
    const char* text;
  } written[] = {
      {9.5L, 2, "9.50"},     {9.875L, 2, "9.88"},  // a tie: to even, as printf
      {-0.125L, 2, "-0.12"}, {12345.678L, 0, "12346"},
      {0.1L, 3, "0.100"},    {1e20L, 1, "100000000000000000000.0"},
  };
  for (const auto& c : written) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Written(c.value, c.decimals), c.text);
  }

  struct Read {
    const char* text;
    Real value;
    std::size_t used;
  } read[] = {
      {"9.88", 9.88L, 4},
      {"0.1", 0.1L, 3},  // not the double 0.1 widened
      {"-12.5e1", -125, 7},
      {"7.", 7, 2},
      {".25", 0.25L, 3},
      {"1E-2", 0.01L, 4},
      {"2e", 2, 1},  // an exponent without digits is not read
      {"123456789012345678901234567890.5", 123456789012345678901234567890.5L, 32},
      {"3.25xyz", 3.25L, 4},
  };
  for (const auto& r : read) {
    SCOPED_TRACE(r.text);
    const std::string text = r.text;
    Real v = -1;
    const auto parsed = RealFromChars(text.data(), text.data() + text.size(), v);
    EXPECT_EQ(parsed.ec, std::errc());
    EXPECT_EQ(v, r.value);
    EXPECT_EQ(std::size_t(parsed.ptr - text.data()), r.used);
  }

  for (const std::string text : {"1e99999", "-1e99999"}) {
    SCOPED_TRACE(text);
    Real v = -1;
    EXPECT_EQ(RealFromChars(text.data(), text.data() + text.size(), v).ec,
              std::errc::result_out_of_range);
  }
  for (const std::string text : {"", "-", ".", "e5", "x1"}) {
    SCOPED_TRACE(text);
    Real v = -1;
    const auto parsed = RealFromChars(text.data(), text.data() + text.size(), v);
    EXPECT_EQ(parsed.ec, std::errc::invalid_argument);
    EXPECT_EQ(parsed.ptr, text.data());
    EXPECT_EQ(v, -1);
  }
}

TEST(RealChars, CLocaleForms) { ExpectCLocaleForms(); }

TEST(RealChars, CLocaleFormsUnderAGermanLocale) {
  const ScopedCLocale german("de_DE.UTF-8");
  if (!german.Active() && !ScopedCLocale::Built()) GTEST_SKIP() << "no de_DE locale (localedef)";
  ASSERT_TRUE(german.Active());
  ExpectCLocaleForms();
}

}  // namespace
}  // namespace zw
