// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/FieldLimits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "document/DesignFields.h"
#include "tests/support/ScopedCLocale.h"

namespace zw {
namespace {

struct SetCase {
  const RealFieldSpec* spec;
  Real value;
  Real expected;
  const char* shown;
};

TEST(FieldLimits, SetLimitsThenKeepsTwoDecimals) {
  const SetCase cases[] = {
      {&DesignRealSpec("LineSpaceEd"), 0.5L, 1, "1.00"},
      {&DesignRealSpec("LineSpaceEd"), 20000, 10000, "10000.00"},
      {&DesignRealSpec("BorderTopEd"), 0.125L, 0.12L,
       "0.12"},  // 0.125 is exact: printf rounds it to even
      {&DesignRealSpec("LineWidthEd"), 0.001L, 0.01L, "0.01"},
      {&DesignRealSpec("LineWidthEd"), 0.756L, 0.76L, "0.76"},
      {&fields::KalBreitEd, 150, 130, "130.00"},
      {&fields::LinksEd, -3, 0, "0.00"},
      {&fields::KalBreitEd, 99.953L, 99.95L, "99.95"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.spec->Name) + " " + std::to_string(double(c.value)));
    const Real v = SetRealField(*c.spec, c.value);
    EXPECT_NEAR(double(v), double(c.expected), 1e-12);
    EXPECT_EQ(FormatRealField(*c.spec, v), c.shown);
  }
}

TEST(FieldLimits, NonFiniteValuesStayInRange) {
  EXPECT_EQ(SetRealField(DesignRealSpec("LineSpaceEd"), std::numeric_limits<Real>::quiet_NaN()), 1);
  EXPECT_EQ(SetRealField(DesignRealSpec("LineSpaceEd"), std::numeric_limits<Real>::infinity()),
            10000);
  EXPECT_EQ(SetRealField(DesignRealSpec("LineSpaceEd"), -std::numeric_limits<Real>::infinity()), 1);
}

TEST(FieldLimits, ParseReadsNumbersAsTypedAndTheRestAsMinimum) {
  struct Case {
    const char* text;
    char sep;
    Real expected;
  } const cases[] = {
      {"9,00", ',', 9},
      {"12.5", ',', 12.5L},  // '.' also accepted
      {" 0.5 ", '.', 0.5L},
      {"0", '.', 0},  // typed values are not limited
      {"abc", '.', 1},
      {"", '.', 1},
      {"-", '.', 1},
      {"1e2", '.', 100},
      {"1e", '.', 1},
      {"inf", '.', 1},
      {"nan", '.', 1},
      {"0x10", '.', 1},
      {"1.2.3", '.', 1},
      {"+2.5", '.', 2.5L},
      {"1e99999", '.', 1},  // too large to hold: no number
      // Both characters only ever mark the decimals: digits are never grouped.
      {"2.000", ',', 2},
      {"2,000", ',', 2},
      {"2.000,5", ',', 1},
      {"2,000.5", ',', 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_NEAR(double(ParseRealField(DesignRealSpec("LineSpaceEd"), c.text, c.sep)),
                double(c.expected), 1e-12);
  }
}

TEST(FieldLimits, FormatUsesTheDecimalSeparator) {
  EXPECT_EQ(FormatRealField(DesignRealSpec("LineSpaceEd"), 9, ','), "9,00");
  EXPECT_EQ(FormatRealField(DesignRealSpec("LineWidthEd"), 0.75L, ','), "0,75");
}

// Qt hands the environment's locale to the C library; the fields' texts and limits must not
// follow a German one's decimal comma, or every value would fall to its field's minimum.
TEST(FieldLimits, IgnoreTheCLibrarysLocale) {
  const ScopedCLocale german("de_DE.UTF-8");
  if (!german.Active() && !ScopedCLocale::Built()) GTEST_SKIP() << "no de_DE locale (localedef)";
  ASSERT_TRUE(german.Active());
  const RealFieldSpec& spec = DesignRealSpec("LineSpaceEd");
  EXPECT_EQ(FormatRealField(spec, 9.5L), "9.50");
  EXPECT_EQ(FormatRealField(spec, 9.5L, ','), "9,50");
  EXPECT_EQ(SetRealField(spec, 9.5L), 9.5L);
  EXPECT_EQ(ParseRealField(spec, "9.5"), 9.5L);
  EXPECT_EQ(ParseRealField(spec, "9,5", ','), 9.5L);
  EXPECT_EQ(ParseRealField(spec, "9,5"), 1);  // not the separator asked for: no number
  TPaperDesign d = NewDesign();
  d.LineSpaceEd = 7.456L;
  EXPECT_EQ(double(LimitDesign(d).LineSpaceEd), 7.46);
}

TEST(PaperDesign, StartAndNewDifferOnlyInTheFont) {
  TPaperDesign start = StartDesign(96);
  TPaperDesign fresh = NewDesign();
  EXPECT_EQ(start.Font.Color, clWindowText);
  EXPECT_EQ(fresh.Font.Color, Rgb(0, 0, 0));
  EXPECT_EQ(start.Font.Size, 9);
  fresh.Font = start.Font;
  EXPECT_EQ(start, fresh);
  EXPECT_EQ(StartDesign(120).Font.Size, 7);  // 12 px at 120 dpi is 7.2 points
  TFontStyle bold;
  bold.Bold = true;
  EXPECT_TRUE(NewDesign(bold).Font.Style.Bold);
}

}  // namespace
}  // namespace zw
