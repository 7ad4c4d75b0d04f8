// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The file rules that are Windows' own: the safe save with attributes, locked files and the
// wide-character names, and the picture names' folders that ignore ASCII case. The cases that
// hold everywhere are in DesignFileSaveTest.cpp and DesignFilePictureNamesTest.cpp; options.dat
// on Windows in tests/calibration/OptionsFileWindowsTest.cpp.
#ifdef _WIN32

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "document/Cp1252.h"
#include "document/DesignFile.h"
#include "document/DesignFileIo.h"
#include "document/DesignFilePictureNames.h"
#include "document/WindowsFiles.h"
#include "tests/support/DesignFileBytes.h"

namespace zw {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::Entries;
using test::TempFolder;

// GetFileAttributesW answers a failed call with INVALID_FILE_ATTRIBUTES, in which each bit is set.
// A test for one set bit therefore does not prove that the file exists, so the tests also read the
// file or list its folder, and the link test compares with that value first.
DWORD Attributes(const std::string& path) {
  return ::GetFileAttributesW(WidePath(path).value().c_str());
}

// The call replaces the whole set of attributes instead of adding to it, so attributes wanted
// together are passed together. A failed ASSERT leaves only this helper; the calling test is
// marked as failed but runs on.
void SetAttributes(const std::string& path, DWORD attributes) {
  ASSERT_TRUE(::SetFileAttributesW(WidePath(path).value().c_str(), attributes));
}

// Another program's handle on a file, sharing reading only, as an editor may hold it.
class HeldOpen {
 public:
  // FILE_SHARE_READ without FILE_SHARE_DELETE lets the tests still read the file while it is held,
  // but makes Windows refuse to move another file over it.
  explicit HeldOpen(const std::string& path)
      : file_(::CreateFileW(WidePath(path).value().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  // A copy would close the same handle a second time.
  HeldOpen(const HeldOpen&) = delete;
  HeldOpen& operator=(const HeldOpen&) = delete;
  ~HeldOpen() {
    // CreateFileW reports failure as INVALID_HANDLE_VALUE, not as null, so a failed open leaves
    // nothing to close.
    if (Held()) ::CloseHandle(file_);
  }
  bool Held() const { return file_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE file_;
};

TEST(WindowsSafeSave, ReplacesTheFileKeepingItsAttributes) {
  TempFolder dir;
  // The old content is longer than the new design's 161 bytes, so old bytes left at the end would
  // show in the comparison below.
  test::WriteFile(dir / "a.zwk", Bytes(1000, 0xAB));
  SetAttributes(dir / "a.zwk", FILE_ATTRIBUTE_HIDDEN);
  ASSERT_TRUE(SaveDesignFile(dir / "a.zwk", NewDesign()).ok());
  EXPECT_EQ(test::ReadFile(dir / "a.zwk"), SerializeDesign(NewDesign(), dir / "a.zwk").value());
  // A temporary file left beside the saved one would appear in this list.
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"a.zwk"});
  const DWORD attributes = Attributes(dir / "a.zwk");
  EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_EQ(attributes & FILE_ATTRIBUTE_READONLY, 0u);
}

TEST(WindowsSafeSave, ReadOnlyFileKeepsTheAttributeWhenReplaced) {
  TempFolder dir;
  const Bytes previous(50, 0x44);
  test::WriteFile(dir / "ro.zwk", previous);
  SetAttributes(dir / "ro.zwk", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);

  // Without ReadOnlyTarget::Replace a read-only target is refused, and its content stays as it
  // was.
  const auto refused = WriteFileSafely(dir / "ro.zwk", Bytes(3, 1));
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), (SafeWriteError{SafeWriteErrc::WriteProtected, EACCES}));
  EXPECT_EQ(test::ReadFile(dir / "ro.zwk"), previous);

