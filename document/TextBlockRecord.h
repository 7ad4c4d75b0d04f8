// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <vector>

#include "document/DesignFileExtension.h"
#include "document/TextBlock.h"

namespace zw {

// The record of the text blocks, in their order; none without blocks, so that a design without
// them keeps the classic file. Each block is limited first (LimitTextBlock); blocks beyond
// kMaxTextBlocks are left out.
std::optional<ExtensionRecord> TextBlocksRecord(const std::vector<TTextBlock>& blocks);

enum class TextBlocksRecordState : std::uint8_t { None, Read, Damaged };

// Takes the first text-blocks record of `block` into `blocks`. A record that does not hold
// exactly its count of well-formed blocks (lengths, codes, UTF-8) is damaged and changes
// nothing; values outside their limits are limited.
TextBlocksRecordState ReadTextBlocksRecord(const ExtensionBlock& block,
                                           std::vector<TTextBlock>& blocks);

}  // namespace zw
