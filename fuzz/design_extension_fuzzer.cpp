// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the records of an extension block whose checksum is right, which
// random bytes after the classic fields almost never reach. The classic fields always open;
// whatever the records hold, the design saves and opens again, without a warning, to the
// same design (with a ruling, to its nearest classic fields).

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "document/Crc32.h"
#include "document/DesignFile.h"
#include "document/DesignFileExtension.h"

namespace {

constexpr const char* kDesignPath = "/fuzz/designs/design.zwk";

void Check(bool ok) {
  if (!ok) std::abort();
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

// Classic fields whose texts are all '?', so that any record's text may match its field.
std::vector<std::uint8_t> ClassicFields() {
  zw::TPaperDesign d = zw::NewDesign();
  d.FilenameEdit1 = "/p/?";
  d.FilenameEdit2 = "?";
  d.Edit1 = "??";
  d.Font.Name = "?";
  auto bytes = zw::SerializeDesign(d, kDesignPath);
  Check(bytes.ok());
  return bytes.value();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > zw::kMaxExtensionPayloadSize) return 0;
  static const std::vector<std::uint8_t> classic = ClassicFields();
  std::vector<std::uint8_t> block(zw::kExtensionMarker.begin(), zw::kExtensionMarker.end());
  block.push_back(std::uint8_t(zw::kExtensionVersion));
  block.push_back(std::uint8_t(zw::kExtensionVersion >> 8));
  PutU32(block, std::uint32_t(size));
  block.insert(block.end(), data, data + size);
  PutU32(block, zw::Crc32(block));

  const zw::ExtensionBlock read = zw::ParseExtension(block);
  Check(read.State == zw::ExtensionState::Read || read.State == zw::ExtensionState::Damaged);

  std::vector<std::uint8_t> file = classic;
  file.insert(file.end(), block.begin(), block.end());
  const auto parsed = zw::ParseDesign(file, kDesignPath);
  Check(parsed.ok());
  for (const zw::DesignFileWarning w : parsed.value().Warnings)
    Check(w == zw::DesignFileWarning::DamagedExtension);
  const zw::TPaperDesign design = zw::ApplyToDesign(parsed.value(), zw::NewDesign());

  const auto bytes = zw::SerializeDesign(design, kDesignPath);
  Check(bytes.ok());
  const auto again = zw::ParseDesign(bytes.value(), kDesignPath);
  Check(again.ok());
  Check(again.value().Warnings.empty());
  // A ruling's classic fields are written as its nearest classic design, whatever they were.
  Check(zw::ApplyToDesign(again.value(), zw::NewDesign()) == zw::NearestClassicDesign(design));
  return 0;
}
