// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "base/Result.h"
#include "codec/DibImage.h"
#include "codec/reader/DibError.h"

namespace zw {

// Receives how far a picture has been read, 0..100, rising; 100 once the bitmap is complete.
using DibProgress = std::function<void(int percent)>;

// Reads a picture file into a bitmap: bottom-up rows, 24-bit pixels as blue, green, red.
// The formats are those of the picture table (PictureFormats.h) whose decoder is installed,
// known by their signature, or by the file's suffix where a format has none.
// 1-, 4- and 8-bit pictures keep their depth and palette where the decoder gives indices (BMP,
// PNG); pictures with a pixel that is not opaque become 32 bits (blue, green, red, alpha, not
// premultiplied); everything else 24 bits.
// Gives the reason instead when the file cannot be read as a picture or reading it would hold
// more than `maxBytes` at once: the decoder's image, any conversion of it and the bitmap all
// count, and a size the file declares is checked before anything is decoded. Vector pictures
// (SVG) are rendered at their declared size or refused, never scaled down: the size is what
// the picture is drawn at. `std::move(result).value_or({})` is the empty record (Bits nullptr,
// Handle 0) for callers to whom any failure means no picture.
Result<TDibImage, DibError> OpenDib(const std::string& pathUtf8, const DibProgress& progress = {},
                                    std::int64_t maxBytes = kMaxDibBytes);

// The same for a picture already in memory. `suffix` ("tga", "svg", …) names the format for
// pictures that carry no signature of their own; it may be empty.
Result<TDibImage, DibError> OpenDibFromMemory(const void* data, std::size_t size,
                                              const std::string& suffix = {},
                                              const DibProgress& progress = {},
                                              std::int64_t maxBytes = kMaxDibBytes);

}  // namespace zw
