// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/DesignFileError.h"
#include "document/DesignFileExtension.h"
#include "document/PaperDesign.h"
#include "document/ParsedDesign.h"
#include "document/SafeFileWrite.h"

namespace zw {

// Sizes of the format: fixed-width fields plus the four length bytes.
inline constexpr std::size_t kDesignFileMinSize = 156;
inline constexpr std::size_t kDesignFileSizeWithoutCaretSpaceV = 148;
inline constexpr std::size_t kMaxShortStringBytes = 255;
// The classic fields end here at the latest.
inline constexpr std::size_t kDesignFileMaxClassicSize =
    kDesignFileMinSize + 4 * kMaxShortStringBytes;
// Nothing past the extension block is read, so no design file is longer than this.
inline constexpr std::size_t kDesignFileMaxReadSize =
    kDesignFileMaxClassicSize + kMaxExtensionBlockSize;

// The bytes of a design file for `design`, saved as `designPath` (the picture names are
// stored relative to its folder when they lie in it). Texts are Windows-1252; a text holding
// a character Windows-1252 lacks is kept whole in the extension block too, which is written
// only then. The free text and the font name are cut at 255 characters. A picture name that
// does not fit (over 255 characters, or not UTF-8) is refused: stored otherwise it would
// name another file. `kept` are the records of a later version the design was opened with
// (ParsedDesign::Kept): they follow the design's own records, except where the design writes
// their part itself.
DesignResult<std::vector<std::uint8_t>> SerializeDesign(const TPaperDesign& design,
                                                        std::string_view designPath,
                                                        std::span<const ExtensionRecord> kept = {});

// Reads and checks a whole design file held in memory; `designPath` is where it was read
// from (its folder completes picture names stored without one). Nothing is applied here. A
// damaged extension block fails nothing: the classic fields are read, with a warning.
DesignResult<ParsedDesign> ParseDesign(std::span<const std::uint8_t> bytes,
                                       std::string_view designPath);

// The design a program holding `current` has after opening `parsed`: every real limited to
// its field and the font size to its range, the font style kept, a field the file does not
// set kept (or, for the optional last field, taken from the field it follows).
TPaperDesign ApplyToDesign(const ParsedDesign& parsed, TPaperDesign current);

// Opens `path` read-only and parses it.
DesignResult<ParsedDesign> ReadDesignFile(const std::string& path);

// Serializes `design` (with the records `kept`, as SerializeDesign) and saves it as `path`
// without risking the previous file. A read-only file is replaced only when `readOnly` says
// so; otherwise the save fails with WriteProtected.
DesignResult<void> SaveDesignFile(const std::string& path, const TPaperDesign& design,
                                  ReadOnlyTarget readOnly = ReadOnlyTarget::Refuse,
                                  std::span<const ExtensionRecord> kept = {});

// What saving over `path` would lose: the design file there holds an extension block of a
// newer version, which this program can neither read nor write back. Its version and size;
// nothing when there is no such file or block (or the file cannot be read).
struct NewerBlock {
  std::uint16_t Version = 0;
  std::size_t Size = 0;
};
std::optional<NewerBlock> NewerBlockIn(const std::string& path);

}  // namespace zw
