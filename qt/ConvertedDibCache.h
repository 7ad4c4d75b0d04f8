#pragma once

#include <QImage>
#include <cstdint>
#include <memory>

#include "codec/DibImage.h"

namespace zw {

// The last picture converted to an image (DibRowsToImage), kept while the same picture is
// drawn again, as texture tiles are. A hit needs the same layout, colours and pixel bytes, so
// a different picture at a reused address, or the same one changed in place, is converted
// afresh.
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
  std::unique_ptr<Entry> last_;
};

}  // namespace zw
