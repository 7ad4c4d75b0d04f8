// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/Presets.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>

#include "codec/reader/OpenDib.h"
#include "document/DesignFile.h"
#include "document/Ruling.h"
#include "qt/OptionsLocation.h"

namespace zw {
namespace {

// Tests finding, listing, opening and drawing ready-made designs. Some tests build small folders
// of their own in a QTemporaryDir and check path rules, index reading and thumbnail sizes there.
// The test of the built designs instead walks the real folder named by ZW_BUILT_PRESETS_DIR and
// runs a table of checks over it. There each design passes from the index through the file reader
// into a TPaperDesign, and its path then goes to the thumbnail drawing.
QString BuiltPresets() { return QStringLiteral(ZW_BUILT_PRESETS_DIR); }

// Gives false if the file cannot be opened or fewer bytes are taken than given. An existing file
// is truncated, and the QFile closes on return, so the code under test can read the file straight
// away.
bool WriteText(const QString& path, const QByteArray& text) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// Pixels of `image` that are not white.
int InkedPixels(const QImage& image) {
  int inked = 0;
  // The mask drops the alpha byte: 0xFFFFFFFF and 0x00FFFFFF both count as white, while 0xFFFEFEFE
  // already counts as inked.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++inked;
  return inked;
}

TEST(PresetsFolder, LiesUnderShareBesideTheProgramsFolder) {
  EXPECT_EQ(PresetsFolder(QStringLiteral("/usr/bin")),
            QStringLiteral("/usr/share/zeilwerk/presets"));
  // A trailing slash must give the same result as none, not count as one more folder level.
  EXPECT_EQ(PresetsFolder(QStringLiteral("/opt/zw/bin/")),
            QStringLiteral("/opt/zw/share/zeilwerk/presets"));
  // The build tree keeps the same layout, so a program run from it finds the built designs.
  EXPECT_EQ(QFileInfo(PresetsFolder(QStringLiteral(ZW_BUILT_BIN_DIR))).canonicalFilePath(),
            QFileInfo(BuiltPresets()).canonicalFilePath());
}

TEST(ReadPresets, FollowsTheIndexAndLeavesOutMissingFiles) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The first word of a line is the file's base name, the rest its title. The order is
  // deliberately not alphabetical, so the expected list shows that the index decides it.
  ASSERT_TRUE(WriteText(dir.filePath("presets.index"),
                        "# comment\n"
                        "\n"
                        "zweite Seyès mit Rand\n"
                        "fehlt Nicht da\n"
                        "ohne-name\n"
                        "erste Kariert 5 mm\n"));
  // One byte is no design, yet these files are listed: reading the index does not depend on what
  // the designs contain.
  ASSERT_TRUE(WriteText(dir.filePath("erste.zwk"), "x"));
  ASSERT_TRUE(WriteText(dir.filePath("zweite.zwk"), "x"));
  // This file exists, so only the missing title can keep its line out of the result; "fehlt" is
  // the opposite case, a title without a file.
  ASSERT_TRUE(WriteText(dir.filePath("ohne-name.zwk"), "x"));
  const QList<Preset> expected = {
      {QStringLiteral("Seyès mit Rand"), dir.filePath("zweite.zwk")},
      {QStringLiteral("Kariert 5 mm"), dir.filePath("erste.zwk")},
  };
  EXPECT_EQ(ReadPresets(dir.path()), expected);
  // A folder that does not exist gives an empty list.
  EXPECT_TRUE(ReadPresets(dir.filePath("nirgends")).isEmpty());
}

TEST(UserNewDesign, LiesBesideTheCalibration) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  ASSERT_TRUE(QDir(root.path()).mkpath("usr/bin"));
  ASSERT_TRUE(QDir(root.path()).mkpath("portable"));
  // Only "usr" counts as an install prefix. A program in usr/bin therefore uses the user's
  // configuration folder, while one in "portable", outside the prefix, keeps the file beside
  // itself.
  const QStringList prefixes = {root.filePath("usr")};
  EXPECT_EQ(UserNewDesignPath(root.filePath("usr/bin"), prefixes),
            QDir(OptionsConfigDir()).filePath("neu.zwk"));
  EXPECT_EQ(UserNewDesignPath(root.filePath("portable"), prefixes),
            QDir(root.filePath("portable")).filePath("neu.zwk"));
}

