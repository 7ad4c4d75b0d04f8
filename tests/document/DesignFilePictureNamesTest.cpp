// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/DesignFilePictureNames.h"

#include <gtest/gtest.h>

#include "document/DesignFile.h"
#include "tests/support/DesignFileBytes.h"

namespace zw {
namespace {

// The name alone is stored only when the picture's folder, up to its last separator, equals the
// design's folder. Everything else keeps its whole path, even a picture one level below the
// design. With ignoreCase set, C:\Bilder and c:\bilder count as the same folder, but ä and Ä still
// differ.
TEST(PictureNames, StoredForm) {
  struct Case {
    const char* picture;
    const char* design;
    bool ignoreCase;
    const char* stored;
  } cases[] = {
      {"/home/u/logo.png", "/home/u/a.zwk", false, "logo.png"},
      {"/home/u/pics/logo.png", "/home/u/a.zwk", false, "/home/u/pics/logo.png"},  // subfolder
      {"/srv/logo.png", "/home/u/a.zwk", false, "/srv/logo.png"},
      {"/home/U/logo.png", "/home/u/a.zwk", false, "/home/U/logo.png"},  // Linux: other folder
      {"/home/U/logo.png", "/home/u/a.zwk", true, "logo.png"},           // Windows: same
      {"C:\\Bilder\\logo.bmp", "c:\\bilder\\a.zwk", true, "logo.bmp"},
      {"C:\\Bilder\\logo.bmp", "c:\\bilder\\a.zwk", false, "C:\\Bilder\\logo.bmp"},
      {"C:\\Bäume\\logo.bmp", "C:\\BÄUME\\a.zwk", true, "C:\\Bäume\\logo.bmp"},  // only ASCII
      {"C:logo.bmp", "C:a.zwk", false, "logo.bmp"},  // the drive colon ends a folder
      {"", "/home/u/a.zwk", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.picture) + " | " + c.design);
    EXPECT_EQ(StoredPictureName(c.picture, c.design, c.ignoreCase), c.stored);
  }
}

TEST(PictureNames, FolderCaseFollowsThePlatform) {
  // Where folders differ in case only, storing the name alone would find the wrong picture
  // on a file system that tells them apart.
  const std::string stored = StoredPictureName("/home/U/logo.png", "/home/u/a.zwk");
#ifdef _WIN32
  EXPECT_EQ(stored, "logo.png");
#else
  EXPECT_EQ(stored, "/home/U/logo.png");
#endif
}

// CompletePictureName undoes the shortening: a bare name gets the design's folder in front, while
// a name with a folder or a drive colon is returned as it is. Windows forms are recognised on
// every platform, since a design may be opened on another system than the one that wrote it. An
// empty name stays empty instead of turning into the folder.
TEST(PictureNames, CompletedOnReading) {
  struct Case {
    const char* stored;
    const char* design;
    const char* completed;
  } cases[] = {
      {"logo.png", "/home/u/a.zwk", "/home/u/logo.png"},
      {"logo.png", "/mnt/other/a.zwk", "/mnt/other/logo.png"},
      {"C:\\Bilder\\logo.bmp", "/home/u/a.zwk", "C:\\Bilder\\logo.bmp"},  // written on Windows
      {"D:logo.bmp", "/home/u/a.zwk", "D:logo.bmp"},
      {"/srv/logo.png", "/home/u/a.zwk", "/srv/logo.png"},
      {"logo.bmp", "C:\\Designs\\a.zwk", "C:\\Designs\\logo.bmp"},
      {"logo.png", "a.zwk", "logo.png"},  // both in the current folder
      {"", "/home/u/a.zwk", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " | " + c.design);
    EXPECT_EQ(CompletePictureName(c.stored, c.design), c.completed);
  }
}

TEST(PictureNames, RefusedCharacters) {
  for (const char* bad : {"a<b", "a>b", "a\"b", "a[b", "a]b", "a|b"})
    EXPECT_FALSE(IsAcceptedPictureName(bad)) << bad;
  // The explicit length of 3 keeps the zero inside the string; built from the literal alone it
  // would end at "a" and the zero would never be checked.
  EXPECT_FALSE(IsAcceptedPictureName(std::string("a\0b", 3)));
  EXPECT_TRUE(IsAcceptedPictureName("C:\\Bilder\\Grün (1).bmp"));
}

TEST(PictureNames, DesignAndPictureMoveTogether) {
  test::TempFolder first, second;
  TPaperDesign d = StartDesign(96);
  d.FilenameEdit1 = first / "logo.png";
  d.FilenameEdit2 = "/elsewhere/texture.png";
  ASSERT_TRUE(SaveDesignFile(first / "a.zwk", d).ok());

  // Only the design file is moved, and no picture exists in either folder, so completion must work
  // on the paths alone. The logo lay beside the design and was stored as a bare name, which is why
  // it now resolves into the second folder; the texture kept its absolute path.
  std::filesystem::rename(first / "a.zwk", second / "a.zwk");
  const auto parsed = ReadDesignFile(second / "a.zwk");
  ASSERT_TRUE(parsed.ok()) << int(parsed.error().Code);
  EXPECT_EQ(parsed.value().Stored.FilenameEdit1, second / "logo.png");
  EXPECT_EQ(parsed.value().Stored.FilenameEdit2, "/elsewhere/texture.png");
}

}  // namespace
}  // namespace zw