  // The attribute is lifted for the move; a move that fails puts it back.
  {
    // The inner scope closes this handle before the last replacement, which would otherwise fail
    // in the same way.
    const HeldOpen held(dir / "ro.zwk");
    ASSERT_TRUE(held.Held());
    const auto failed = WriteFileSafely(dir / "ro.zwk", Bytes(3, 1), ReadOnlyTarget::Replace);
    ASSERT_FALSE(failed.ok());
    // The system error is EACCES as in the refusal above; the code tells the two apart,
    // WriteProtected for the attribute and WriteFailed for the move.
    EXPECT_EQ(failed.error(), (SafeWriteError{SafeWriteErrc::WriteFailed, EACCES}));
  }
  EXPECT_EQ(test::ReadFile(dir / "ro.zwk"), previous);
  EXPECT_NE(Attributes(dir / "ro.zwk") & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_NE(Attributes(dir / "ro.zwk") & FILE_ATTRIBUTE_HIDDEN, 0u);

  ASSERT_TRUE(WriteFileSafely(dir / "ro.zwk", Bytes(3, 1), ReadOnlyTarget::Replace).ok());
  EXPECT_EQ(test::ReadFile(dir / "ro.zwk"), Bytes(3, 1));
  const DWORD attributes = Attributes(dir / "ro.zwk");
  EXPECT_NE(attributes & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"ro.zwk"});
}

TEST(WindowsSafeSave, FailedSaveKeepsThePreviousFile) {
  TempFolder dir;
  const Bytes previous(200, 0x5A);
  fs::create_directory(dir.path() / "sub");
  test::WriteFile(dir / "protected.zwk", previous);
  SetAttributes(dir / "protected.zwk", FILE_ATTRIBUTE_READONLY);
  test::WriteFile(dir / "held.zwk", previous);
  // Held through the whole loop and the checks after it. Being declared after dir, it is destroyed
  // first, so the handle is closed before the folder object goes.
  const HeldOpen held(dir / "held.zwk");
  ASSERT_TRUE(held.Held());
  // Taken once all the files are set up, so the comparison after the loop finds both a lost file
  // and a temporary one left by any of the failed saves.
  const auto before = Entries(dir.path());

  struct Case {
    const char* what;
    std::string target;
    // Compared as a whole: a case that gives only the code also expects the other member to have
    // its default value.
    DesignFileError error;
  } cases[] = {
      {"folder does not exist", dir / "missing/a.zwk", {DesignFileErrc::CannotCreate}},
      {"target is a folder", dir / "sub", {DesignFileErrc::CannotCreate}},
      {"read-only attribute", dir / "protected.zwk", {DesignFileErrc::WriteProtected}},
      {"empty name", "", {DesignFileErrc::CannotCreate}},
      {"name not UTF-8", test::Utf8Of(dir.path()) + "\\a\xFF.zwk", {DesignFileErrc::CannotCreate}},
      // Windows replaces no file that another program holds open without sharing its removal:
      // the new file is written whole, and then the move fails.
      {"held open elsewhere", dir / "held.zwk", {DesignFileErrc::IoError, EACCES}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto saved = SaveDesignFile(c.target, NewDesign());
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error(), c.error);
  }
  EXPECT_EQ(Entries(dir.path()), before);
  EXPECT_EQ(test::ReadFile(dir / "protected.zwk"), previous);
  EXPECT_EQ(test::ReadFile(dir / "held.zwk"), previous);
  // The folder given as a target must not have received a temporary file either.
  EXPECT_TRUE(fs::is_empty(dir.path() / "sub"));
}