// What each ready design must be: its name says it.
struct Expected {
  // Base name without ".zwk", compared with completeBaseName() of the listed path.
  const char* file;
  std::function<void(const TPaperDesign&)> check;
};

// Applies the named preset to a copy and expects no change, so a design that differs in any
// setting the preset makes fails. A failed ASSERT leaves only this helper; the calling test goes
// on.
void IsSchoolPreset(const TPaperDesign& d, std::string_view name) {
  ASSERT_EQ(d.Ruling.Kind, RulingKind::School);
  const auto presets = SchoolPresets();
  const auto preset = std::find_if(presets.begin(), presets.end(),
                                   [&](const SchoolPreset& p) { return p.Name == name; });
  // Must come before the iterator is dereferenced below, as an unknown name yields end().
  ASSERT_NE(preset, presets.end()) << name;
  // Exactly what the window's school preset of that name sets.
  TPaperDesign applied = d;
  ApplySchoolPreset(*preset, applied);
  EXPECT_TRUE(applied == d) << name;
}

// Rows stand in the order of the built index, because the test pairs them by position. Adding,
// removing or moving a design there needs the same change here.
const Expected kExpected[] = {
    {"college-liniert",
     [](const TPaperDesign& d) {
       EXPECT_EQ(d.Ruling.Kind, RulingKind::Classic);
       EXPECT_EQ(d.PaperType, TPaperType::ptLined);
       EXPECT_DOUBLE_EQ(double(d.LineSpaceEd), 7.1);
       EXPECT_TRUE(d.LeftBorderLineCheck);
     }},
    {"kariert-5mm",
     [](const TPaperDesign& d) {
       EXPECT_EQ(d.Ruling.Kind, RulingKind::Classic);
       EXPECT_EQ(d.PaperType, TPaperType::ptCheckered);
       EXPECT_DOUBLE_EQ(double(d.CaretSpaceHED), 5);
       EXPECT_DOUBLE_EQ(double(d.CaretSpaceVED), 5);
     }},
    {"punktraster-journal",
     [](const TPaperDesign& d) {
       EXPECT_EQ(d.Ruling.Kind, RulingKind::DotGrid);
       EXPECT_DOUBLE_EQ(double(d.Ruling.DotSpacing), 5);
       // A journal's paper.
       EXPECT_EQ(d.PageSetup.Paper, PaperSize::A5);
       EXPECT_EQ(d.PageSetup.Orientation, PageOrientation::Portrait);
     }},
    {"millimeterpapier",
     [](const TPaperDesign& d) {
       EXPECT_EQ(d.Ruling.Kind, RulingKind::GraphPaper);
       EXPECT_DOUBLE_EQ(double(d.Ruling.GraphSpacing), 1);
       EXPECT_EQ(d.Ruling.GraphMajorEvery, 10);
     }},
    {"lineatur-1", [](const TPaperDesign& d) { IsSchoolPreset(d, "Lineatur 1"); }},
    {"lineatur-2", [](const TPaperDesign& d) { IsSchoolPreset(d, "Lineatur 2"); }},
    {"lineatur-3", [](const TPaperDesign& d) { IsSchoolPreset(d, "Lineatur 3"); }},
    {"lineatur-4", [](const TPaperDesign& d) { IsSchoolPreset(d, "Lineatur 4"); }},
    {"seyes", [](const TPaperDesign& d) { EXPECT_EQ(d.Ruling.Kind, RulingKind::Seyes); }},
    {"notenlinien",
     [](const TPaperDesign& d) { EXPECT_EQ(d.Ruling.Kind, RulingKind::MusicStaves); }},
    {"isometrisch",
     [](const TPaperDesign& d) {
       EXPECT_EQ(d.Ruling.Kind, RulingKind::Isometric);
       EXPECT_FALSE(d.Ruling.IsoDots);
     }},
    {"briefkopf",
     [](const TPaperDesign& d) {
       EXPECT_EQ(d.Ruling.Kind, RulingKind::Classic);
       EXPECT_EQ(d.PaperType, TPaperType::ptNoLines);
       EXPECT_FALSE(d.Edit1.empty());
       // Both pictures lie beside the design and are read from there.
       for (const std::string* picture : {&d.FilenameEdit1, &d.FilenameEdit2}) {
         // canonicalPath() is empty for a file that does not exist, so a missing picture fails
         // here as well as one in another folder.
         EXPECT_EQ(QFileInfo(QString::fromStdString(*picture)).canonicalPath(),
                   QFileInfo(BuiltPresets()).canonicalFilePath());
         EXPECT_TRUE(OpenDib(*picture)) << *picture;
       }
     }},
};

