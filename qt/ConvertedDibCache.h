// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <array>
#include <cstdint>
#include <memory>

#include "codec/DibImage.h"

namespace zw {

// The last two pictures converted to images (DibRowsToImage), kept while the same pictures
// are drawn again: texture tiles within a page, and a page's texture and logo in every copy of
// a print job. A hit needs the same layout, colours and pixel bytes, so a different picture at
// a reused address, or the same one changed in place, is converted afresh. A hit returns the
// very image of the first conversion (the same cacheKey), which Qt's PDF engine then writes
// only once.
class ConvertedDibCache {
 public:
  ConvertedDibCache();
  ~ConvertedDibCache();
  ConvertedDibCache(const ConvertedDibCache&) = delete;
  ConvertedDibCache& operator=(const ConvertedDibCache&) = delete;

  // `rows` stored rows at `bits` as an image; a null image for a header it cannot read.
  QImage Get(const std::uint8_t* bits, const BitmapInfo& info, int rows);

 private:
  struct Entry;
  // The most recently used first.
  std::array<std::unique_ptr<Entry>, 2> kept_;
};

}  // namespace zw
