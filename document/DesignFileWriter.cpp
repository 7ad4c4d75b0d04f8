// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstring>
#include <optional>
#include <type_traits>
#include <variant>

#include "document/ByteStream.h"
#include "document/Cp1252.h"
#include "document/DesignExtensions.h"
#include "document/DesignFields.h"
#include "document/DesignFile.h"
#include "document/DesignFilePictureNames.h"

namespace zw {

namespace {

// A text as its classic field holds it (Windows-1252, '?' for what it lacks), and the same
// characters whole when the field cannot hold them.
struct StoredText {
  std::string Field;
  std::optional<std::string> Whole;
};

// Free text and font name lose their tail; the stored text is still a valid prefix. An
// invalid UTF-8 byte has no character to keep: such a text is kept as the field holds it.
StoredText FreeText(std::string_view utf8) {
  const std::string_view head = Utf8Head(utf8, kMaxShortStringBytes);
  StoredText t{Utf8ToCp1252(head), std::nullopt};
  if (IsValidUtf8(head) && !IsCp1252Representable(head)) t.Whole = std::string(head);
  return t;
}

// A picture name stored cut would name another file. One with characters Windows-1252 lacks
// holds them as '?' in its field, as any text does: a classic reader looks for that name
// (and most likely shows the picture missing), this program takes the whole name.
DesignResult<StoredText> PictureText(std::string_view name, std::string_view designPath) {
  const std::string stored = StoredPictureName(name, designPath);
  StoredText t{Utf8ToCp1252(stored), std::nullopt};
  if (t.Field.size() > kMaxShortStringBytes || !IsValidUtf8(stored))
    return DesignFileError{DesignFileErrc::PictureNameNotStorable, 0, std::string(name)};
  if (!IsCp1252Representable(stored)) t.Whole = stored;
  return t;
}

ExtensionRecord TextRecord(RecordType type, const std::string& utf8) {
  return {type, std::vector<std::uint8_t>(utf8.begin(), utf8.end())};
}

// Records of a later version go back after this version's own, in their order, except in a
// group this version has just written (DesignFileRecordTypes.h), and only while the block
// stays within its size.
void AppendKeptRecords(std::span<const ExtensionRecord> kept,
                       std::vector<ExtensionRecord>& records) {
  const std::size_t own = records.size();
  std::size_t payload = 0;
  for (const ExtensionRecord& r : records) payload += kExtensionRecordHeaderSize + r.Value.size();
  for (const ExtensionRecord& r : kept) {
    if (record::IsKnownRecordType(r.Type)) continue;
    const bool rewritten = std::any_of(
        records.begin(), records.begin() + std::ptrdiff_t(own), [&](const ExtensionRecord& o) {
          return record::RecordGroup(o.Type) == record::RecordGroup(r.Type);
        });
    const std::size_t size = kExtensionRecordHeaderSize + r.Value.size();
    if (rewritten || payload + size > kMaxExtensionPayloadSize) continue;
    records.push_back(r);
    payload += size;
  }
}

}  // namespace

DesignResult<std::vector<std::uint8_t>> SerializeDesign(const TPaperDesign& design,
                                                        std::string_view designPath,
                                                        std::span<const ExtensionRecord> kept) {
  // A ruling leaves the classic fields to the nearest classic design, for classic readers.
  const TPaperDesign d = NearestClassicDesign(design);
  ByteWriter w;
  std::vector<ExtensionRecord> records;
  for (const DesignField& field : DesignFields()) {
    std::optional<DesignFileError> refused;
    std::visit(
        [&](const auto& f) {
          using Row = std::decay_t<decltype(f)>;
          if constexpr (std::is_same_v<Row, RealField>) {
            w.F64(f.Path(d));
          } else if constexpr (std::is_same_v<Row, FlagField>) {
            w.Flag(f.Path(d));
          } else if constexpr (std::is_same_v<Row, ColorField>) {
            w.U32(f.Path(d));
          } else if constexpr (std::is_same_v<Row, TextField>) {
            auto stored = f.Role == TextRole::FreeText
                              ? DesignResult<StoredText>(FreeText(f.Path(d)))
                              : PictureText(f.Path(d), designPath);
            if (!stored) {
              refused = stored.error();
              return;
            }
            // Already Windows-1252 and at most 255 bytes: the length byte always matches.
            w.U8(std::uint8_t(stored.value().Field.size()));
            w.Bytes(stored.value().Field);
            if (stored.value().Whole)
              records.push_back(TextRecord(f.WholeText, *stored.value().Whole));
          } else if constexpr (std::is_same_v<Row, IntField>) {
            w.I32(f.Path(d));
          } else if constexpr (std::is_same_v<Row, ByteField>) {
            w.U8(f.Path(d));
          } else {  // a choice
            w.U8(std::uint8_t(f.Path(d)));
          }
        },
        field);
    if (refused) return *refused;
  }
  for (const ExtensionPart& part : ExtensionParts()) part.Write(d, records);
  AppendKeptRecords(kept, records);
  // The optional last field is always written, so the block always follows it.
  std::vector<std::uint8_t> bytes = w.Take();
  const std::vector<std::uint8_t> extension = SerializeExtension(records);
  bytes.insert(bytes.end(), extension.begin(), extension.end());
  return bytes;
}

}  // namespace zw
