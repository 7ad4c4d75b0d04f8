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

// Reads each file of the malformed folder and compares the outcome with two tables: one gives the
// error code or nullopt, the other the warning a file opens with. A file that opens is laid over a
// start design, checked for range, saved to bytes and parsed again, and both passes must give the
// same design. The remaining tests open single files by name and check which text was kept, or
// which value replaces a code the reader does not know.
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
    {"extension-bad-checksum.zwk", std::nullopt},
    {"extension-length-past-end.zwk", std::nullopt},
    {"extension-huge-length.zwk", std::nullopt},
    {"extension-cut-marker.zwk", std::nullopt},
    {"extension-cut-block.zwk", std::nullopt},
    {"extension-record-overrun.zwk", std::nullopt},
    {"extension-invalid-utf8.zwk", std::nullopt},
    {"extension-newer-version.zwk", std::nullopt},
    {"extension-unknown-records.zwk", std::nullopt},
    {"extension-stale-text.zwk", std::nullopt},
};

// The files of the table above that open with a warning; the others open without one. Each
// of them holds the free text "?ukasz" in its classic field and "Łukasz" in its block.
const std::map<std::string, DesignFileWarning> kWarnings = {
    {"extension-bad-checksum.zwk", DesignFileWarning::DamagedExtension},
    {"extension-length-past-end.zwk", DesignFileWarning::DamagedExtension},
    {"extension-huge-length.zwk", DesignFileWarning::DamagedExtension},
    {"extension-cut-marker.zwk", DesignFileWarning::DamagedExtension},
    {"extension-cut-block.zwk", DesignFileWarning::DamagedExtension},
    {"extension-record-overrun.zwk", DesignFileWarning::DamagedExtension},
    {"extension-invalid-utf8.zwk", DesignFileWarning::DamagedExtension},
    {"extension-newer-version.zwk", DesignFileWarning::NewerExtension},
};

TEST(MalformedDesignFiles, ClearErrorOrEveryValueInRange) {
  std::set<std::string> seen;
  // The iterator yields names in no set order and throws when the folder does not exist, so a
  // wrong data path fails here instead of passing with nothing read. Each file is therefore
  // matched to the tables by name, not by position.
  for (const auto& entry : fs::directory_iterator(kCorpus)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".py") continue;
    seen.insert(name);
    SCOPED_TRACE(name);
    const auto parsed = ReadDesignFile(entry.path().string());
    const auto expected = kExpected.find(name);
    // A file without a row may open or fail with whatever code it likes; it still goes through the
    // range and saving checks below if it opens.
    if (expected != kExpected.end()) {
      // A row with a code means the file must not open, so ok() has to be the opposite of
      // has_value(): "empty.zwk" expects false, "all-zero.zwk" true. It must be an ASSERT, because
      // the lines below read the error or dereference the optional on the strength of it.
      ASSERT_EQ(parsed.ok(), !expected->second.has_value())
          << (parsed.ok() ? std::string("opened")
                          : "error " + std::to_string(int(parsed.error().Code)));
      if (!parsed.ok()) {
        EXPECT_EQ(parsed.error().Code, *expected->second);
      } else {
        const auto warning = kWarnings.find(name);
        // The whole list is compared, so a second warning fails as much as a missing one, and
        // "trailing-bytes.zwk", without a row in kWarnings, must give an empty list.
        EXPECT_EQ(parsed.value().Warnings, warning == kWarnings.end()
                                               ? std::vector<DesignFileWarning>{}
                                               : std::vector<DesignFileWarning>{warning->second});
        if (warning != kWarnings.end()) {
          EXPECT_EQ(parsed.value().Stored.Edit1, "?ukasz");
        }
      }
    }
    if (parsed.ok()) {
      // The same start design is used here and after the second parse. Codes the file leaves
      // undecided are taken from it, so two different ones could make equal files look unequal.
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
  // The loop above only meets files that exist; without this pass, deleting a sample would
  // silently drop its row from the test.
  for (const auto& [name, code] : kExpected) EXPECT_TRUE(seen.count(name)) << name << " missing";
}

// Both files open without a warning, so only the text shows what became of their blocks. Unknown
// records must not keep a known one from being used.
TEST(MalformedDesignFiles, WholeBlocksAroundUnknownOrStaleRecords) {
  const auto unknown = ReadDesignFile((kCorpus / "extension-unknown-records.zwk").string());
  const auto stale = ReadDesignFile((kCorpus / "extension-stale-text.zwk").string());
  ASSERT_TRUE(unknown.ok() && stale.ok());
  EXPECT_EQ(unknown.value().Stored.Edit1, "Łukasz");
  EXPECT_EQ(stale.value().Stored.Edit1, "Marek");
}

// Two kinds of fallback show here. The logo corner and line merge keep what the current design
// has, which is why both are set by hand first; the paper type, font pitch and font size go to
// fixed values instead.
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
