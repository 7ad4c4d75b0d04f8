// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "document/DesignFileRecordTypes.h"

namespace zw {

// The extension block: what a design holds beyond the classic fields, appended after the
// last of them. Readers of the classic format ignore everything after that field, so they
// open such a file as the classic design its fields describe. Layout (little-endian), see
// docs/DESIGN-FILE-FORMAT.md:
//
//   marker "ZWKEXT" 00 01 (8 bytes) | version (u16) | payload length (u32)
//   payload: records, each type (u16) | value length (u32) | value
//   CRC-32 of everything before it in the block (u32)

struct ExtensionRecord {
  RecordType Type{};
  std::vector<std::uint8_t> Value;
  friend bool operator==(const ExtensionRecord&, const ExtensionRecord&) = default;
};

inline constexpr std::array<std::uint8_t, 8> kExtensionMarker = {'Z', 'W', 'K',  'E',
                                                                 'X', 'T', 0x00, 0x01};
// The layout above. Adding a record type keeps the version; only a block that readers of
// this version could not take apart gets a new one.
inline constexpr std::uint16_t kExtensionVersion = 1;
inline constexpr std::size_t kExtensionHeaderSize = kExtensionMarker.size() + 2 + 4;
inline constexpr std::size_t kExtensionRecordHeaderSize = 2 + 4;
inline constexpr std::size_t kExtensionChecksumSize = 4;
// Records hold settings, never pictures; a block claiming more is taken as damaged, so a
// reader never holds more than this for one.
inline constexpr std::size_t kMaxExtensionPayloadSize = std::size_t{64} * 1024;
inline constexpr std::size_t kMaxExtensionBlockSize =
    kExtensionHeaderSize + kMaxExtensionPayloadSize + kExtensionChecksumSize;

// The block holding `records` in their order; no bytes at all when there are none, so that a
// design without anything beyond the classic fields keeps the classic file. The records
// together must stay within kMaxExtensionPayloadSize (the program aborts otherwise: that is
// a fault of the code adding them, not of any input).
std::vector<std::uint8_t> SerializeExtension(std::span<const ExtensionRecord> records);

enum class ExtensionState : std::uint8_t {
  None,          // no block: the file ends after the classic fields or other bytes follow
  Read,          // a whole block of this version
  Damaged,       // a block cut short, with lengths that do not fit or a wrong checksum
  NewerVersion,  // a whole block of a version after this one's
};

// What a part of the design found of its records in a block.
enum class RecordState : std::uint8_t {
  None,     // no record of the part: the design does not use it
  Read,     // taken
  Damaged,  // a record of the part that does not have its layout; nothing was taken
};

struct ExtensionBlock {
  ExtensionState State = ExtensionState::None;
  std::vector<ExtensionRecord> Records;  // in file order; only when Read
  // For a whole block (Read or NewerVersion): its version and its size in bytes.
  std::uint16_t Version = 0;
  std::size_t Size = 0;

  // The first record of `type`, or null.
  const ExtensionRecord* Find(RecordType type) const;
};

// Reads the block at the start of `tail`, the bytes after the last classic field. Bytes that
// do not start with the marker are no block (a tail ending inside the marker is a block cut
// short); bytes after the block are ignored, as the classic reader ignores those after its
// fields. Unknown record types are kept: each feature looks for its own.
ExtensionBlock ParseExtension(std::span<const std::uint8_t> tail);

}  // namespace zw
