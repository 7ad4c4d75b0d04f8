// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/reader/OpenDib.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cstdlib>
#ifdef __linux__
#include <sys/mman.h>
#endif
#include <cstring>
#include <vector>

#include "codec/BmpDecoder.h"
#include "codec/DibStorage.h"
#include "codec/reader/ImageToDib.h"
#include "codec/reader/PictureFormat.h"
#include "codec/reader/PictureFormats.h"
#include "codec/reader/ProgressDevice.h"
#include "codec/reader/SvgContainment.h"

namespace zw {

namespace {

// Reading the bytes takes most of the time; turning the rows around takes the rest.
constexpr int kReadShare = 90;

void AllowLargePictures() {
  // Qt refuses pictures over 128 MB of decoded pixels by default, which is a 6000 × 6000 photo.
  // Its limit sees only the image a decoder allocates (not one handed to it, as ReadInPlace
  // does), so it is raised to the bitmap's; ReadingPeakBytes is the real bound, checked before
  // decoding where the file declares its size and after it where it does not.
  static const bool done = [] {
    QImageReader::setAllocationLimit(static_cast<int>(kMaxDibBytes / (1024 * 1024)));
    return true;
  }();
  (void)done;
}

// Memory for a decoded picture. Large pictures get transparent huge pages where the system
// offers them: faulting in a photo 4 KiB at a time costs as much as decoding it.
std::uint8_t* AllocatePixels(std::size_t bytes) {
#ifdef __linux__
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  if (bytes >= 4 * kHugePage) {
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* p = std::aligned_alloc(kHugePage, rounded);
    if (p != nullptr) madvise(p, rounded, MADV_HUGEPAGE);
    return static_cast<std::uint8_t*>(p);
  }
#endif
  return static_cast<std::uint8_t*>(std::malloc(bytes));
}

using DibResult = Result<TDibImage, DibError>;

DibResult Fail(DibErrc code) { return DibError{code}; }

// A file its decoder refuses is a damaged picture when its signature named the format; named
// by its suffix alone, it may be anything.
DibErrc Refused(const PictureHeader& header) {
  return header.Format.isEmpty() ? DibErrc::NotAPicture : DibErrc::Damaged;
}

enum class InPlace {
  kRead,      // the bitmap is made
  kDecoded,   // the decoder did not use the memory; the picture it made is in `image`
  kFailed,    // the decoder failed
  kNoMemory,  // there was no memory to decode into
};

// Decodes a colour picture straight into memory that then becomes the bitmap: the decoder's
// 32-bit rows are packed to 24 bits and turned bottom-up in place. This saves allocating (and
// faulting in) a second picture, which costs more than the decoding of a large photo.
InPlace ReadInPlace(QImageReader& reader, QSize size, QImage& image, TDibImage& dib,
                    ProgressDevice& device) {
  const std::int32_t width = size.width();
  const std::int32_t height = size.height();
  const auto stride = static_cast<std::size_t>(DibRowBytes(width, 24));
  const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
  auto* buffer = AllocatePixels(bytes);
  if (buffer == nullptr) return InPlace::kNoMemory;
  image = QImage(buffer, width, height, width * 4, QImage::Format_RGB32);
  if (!reader.read(&image) || image.constBits() != buffer ||
      image.format() != QImage::Format_RGB32 || image.size() != size) {
    if (image.constBits() == buffer) image = QImage();
    std::free(buffer);
    return image.isNull() ? InPlace::kFailed : InPlace::kDecoded;
  }
  image = QImage();  // the memory is the bitmap's from here on

  const int step = height / 10 + 1;
  for (std::int32_t y = 0; y < height; ++y) {
    // Blue, green, red, x → blue, green, red; each row starts no later than it did.
    const std::uint8_t* src = buffer + static_cast<std::size_t>(y) * width * 4;
    std::uint8_t* dst = buffer + static_cast<std::size_t>(y) * stride;
    for (std::int32_t x = 0; x < width; ++x, src += 4, dst += 3) {
      dst[0] = src[0];
      dst[1] = src[1];
      dst[2] = src[2];
    }
    std::memset(dst, 0, stride - static_cast<std::size_t>(width) * 3);
    if ((y + 1) % step == 0) device.Report(kReadShare + 5 * (y + 1) / height);
  }
  std::vector<std::uint8_t> spare(stride);
  for (std::int32_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::uint8_t* a = buffer + static_cast<std::size_t>(top) * stride;
    std::uint8_t* b = buffer + static_cast<std::size_t>(bottom) * stride;
    std::memcpy(spare.data(), a, stride);
    std::memcpy(a, b, stride);
    std::memcpy(b, spare.data(), stride);
  }
  auto* shrunk = static_cast<std::uint8_t*>(std::realloc(buffer, stride * height));
  dib = AdoptDib24(width, height, shrunk != nullptr ? shrunk : buffer);
  return InPlace::kRead;
}

// BMP files are decoded here from their bytes: Qt would widen 4-bit pictures to 8 bits and
// keep rows it could not read. `bytes` are the whole file, or null when it cannot be mapped.
DibResult Decode(QIODevice& source, const std::uint8_t* bytes, std::size_t size,
                 const QByteArray& suffix, const DibProgress& progress, std::int64_t maxBytes) {
  AllowLargePictures();
  const QByteArray head = source.peek(kPictureHeaderBytes);
  const PictureHeader header = ReadPictureHeader(head);
  // The signature decides; the suffix only names formats without one. Probing every decoder
  // would let a lenient one (TGA) take garbage for a picture.
  QByteArray format = header.Format;
  if (format.isEmpty()) {
    const PictureFormatRow* byName = PictureFormatOfSuffix(suffix);
    if (byName == nullptr) return Fail(DibErrc::NotAPicture);
    format = byName->QtFormat;
  }

  // An SVG is read from a copy in which nothing outside the file can be reached.
  QBuffer contained;
  QIODevice* input = &source;
  std::int64_t embeddedBytes = 0;
  if (format == "svg") {
    const QByteArray whole = bytes != nullptr
                                 ? QByteArray::fromRawData(reinterpret_cast<const char*>(bytes),
                                                           static_cast<qsizetype>(size))
                                 : source.readAll();
    auto svg = ContainSvg(whole, maxBytes);
    if (!svg) return Fail(svg.error());
    embeddedBytes = svg.value().EmbeddedBytes;
    contained.setData(std::move(svg).value().Text);
    if (!contained.open(QIODevice::ReadOnly)) return Fail(DibErrc::CannotOpen);
    input = &contained;
  }

  ProgressDevice device(*input, progress, kReadShare);
  if (format == "bmp") {
    device.Report(0);
    BmpResult bmp = DecodeBmp(
        bytes, size,
        [&](int done, int total) {
          device.Report(static_cast<int>(std::int64_t{99} * done / total));
        },
        maxBytes);
    if (bmp.Status == BmpStatus::kFailed) return Fail(Refused(header));
    if (bmp.Status == BmpStatus::kTooLarge) return Fail(DibErrc::TooLarge);
    if (bmp.Status == BmpStatus::kDecoded) {
      device.Report(100);
      return std::move(bmp.Dib);
    }
  }

  if (format == "gif" && !GifFirstFrameComplete(bytes, size)) return Fail(DibErrc::Damaged);
  if (!device.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
    return Fail(DibErrc::CannotOpen);
  }
  // Decoders that work on more than the picture (a GIF's screen, an animated WebP's canvases)
  // count those. The WebP decoder makes its canvases, with alpha, as soon as it is asked
  // anything.
  const DecoderCanvas canvas = DecoderCanvasOf(format, head);
  if (canvas.Spare > 0 && ReadingPeakBytes(canvas, QImage::Format_ARGB32) > maxBytes) {
    return Fail(DibErrc::TooLarge);
  }
  QImageReader reader(&device, format);
  reader.setAutoDetectImageFormat(false);
  if (!reader.canRead()) return Fail(Refused(header));
  // Refused by the size it declares, before the decoder allocates (or an SVG renders) it.
  const QSize pictureSize = reader.size();
  const bool inPlace = reader.imageFormat() == QImage::Format_RGB32 && pictureSize.isValid() &&
                       !pictureSize.isEmpty();
  const std::int64_t peak = inPlace ? std::int64_t{pictureSize.width()} * pictureSize.height() * 4
                                    : ReadingPeakBytes(pictureSize, reader.imageFormat());
  // The pictures an SVG embeds count as well.
  const std::int64_t canvasPeak = ReadingPeakBytes(canvas, reader.imageFormat());
  if (std::max(peak, canvasPeak) + embeddedBytes > maxBytes) return Fail(DibErrc::TooLarge);
  // Qt's decoders refuse a picture whose pixels at 32 bits would pass their allocation limit,
  // whatever depth they decode it at: a valid 1-bit picture of that size is too large, not
  // damaged.
  if (!inPlace && pictureSize.isValid() &&
      std::int64_t{pictureSize.width()} * pictureSize.height() * 4 > kMaxDibBytes) {
    return Fail(DibErrc::TooLarge);
  }

  QImage image;
  if (inPlace) {
    TDibImage dib;
    switch (ReadInPlace(reader, pictureSize, image, dib, device)) {
      case InPlace::kRead:
        if (format == "jpeg" && device.ReadPastEnd()) return Fail(DibErrc::Damaged);
        if (!HasPicture(dib)) return Fail(DibErrc::NoMemory);
        device.Report(100);
        return dib;
      case InPlace::kDecoded:
        break;
      case InPlace::kFailed:
        return Fail(Refused(header));
      case InPlace::kNoMemory:
        return Fail(DibErrc::NoMemory);
    }
  } else if (!reader.read(&image) || image.isNull()) {
    return Fail(Refused(header));
  }
  // The JPEG decoder pads a file cut short with grey instead of failing.
  if (format == "jpeg" && device.ReadPastEnd()) return Fail(DibErrc::Damaged);
  // The decoder's own image is made; what the conversion and the bitmap add must fit beside it.
  if (ReadingPeakBytes(image) > maxBytes) return Fail(DibErrc::TooLarge);
  TDibImage dib = ImageToDib(std::move(image), header.IndexedDepth, [&](int done, int total) {
    device.Report(kReadShare + (100 - kReadShare) * done / total);
  });
  if (!HasPicture(dib)) return Fail(DibErrc::NoMemory);
  device.Report(100);
  return dib;
}

}  // namespace

Result<TDibImage, DibError> OpenDib(const std::string& pathUtf8, const DibProgress& progress,
                                    std::int64_t maxBytes) {
  if (pathUtf8.empty()) return Fail(DibErrc::CannotOpen);
  const QString path = QString::fromStdString(pathUtf8);
  const QFileInfo info(path);
  if (!info.isFile()) return Fail(DibErrc::CannotOpen);
  if (info.size() == 0) return Fail(DibErrc::NotAPicture);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Fail(DibErrc::CannotOpen);
  // Mapped, the file's pages are read as the rows are decoded.
  const uchar* bytes = file.map(0, file.size());
  return Decode(file, bytes, static_cast<std::size_t>(file.size()), info.suffix().toUtf8(),
                progress, maxBytes);
}

Result<TDibImage, DibError> OpenDibFromMemory(const void* data, std::size_t size,
                                              const std::string& suffix,
                                              const DibProgress& progress, std::int64_t maxBytes) {
  if (data == nullptr || size == 0) return Fail(DibErrc::NotAPicture);
  if (size > static_cast<std::size_t>(kMaxDibBytes)) return Fail(DibErrc::TooLarge);
  const QByteArray bytes =
      QByteArray::fromRawData(static_cast<const char*>(data), static_cast<qsizetype>(size));
  QBuffer buffer;
  buffer.setData(bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return Fail(DibErrc::CannotOpen);
  return Decode(buffer, static_cast<const std::uint8_t*>(data), size,
                QByteArray::fromStdString(suffix), progress, maxBytes);
}

}  // namespace zw
