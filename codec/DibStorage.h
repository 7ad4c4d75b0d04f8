// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>

#include "codec/DibImage.h"

namespace zw {

// Owns what a bitmap record points at: the header with its colour table, the palette a device
// context selects, and the pixel rows. Every copy of the record holds it through a shared_ptr.
struct DibStorage {
  struct PixelDeleter {
    void operator()(std::uint8_t* p) const;
  };

  BitmapInfo Info;
  LogPalette Palette;
  std::unique_ptr<std::uint8_t[], PixelDeleter> Pixels;
  std::int64_t ImageBytes = 0;
};

// A 24-bit bitmap over pixel memory that a decoder has already filled: `pixels` comes from
// std::malloc, holds at least DibRowBytes(width, 24) · height bytes laid out as the record
// needs, and is freed with the record. On failure (empty record) it is freed at once.
TDibImage AdoptDib24(std::int32_t width, std::int32_t height, std::uint8_t* pixels);

}  // namespace zw
