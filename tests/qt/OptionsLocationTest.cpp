// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/OptionsLocation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zw {
namespace {

// Folders under one temporary root: "usr" plays the installation.
class ProgramFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    for (const char* dir : {"usr/bin", "usrlocal/bin", "portable", "usr/lib/zeilwerk"}) {
      ASSERT_TRUE(QDir(root_.path()).mkpath(QString::fromLatin1(dir)));
    }
    ASSERT_TRUE(QFile::link(Path("usr/bin"), Path("linked-bin")));
  }
  QString Path(const char* relative) const { return root_.filePath(QString::fromLatin1(relative)); }
  QStringList Prefixes() const { return {Path("usr")}; }

  QTemporaryDir root_;
};

// Whoever runs the tests may write into every one of these folders (as root may into /usr/bin):
// only where the folder lies decides.
TEST_F(ProgramFolders, OnlyAWritableFolderOutsideTheInstallationIsAPortableCopy) {
  const struct {
    const char* dir;
    bool portable;
  } cases[] = {
      {"portable", true},
      // The prefix's first letters, not its folder.
      {"usrlocal/bin", true},
      {"usr/bin", false},
      {"usr", false},
      {"usr/lib/zeilwerk", false},
      // A link into the installation.
      {"linked-bin", false},
      // A folder that does not exist.
      {"gone", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsPortableCopy(Path(c.dir), Prefixes()), c.portable) << c.dir;
  }
  EXPECT_FALSE(IsPortableCopy(QString(), Prefixes()));
  // A prefix that does not exist on this machine claims nothing.
  EXPECT_TRUE(IsPortableCopy(Path("portable"), {Path("nowhere")}));
}

TEST_F(ProgramFolders, AnInstalledProgramKeepsItsCalibrationInTheUsersFolder) {
  const QString userFile = QDir(OptionsConfigDir()).filePath(QStringLiteral("options.dat"));
  EXPECT_EQ(OptionsFilePath(Path("usr/bin"), Prefixes()), userFile);
  EXPECT_EQ(OptionsFilePath(Path("portable"), Prefixes()),
            QDir(Path("portable")).filePath(QStringLiteral("options.dat")));
}

TEST(InstallPrefixes, NameTheBuildsAndThePackagesPrefix) {
  const QStringList prefixes = InstallPrefixes();
  EXPECT_TRUE(prefixes.contains(QStringLiteral("/usr")));
  EXPECT_FALSE(prefixes.contains(QString()));
}

}  // namespace
}  // namespace zw
