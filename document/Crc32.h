// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

namespace zw {

// CRC-32 as zip and PNG compute it: reflected polynomial 0xEDB88320, starting from and
// finally XORed with 0xFFFFFFFF. Passing an earlier result as `crc` continues it over more
// bytes, so a value can be computed piece by piece.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

}  // namespace zw
