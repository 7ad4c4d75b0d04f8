// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>

#include "document/DesignFields.h"
#include "document/DesignFile.h"
#include "tests/support/DesignFixtures.h"

namespace zw {
namespace {

TEST(DesignFields, NamesAreUniqueAndFindable) {
  std::set<std::string_view> names;
  for (const DesignField& field : DesignFields()) {
    EXPECT_TRUE(names.insert(FieldName(field)).second) << FieldName(field);
    EXPECT_EQ(FindDesignField(FieldName(field)), &field);
  }
  EXPECT_EQ(FindDesignField("NoSuchField"), nullptr);
}

TEST(DesignFields, NewHoldsTheDefaultsOfTheWindowsNewCommand) {
  const TPaperDesign n = NewDesign();
  // A few values straight from the window's New, not from the table.
  EXPECT_EQ(n.PaperType, TPaperType::ptLined);
  EXPECT_EQ(n.LineSpaceEd, 9);
  EXPECT_EQ(n.LineWidthEd, 0.75L);
  EXPECT_EQ(n.LineColorCombo, Rgb(192, 192, 192));
  EXPECT_EQ(n.Font.Name, "Arial");
  EXPECT_EQ(n.Font.Size, 9);
  EXPECT_EQ(n.Font.Color, Rgb(0, 0, 0));
  EXPECT_EQ(n.CaretSpaceVED, 5);
  EXPECT_EQ(LimitDesign(n), n) << "a default outside its field's limits";
}

// Each field on its own: saved, it changes the file; opened, it comes back; so no row of the
// table is read or written in the wrong place or not at all.
TEST(DesignFields, EachFieldSurvivesSaveAndOpenOnItsOwn) {
  const TPaperDesign base = NewDesign();
  const auto baseBytes = SerializeDesign(base, "/designs/a.zwk");
  ASSERT_TRUE(baseBytes.ok());
  for (const DesignField& field : DesignFields()) {
    SCOPED_TRACE(std::string(FieldName(field)));
    TPaperDesign changed = base;
    test::ChangeField(field, changed);
    ASSERT_NE(changed, base);
    const auto bytes = SerializeDesign(changed, "/designs/a.zwk");
    ASSERT_TRUE(bytes.ok());
    // Only a text changes the file's length.
    if (!std::holds_alternative<TextField>(field)) {
      EXPECT_EQ(bytes.value().size(), baseBytes.value().size());
    }
    EXPECT_NE(bytes.value(), baseBytes.value());
    const auto parsed = ParseDesign(bytes.value(), "/designs/a.zwk");
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(ApplyToDesign(parsed.value(), base), changed);
  }
}

TEST(DesignFields, EveryFieldChangedSurvivesSaveAndOpen) {
  const TPaperDesign changed = test::EveryFieldChangedDesign();
  const auto bytes = SerializeDesign(changed, "/designs/a.zwk");
  ASSERT_TRUE(bytes.ok());
  const auto parsed = ParseDesign(bytes.value(), "/designs/a.zwk");
  ASSERT_TRUE(parsed.ok());
  for (const DesignField& field : DesignFields())
    EXPECT_TRUE(parsed.value().Holds(FieldName(field)));
  EXPECT_EQ(ApplyToDesign(parsed.value(), NewDesign(changed.Font.Style)), LimitDesign(changed));
}

}  // namespace
}  // namespace zw
