// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// options.dat on Windows: wide-character names, and the read-only attribute.
#ifdef _WIN32

#include <gtest/gtest.h>
#include <windows.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "calibration/OptionsFile.h"
#include "document/WindowsFiles.h"
#include "tests/support/DesignFileBytes.h"

namespace zw {
namespace {

using test::Bytes;
using test::TempFolder;

TEST(WindowsOptionsFile, UnicodeNameRoundTrip) {
  // A folder the ANSI code page cannot spell, as a portable copy's may be.
  TempFolder dir;
  ASSERT_TRUE(std::filesystem::create_directory(test::PathOf(dir / "Zeilwerk 紙 Łódź")));
  const std::string path = dir / "Zeilwerk 紙 Łódź/options.dat";
  // 1.5 and 2.25 are exact in binary, so the calibration read back can be compared with == after
  // passing through the file's doubles.
  const TCalibration calibration{1.5L, 2.25L, 101, 99};
  ASSERT_TRUE(WriteOptionsFile(path, calibration).ok());
  // Asking for the size by the wide path also proves that the file landed under the intended name,
  // not under a garbled spelling of it.
  EXPECT_EQ(std::filesystem::file_size(test::PathOf(path)), kOptionsFileSize);
  const auto read = ReadOptionsFile(path);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value(), calibration);
  EXPECT_FALSE(ReadOptionsFile(dir / "Zeilwerk 紙 Łódź/missing.dat").ok());
}

TEST(WindowsOptionsFile, FailedWriteKeepsThePreviousFile) {
  TempFolder dir;
  const auto previous = WriteOptionsBytes(TCalibration{1, 2, 101, 99});
  const Bytes before(previous.begin(), previous.end());
  test::WriteFile(dir / "options.dat", before);
  // Set only after the file is written, since the attribute would block that write too.
  ASSERT_TRUE(
      ::SetFileAttributesW(WidePath(dir / "options.dat").value().c_str(), FILE_ATTRIBUTE_READONLY));
  struct Case {
    const char* what;
    std::string path;
    // The expected causes are errno values here too, not Windows error codes.
    int systemCode;
  } cases[] = {
      {"read-only file", dir / "options.dat", EACCES},
      {"no such folder", dir / "no/options.dat", ENOENT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto written = WriteOptionsFile(c.path, TCalibration{3, 4, 105, 95});
    // The test stops at a write that succeeds, because error() is meaningful only for a failed
    // result.
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().Code, OptionsFileErrc::CannotWrite);
    EXPECT_EQ(written.error().SystemCode, c.systemCode);
  }
  EXPECT_EQ(test::ReadFile(dir / "options.dat"), before);
  // The single entry shows that neither failed write left a temporary file or created the folder
  // "no".
  EXPECT_EQ(test::Entries(dir.path()), std::vector<std::string>{"options.dat"});
}

}  // namespace
}  // namespace zw

#endif
