// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>

#include "document/DesignFields.h"
#include "document/DesignFile.h"
#include "document/DesignFileIo.h"
#include "tests/support/DesignFileBytes.h"
#include "tests/support/SmallTmpfs.h"

namespace zw {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::Entries;
using test::TempFolder;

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
  // The opposite of every saved flag, so a style that did travel through the file would show.
  fresh.Font.Style = {false, true, false, true};
  const TPaperDesign opened = ApplyToDesign(parsed.value(), fresh);

  // The saved design held a border of 0.125, finer than the field's two decimals, so the opened
  // design can only equal the limited form of it.
  TPaperDesign expected = LimitDesign(saved);
  expected.Font.Style = fresh.Font.Style;  // the style is not stored
  EXPECT_EQ(opened, expected);
  // Pins the halfway case on its own: 0.125 settles at 0.12, not 0.13. The comparison above would
  // not notice a change, because LimitDesign would shift the expected value along with it.
  EXPECT_EQ(opened.BorderTopEd, SetRealField(DesignRealSpec("BorderTopEd"), 0.12L));
}

TEST(DesignFileSave, ReadOnlyFileIsReplacedOnlyWhenAskedFor) {
  // Root may write any file; the permission bits still say the file is not to be replaced.
  TempFolder dir;
  const Bytes previous(50, 0x44);
  test::WriteFile(dir / "ro.zwk", previous);
  fs::permissions(dir.path() / "ro.zwk", fs::perms(0444));  // Windows: the read-only attribute

  // Without a third argument a read-only target is refused, and the file must keep its old
  // content.
  const auto refused = SaveDesignFile(dir / "ro.zwk", NewDesign());
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().Code, DesignFileErrc::WriteProtected);
  EXPECT_EQ(test::ReadFile(dir / "ro.zwk"), previous);

  // Replace lifts the refusal for this one save. The new file takes over the old permission bits,
  // so the next save without it is refused again.
  ASSERT_TRUE(SaveDesignFile(dir / "ro.zwk", NewDesign(), ReadOnlyTarget::Replace).ok());
  EXPECT_EQ(test::ReadFile(dir / "ro.zwk"), SerializeDesign(NewDesign(), dir / "ro.zwk").value());
  EXPECT_EQ(fs::status(dir.path() / "ro.zwk").permissions(), fs::perms(0444));  // still read-only
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"ro.zwk"});
}

TEST(DesignFileSave, FullDiskKeepsThePreviousFile) {
  test::SmallTmpfs disk;
  // The test needs a small file system of its own and is skipped where none can be mounted.
  if (!disk.Mounted()) GTEST_SKIP() << disk.Reason();
  const Bytes previous(100, 0x21);
  test::WriteFile(disk / "a.zwk", previous);
  // The space is used up after the old file is written, so the save finds no room for its new
  // content. The old file must survive this, which rules out emptying it before the new bytes are
  // stored.
  disk.Fill();
  const auto saved = SaveDesignFile(disk / "a.zwk", NewDesign());
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error().Code, DesignFileErrc::DiskFull);
  EXPECT_EQ(test::ReadFile(disk / "a.zwk"), previous);
  // Only the old design and the file that fills the disk remain; a temporary left behind would
  // take up space on a disk that has none.
  EXPECT_EQ(Entries(disk.path()), (std::vector<std::string>{"a.zwk", "fill"}));
}

TEST(DesignFileSave, RefusedPictureNameWritesNothing) {
  TempFolder dir;
  test::WriteFile(dir / "a.zwk", Bytes(4, 7));
  TPaperDesign d = NewDesign();
  // The folder differs from the design's, so the whole path would have to be stored, and 300
  // characters are over the limit of 255. The save fails while building the bytes, before the
  // four-byte file is touched.
  d.FilenameEdit2 = "/" + std::string(300, 'x') + "/t.png";
  const auto saved = SaveDesignFile(dir / "a.zwk", d);
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error().Code, DesignFileErrc::PictureNameNotStorable);
  EXPECT_EQ(test::ReadFile(dir / "a.zwk"), Bytes(4, 7));
}

TEST(DesignFileOpen, OpensWriteProtectedFilesAndReportsMissingOnes) {
  TempFolder dir;
  const auto bytes = SerializeDesign(NewDesign(), dir / "a.zwk").value();
  test::WriteFile(dir / "a.zwk", bytes);
  fs::permissions(dir.path() / "a.zwk", fs::perms(0444));
  EXPECT_TRUE(ReadDesignFile(dir / "a.zwk").ok());

  // A missing file, a folder and an empty path all give the same code, so a caller need not tell
  // them apart.
  for (const std::string& path : {dir / "missing.zwk", dir.path().string(), std::string()}) {
    SCOPED_TRACE(path);
    const auto parsed = ReadDesignFile(path);
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error().Code, DesignFileErrc::CannotOpen);
  }
}

