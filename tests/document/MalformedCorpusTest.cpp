// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The reader on damaged files: each one gives a clear error or a design whose every value
// lies in its field's range. Files found by fuzzing land in malformed/ too; those not in
// the table below are held to that rule alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "DesignFileInvariants.h"
#include "document/DesignFile.h"
#include "tests/support/DesignFileBytes.h"

namespace zw {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(ZW_TEST_DATA_DIR) / "malformed";

// nullopt: the file opens.
const std::map<std::string, std::optional<DesignFileErrc>> kExpected = {
    {"empty.zwk", DesignFileErrc::ReadBeyondEnd},
    {"one-byte.zwk", DesignFileErrc::ReadBeyondEnd},
    {"cut-in-first-block.zwk", DesignFileErrc::ReadBeyondEnd},
    {"cut-before-pitch.zwk", DesignFileErrc::ReadBeyondEnd},
    {"logo-length-past-end.zwk", DesignFileErrc::ReadBeyondEnd},
    {"font-name-length-past-end.zwk", DesignFileErrc::ReadBeyondEnd},
    {"all-ff-short.zwk", DesignFileErrc::ReadBeyondEnd},
    {"all-ff-long.zwk", std::nullopt},
    {"all-zero.zwk", std::nullopt},
    {"nan-reals.zwk", std::nullopt},
    {"infinite-reals.zwk", std::nullopt},
    {"huge-reals.zwk", std::nullopt},
    {"bad-codes.zwk", std::nullopt},
    {"huge-font-size.zwk", std::nullopt},
    {"invalid-logo-name.zwk", DesignFileErrc::InvalidFileName},
    {"invalid-texture-name.zwk", DesignFileErrc::InvalidFileName},
    {"nul-in-name.zwk", DesignFileErrc::InvalidFileName},
    {"ends-inside-optional.zwk", std::nullopt},
    {"trailing-bytes.zwk", std::nullopt},
    {"undefined-cp1252-bytes.zwk", std::nullopt},
};

TEST(MalformedDesignFiles, ClearErrorOrEveryValueInRange) {
  std::set<std::string> seen;
  for (const auto& entry : fs::directory_iterator(kCorpus)) {
    const std::string name = entry.path().filename();
    if (entry.path().extension() == ".py") continue;
    seen.insert(name);
    SCOPED_TRACE(name);
    const auto parsed = ReadDesignFile(entry.path().string());
    const auto expected = kExpected.find(name);
    if (expected != kExpected.end()) {
      ASSERT_EQ(parsed.ok(), !expected->second.has_value())
          << (parsed.ok() ? std::string("opened")
                          : "error " + std::to_string(int(parsed.error().Code)));
      if (!parsed.ok()) {
        EXPECT_EQ(parsed.error().Code, *expected->second);
      }
    }
    if (parsed.ok()) {
      const TPaperDesign d = ApplyToDesign(parsed.value(), StartDesign(96));
      test::ExpectInRange(d);
      // What opens also saves and opens again to the same design.
      const auto bytes = SerializeDesign(d, entry.path().string());
      ASSERT_TRUE(bytes.ok()) << int(bytes.error().Code);
      const auto again = ParseDesign(bytes.value(), entry.path().string());
      ASSERT_TRUE(again.ok());
      EXPECT_EQ(ApplyToDesign(again.value(), StartDesign(96)), d);
    }
  }
  for (const auto& [name, code] : kExpected) EXPECT_TRUE(seen.count(name)) << name << " missing";
}

TEST(MalformedDesignFiles, FallbacksOfTheCodes) {
  const auto parsed = ReadDesignFile((kCorpus / "bad-codes.zwk").string());
  ASSERT_TRUE(parsed.ok());
  TPaperDesign current = StartDesign(96);
  current.LogoCorner = TLogoCorner::lcTopRight;
  current.LineMerge = TLineMerge::lmInvert;
  const TPaperDesign d = ApplyToDesign(parsed.value(), current);
  EXPECT_EQ(d.PaperType, TPaperType::ptNoLines);
  EXPECT_EQ(d.LogoCorner, TLogoCorner::lcTopRight);
  EXPECT_EQ(d.LineMerge, TLineMerge::lmInvert);
  EXPECT_EQ(d.Font.Pitch, TFontPitch::fpDefault);
  EXPECT_EQ(d.Font.Size, 1);  // the smallest size the font dialog offers
}

}  // namespace
}  // namespace zw
