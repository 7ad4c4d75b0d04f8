// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "document/DesignFileExtension.h"
#include "document/PageSetup.h"

namespace zw {

// The record of the design's paper; none for the printer's page.
std::optional<ExtensionRecord> PageRecord(const TPageSetup& page);

enum class PageRecordState : std::uint8_t { None, Read, Damaged };

// Takes the first page record of `block` into `page`, limited as the controls hold it. A
// record whose value does not have exactly the record's length, or names no paper, is damaged
// and changes nothing.
PageRecordState ReadPageRecord(const ExtensionBlock& block, TPageSetup& page);

}  // namespace zw
