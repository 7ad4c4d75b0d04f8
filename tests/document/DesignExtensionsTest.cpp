// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of a design beyond the classic fields, each through the one list the file, the
// limits and JSON go through.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "document/DesignExtensions.h"
#include "document/DesignFile.h"
#include "document/DesignJson.h"
#include "document/FieldLimits.h"
#include "document/Ruling.h"

namespace zw {
namespace {

constexpr const char* kPath = "/designs/parts.zwk";

// A new design that uses `key`'s part alone, with a value out of its limits where it has one.
TPaperDesign Using(std::string_view key) {
  TPaperDesign d = NewDesign();
  if (key == "Ruling") {
    d.Ruling.Kind = RulingKind::DotGrid;
    d.Ruling.DotSpacing = 0.5L;  // below its minimum of 1
  } else if (key == "Page") {
    d.PageSetup.Paper = PaperSize::Custom;
    d.PageSetup.WidthMm = 5000;  // beyond its maximum of 1000
  } else if (key == "CheckRuler") {
    d.CheckRuler = true;
  } else if (key == "LinesThroughTextBlocks") {
    d.LinesThroughTextBlocks = true;
  } else if (key == "TextBlocks") {
    TextBlock b;
    b.Text = "Anna";
    b.FontSize = 9999;  // beyond its maximum of 500
    d.TextBlocks = {b};
  }
  return d;
}

TEST(DesignExtensions, EachPartWritesReadsLimitsAndShowsItselfAlone) {
  std::set<std::string_view> keys;
  for (const ExtensionPart& part : ExtensionParts()) {
    SCOPED_TRACE(std::string(part.Key));
    EXPECT_TRUE(keys.insert(part.Key).second);
    const TPaperDesign d = Using(part.Key);
    ASSERT_NE(d, NewDesign()) << "the test knows no value of this part";
    const TPaperDesign limited = LimitDesign(d);

    // The file holds the part limited (and, for a ruling, the nearest classic design in the
    // classic fields), and opening it gives the part alone.
    const auto bytes = SerializeDesign(d, kPath);
    ASSERT_TRUE(bytes.ok());
    const auto parsed = ParseDesign(bytes.value(), kPath);
    ASSERT_TRUE(parsed.ok());
    EXPECT_TRUE(parsed.value().Warnings.empty());
    EXPECT_EQ(ApplyToDesign(parsed.value(), NewDesign()), NearestClassicDesign(limited));
    // Opening a file without the part takes it away.
    const auto classic = SerializeDesign(NewDesign(), kPath);
    ASSERT_TRUE(classic.ok());
    EXPECT_EQ(ApplyToDesign(ParseDesign(classic.value(), kPath).value(), d), NewDesign());

    // JSON: the key of the part alone beyond the classic ones, and the same design back.
    const nlohmann::ordered_json json = DesignToJson(d);
    const nlohmann::ordered_json plain = DesignToJson(NewDesign());
    EXPECT_EQ(json.size(), plain.size() + 1);
    EXPECT_TRUE(json.contains(std::string(part.Key)));
    EXPECT_FALSE(plain.contains(std::string(part.Key)));
    const auto back = DesignFromJson(nlohmann::json::parse(json.dump()), NewDesign(), kPath);
    ASSERT_TRUE(std::holds_alternative<TPaperDesign>(back)) << std::get<std::string>(back);
    EXPECT_EQ(std::get<TPaperDesign>(back), limited);
  }
}

}  // namespace
}  // namespace zw
