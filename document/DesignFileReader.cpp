// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstring>
#include <type_traits>
#include <variant>

#include "document/ByteStream.h"
#include "document/Cp1252.h"
#include "document/DesignExtensions.h"
#include "document/DesignFields.h"
#include "document/DesignFile.h"
#include "document/DesignFilePictureNames.h"
#include "document/FieldLimits.h"

namespace zw {

namespace {

// A length byte and that many bytes, returned as UTF-8.
bool ReadShortString(ByteReader& r, std::string& v) {
  std::uint8_t n = 0;
  std::string raw;
  if (!r.U8(n) || !r.Bytes(n, raw)) return false;
  v = Cp1252ToUtf8(raw);
  return true;
}

const DesignFileError kBeyondEnd{DesignFileErrc::ReadBeyondEnd};

void Warn(ParsedDesign& p, DesignFileWarning warning) {
  if (std::find(p.Warnings.begin(), p.Warnings.end(), warning) == p.Warnings.end())
    p.Warnings.push_back(warning);
}

// Texts the block holds whole replace their classic fields, but only while the field is
// still their '?' form: a field changed without the block keeps the change.
void TakeWholeTexts(const ExtensionBlock& block, ParsedDesign& p) {
  for (const DesignField& field : DesignFields()) {
    const auto* text = std::get_if<TextField>(&field);
    const ExtensionRecord* record = text != nullptr ? block.Find(text->WholeText) : nullptr;
    if (record == nullptr) continue;
    std::string whole(record->Value.begin(), record->Value.end());
    std::string& classic = text->Path(p.Stored);
    if (!IsValidUtf8(whole)) {
      Warn(p, DesignFileWarning::DamagedExtension);
      continue;
    }
    // The classic field was read from Windows-1252: converting it back gives its bytes.
    if (Utf8ToCp1252(whole) == Utf8ToCp1252(classic)) classic = std::move(whole);
  }
}

// Reads the field `f` of the file into `p`; false when the file ends before it.
bool ReadField(ByteReader& r, const DesignField& field, ParsedDesign& p) {
  TPaperDesign& d = p.Stored;
  return std::visit(
      [&](const auto& f) -> bool {
        using Row = std::decay_t<decltype(f)>;
        if constexpr (std::is_same_v<Row, RealField>) {
          double v = 0;
          if (!r.F64(v)) return false;
          f.Path(d) = v;
        } else if constexpr (std::is_same_v<Row, FlagField>) {
          return r.Flag(f.Path(d));
        } else if constexpr (std::is_same_v<Row, ColorField>) {
          return r.U32(f.Path(d));
        } else if constexpr (std::is_same_v<Row, TextField>) {
          return ReadShortString(r, f.Path(d));
        } else if constexpr (std::is_same_v<Row, IntField>) {
          return r.I32(f.Path(d));
        } else if constexpr (std::is_same_v<Row, ByteField>) {
          return r.U8(f.Path(d));
        } else {  // a choice
          std::uint8_t code = 0;
          if (!r.U8(code)) return false;
          using E = std::decay_t<decltype(f.New)>;
          if (code < f.Names.size())
            f.Path(d) = E(code);
          else if (f.Unknown)
            f.Path(d) = *f.Unknown;
          else
            p.NotStored.push_back(f.Name);
        }
        return true;
      },
      field);
}

}  // namespace

DesignResult<ParsedDesign> ParseDesign(std::span<const std::uint8_t> bytes,
                                       std::string_view designPath) {
  ByteReader r(bytes);
  ParsedDesign p;
  bool everyField = true;
  for (const DesignField& field : DesignFields()) {
    if (ReadField(r, field, p)) continue;
    // A file that ends inside the optional last field is read as one without it.
    const auto* real = std::get_if<RealField>(&field);
    if (real == nullptr || real->WhenMissing.empty()) return kBeyondEnd;
    p.NotStored.push_back(real->Name());
    everyField = false;
  }

  // The block follows the optional last field, which every writer of the block writes; in a
  // file without that field the bytes left over are a part of it.
  const ExtensionBlock block = everyField ? ParseExtension(r.Rest()) : ExtensionBlock{};
  switch (block.State) {
    case ExtensionState::None:
      break;
    case ExtensionState::Read:
      TakeWholeTexts(block, p);
      for (const ExtensionPart& part : ExtensionParts())
        if (part.Read(block, p.Stored) == RecordState::Damaged)
          Warn(p, DesignFileWarning::DamagedExtension);
      for (const ExtensionRecord& record : block.Records)
        if (!record::IsKnownRecordType(record.Type)) p.Kept.push_back(record);
      break;
    case ExtensionState::Damaged:
      Warn(p, DesignFileWarning::DamagedExtension);
      break;
    case ExtensionState::NewerVersion:
      Warn(p, DesignFileWarning::NewerExtension);
      p.NewerBlockVersion = block.Version;
      p.NewerBlockSize = block.Size;
      break;
  }

  // The names are checked as the file-name fields would, before anything is applied.
  for (const DesignField& field : DesignFields()) {
    const TextField* picture = PictureNameField(field);
    if (picture == nullptr) continue;
    std::string& name = picture->Path(p.Stored);
    if (!IsAcceptedPictureName(name))
      return DesignFileError{DesignFileErrc::InvalidFileName, 0, name};
    name = CompletePictureName(name, designPath);
  }
  return p;
}

TPaperDesign ApplyToDesign(const ParsedDesign& parsed, TPaperDesign current) {
  const ParsedDesign& p = parsed;
  TPaperDesign& d = current;
  for (const DesignField& field : DesignFields()) {
    std::visit(
        [&](const auto& f) {
          using Row = std::decay_t<decltype(f)>;
          if (!p.Holds(FieldName(field))) {
            // Without the optional field it follows the field named, as that was just set.
            if constexpr (std::is_same_v<Row, RealField>) {
              if (!f.WhenMissing.empty())
                f.Path(d) = std::get<RealField>(*FindDesignField(f.WhenMissing)).Path(d);
            }
            return;
          }
          if constexpr (std::is_same_v<Row, RealField> || std::is_same_v<Row, IntField>)
            f.Path(d) = LimitField(f, f.Path(p.Stored));
          else
            f.Path(d) = f.Path(p.Stored);
        },
        field);
  }
  // The parts beyond the classic fields are the file's: a file without a part's records
  // holds none of it, whatever the window showed before.
  for (const ExtensionPart& part : ExtensionParts()) part.Take(p.Stored, d);
  return d;
}

}  // namespace zw
