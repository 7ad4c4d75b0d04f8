// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "document/DesignFileExtension.h"
#include "document/Ruling.h"

namespace zw {

// The record of the design's ruling; none without one.
std::optional<ExtensionRecord> RulingRecord(const TRuling& ruling);

enum class RulingRecordState : std::uint8_t { None, Read, Damaged };

// Takes the first ruling record of `block` into `ruling` (its kind and its settings,
// limited as the fields hold them; the other kinds' settings stay). A record whose value
// does not have exactly the kind's layout is damaged and changes nothing.
RulingRecordState ReadRulingRecord(const ExtensionBlock& block, TRuling& ruling);

}  // namespace zw
