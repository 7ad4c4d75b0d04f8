#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>

#include "document/DesignFields.h"
#include "document/DesignFile.h"
#include "document/DesignFileIo.h"
#include "tests/support/DesignFileBytes.h"

namespace zw {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::TempFolder;

// Names in the folder other than the ones expected: a temporary file left behind shows here.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(DesignFileSave, SaveThenOpenRestoresEveryField) {
  TempFolder dir;
  TPaperDesign saved = test::OffDefaultDesign();
  saved.FilenameEdit1 = dir / "logo.png";  // stored as a name, completed again
  saved.BorderTopEd = 0.125L;              // what a program may hold before the field settles
  saved.Font.Style = {true, false, true, false};
  ASSERT_TRUE(SaveDesignFile(dir / "a.zwk", saved).ok());

  const auto parsed = ReadDesignFile(dir / "a.zwk");
  ASSERT_TRUE(parsed.ok()) << int(parsed.error().Code);
  TPaperDesign fresh = StartDesign(96);
  fresh.Font.Style = {false, true, false, true};
  const TPaperDesign opened = ApplyToDesign(parsed.value(), fresh);

  TPaperDesign expected = LimitDesign(saved);
  expected.Font.Style = fresh.Font.Style;  // the style is not stored
  EXPECT_EQ(opened, expected);
  EXPECT_EQ(opened.BorderTopEd, SetRealField(DesignRealSpec("BorderTopEd"), 0.12L));
}

TEST(DesignFileSave, ReplacesTheFileWithoutLeavingTemporaries) {
  TempFolder dir;
  test::WriteFile(dir / "a.zwk", Bytes(1000, 0xAB));
  ASSERT_EQ(::chmod((dir / "a.zwk").c_str(), 0640), 0);
  ASSERT_TRUE(SaveDesignFile(dir / "a.zwk", NewDesign()).ok());
  EXPECT_EQ(test::ReadFile(dir / "a.zwk"), SerializeDesign(NewDesign(), dir / "a.zwk").value());
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"a.zwk"});
  struct stat st {};
  ASSERT_EQ(::stat((dir / "a.zwk").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(DesignFileSave, SavingThroughALinkReplacesItsTarget) {
  TempFolder dir;
  fs::create_directory(dir.path() / "real");
  test::WriteFile(dir / "real/a.zwk", Bytes(3, 1));
  fs::create_symlink(dir.path() / "real/a.zwk", dir.path() / "link.zwk");
  ASSERT_TRUE(SaveDesignFile(dir / "link.zwk", NewDesign()).ok());
  EXPECT_TRUE(fs::is_symlink(dir.path() / "link.zwk"));
  EXPECT_EQ(test::ReadFile(dir / "real/a.zwk").size(), 156u + 5);
}

TEST(DesignFileSave, FailedSaveKeepsThePreviousFile) {
  TempFolder dir;
  const Bytes previous(200, 0x5A);
  struct Case {
    const char* what;
    std::string target;
    DesignFileErrc code;
    bool skipAsRoot;
  } cases[] = {
      {"folder does not exist", dir / "missing/a.zwk", DesignFileErrc::CannotCreate, false},
      {"target is a folder", dir / "sub", DesignFileErrc::CannotCreate, false},
      {"target is write-protected", dir / "protected.zwk", DesignFileErrc::CannotCreate, true},
      {"folder is write-protected", dir / "ro/a.zwk", DesignFileErrc::CannotCreate, true},
      {"empty name", "", DesignFileErrc::CannotCreate, false},
  };
  fs::create_directory(dir.path() / "sub");
  test::WriteFile(dir / "protected.zwk", previous);
  ::chmod((dir / "protected.zwk").c_str(), 0444);
  fs::create_directory(dir.path() / "ro");
  test::WriteFile(dir / "ro/a.zwk", previous);
  ::chmod((dir / "ro").c_str(), 0555);
  const auto before = Entries(dir.path());

  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.skipAsRoot && ::geteuid() == 0) continue;  // root writes regardless
    const auto saved = SaveDesignFile(c.target, NewDesign());
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error().Code, c.code);
  }
  EXPECT_EQ(Entries(dir.path()), before);
  EXPECT_EQ(test::ReadFile(dir / "protected.zwk"), previous);
  EXPECT_EQ(test::ReadFile(dir / "ro/a.zwk"), previous);
  EXPECT_TRUE(fs::is_empty(dir.path() / "sub"));
}

TEST(DesignFileSave, RefusedPictureNameWritesNothing) {
  TempFolder dir;
  test::WriteFile(dir / "a.zwk", Bytes(4, 7));
  TPaperDesign d = NewDesign();
  d.FilenameEdit2 = "/" + std::string(300, 'x') + "/t.png";
  const auto saved = SaveDesignFile(dir / "a.zwk", d);
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error().Code, DesignFileErrc::PictureNameNotStorable);
  EXPECT_EQ(test::ReadFile(dir / "a.zwk"), Bytes(4, 7));
}

TEST(DesignFileSave, FailedWriteKeepsThePreviousFile) {
  // A file size limit makes the write fail part-way, as a full disk would.
  TempFolder dir;
  const Bytes previous(100, 0x33);
  test::WriteFile(dir / "a.zwk", previous);
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const auto saved = SaveDesignFile(dir / "a.zwk", NewDesign());
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error().Code, DesignFileErrc::IoError);
  EXPECT_EQ(saved.error().SystemCode, EFBIG);
  EXPECT_EQ(test::ReadFile(dir / "a.zwk"), previous);
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"a.zwk"});
}

TEST(DesignFileOpen, OpensWriteProtectedFilesAndReportsMissingOnes) {
  TempFolder dir;
  const auto bytes = SerializeDesign(NewDesign(), dir / "a.zwk").value();
  test::WriteFile(dir / "a.zwk", bytes);
  ::chmod((dir / "a.zwk").c_str(), 0444);
  EXPECT_TRUE(ReadDesignFile(dir / "a.zwk").ok());

  for (const std::string& path : {dir / "missing.zwk", dir.path().string(), std::string()}) {
    SCOPED_TRACE(path);
    const auto parsed = ReadDesignFile(path);
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error().Code, DesignFileErrc::CannotOpen);
  }
}

}  // namespace
}  // namespace zw
