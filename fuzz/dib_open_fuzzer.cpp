// Feeds arbitrary bytes to the picture reader. Formats with a signature are found by it; bytes
// without one are tried as TGA, the one format found by its name alone.
#include <cstddef>
#include <cstdint>

#include "codec/DibImage.h"
#include "codec/reader/OpenDib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int last = -1;
  zw::TDibImage dib = zw::OpenDibFromMemory(data, size, "tga", [&](int percent) {
                        if (percent <= last || percent < 0 || percent > 100) __builtin_trap();
                        last = percent;
                      }).value_or({});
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