// Every built design: in the index, opened without a warning, of the kind its name says, and
// its thumbnail (the core's page with its pictures) is not blank.
TEST(BuiltPresets, OpenWithoutWarningAreWhatTheirNamesSayAndRender) {
  const QList<Preset> presets = ReadPresets(BuiltPresets());
  // Stops the test on a different count, which keeps the indexing by row below within the list.
  ASSERT_EQ(presets.size(), qsizetype(std::size(kExpected)));
  for (std::size_t i = 0; i < std::size(kExpected); ++i) {
    const Expected& e = kExpected[i];
    SCOPED_TRACE(e.file);
    const Preset& preset = presets[qsizetype(i)];
    EXPECT_EQ(QFileInfo(preset.Path).completeBaseName(), QString::fromLatin1(e.file));
    EXPECT_FALSE(preset.Name.isEmpty());
    const auto parsed = ReadDesignFile(preset.Path.toStdString());
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed.value().Warnings.empty());
    // The file's settings are applied on top of a new design, so the check gets a whole
    // TPaperDesign.
    e.check(ApplyToDesign(parsed.value(), NewDesign()));

    const QImage thumbnail = DesignThumbnail(preset.Path, QSize(120, 170));
    ASSERT_FALSE(thumbnail.isNull());
    // A4 or A5: the same proportions.
    EXPECT_NEAR(thumbnail.width(), 120, 1);
    // Integer arithmetic gives 120 * 297 / 210 = 169, and the tolerance of 1 also admits the
    // rounded 170.
    EXPECT_NEAR(thumbnail.height(), 120 * 297 / 210, 1);
    // More than a stray line: each design marks a good part of the page.
    EXPECT_GT(InkedPixels(thumbnail), thumbnail.width() * thumbnail.height() / 50);
  }
}

// The sheet of the design's own paper: a landscape design's thumbnail lies on its side; a
// design without one shows A4.
TEST(DesignThumbnail, ShowsTheSheetOfTheDesignsPaper) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct Case {
    const char* name;
    PageSettings page;
    QSize expected;
  };
  // The longer side fills the 170 pixels and the other follows the paper: A5 on its side gives 170
  // * 148 / 210, about 120, and Letter 170 * 8.5 / 11, about 131, within the tolerance of 132.
  const Case cases[] = {
      {"printer", PageSettings{}, QSize(120, 170)},
      {"a5-landscape", PageSettings{PaperSize::A5, PageOrientation::Landscape}, QSize(170, 120)},
      {"letter", PageSettings{PaperSize::Letter, PageOrientation::Portrait}, QSize(132, 170)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPaperDesign design = NewDesign();
    design.PageSetup = c.page;
    const QString path = dir.filePath(QString::fromLatin1(c.name) + ".zwk");
    // The design goes through a file because DesignThumbnail takes a path, so the page settings
    // must also survive saving and reading.
    ASSERT_TRUE(SaveDesignFile(path.toStdString(), design));
    // A square box favours neither orientation, so the sheet alone decides which side is the
    // longer.
    const QImage thumbnail = DesignThumbnail(path, QSize(170, 170));
    ASSERT_FALSE(thumbnail.isNull());
    EXPECT_NEAR(thumbnail.width(), c.expected.width(), 1);
    EXPECT_NEAR(thumbnail.height(), c.expected.height(), 1);
  }
}

TEST(DesignThumbnail, IsNullForAFileThatCannotBeRead) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  EXPECT_TRUE(DesignThumbnail(dir.filePath("fehlt.zwk"), QSize(120, 170)).isNull());
  // This file exists and opens but holds no design; the result must be a null image too, not a
  // blank sheet.
  ASSERT_TRUE(WriteText(dir.filePath("kurz.zwk"), "abc"));
  EXPECT_TRUE(DesignThumbnail(dir.filePath("kurz.zwk"), QSize(120, 170)).isNull());
}

}  // namespace
}  // namespace zw
