// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace zw {

// The type of a record in a design file's extension block (DesignFileExtension.h).
using RecordType = std::uint16_t;

// Every record type the program knows, in one place so that no two features take the same
// number. A type keeps its meaning for good: a record whose value changes its layout gets a
// new type, and the type of a record no longer written is not given to anything else.
// Readers skip types they do not know, so a new record needs no new block version.
namespace record {

// 0 is never a type.

// A text whose classic field holds it with '?' for what Windows-1252 lacks: the same
// characters as UTF-8. A reader takes it only while its '?' form equals the classic field.
inline constexpr RecordType kLogoName = 0x0001;     // FilenameEdit1, as stored (see the field)
inline constexpr RecordType kTextureName = 0x0002;  // FilenameEdit2, as stored
inline constexpr RecordType kFreeText = 0x0003;     // Edit1
inline constexpr RecordType kFontName = 0x0004;     // Font.Name

// A ruling beyond the classic paper types (Ruling.h): its settings, in the order of its
// rows in the ruling field table, each as the classic fields store their kind (real f64,
// whole number i32, flag u8, colour u32). A design holds at most one; the classic fields
// hold the nearest classic design.
inline constexpr RecordType kDotGrid = 0x0010;
inline constexpr RecordType kGraphPaper = 0x0011;
inline constexpr RecordType kSchoolRuling = 0x0012;
inline constexpr RecordType kSeyes = 0x0013;
inline constexpr RecordType kMusicStaves = 0x0014;
inline constexpr RecordType kIsometric = 0x0015;

// The sheet the design is printed on (PageSetup.h): paper code u8 (never 0, the printer's
// page, which has no record), orientation u8 (1 landscape, anything else portrait), then the
// sheet's width and height in portrait in mm, f64 each (18 bytes). A paper code the reader
// does not know is a custom sheet of that size.
inline constexpr RecordType kPage = 0x0020;

// The check ruler along the top and left edges of the writing area (MillimetreRuler.h): u8,
// 1 for on (1 byte). Written only while it is on; 0 reads as off, anything else is damaged.
inline constexpr RecordType kCheckRuler = 0x0021;

// The letterhead's text blocks besides the classic free text (TextBlock.h), in their order:
// count u8 (1-16), then per block: position u8, alignment u8, distance from the edge in mm f64,
// line spacing f64, font size in points i32, colour u32 (0x00BBGGRR), style u8 (1 bold,
// 2 italic, 4 underline, 8 strike-out), font name and text, each u16 length + UTF-8 (at most
// 255 and 2048 bytes; lines separated by LF). Written only while the design has blocks.
inline constexpr RecordType kTextBlocks = 0x0030;
// Fields of the text blocks added after the record above (rows with Since 2 or more in the
// text-block field table): count u8 (the blocks' count), then per block a u16 length and that
// many bytes holding the later fields in record order, each stored as in kTextBlocks. A
// reader takes the fields it knows that the length covers (the others keep a new block's
// values) and skips the rest. Written only while a block holds a later field other than its
// default. No field uses it yet.
inline constexpr RecordType kTextBlocksLater = 0x0031;

// The line pattern drawn through the text blocks instead of leaving them clear: u8, 1 for on
// (1 byte). Written only while it is on; 0 reads as off, anything else is damaged. In the text
// blocks' group: a program that rewrites the blocks without knowing it drops it.
inline constexpr RecordType kLinesThroughTextBlocks = 0x0032;

// Types come in groups of sixteen, one group to a part of the design: 0x000_ the whole texts,
// 0x001_ the rulings, 0x002_ the sheet and the check ruler, 0x003_ the text blocks. A record of
// a type this program does not know is kept when the design is saved again, unless the
// program writes a record of its group: it then rewrote that part, and the unknown record
// may no longer fit it.
constexpr RecordType RecordGroup(RecordType type) { return RecordType(type & 0xFFF0); }

// Every type above; a new type belongs here too, or a file's record of it is kept as unknown.
inline constexpr std::array kKnownRecordTypes{
    kLogoName,   kTextureName,  kFreeText,   kFontName,        kDotGrid,
    kGraphPaper, kSchoolRuling, kSeyes,      kMusicStaves,     kIsometric,
    kPage,       kCheckRuler,   kTextBlocks, kTextBlocksLater, kLinesThroughTextBlocks};

constexpr bool IsKnownRecordType(RecordType type) {
  return std::ranges::find(kKnownRecordTypes, type) != kKnownRecordTypes.end();
}

}  // namespace record

}  // namespace zw