#ifndef _WIN32
// Modes, owners, links, signals and file size limits are POSIX's; the Windows cases are in
// SafeFileWriteWindowsTest.cpp.

TEST(DesignFileSave, ReplacesTheFileWithoutLeavingTemporaries) {
  TempFolder dir;
  // Longer than the 161 bytes of the new design, so any old bytes left at the end would show in
  // the comparison.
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
  struct Case {
    const char* what;
    fs::path linkTo;  // from the folder "links"
  } cases[] = {
      {"absolute link", ""},  // filled in below: the test folder is not known yet
      {"relative link", "../real/a.zwk"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    fs::create_directory(dir.path() / "real");
    fs::create_directory(dir.path() / "links");
    test::WriteFile(dir / "real/a.zwk", Bytes(3, 1));
    // An unusual mode that a newly created file would hardly get by itself, so finding it again
    // shows that it was taken from the old target.
    ASSERT_EQ(::chmod((dir / "real/a.zwk").c_str(), 0604), 0);
    // Every case has its own folder, so the absolute target can only be filled in here; that is
    // why the cases are not const.
    if (c.linkTo.empty()) c.linkTo = dir.path() / "real/a.zwk";
    fs::create_symlink(c.linkTo, dir.path() / "links/link.zwk");
    ASSERT_TRUE(SaveDesignFile(dir / "links/link.zwk", NewDesign()).ok());
    EXPECT_TRUE(fs::is_symlink(dir.path() / "links/link.zwk"));
    // The link's own text must stay unchanged too, so a relative link remains relative.
    EXPECT_EQ(fs::read_symlink(dir.path() / "links/link.zwk"), c.linkTo);
    // 156 bytes of fixed fields and length bytes, and five for the font name.
    EXPECT_EQ(test::ReadFile(dir / "real/a.zwk").size(), 156u + 5);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "real/a.zwk").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    // Both folders are checked, since a temporary could be left beside the target or beside the
    // link.
    EXPECT_EQ(Entries(dir.path() / "real"), std::vector<std::string>{"a.zwk"});
    EXPECT_EQ(Entries(dir.path() / "links"), std::vector<std::string>{"link.zwk"});
  }
}

