// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <vector>

#include "document/DesignExtensions.h"
#include "document/TextBlock.h"

namespace zw {

// The letterhead's text blocks (TextBlock.h), in their order; no record and no JSON key
// without blocks. JSON: "TextBlocks": an array of blocks under the table's keys, the "Font."
// rows in an object "Font"; keys left out take a new block's values, and a value outside its
// row's limits is refused naming the key ("TextBlocks[1].Align").
const ExtensionPart& TextBlocksPart();

// The records of `blocks` by the rows `fields`, each block limited first and blocks beyond
// kMaxTextBlocks left out: the rows of the first record (Since 1) in record kTextBlocks; the
// later rows, when a block holds a value other than their New, in kTextBlocksLater (see
// DesignFileRecordTypes.h).
void WriteTextBlockRecords(const std::vector<TextBlock>& blocks,
                           std::span<const TextBlockField> fields,
                           std::vector<ExtensionRecord>& records);

// Takes the blocks of `block` by the rows `fields`. A record that does not hold exactly its
// count of well-formed blocks (lengths, codes, UTF-8) is damaged and changes nothing; values
// outside their limits are limited. Later fields this reader does not know are skipped.
RecordState ReadTextBlockRecords(const ExtensionBlock& block,
                                 std::span<const TextBlockField> fields,
                                 std::vector<TextBlock>& blocks);

}  // namespace zw
