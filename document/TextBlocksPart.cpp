// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/TextBlocksPart.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "document/ByteStream.h"
#include "document/Cp1252.h"
#include "document/JsonValues.h"

namespace zw {

namespace {

using json::Json;
using json::OrderedJson;

constexpr std::string_view kKey = "TextBlocks";
constexpr std::string_view kFontPrefix = "Font.";

// The rows of the first record (later: of the record of later fields), in record order.
std::vector<const TextBlockField*> RecordRows(std::span<const TextBlockField> fields, bool later) {
  std::vector<const TextBlockField*> rows;
  for (const TextBlockField& f : fields)
    if ((TextBlockFieldInfo(f).Since > 1) == later) rows.push_back(&f);
  std::sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) {
    return TextBlockFieldInfo(*a).Ordinal < TextBlockFieldInfo(*b).Ordinal;
  });
  return rows;
}

// The rows' values of `b`; consecutive flags share a byte, the first in bit 0.
void WriteRows(const std::vector<const TextBlockField*>& rows, const TextBlock& b, ByteWriter& w) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (std::holds_alternative<BlockFlagField>(*rows[i])) {
      std::uint8_t bits = 0;
      for (int bit = 0; bit < 8 && i < rows.size(); ++bit, ++i) {
        const auto* flag = std::get_if<BlockFlagField>(rows[i]);
        if (flag == nullptr) break;
        if (b.*flag->Member) bits |= std::uint8_t(1u << bit);
      }
      --i;
      w.U8(bits);
      continue;
    }
    std::visit(
        [&](const auto& f) {
          using Row = std::decay_t<decltype(f)>;
          if constexpr (std::is_same_v<Row, BlockRealField>) {
            w.F64(b.*f.Member);
          } else if constexpr (std::is_same_v<Row, BlockIntField>) {
            w.I32(b.*f.Member);
          } else if constexpr (std::is_same_v<Row, BlockColorField>) {
            w.U32(b.*f.Member);
          } else if constexpr (std::is_same_v<Row, BlockTextField>) {
            w.U16(std::uint16_t((b.*f.Member).size()));
            w.Bytes(b.*f.Member);
          } else if constexpr (requires { f.Names; }) {
            w.U8(std::uint8_t(b.*f.Member));
          }
        },
        *rows[i]);
  }
}

// Reads the rows' values into `b`; false on a value that is cut short or malformed. With
// `partial`, rows after the end of the bytes keep their values.
bool ReadRows(const std::vector<const TextBlockField*>& rows, ByteReader& r, TextBlock& b,
              bool partial) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (partial && r.AtEnd()) return true;
    if (std::holds_alternative<BlockFlagField>(*rows[i])) {
      std::uint8_t bits = 0;
      if (!r.U8(bits)) return false;
      for (int bit = 0; bit < 8 && i < rows.size(); ++bit, ++i) {
        const auto* flag = std::get_if<BlockFlagField>(rows[i]);
        if (flag == nullptr) break;
        b.*flag->Member = (bits & (1u << bit)) != 0;
      }
      --i;
      continue;
    }
    const bool ok = std::visit(
        [&](const auto& f) -> bool {
          using Row = std::decay_t<decltype(f)>;
          if constexpr (std::is_same_v<Row, BlockRealField>) {
            double v = 0;
            if (!r.F64(v)) return false;
            b.*f.Member = Real(v);
            return true;
          } else if constexpr (std::is_same_v<Row, BlockIntField>) {
            return r.I32(b.*f.Member);
          } else if constexpr (std::is_same_v<Row, BlockColorField>) {
            return r.U32(b.*f.Member);
          } else if constexpr (std::is_same_v<Row, BlockTextField>) {
            std::uint16_t n = 0;
            return r.U16(n) && n <= f.MaxBytes && r.Bytes(n, b.*f.Member) &&
                   IsValidUtf8(b.*f.Member);
          } else if constexpr (requires { f.Names; }) {
            std::uint8_t code = 0;
            if (!r.U8(code) || code >= f.Names.size()) return false;
            b.*f.Member = decltype(f.New)(code);
            return true;
          } else {
            return false;
          }
        },
        *rows[i]);
    if (!ok) return false;
  }
  return true;
}