TEST(WindowsSafeSave, TheNextSaveRemovesWhatAKilledSaveLeft) {
  TempFolder dir;
  // A process that runs until it is ended: this program again, never started.
  wchar_t self[MAX_PATH];
  ASSERT_GT(::GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION running{};
  // CREATE_SUSPENDED keeps the main thread from running, so the process id is in use without the
  // tests running a second time inside the child.
  ASSERT_TRUE(::CreateProcessW(self, nullptr, nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                               nullptr, &startup, &running));
  // The process id in the name is what ties a leftover to its save: name(999999996, 1) gives
  // ".zeilwerk-999999996-1.tmp".
  const auto name = [](unsigned long pid, int n) {
    return ".zeilwerk-" + std::to_string(pid) + "-" + std::to_string(n) + ".tmp";
  };
  const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  const auto inAnHour = fs::file_time_type::clock::now() + std::chrono::hours(1);
  struct Leftover {
    std::string name;
    fs::file_time_type changed;
    DWORD attributes;
    bool removed;
  } leftovers[] = {
      {name(999999996, 1), hourAgo, FILE_ATTRIBUTE_NORMAL, true},    // no such process
      {name(999999992, 2), hourAgo, FILE_ATTRIBUTE_READONLY, true},  // killed after marking it
      {name(999999988, 3), inAnHour, FILE_ATTRIBUTE_NORMAL, false},  // newer than the save
      {name(running.dwProcessId, 4), hourAgo, FILE_ATTRIBUTE_NORMAL, false},
      {name(::GetCurrentProcessId(), 5), hourAgo, FILE_ATTRIBUTE_NORMAL, false},
      {".zeilwerk-notes.tmp", hourAgo, FILE_ATTRIBUTE_NORMAL, false},
      {"x.tmp", hourAgo, FILE_ATTRIBUTE_NORMAL, false},
  };
  // The order matters: writing the byte would set the time anew, and a file already marked
  // read-only could not be written.
  for (const auto& l : leftovers) {
    test::WriteFile(dir / l.name, Bytes(1, 0));
    fs::last_write_time(test::PathOf(dir / l.name), l.changed);
    SetAttributes(dir / l.name, l.attributes);
  }
  ASSERT_TRUE(SaveDesignFile(dir / "a.zwk", NewDesign()).ok());
  // The saved design and each leftover that must stay, sorted below to match the order of the
  // folder's list.
  std::vector<std::string> expected{"a.zwk"};
  for (const auto& l : leftovers) {
    if (!l.removed) expected.push_back(l.name);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(dir.path()), expected);

  // Once that process has ended, its file goes with the next save.
  ::TerminateProcess(running.hProcess, 0);
  ::WaitForSingleObject(running.hProcess, INFINITE);
  ::CloseHandle(running.hThread);
  ::CloseHandle(running.hProcess);
  // TerminateProcess only starts the ending, hence the wait above it. The handles are closed too,
  // because a process object and its id last as long as a handle to it is open.
  ASSERT_TRUE(SaveDesignFile(dir / "a.zwk", NewDesign()).ok());
  // Only this name goes; the newer file, this process's own and the two without a process id and
  // number in their names still stay.
  std::erase(expected, name(running.dwProcessId, 4));
  EXPECT_EQ(Entries(dir.path()), expected);
}

TEST(WindowsSafeSave, SavingThroughALinkReplacesItsTarget) {
  TempFolder dir;
  // Link and target are in separate folders, so a file written beside the wrong one shows in the
  // lists at the end.
  fs::create_directory(dir.path() / "real");
  fs::create_directory(dir.path() / "links");
  test::WriteFile(dir / "real/a.zwk", Bytes(3, 1));
  if (!::CreateSymbolicLinkW(WidePath(dir / "links/link.zwk").value().c_str(),
                             WidePath(dir / "real\\a.zwk").value().c_str(),
                             SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)) {
    GTEST_SKIP() << "no symbolic link may be made here (Windows error " << ::GetLastError()
                 << "): it needs the developer mode or an administrator";
  }
  if (Attributes(dir / "links/link.zwk") == INVALID_FILE_ATTRIBUTES) {
    GTEST_SKIP() << "the system said it made the link, but there is none (wine 8 does so)";
  }
  ASSERT_TRUE(SaveDesignFile(dir / "links/link.zwk", NewDesign()).ok());
  // GetFileAttributesW describes the link itself and does not follow it. Had the save replaced the
  // link by an ordinary file, this bit would be clear.
  EXPECT_NE(Attributes(dir / "links/link.zwk") & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
  // 161 bytes instead of the 3 written above: the design reached the file behind the link.
  EXPECT_EQ(test::ReadFile(dir / "real/a.zwk").size(), 156u + 5);
  EXPECT_EQ(Entries(dir.path() / "real"), std::vector<std::string>{"a.zwk"});
  EXPECT_EQ(Entries(dir.path() / "links"), std::vector<std::string>{"link.zwk"});
}

// Names the ANSI code page cannot spell: read with the narrow functions they would name no file.
TEST(WindowsFileNames, UnicodeNamesAreTheFilesNames) {
  TempFolder dir;
  const std::string folder = "Entwürfe 紙 €";
  ASSERT_TRUE(fs::create_directory(test::PathOf(dir / folder)));
  const std::string design = dir / (folder + "/Grüße Łukasz.zwk");

  TPaperDesign d = NewDesign();
  // Windows-1252 has no Ł, so the picture's name also has to come through saving and reading
  // without loss.
  d.FilenameEdit1 = dir / (folder + "/Łogo.png");  // stored without its folder
  ASSERT_TRUE(SaveDesignFile(design, d).ok());
  EXPECT_EQ(Entries(test::PathOf(dir / folder)), std::vector<std::string>{"Grüße Łukasz.zwk"});
  const auto parsed = ReadDesignFile(design);
  ASSERT_TRUE(parsed.ok()) << int(parsed.error().Code);
  EXPECT_EQ(parsed.value().Stored.FilenameEdit1, dir / (folder + "/Łogo.png"));
  const auto start = ReadFileStart(design, 4);
  ASSERT_TRUE(start.ok());
  EXPECT_EQ(start.value().size(), 4u);
}

// The design's folder as Windows spells it (backslashes, a drive), with its ASCII letters in
// the other case.
std::string OtherAsciiCase(std::string text) {
  // In UTF-8 the bytes of other letters lie outside both ranges and stay as they are: "Bäume"
  // becomes "bäUME".
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') {
      c = char(c - 'a' + 'A');
    } else if (c >= 'A' && c <= 'Z') {
      c = char(c - 'A' + 'a');
    }
  }
  return text;
}

