// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calibration/OptionsFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/SmallTmpfs.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace zw {
namespace {

// Builds the expected file bytes without the code under test. Shifting the bit pattern puts the
// lowest byte first whatever the host's byte order: 1.0 is 0x3FF0000000000000 and becomes six 00
// bytes, then F0, 3F.
std::vector<std::uint8_t> Doubles(std::initializer_list<double> values) {
  std::vector<std::uint8_t> bytes;
  for (double v : values) {
    const auto raw = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) bytes.push_back(std::uint8_t(raw >> (8 * i)));
  }
  return bytes;
}

// The arguments follow the order of the values in the file: left, top, width, height.
TCalibration Cal(Real l, Real t, Real w, Real h) { return TCalibration{l, t, w, h}; }

TEST(OptionsFileTest, ReadsFourLittleEndianDoubles) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Forty bytes, serving two rows: whole, its fifth value is ignored; cut to 20 bytes, it holds
  // two full values and half of the third.
  auto longer = Doubles({1, 2, 101, 99, 5});
  // The rows show how bad input is repaired instead of refused. A left of -1 is raised to 0, a top
  // of 12 lowered to 10, a width of 150 lowered to 130 and a height of 10 raised to 70. A value
  // that is missing, cut short or not finite becomes 0 for an offset and 100 for a size, while its
  // valid neighbours are kept.
  struct Row {
    const char* Name;
    std::vector<std::uint8_t> Bytes;
    TCalibration Expected;
  } rows[] = {
      {"plain", Doubles({1.5, 2.25, 101, 99}), Cal(1.5L, 2.25L, 101, 99)},
      {"limited to the fields", Doubles({-1, 12, 150, 10}), Cal(0, 10, 130, 70)},
      {"two decimals as shown", Doubles({0, 0, 99.953, 100}), Cal(0, 0, 99.95L, 100)},
      {"longer file: first 32 bytes", longer, Cal(1, 2, 101, 99)},
      {"empty file", {}, Cal(0, 0, 100, 100)},
      {"ends inside the third value", {longer.begin(), longer.begin() + 20}, Cal(1, 2, 100, 100)},
      {"one value", Doubles({4}), Cal(4, 0, 100, 100)},
      {"not finite", Doubles({nan, inf, -inf, 120}), Cal(0, 0, 100, 120)},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Name);
    const TCalibration c = ReadOptionsBytes(r.Bytes);
    // Both sides are narrowed to double, the precision of the file, so a long double literal such
    // as 99.95L need not match in its extra digits.
    EXPECT_EQ(double(c.LeftOffset), double(r.Expected.LeftOffset));
    EXPECT_EQ(double(c.TopOffset), double(r.Expected.TopOffset));
    EXPECT_EQ(double(c.MeasuredWidth), double(r.Expected.MeasuredWidth));
    EXPECT_EQ(double(c.MeasuredHeight), double(r.Expected.MeasuredHeight));
  }
}

TEST(OptionsFileTest, WritesExactlyThirtyTwoBytesInFieldOrder) {
  const auto bytes = WriteOptionsBytes(Cal(0, 0, 100, 100));
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), Doubles({0, 0, 100, 100}));
  const auto other = WriteOptionsBytes(Cal(1.1L, 2.2L, 99.5L, 101.25L));
  // The long double inputs must be stored as the nearest doubles, bit for bit the same as the
  // plain literals here.
  EXPECT_EQ(std::vector<std::uint8_t>(other.begin(), other.end()),
            Doubles({1.1, 2.2, 99.5, 101.25}));
  const TCalibration back = ReadOptionsBytes(other);
  EXPECT_EQ(double(back.MeasuredHeight), 101.25);
}

TEST(OptionsFileTest, FileRoundTripAndMissingFile) {
  const auto dir =
      std::filesystem::temp_directory_path() /
      ("zw-options-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "options.dat").string();

  // A missing file is reported as an error, unlike an empty one, whose bytes read as the defaults;
  // the caller can tell the two apart.
  const auto missing = ReadOptionsFile(path);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().Code, OptionsFileErrc::CannotOpen);

  // A longer file is read for its first 32 bytes and rewritten with exactly 32.
  {
    // The enclosing block closes the stream, so all 48 bytes are in the file before it is read.
    std::ofstream out(path, std::ios::binary);
    const auto bytes = Doubles({3, 4, 105, 95, 1, 2});
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  const auto read = ReadOptionsFile(path);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value(), Cal(3, 4, 105, 95));
  EXPECT_TRUE(WriteOptionsFile(path, read.value()).ok());
  // The old 48 bytes must not leave a tail behind the new 32.
  EXPECT_EQ(std::filesystem::file_size(path), 32u);
  EXPECT_EQ(ReadOptionsFile(path).value(), Cal(3, 4, 105, 95));

  // Writing does not create missing parent folders.
  const auto refused = WriteOptionsFile((dir / "no" / "such" / "options.dat").string(), {});
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().Code, OptionsFileErrc::CannotWrite);
  std::filesystem::remove_all(dir);
}

#ifndef _WIN32
TEST(OptionsFileTest, AFifoIsRefusedWithoutWaiting) {
  // Nothing writes to the FIFO: a plain open would wait for ever.
  const auto dir =
      std::filesystem::temp_directory_path() /
      ("zw-options-fifo-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "options.dat").string();
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // If the open did wait, the test would hang here rather than fail an expectation.
  const auto read = ReadOptionsFile(path);
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(read.error().Code, OptionsFileErrc::CannotOpen);
  std::filesystem::remove_all(dir);
}
#endif

// Reads through stream buffer iterators in binary mode, so whitespace and zero bytes are kept and
// the comparison covers every byte.
std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(OptionsFileTest, FailedWriteKeepsThePreviousFileByteForByte) {
  test::SmallTmpfs disk;
  // The test needs a small file system of its own that it can fill; where none can be mounted it
  // is skipped, not failed.
  if (!disk.Mounted()) GTEST_SKIP() << disk.Reason();
  const auto previous = Doubles({1, 2, 101, 99});
  const auto put = [&](const std::string& name) {
    std::ofstream(disk / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(previous.data()), std::streamsize(previous.size()));
  };
  // Both files have to exist before Fill() uses up the space, and readonly.dat has to be written
  // before its write permission goes.
  put("options.dat");
  put("readonly.dat");
  std::filesystem::permissions(disk / "readonly.dat", std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::group_read);
  disk.Fill();  // the full disk: the 32 bytes find no room
  struct Case {
    const char* what;
    std::string path;
    int systemCode;
  } cases[] = {
      {"disk full", disk / "options.dat", ENOSPC},
      {"read-only file", disk / "readonly.dat", EACCES},
      {"no such folder", disk / "no/options.dat", ENOENT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // These values differ from the previous ones in all four fields, so even a partly replaced
    // file would show up below.
    const auto written = WriteOptionsFile(c.path, Cal(3, 4, 105, 95));
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().Code, OptionsFileErrc::CannotWrite);
    // The cause is passed on as an errno value, which separates cases that share the code
    // CannotWrite.
    EXPECT_EQ(written.error().SystemCode, c.systemCode);
  }
  EXPECT_EQ(FileBytes(disk / "options.dat"), previous);
  EXPECT_EQ(FileBytes(disk / "readonly.dat"), previous);
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(disk.path())) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  // The full listing shows that no temporary file stays behind after a failure; "fill" comes from
  // Fill(). The names are sorted because directory iteration has no fixed order.
  EXPECT_EQ(names, (std::vector<std::string>{"fill", "options.dat", "readonly.dat"}));
}

}  // namespace
}  // namespace zw