bool HoldsLaterValue(const std::vector<const TextBlockField*>& later, const TextBlock& b) {
  return std::any_of(later.begin(), later.end(), [&b](const TextBlockField* field) {
    return std::visit([&b](const auto& f) { return b.*f.Member != f.New; }, *field);
  });
}

}  // namespace

void WriteTextBlockRecords(const std::vector<TextBlock>& blocks,
                           std::span<const TextBlockField> fields,
                           std::vector<ExtensionRecord>& records) {
  if (blocks.empty()) return;
  std::vector<TextBlock> kept;
  for (std::size_t i = 0; i < std::min(blocks.size(), kMaxTextBlocks); ++i)
    kept.push_back(LimitTextBlock(blocks[i]));
  const auto first = RecordRows(fields, false);
  ByteWriter w;
  w.U8(std::uint8_t(kept.size()));
  for (const TextBlock& b : kept) WriteRows(first, b, w);
  records.push_back({record::kTextBlocks, w.Take()});

  const auto later = RecordRows(fields, true);
  if (std::none_of(kept.begin(), kept.end(),
                   [&later](const TextBlock& b) { return HoldsLaterValue(later, b); }))
    return;
  ByteWriter l;
  l.U8(std::uint8_t(kept.size()));
  for (const TextBlock& b : kept) {
    ByteWriter fieldsOfBlock;
    WriteRows(later, b, fieldsOfBlock);
    const std::vector<std::uint8_t> bytes = fieldsOfBlock.Take();
    l.U16(std::uint16_t(bytes.size()));
    l.Bytes({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  }
  records.push_back({record::kTextBlocksLater, l.Take()});
}

RecordState ReadTextBlockRecords(const ExtensionBlock& block,
                                 std::span<const TextBlockField> fields,
                                 std::vector<TextBlock>& blocks) {
  const ExtensionRecord* record = block.Find(record::kTextBlocks);
  if (record == nullptr) return RecordState::None;
  ByteReader r(record->Value);
  std::uint8_t count = 0;
  if (!r.U8(count) || count == 0 || count > kMaxTextBlocks) return RecordState::Damaged;
  std::vector<TextBlock> read(count, NewTextBlock());
  const auto first = RecordRows(fields, false);
  for (TextBlock& b : read)
    if (!ReadRows(first, r, b, false)) return RecordState::Damaged;
  if (!r.AtEnd()) return RecordState::Damaged;

  if (const ExtensionRecord* more = block.Find(record::kTextBlocksLater)) {
    const auto later = RecordRows(fields, true);
    ByteReader m(more->Value);
    std::uint8_t moreCount = 0;
    if (!m.U8(moreCount) || moreCount != count) return RecordState::Damaged;
    for (TextBlock& b : read) {
      std::uint16_t n = 0;
      std::string bytes;
      if (!m.U16(n) || !m.Bytes(n, bytes)) return RecordState::Damaged;
      ByteReader fieldsOfBlock({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
      if (!ReadRows(later, fieldsOfBlock, b, true)) return RecordState::Damaged;
    }
    if (!m.AtEnd()) return RecordState::Damaged;
  }
  for (TextBlock& b : read) b = LimitTextBlock(std::move(b));
  blocks = std::move(read);
  return RecordState::Read;
}

namespace {

void Write(const TPaperDesign& d, std::vector<ExtensionRecord>& records) {
  WriteTextBlockRecords(d.TextBlocks, TextBlockFields(), records);
}

RecordState Read(const ExtensionBlock& block, TPaperDesign& d) {
  return ReadTextBlockRecords(block, TextBlockFields(), d.TextBlocks);
}

// None in a file without their record.
void Take(const TPaperDesign& from, TPaperDesign& to) {
  std::vector<TextBlock> blocks = from.TextBlocks;
  if (blocks.size() > kMaxTextBlocks) blocks.resize(kMaxTextBlocks);
  for (TextBlock& b : blocks) b = LimitTextBlock(std::move(b));
  to.TextBlocks = std::move(blocks);
}

OrderedJson BlockToJson(const TextBlock& b) {
  OrderedJson j = OrderedJson::object();
  for (const TextBlockField& field : TextBlockFields()) {
    const std::string_view key = TextBlockFieldInfo(field).Key;
    OrderedJson& slot = key.starts_with(kFontPrefix)
                            ? j["Font"][std::string(key.substr(kFontPrefix.size()))]
                            : j[std::string(key)];
    std::visit(
        [&](const auto& f) {
          using Row = std::decay_t<decltype(f)>;
          if constexpr (std::is_same_v<Row, BlockRealField>)
            slot = json::Real2(b.*f.Member);
          else if constexpr (requires { f.Names; })
            slot = std::string(f.Names[std::size_t(b.*f.Member)]);
          else
            slot = b.*f.Member;
        },
        field);
  }
  return j;
}

std::optional<OrderedJson> ToJson(const TPaperDesign& d) {
  if (d.TextBlocks.empty()) return std::nullopt;
  OrderedJson blocks = OrderedJson::array();
  for (const TextBlock& b : d.TextBlocks) blocks.push_back(BlockToJson(LimitTextBlock(b)));
  return blocks;
}

// Reads `v` into the row's member; false when it is of the wrong type or outside the limits.
bool ValueFromJson(const TextBlockField& field, const Json& v, TextBlock& b) {
  return std::visit(
      [&](const auto& f) -> bool {
        using Row = std::decay_t<decltype(f)>;
        if constexpr (std::is_same_v<Row, BlockRealField>) {
          if (!v.is_number()) return false;
          const double x = v.get<double>();
          if (!(x >= double(f.Limits.Min) && x <= double(f.Limits.Max))) return false;
          b.*f.Member = Real(x);
        } else if constexpr (std::is_same_v<Row, BlockIntField>) {
          std::int64_t n = 0;
          if (!json::ReadInteger(v, n) || n < f.Min || n > f.Max) return false;
          b.*f.Member = std::int32_t(n);
        } else if constexpr (std::is_same_v<Row, BlockColorField>) {
          std::uint64_t u = 0;
          if (!json::ReadUnsigned(v, 0x00FFFFFF, u)) return false;
          b.*f.Member = TColor(u);
        } else if constexpr (std::is_same_v<Row, BlockFlagField>) {
          if (!v.is_boolean()) return false;
          b.*f.Member = v.get<bool>();
        } else if constexpr (std::is_same_v<Row, BlockTextField>) {
          if (!v.is_string() || v.get<std::string>().size() > f.MaxBytes) return false;
          b.*f.Member = v.get<std::string>();
        } else {  // a choice, by name
          if (!v.is_string()) return false;
          const auto it = std::find(f.Names.begin(), f.Names.end(), v.get<std::string>());
          if (it == f.Names.end()) return false;
          b.*f.Member = decltype(f.New)(it - f.Names.begin());
        }
        return true;
      },
      field);
}

// Reads the keys of `value` into `b`; `rowPrefix` is "" for the block, "Font." inside "Font".
std::optional<std::string> ReadKeys(const Json& value, const std::string& where,
                                    std::string_view rowPrefix, TextBlock& b) {
  if (!value.is_object()) return json::WrongValue(where);
  for (const auto& [key, v] : value.items()) {
    std::string at = where;
    at += '.';
    at += key;
    if (rowPrefix.empty() && key == "Font") {
      if (auto error = ReadKeys(v, at, kFontPrefix, b)) return error;
      continue;
    }
    const std::string rowKey = std::string(rowPrefix) + key;
    const TextBlockField* field = FindTextBlockField(rowKey);
    // The font's rows are known only inside "Font".
    if (field == nullptr || (rowPrefix.empty() && rowKey.starts_with(kFontPrefix)))
      return json::UnknownKey(at);
    if (!ValueFromJson(*field, v, b)) return json::WrongValue(at);
  }
  return std::nullopt;
}

std::optional<std::string> FromJson(const Json& value, TPaperDesign& d) {
  if (!value.is_array() || value.size() > kMaxTextBlocks) return json::WrongValue(kKey);
  std::vector<TextBlock> read;
  for (std::size_t i = 0; i < value.size(); ++i) {
    TextBlock b = NewTextBlock();
    const std::string where = std::string(kKey) + "[" + std::to_string(i) + "]";
    if (auto error = ReadKeys(value[i], where, {}, b)) return error;
    read.push_back(LimitTextBlock(std::move(b)));
  }
  d.TextBlocks = std::move(read);
  return std::nullopt;
}

}  // namespace

const ExtensionPart& TextBlocksPart() {
  static const ExtensionPart part{kKey, Write, Read, Take, ToJson, FromJson};
  return part;
}

}  // namespace zw