TEST(WindowsPictureNames, FoldersCompareIgnoringAsciiCaseOnly) {
  TempFolder dir;
  // Only the folder that a design is saved in has to exist; the pictures, "sub" and the spelling
  // "Bäume" are just names in the cases.
  ASSERT_TRUE(fs::create_directory(test::PathOf(dir / "BÄUME")));
  const std::string folder = test::Utf8Of(dir.path());
  // The cases need a path with a drive and backslashes; any other form would not test the
  // comparison they describe.
  ASSERT_NE(folder.find('\\'), std::string::npos);
  ASSERT_EQ(folder[1], ':');
  struct Case {
    const char* what;
    std::string design;
    std::string picture;
    std::string stored;  // as the file stores it
  } cases[] = {
      {"same folder", folder + "\\a.zwk", folder + "\\logo.png", "logo.png"},
      {"other ASCII case", folder + "\\a.zwk", OtherAsciiCase(folder) + "\\logo.png", "logo.png"},
      {"other case beyond ASCII", folder + "\\BÄUME\\a.zwk", folder + "\\Bäume\\logo.png",
       folder + "\\Bäume\\logo.png"},
      {"subfolder", folder + "\\a.zwk", folder + "\\sub\\logo.png", folder + "\\sub\\logo.png"},
      {"drive-relative", folder + "\\a.zwk", "D:logo.png", "D:logo.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TPaperDesign d = NewDesign();
    d.FilenameEdit2 = c.picture;
    ASSERT_TRUE(SaveDesignFile(c.design, d).ok());
    const auto parsed = ReadDesignFile(c.design);
    ASSERT_TRUE(parsed.ok());
    // Stored without its folder, the name is completed with the design's folder on reading.
    const bool alone = c.stored.find_first_of("\\:") == std::string::npos;
    // FolderPart keeps the separator at its end, so the name is simply appended. In the case of
    // other ASCII letters the result has the design's spelling of the folder, not the picture's.
    // "D:logo.png" has a colon and is not completed.
    EXPECT_EQ(parsed.value().Stored.FilenameEdit2,
              alone ? std::string(FolderPart(c.design)) + c.stored : c.stored);
    // The length counts Windows-1252 bytes, in which "Bäume" takes 5, not the 6 of UTF-8.
    const std::string field = Utf8ToCp1252(c.stored);
    // The length byte is part of the search: "logo.png" must follow a byte of value 8. A full path
    // stored by mistake also ends in "logo.png", but has a backslash before it.
    EXPECT_NE(test::AsString(test::ReadFile(c.design)).find(char(field.size()) + field),
              std::string::npos);
  }
}

}  // namespace
}  // namespace zw

#endif
