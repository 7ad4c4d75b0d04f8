#include "codec/reader/OpenDib.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "codec/BmpDecoder.h"
#include "codec/reader/ImageToDib.h"
#include "codec/reader/PictureFormat.h"
#include "codec/reader/ProgressDevice.h"

namespace zw {

namespace {

// Reading the bytes takes most of the time; turning the rows around takes the rest.
constexpr int kReadShare = 90;

void AllowLargePictures() {
  // Qt refuses pictures over 128 MB of decoded pixels by default, which is a 6000 × 6000 photo.
  static const bool done = [] {
    QImageReader::setAllocationLimit(static_cast<int>(kMaxDibBytes / (1024 * 1024)));
    return true;
  }();
  (void)done;
}

// BMP files are decoded here from their bytes: Qt would widen 4-bit pictures to 8 bits and
// keep rows it could not read. `bytes` are the whole file, or null when it cannot be mapped.
TDibImage Decode(QIODevice& source, const std::uint8_t* bytes, std::size_t size,
                 const QByteArray& suffix, const DibProgress& progress) {
  AllowLargePictures();
  const QByteArray head = source.peek(kPictureHeaderBytes);
  const PictureHeader header = ReadPictureHeader(head);
  // The signature decides; the suffix only names formats without one. Probing every decoder
  // would let a lenient one (TGA) take garbage for a picture.
  const QByteArray format = header.Format.isEmpty() ? suffix.toLower() : header.Format;
  if (format.isEmpty()) return {};

  ProgressDevice device(source, progress, kReadShare);
  if (format == "bmp") {
    device.Report(0);
    BmpResult bmp = DecodeBmp(bytes, size, [&](int done, int total) {
      device.Report(static_cast<int>(std::int64_t{99} * done / total));
    });
    if (bmp.Status == BmpStatus::kFailed) return {};
    if (bmp.Status == BmpStatus::kDecoded) {
      device.Report(100);
      return std::move(bmp.Dib);
    }
  }

  if (format == "gif" && !GifFirstFrameComplete(bytes, size)) return {};
  if (!device.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return {};
  QImageReader reader(&device, format);
  reader.setAutoDetectImageFormat(false);
  if (!reader.canRead()) return {};
  if (!DecodedSizeFits(reader.size())) return {};

  QImage image;
  if (!reader.read(&image) || image.isNull()) return {};
  // The JPEG decoder pads a file cut short with grey instead of failing.
  if (format == "jpeg" && device.ReadPastEnd()) return {};
  if (!DecodedSizeFits(image.size())) return {};
  TDibImage dib = ImageToDib(image, header.IndexedDepth, [&](int done, int total) {
    device.Report(kReadShare + (100 - kReadShare) * done / total);
  });
  if (!HasPicture(dib)) return {};
  device.Report(100);
  return dib;
}

}  // namespace

TDibImage OpenDib(const std::string& pathUtf8, const DibProgress& progress) {
  if (pathUtf8.empty()) return {};
  const QString path = QString::fromStdString(pathUtf8);
  const QFileInfo info(path);
  if (!info.isFile() || info.size() == 0) return {};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  // Mapped, the file's pages are read as the rows are decoded.
  const uchar* bytes = file.map(0, file.size());
  return Decode(file, bytes, static_cast<std::size_t>(file.size()), info.suffix().toUtf8(),
                progress);
}

TDibImage OpenDibFromMemory(const void* data, std::size_t size, const std::string& suffix,
                            const DibProgress& progress) {
  if (data == nullptr || size == 0 || size > static_cast<std::size_t>(kMaxDibBytes)) return {};
  const QByteArray bytes =
      QByteArray::fromRawData(static_cast<const char*>(data), static_cast<qsizetype>(size));
  QBuffer buffer;
  buffer.setData(bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return {};
  return Decode(buffer, static_cast<const std::uint8_t*>(data), size,
                QByteArray::fromStdString(suffix), progress);
}

}  // namespace zw
