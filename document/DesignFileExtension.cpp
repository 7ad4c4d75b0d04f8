// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/DesignFileExtension.h"

#include <algorithm>
#include <cstdlib>

#include "document/Crc32.h"

namespace zw {

namespace {

// Turns a list of records into the bytes of one extension block and back. Writing adds up the
// payload first, because its length stands ahead of the records, and puts the checksum last.
// Parsing goes from marker to sizes to checksum to version, and splits the payload into records
// only once these hold. The Get helpers check no bounds, so their callers compare sizes first.
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

std::uint16_t GetU16(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint16_t(b[at] | (b[at + 1] << 8));
}

std::uint32_t GetU32(std::span<const std::uint8_t> b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= std::uint32_t(b[at + i]) << (8 * i);
  return v;
}

// The records of a payload whose checksum held; false when a length does not fit in it.
bool ReadRecords(std::span<const std::uint8_t> payload, std::vector<ExtensionRecord>& records) {
  std::size_t pos = 0;
  while (pos < payload.size()) {
    // pos never passes the end, so the subtraction cannot wrap. A rest of 1 to 5 bytes is too
    // short for a type and a length and fails the payload.
    if (payload.size() - pos < kExtensionRecordHeaderSize) return false;
    const RecordType type = GetU16(payload, pos);
    const std::uint32_t length = GetU32(payload, pos + 2);
    pos += kExtensionRecordHeaderSize;
    // Compared with what is left instead of added to pos, so a huge length cannot overflow. A
    // length of 0 is fine and gives an empty value.
    if (length > payload.size() - pos) return false;
    records.push_back(
        {type,
         {payload.begin() + std::ptrdiff_t(pos), payload.begin() + std::ptrdiff_t(pos + length)}});
    pos += length;
  }
  return true;
}

}  // namespace

std::vector<std::uint8_t> SerializeExtension(std::span<const ExtensionRecord> records) {
  if (records.empty()) return {};
  std::size_t payload = 0;
  for (const ExtensionRecord& r : records) payload += kExtensionRecordHeaderSize + r.Value.size();
  // Stands before the casts to 32 bits below: the total fits, and so does each value's length,
  // being part of it.
  if (payload > kMaxExtensionPayloadSize) std::abort();

  std::vector<std::uint8_t> out(kExtensionMarker.begin(), kExtensionMarker.end());
  out.reserve(kExtensionHeaderSize + payload + kExtensionChecksumSize);
  PutU16(out, kExtensionVersion);
  PutU32(out, std::uint32_t(payload));
  for (const ExtensionRecord& r : records) {
    PutU16(out, r.Type);
    PutU32(out, std::uint32_t(r.Value.size()));
    out.insert(out.end(), r.Value.begin(), r.Value.end());
  }
  // The argument is computed before PutU32 appends anything, so the checksum does not cover
  // itself.
  PutU32(out, Crc32(out));
  return out;
}

const ExtensionRecord* ExtensionBlock::Find(RecordType type) const {
  const auto it = std::find_if(Records.begin(), Records.end(),
                               [type](const ExtensionRecord& r) { return r.Type == type; });
  // Points into Records, so it holds only while the block lives and Records is unchanged.
  return it == Records.end() ? nullptr : &*it;
}

ExtensionBlock ParseExtension(std::span<const std::uint8_t> tail) {
  ExtensionBlock block;
  const std::size_t markerBytes = std::min(tail.size(), kExtensionMarker.size());
  if (markerBytes == 0 || !std::equal(tail.begin(), tail.begin() + std::ptrdiff_t(markerBytes),
                                      kExtensionMarker.begin()))
    return block;

  // Set ahead of the checks, so that each failing return below reports it with Version and Size
  // still 0.
  block.State = ExtensionState::Damaged;
  if (tail.size() < kExtensionHeaderSize) return block;
  const std::uint16_t version = GetU16(tail, kExtensionMarker.size());
  const std::uint32_t length = GetU32(tail, kExtensionMarker.size() + 2);
  // The checksum is checked before the version: every version keeps the header, the
  // checksum after the payload and what it covers.
  if (length > kMaxExtensionPayloadSize ||
      tail.size() - kExtensionHeaderSize < std::size_t{length} + kExtensionChecksumSize)
    return block;
  const std::size_t checked = kExtensionHeaderSize + length;
  // With a length of 6, checked is 20 and the checksum lies in bytes 20 to 23, which the size test
  // above has shown to exist.
  if (Crc32(tail.first(checked)) != GetU32(tail, checked)) return block;
  if (version == 0) return block;
  if (version > kExtensionVersion) {
    block.State = ExtensionState::NewerVersion;
    block.Version = version;
    block.Size = checked + kExtensionChecksumSize;
    return block;
  }
  if (!ReadRecords(tail.subspan(kExtensionHeaderSize, length), block.Records)) {
    // Records read before the bad one are dropped too, as Records is filled only for Read.
    block.Records.clear();
    return block;
  }
  block.State = ExtensionState::Read;
  block.Version = version;
  block.Size = checked + kExtensionChecksumSize;
  return block;
}

}  // namespace zw
