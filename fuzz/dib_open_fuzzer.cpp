// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the picture reader. Formats with a signature are found by it; bytes
// without one are tried as TGA, one of the formats found by their names alone. The size limit is
// 16 MiB instead of 1 GiB: every check is the same, but a few bytes declaring a picture of
// hundreds of megabytes (legal within 1 GiB) would make each run take a second.
#include <cstddef>
#include <cstdint>

#include "codec/DibImage.h"
#include "codec/reader/OpenDib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int last = -1;
  constexpr std::int64_t kFuzzMaxBytes = std::int64_t{16} << 20;
  zw::TDibImage dib = zw::OpenDibFromMemory(
                          data, size, "tga",
                          [&](int percent) {
                            if (percent <= last || percent < 0 || percent > 100) __builtin_trap();
                            last = percent;
                          },
                          kFuzzMaxBytes)
                          .value_or({});
  if (zw::HasPicture(dib)) {
    // Touch the first and last pixel rows: they must lie in the bitmap's memory.
    const auto& h = dib.Info->bmiHeader;
    volatile std::uint8_t sink = dib.Bits[0];
    sink = dib.Bits[static_cast<std::int64_t>(h.biHeight) * dib.BytesPerLine - 1];
    (void)sink;
    if (last != 100) __builtin_trap();
  }
  zw::deldib(dib);
  return 0;
}
