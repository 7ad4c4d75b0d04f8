// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calibration/OptionsFile.h"

#include <bit>
#include <cmath>
#include <fstream>

#ifndef _WIN32
#include <unistd.h>

#include <cerrno>
#endif

#include "document/FieldLimits.h"
#include "document/RegularFile.h"
#include "document/SafeFileWrite.h"
#include "document/WindowsFiles.h"

namespace zw {

namespace {

// Turns a calibration into a 32-byte image of four doubles and back, and moves that image to and
// from disk. Reading collects up to 32 bytes and passes on just those that arrived, so a short or
// empty file still yields a calibration, with defaults where data is lacking. Writing builds the
// whole image in memory before WriteFileSafely touches the disk. The reader's field indexes 0 to 3
// and the writer's offsets 0, 8, 16 and 24 describe one layout and must change together.
constexpr std::size_t kValueSize = 8;

// Shifting byte by byte keeps the format independent of the machine's byte order: 100.0 is
// 0x4059000000000000, stored as six zero bytes, then 59 and 40. The caller must have checked that
// eight bytes follow the offset.
double LoadDouble(std::span<const std::uint8_t> bytes, std::size_t offset) {
  std::uint64_t raw = 0;
  for (std::size_t i = 0; i < kValueSize; ++i) {
    raw |= std::uint64_t(bytes[offset + i]) << (8 * i);
  }
  return std::bit_cast<double>(raw);
}

void StoreDouble(std::array<std::uint8_t, kOptionsFileSize>& bytes, std::size_t offset,
                 double value) {
  const auto raw = std::bit_cast<std::uint64_t>(value);
  for (std::size_t i = 0; i < kValueSize; ++i) {
    bytes[offset + i] = std::uint8_t(raw >> (8 * i));
  }
}

// The value the field holds after loading, or its default when the data does not give one.
Real LoadField(std::span<const std::uint8_t> bytes, std::size_t index, const RealFieldSpec& spec,
               Real fallback) {
  const std::size_t offset = index * kValueSize;
  // With 20 bytes, index 1 needs 16 and loads, while index 2 needs 24 and falls back.
  if (bytes.size() < offset + kValueSize) return fallback;
  const double value = LoadDouble(bytes, offset);
  // An infinity takes the default too, instead of being limited to the nearer end of the range.
  if (!std::isfinite(value)) return fallback;
  return SetRealField(spec, value);
}

}  // namespace

TCalibration ReadOptionsBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > kOptionsFileSize) bytes = bytes.first(kOptionsFileSize);
  const TCalibration defaults;
  TCalibration c;
  c.LeftOffset = LoadField(bytes, 0, fields::LinksEd, defaults.LeftOffset);
  c.TopOffset = LoadField(bytes, 1, fields::ObenEd, defaults.TopOffset);
  c.MeasuredWidth = LoadField(bytes, 2, fields::KalBreitEd, defaults.MeasuredWidth);
  c.MeasuredHeight = LoadField(bytes, 3, fields::KalHochEd, defaults.MeasuredHeight);
  return c;
}

std::array<std::uint8_t, kOptionsFileSize> WriteOptionsBytes(const TCalibration& calibration) {
  std::array<std::uint8_t, kOptionsFileSize> bytes{};
  // Values go out unlimited; ranges and decimals are applied on loading.
  StoreDouble(bytes, 0, double(calibration.LeftOffset));
  StoreDouble(bytes, 8, double(calibration.TopOffset));
  StoreDouble(bytes, 16, double(calibration.MeasuredWidth));
  StoreDouble(bytes, 24, double(calibration.MeasuredHeight));
  return bytes;
}

OptionsFileResult ReadOptionsFile(const std::string& path) {
#ifdef _WIN32
  const auto wide = WidePath(path);  // the narrow name would be read in the ANSI code page
  if (!wide) return OptionsFileError{OptionsFileErrc::CannotOpen};
  std::ifstream in(wide->c_str(), std::ios::binary);
  if (!in) return OptionsFileError{OptionsFileErrc::CannotOpen};
  std::array<std::uint8_t, kOptionsFileSize> buffer{};
  in.read(reinterpret_cast<char*>(buffer.data()), std::streamsize(buffer.size()));
  // A file shorter than the buffer puts the stream in a failed state, yet gcount still tells how
  // much arrived.
  const auto got = std::size_t(in.gcount());
#else
  const int fd = OpenRegularFileForReading(path);
  if (fd < 0) return OptionsFileError{OptionsFileErrc::CannotOpen};
  std::array<std::uint8_t, kOptionsFileSize> buffer{};
  std::size_t got = 0;
  // A read error counts as a file that ended there: the fields it did not reach keep
  // their defaults.
  while (got < buffer.size()) {
    // One read may deliver less than asked, so the next continues behind the bytes already held.
    const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += std::size_t(n);
  }
  ::close(fd);
#endif
  // Passing the whole zero-filled buffer would make missing fields read as 0 instead of their
  // defaults, such as 100 for the measured width.
  return ReadOptionsBytes(std::span<const std::uint8_t>(buffer.data(), got));
}

Result<void, OptionsFileError> WriteOptionsFile(const std::string& path,
                                                const TCalibration& calibration) {
  const auto bytes = WriteOptionsBytes(calibration);
  const auto written = WriteFileSafely(path, bytes);
  if (!written) return OptionsFileError{OptionsFileErrc::CannotWrite, written.error().SystemCode};
  return {};
}

}  // namespace zw
