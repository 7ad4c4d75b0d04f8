// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/Units.h"

namespace zw {

// Little-endian values appended to bytes, as the design file stores them.
class ByteWriter {
 public:
  void U8(std::uint8_t v) { bytes_.push_back(v); }
  void Flag(bool v) { U8(v ? 1 : 0); }
  void U16(std::uint16_t v) { Le(v, 2); }
  void U32(std::uint32_t v) { Le(v, 4); }
  void I32(std::int32_t v) { U32(std::uint32_t(v)); }
  void F64(Real v) { Le(std::bit_cast<std::uint64_t>(double(v)), 8); }
  void Bytes(std::string_view bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  void Le(std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) U8(std::uint8_t(v >> (8 * i)));
  }
  std::vector<std::uint8_t> bytes_;
};

// Reads little-endian values from bytes; every read checks the remaining length first and
// returns false, leaving the value as it was, when the bytes end before it.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool AtEnd() const { return pos_ == bytes_.size(); }
  std::size_t Remaining() const { return bytes_.size() - pos_; }
  std::span<const std::uint8_t> Rest() const { return bytes_.subspan(pos_); }

  bool U8(std::uint8_t& v) {
    if (Remaining() < 1) return false;
    v = bytes_[pos_++];
    return true;
  }
  bool Flag(bool& v) {
    std::uint8_t b = 0;
    if (!U8(b)) return false;
    v = b != 0;
    return true;
  }
  bool U16(std::uint16_t& v) {
    std::uint64_t u = 0;
    if (!Le(u, 2)) return false;
    v = std::uint16_t(u);
    return true;
  }
  bool U32(std::uint32_t& v) {
    std::uint64_t u = 0;
    if (!Le(u, 4)) return false;
    v = std::uint32_t(u);
    return true;
  }
  bool I32(std::int32_t& v) {
    std::uint32_t u = 0;
    if (!U32(u)) return false;
    v = std::int32_t(u);
    return true;
  }
  bool F64(double& v) {
    std::uint64_t bits = 0;
    if (!Le(bits, 8)) return false;
    v = std::bit_cast<double>(bits);
    return true;
  }
  // The next `n` bytes as they stand.
  bool Bytes(std::size_t n, std::string& v) {
    if (Remaining() < n) return false;
    v.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return true;
  }

 private:
  bool Le(std::uint64_t& v, int n) {
    if (Remaining() < std::size_t(n)) return false;
    v = 0;
    for (int i = 0; i < n; ++i) v |= std::uint64_t(bytes_[pos_ + std::size_t(i)]) << (8 * i);
    pos_ += std::size_t(n);
    return true;
  }
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace zw
