// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "document/DesignFileExtension.h"

namespace zw {

// The record of the check ruler; none while it is off, so that a design without it keeps the
// classic file.
std::optional<ExtensionRecord> CheckRulerRecord(bool on);

enum class CheckRulerRecordState : std::uint8_t { None, Read, Damaged };

// Takes the first check-ruler record of `block` into `on`. A record whose value is not exactly
// one byte of 0 or 1 is damaged and changes nothing.
CheckRulerRecordState ReadCheckRulerRecord(const ExtensionBlock& block, bool& on);

}  // namespace zw
