#pragma once

#include <QByteArray>
#include <QSize>
#include <cstddef>

namespace zw {

// What the first bytes of a picture file tell before decoding.
struct PictureHeader {
  QByteArray Format;     // Qt's format name, empty when the bytes carry no known signature
  int IndexedDepth = 0;  // 1, 4 or 8 when the file stores colour indices at that depth
};

// The format from the file's signature; the depth of indexed BMP and PNG files.
PictureHeader ReadPictureHeader(const QByteArray& head);

// Whether a GIF file holds its first picture in full: Qt's decoder hands back the rows of a
// file cut short as if it were whole.
bool GifFirstFrameComplete(const unsigned char* data, std::size_t size);

// How many bytes ReadPictureHeader wants to see.
inline constexpr int kPictureHeaderBytes = 64;

// Whether a picture of `size` decodes within the size limit (Qt decodes to 4 bytes a pixel).
bool DecodedSizeFits(QSize size);

}  // namespace zw