TEST(DesignFileSave, SavingThroughADanglingLinkReplacesTheLink) {
  // The link's target does not exist: nothing is created there, the link itself becomes the
  // design file.
  TempFolder dir;
  fs::create_directory(dir.path() / "links");
  fs::create_symlink("../gone/a.zwk", dir.path() / "links/link.zwk");
  // In the first case even the target's folder is missing. Here the folder exists and the target
  // could be created, yet the link must be replaced all the same.
  fs::create_symlink("../elsewhere.zwk", dir.path() / "links/other.zwk");
  for (const char* name : {"links/link.zwk", "links/other.zwk"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(SaveDesignFile(dir / name, NewDesign()).ok());
    EXPECT_FALSE(fs::is_symlink(dir.path() / name));
    EXPECT_EQ(test::ReadFile(dir / name), SerializeDesign(NewDesign(), dir / name).value());
  }
  EXPECT_FALSE(fs::exists(dir.path() / "gone"));
  EXPECT_FALSE(fs::exists(dir.path() / "elsewhere.zwk"));
}

TEST(DesignFileOpen, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
  // A FIFO no one writes to would block a plain open for ever; so would reading a tty.
  TempFolder dir;
  ASSERT_EQ(::mkfifo((dir / "fifo.zwk").c_str(), 0600), 0);
  fs::create_symlink(dir / "fifo.zwk", dir.path() / "link.zwk");
  // The link to the FIFO shows that the check looks at what the link leads to. /dev/null would
  // open at once and read as empty, but is refused for being a device.
  for (const std::string& path : {dir / "fifo.zwk", dir / "link.zwk", std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    const auto parsed = ReadDesignFile(path);
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error().Code, DesignFileErrc::CannotOpen);
  }
}

TEST(DesignFileSave, ReplacedFileKeepsItsOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another owner";
  TempFolder dir;
  test::WriteFile(dir / "a.zwk", Bytes(10, 1));
  ASSERT_EQ(::chown((dir / "a.zwk").c_str(), 4321, 8765), 0);
  // The mode is set after the owner because chown may clear the set-group-id bit. A save has to
  // keep the same order when it passes both on to the new file, or the mode would come back as
  // 0664.
  ASSERT_EQ(::chmod((dir / "a.zwk").c_str(), 02664), 0);  // set-group-id survives the chown
  ASSERT_TRUE(SaveDesignFile(dir / "a.zwk", NewDesign()).ok());
  struct stat st {};
  ASSERT_EQ(::stat((dir / "a.zwk").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 8765u);
  EXPECT_EQ(st.st_mode & 07777, 02664u);
}

TEST(DesignFileSave, TheNextSaveRemovesWhatAKilledSaveLeft) {
  TempFolder dir;
  // A save killed part-way: the file size limit's signal ends the process mid-write.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // An ignored signal would be inherited from the parent and turn the kill into an ordinary
    // write error, after which the save could still tidy up.
    std::signal(SIGXFSZ, SIG_DFL);
    // 64 bytes are fewer than a design needs, so the write is cut off. The limit is set in the
    // child and does not touch the test process.
    const rlimit small{64, 64};
    ::setrlimit(RLIMIT_FSIZE, &small);
    static_cast<void>(SaveDesignFile(dir / "a.zwk", NewDesign()));
    ::_exit(0);
  }
  int status = 0;
  // Waiting also removes the child from the process table. Until then its process id would still
  // count as existing, and the next save could take the leftover for that of a running process.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // If the save returned, the child would exit with 0 and fail here, so the rest of the test runs
  // only after a real kill.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
  const auto left = Entries(dir.path());
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(IsSafeWriteTemporaryName(left[0])) << left[0];

  // Kept: a name of another form, and the file of a process that still runs (pid 1).
  const std::vector<std::string> kept = {".zeilwerk-1-5.tmp", ".zeilwerk-notes.tmp", "x.tmp"};
  for (const auto& name : kept) test::WriteFile(dir / name, Bytes(1, 0));
  ASSERT_TRUE(SaveDesignFile(dir / "a.zwk", NewDesign()).ok());
  std::vector<std::string> expected = kept;
  expected.push_back("a.zwk");
  // Brings the names into the order in which Entries lists them. The killed save's temporary is
  // missing from the list, so it must be gone.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(dir.path()), expected);
}

TEST(DesignFileSave, FailedSaveKeepsThePreviousFile) {
  TempFolder dir;
  const Bytes previous(200, 0x5A);
  struct Case {
    const char* what;
    std::string target;
    DesignFileErrc code;
    bool skipAsRoot;
    int createReason;  // what the window tells beneath "Konnte Datei nicht erstellen!"
  } cases[] = {
      {"folder does not exist", dir / "missing/a.zwk", DesignFileErrc::CannotCreate, false, ENOENT},
      {"target is a folder", dir / "sub", DesignFileErrc::CannotCreate, false, EISDIR},
      {"target is write-protected", dir / "protected.zwk", DesignFileErrc::WriteProtected, false,
       0},
      {"folder is write-protected", dir / "ro/a.zwk", DesignFileErrc::CannotCreate, true, EACCES},
      {"empty name", "", DesignFileErrc::CannotCreate, false, ENOENT},
  };
  fs::create_directory(dir.path() / "sub");
  test::WriteFile(dir / "protected.zwk", previous);
  ::chmod((dir / "protected.zwk").c_str(), 0444);
  fs::create_directory(dir.path() / "ro");
  // This file itself can be written. Its save has to fail because the folder takes no new file,
  // which the replacement needs.
  test::WriteFile(dir / "ro/a.zwk", previous);
  ::chmod((dir / "ro").c_str(), 0555);
  // Taken once everything is set up, so that any temporary left by one of the failing saves shows
  // up afterwards.
  const auto before = Entries(dir.path());

  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.skipAsRoot && ::geteuid() == 0) continue;  // root writes into any folder
    const auto saved = SaveDesignFile(c.target, NewDesign());
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error().Code, c.code);
    // CreateReason holds the system's errno value only for CannotCreate; a write-protected target
    // is reported by its code alone and leaves it 0.
    EXPECT_EQ(saved.error().CreateReason, c.createReason);
    // zeilwerk-cli's texts go by SystemCode: it stays as it was.
    EXPECT_EQ(saved.error().SystemCode, 0);
  }
  EXPECT_EQ(Entries(dir.path()), before);
  EXPECT_EQ(test::ReadFile(dir / "protected.zwk"), previous);
  EXPECT_EQ(test::ReadFile(dir / "ro/a.zwk"), previous);
  EXPECT_TRUE(fs::is_empty(dir.path() / "sub"));
}

TEST(DesignFileSave, FailedWriteKeepsThePreviousFile) {
  // A file size limit makes the write fail part-way, as a full disk would.
  TempFolder dir;
  const Bytes previous(100, 0x33);
  test::WriteFile(dir / "a.zwk", previous);
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // With the signal ignored, a write over the limit returns EFBIG. Left at its default, the signal
  // would end the whole test process.
  auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again without special rights.
  small.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is only kept here and checked after the limit and the handler are restored. A
  // failing ASSERT returns at once and would leave the 64-byte limit in force for the tests that
  // follow.
  const auto saved = SaveDesignFile(dir / "a.zwk", NewDesign());
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error().Code, DesignFileErrc::IoError);
  // Unlike a full disk, which has its own code, other write errors come as IoError with the
  // system's number beside it.
  EXPECT_EQ(saved.error().SystemCode, EFBIG);
  EXPECT_EQ(test::ReadFile(dir / "a.zwk"), previous);
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"a.zwk"});
}

#endif

}  // namespace
}  // namespace zw
