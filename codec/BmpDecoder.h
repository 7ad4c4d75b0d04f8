// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "codec/DibImage.h"

namespace zw {

enum class BmpStatus {
  kDecoded,     // the bitmap is in the result
  kFailed,      // a BMP that does not add up: truncated, too large, pixels outside the picture
  kNotHandled,  // a valid-looking BMP of a kind left to another decoder (16/32 bits, bit fields)
  kTooLarge,    // its bitmap would pass the size limit; refused before anything is allocated
};

struct BmpResult {
  BmpStatus Status = BmpStatus::kFailed;
  TDibImage Dib;
};

// Decodes the BMP files the bitmap record holds as they are: 1, 4 and 8 bits (uncompressed,
// RLE4, RLE8) with their palettes, and uncompressed 24 bits. `rows(done, total)` is told as
// rows are decoded. The bitmap is the only memory it takes: a header declaring a bitmap of
// more than `maxBytes` is refused (run-length files describe any size in a few bytes).
BmpResult DecodeBmp(const std::uint8_t* data, std::size_t size,
                    const std::function<void(int done, int total)>& rows = {},
                    std::int64_t maxBytes = kMaxDibBytes);

}  // namespace zw
