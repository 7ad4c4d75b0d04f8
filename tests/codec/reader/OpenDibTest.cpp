// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/reader/OpenDib.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

#include "tests/support/qt/PictureBytes.h"

namespace zw {
namespace {

using test::BmpPacking;
using test::Bytes;
using test::IndexedPicture;
using test::Rgb;

// Colours a function of position, so each pixel of a small picture is told apart.
QRgb ColourAt(int x, int y) { return qRgb(40 * x + 7, 60 * y + 11, 200 - 30 * x - 20 * y); }

// The same pixel in the bitmap: rows bottom-up, value 0x00BBGGRR.
std::uint32_t DibColour(QRgb c) {
  return static_cast<std::uint32_t>(qRed(c)) | (static_cast<std::uint32_t>(qGreen(c)) << 8) |
         (static_cast<std::uint32_t>(qBlue(c)) << 16);
}

IndexedPicture Indexed(int width, int height, int colours) {
  IndexedPicture pic;
  pic.width = width;
  pic.height = height;
  for (int i = 0; i < colours; ++i) {
    pic.palette.push_back(Rgb{static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(3 * i),
                              static_cast<std::uint8_t>(i * 7 % 256)});
  }
  // Runs and single pixels mixed, so run-length files use both encodings.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int v = x < width / 2 ? y : (x * 5 + y * 3);
      pic.index.push_back(static_cast<std::uint8_t>(v % colours));
    }
  }
  return pic;
}

Bytes RgbBytes(const QImage& image) {
  Bytes out;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      out.insert(out.end(),
                 {static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
                  static_cast<std::uint8_t>(qBlue(c))});
    }
  }
  return out;
}

// The picture read; a failure is reported with its reason and gives the empty record.
TDibImage Picture(Result<TDibImage, DibError> read) {
  if (!read) ADD_FAILURE() << "not read, reason " << int(read.error().Code);
  return std::move(read).value_or({});
}

class OpenDibTest : public testing::Test {
 protected:
  std::string Path(const char* name) const { return dir_.filePath(name).toStdString(); }

  std::string Write(const char* name, const Bytes& bytes) const {
    const std::string path = Path(name);
    test::WriteFile(path, bytes);
    return path;
  }

  std::string Write(const char* name, const QImage& image, const char* format, int quality = -1) {
    const std::string path = Path(name);
    QImageWriter writer(QString::fromStdString(path), format);
    writer.setQuality(quality);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return path;
  }

  static void ExpectIndexed(const TDibImage& dib, const IndexedPicture& pic, int bits) {
    ASSERT_TRUE(HasPicture(dib));
    EXPECT_NE(dib.Handle, 0u);
    ASSERT_EQ(dib.Info->bmiHeader.biBitCount, bits);
    ASSERT_EQ(dib.Info->bmiHeader.biWidth, pic.width);
    ASSERT_EQ(dib.Info->bmiHeader.biHeight, pic.height);
    EXPECT_EQ(dib.HasPalette, 1);
    ASSERT_NE(dib.PaletteHandle, nullptr);
    ASSERT_GE(dib.LogPalette.palNumEntries, pic.palette.size());
    for (std::size_t i = 0; i < pic.palette.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(dib.LogPalette.palPalEntry[i].peRed, pic.palette[i].r);
      EXPECT_EQ(dib.LogPalette.palPalEntry[i].peGreen, pic.palette[i].g);
      EXPECT_EQ(dib.LogPalette.palPalEntry[i].peBlue, pic.palette[i].b);
      EXPECT_EQ(dib.Info->bmiColors[i].rgbRed, pic.palette[i].r);
    }
    for (int y = 0; y < pic.height; ++y) {
      for (int x = 0; x < pic.width; ++x) {
        ASSERT_EQ(getpixel(dib, x, pic.height - 1 - y), pic.At(x, y)) << x << "," << y;
      }
    }
  }

  static void ExpectColours(const TDibImage& dib, const QImage& image, int bits,
                            int tolerance = 0) {
    ASSERT_TRUE(HasPicture(dib));
    ASSERT_EQ(dib.Info->bmiHeader.biBitCount, bits);
    ASSERT_EQ(dib.Info->bmiHeader.biWidth, image.width());
    ASSERT_EQ(dib.Info->bmiHeader.biHeight, image.height());
    EXPECT_EQ(dib.HasPalette, 0);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const std::uint32_t got = getpixel(dib, x, image.height() - 1 - y);
        const QRgb want = image.pixel(x, y);
        EXPECT_NEAR(got & 0xFF, qRed(want), tolerance) << x << "," << y;
        EXPECT_NEAR((got >> 8) & 0xFF, qGreen(want), tolerance) << x << "," << y;
        EXPECT_NEAR(got >> 16, qBlue(want), tolerance) << x << "," << y;
      }
    }
  }

  static QImage Colourful(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) image.setPixel(x, y, ColourAt(x, y));
    return image;
  }

  QTemporaryDir dir_;
};

TEST_F(OpenDibTest, IndexedBmpKeepsDepthAndPalette) {
  struct Row {
    const char* name;
    int bits;
    int colours;
    BmpPacking packing;
  };
  for (const Row& r :
       {Row{"one.bmp", 1, 2, BmpPacking::kRaw}, Row{"four.bmp", 4, 16, BmpPacking::kRaw},
        Row{"four-few.bmp", 4, 5, BmpPacking::kRaw}, Row{"eight.bmp", 8, 256, BmpPacking::kRaw},
        Row{"rle4.bmp", 4, 16, BmpPacking::kRle4}, Row{"rle8.bmp", 8, 200, BmpPacking::kRle8}}) {
    SCOPED_TRACE(r.name);
    const IndexedPicture pic = Indexed(13, 7, r.colours);
    const TDibImage dib = Picture(OpenDib(Write(r.name, test::IndexedBmp(pic, r.bits, r.packing))));
    ExpectIndexed(dib, pic, r.bits);
  }
}

TEST_F(OpenDibTest, ColourBmpRowsBottomUpBlueGreenRed) {
  const QImage image = Colourful(5, 3);
  Bytes rgb;
  Bytes rgba;
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      const QRgb c = image.pixel(x, y);
      for (Bytes* b : {&rgb, &rgba}) {
        b->push_back(static_cast<std::uint8_t>(qRed(c)));
        b->push_back(static_cast<std::uint8_t>(qGreen(c)));
        b->push_back(static_cast<std::uint8_t>(qBlue(c)));
      }
      rgba.push_back(255);
    }
  }
  const TDibImage dib24 = Picture(OpenDib(Write("rgb.bmp", test::ColourBmp(5, 3, 24, rgb))));
  ExpectColours(dib24, image, 24);
  // The top-left pixel of the picture is the first pixel of the last stored row.
  const std::uint8_t* p = dib24.Bits + 2 * dib24.BytesPerLine;
  const QRgb topLeft = image.pixel(0, 0);
  EXPECT_EQ(p[0], qBlue(topLeft));
  EXPECT_EQ(p[1], qGreen(topLeft));
  EXPECT_EQ(p[2], qRed(topLeft));
  EXPECT_EQ(dib24.BytesPerLine, 16);

  const TDibImage dib32 = Picture(OpenDib(Write("rgba.bmp", test::ColourBmp(5, 3, 32, rgba))));
  ASSERT_TRUE(HasPicture(dib32));
  EXPECT_GE(dib32.Info->bmiHeader.biBitCount, 24);
  for (int x = 0; x < 5; ++x) EXPECT_EQ(getpixel(dib32, x, 0), DibColour(image.pixel(x, 2)));
}

TEST_F(OpenDibTest, LosslessFormatsGiveTheColoursBack) {
  const QImage image = Colourful(7, 5);
  struct Row {
    const char* name;
    const char* format;
    int quality;
  };
  for (const Row& r : {Row{"c.png", "png", -1}, Row{"c.tif", "tiff", -1},
                       Row{"c.webp", "webp", 100}, Row{"c.ppm", "ppm", -1}}) {
    SCOPED_TRACE(r.name);
    if (!QImageWriter::supportedImageFormats().contains(r.format)) {
      ADD_FAILURE() << "no writer for " << r.format;
      continue;
    }
    ExpectColours(Picture(OpenDib(Write(r.name, image, r.format, r.quality))), image, 24);
  }
}

TEST_F(OpenDibTest, EveryRowPaddingOfColourPictures) {
  // Widths 1 to 5 give each amount of row padding; JPEG and PNG rows are packed in place.
  for (int width = 1; width <= 5; ++width) {
    SCOPED_TRACE(width);
    const QImage image = Colourful(width, 3);
    const TDibImage dib = Picture(OpenDib(Write("w.png", image, "png")));
    ExpectColours(dib, image, 24);
    for (int y = 0; y < 3; ++y) {
      for (int i = width * 3; i < dib.BytesPerLine; ++i) {
        EXPECT_EQ(dib.Bits[y * dib.BytesPerLine + i], 0) << "padding of row " << y;
      }
    }
  }
}

TEST_F(OpenDibTest, TgaHasNoSignatureAndIsFoundByItsName) {
  const QImage image = Colourful(6, 4);
  ExpectColours(Picture(OpenDib(Write("c.tga", test::Tga(6, 4, RgbBytes(image))))), image, 24);
}

TEST_F(OpenDibTest, JpegIsTwentyFourBitAndClose) {
  // Flat 16 × 16 blocks; their centres survive JPEG almost unchanged.
  QImage image(64, 32, QImage::Format_RGB32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) image.setPixel(x, y, ColourAt(x / 16, y / 16));
  const TDibImage dib = Picture(OpenDib(Write("c.jpg", image, "jpeg", 100)));
  ASSERT_TRUE(HasPicture(dib));
  EXPECT_EQ(dib.Info->bmiHeader.biBitCount, 24);
  for (int by = 0; by < 2; ++by) {
    for (int bx = 0; bx < 4; ++bx) {
      const int x = bx * 16 + 8;
      const int y = by * 16 + 8;
      const std::uint32_t got = getpixel(dib, x, 31 - y);
      const QRgb want = image.pixel(x, y);
      SCOPED_TRACE(testing::Message() << x << "," << y);
      EXPECT_NEAR(got & 0xFF, qRed(want), 3);
      EXPECT_NEAR((got >> 8) & 0xFF, qGreen(want), 3);
      EXPECT_NEAR(got >> 16, qBlue(want), 3);
    }
  }

  QImage grey(8, 8, QImage::Format_Grayscale8);
  grey.fill(90);
  const TDibImage g = Picture(OpenDib(Write("g.jpg", grey, "jpeg", 100)));
  ASSERT_TRUE(HasPicture(g));
  EXPECT_EQ(g.Info->bmiHeader.biBitCount, 24);
  EXPECT_NEAR(getpixel(g, 3, 3) & 0xFF, 90, 2);
}

TEST_F(OpenDibTest, TransparentPictureIsThirtyTwoBit) {
  QImage image(3, 2, QImage::Format_ARGB32);
  image.fill(qRgba(10, 20, 30, 255));
  image.setPixel(2, 0, qRgba(200, 100, 50, 128));
  const TDibImage dib = Picture(OpenDib(Write("a.png", image, "png")));
  ASSERT_TRUE(HasPicture(dib));
  ASSERT_EQ(dib.Info->bmiHeader.biBitCount, 32);
  EXPECT_EQ(getpixel(dib, 0, 0), 0x001E140Au);
  // Top-right pixel: last stored row, third pixel; not premultiplied.
  const std::uint8_t* p = dib.Bits + dib.BytesPerLine + 8;
  EXPECT_EQ(p[0], 50);
  EXPECT_EQ(p[1], 100);
  EXPECT_EQ(p[2], 200);
  EXPECT_EQ(p[3], 128);
}

TEST_F(OpenDibTest, IndexedPngKeepsPalette) {
  struct Row {
    const char* name;
    int fileBits;
    int colours;
    int bits;  // 2-bit pictures widen to 4
  };
  for (const Row& r : {Row{"p1.png", 1, 2, 1}, Row{"p2.png", 2, 4, 4}, Row{"p4.png", 4, 16, 4},
                       Row{"p8.png", 8, 100, 8}}) {
    SCOPED_TRACE(r.name);
    const IndexedPicture pic = Indexed(11, 6, r.colours);
    ExpectIndexed(Picture(OpenDib(Write(r.name, test::IndexedPng(pic, r.fileBits)))), pic, r.bits);
  }
}

TEST_F(OpenDibTest, GifBecomesTwentyFourBit) {
  // Qt's GIF decoder gives colours, not indices.
  const IndexedPicture pic = Indexed(17, 9, 128);
  QImage image(pic.width, pic.height, QImage::Format_RGB32);
  for (int y = 0; y < pic.height; ++y) {
    for (int x = 0; x < pic.width; ++x) {
      const Rgb c = pic.palette[pic.At(x, y)];
      image.setPixel(x, y, qRgb(c.r, c.g, c.b));
    }
  }
  ExpectColours(Picture(OpenDib(Write("g.gif", test::Gif(pic)))), image, 24);
}

TEST_F(OpenDibTest, SignatureDecidesNotTheName) {
  const QImage image = Colourful(4, 4);
  const std::string png = Write("really-a-png.jpg", image, "png");
  ExpectColours(Picture(OpenDib(png)), image, 24);
  const IndexedPicture pic = Indexed(5, 5, 16);
  ExpectIndexed(Picture(OpenDib(Write("picture.dat", test::IndexedBmp(pic, 4)))), pic, 4);
}

TEST_F(OpenDibTest, ProgressRisesToOneHundred) {
  QImage image(600, 400, QImage::Format_RGB32);
  std::srand(7);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) row[x] = static_cast<QRgb>(std::rand());
  }
  for (const char* format : {"jpeg", "png", "bmp"}) {
    SCOPED_TRACE(format);
    const std::string path = Write((std::string("noise.") + format).c_str(), image, format, 90);
    std::vector<int> seen;
    const TDibImage dib = Picture(OpenDib(path, [&](int p) { seen.push_back(p); }));
    ASSERT_TRUE(HasPicture(dib));
    ASSERT_FALSE(seen.empty());
    EXPECT_GE(seen.size(), 5u);  // a moving bar, not a jump
    EXPECT_EQ(seen.back(), 100);
    EXPECT_GE(seen.front(), 0);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
  }
}

TEST_F(OpenDibTest, FromMemoryMatchesFile) {
  const IndexedPicture pic = Indexed(9, 4, 16);
  const Bytes bytes = test::IndexedBmp(pic, 4, BmpPacking::kRle4);
  ExpectIndexed(Picture(OpenDibFromMemory(bytes.data(), bytes.size())), pic, 4);
  for (const void* nothing :
       {static_cast<const void*>(nullptr), static_cast<const void*>(bytes.data())}) {
    const auto read = OpenDibFromMemory(nothing, 0);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().Code, DibErrc::NotAPicture);
  }
}

TEST_F(OpenDibTest, UnreadablePathsSayWhy) {
  const QImage image = Colourful(4, 4);
  Write("good.png", image, "png");
  QDir(dir_.path()).mkdir("folder.png");
  Write("notes.txt", Bytes{'h', 'i'});
  Write("empty.png", Bytes{});
  const std::string unreadable = Write("locked.png", Bytes{0x89, 'P', 'N', 'G'});
  ::chmod(unreadable.c_str(), 0);
  const struct {
    std::string path;
    DibErrc code;
  } cases[] = {
      {std::string(), DibErrc::CannotOpen},
      {Path("missing.png"), DibErrc::CannotOpen},
      {Path("folder.png"), DibErrc::CannotOpen},
      {Path("good.png") + "/inside.png", DibErrc::CannotOpen},
      {Path("notes.txt"), DibErrc::NotAPicture},
      {Path("empty.png"), DibErrc::NotAPicture},
      {unreadable, DibErrc::CannotOpen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    if (c.path == unreadable && ::geteuid() == 0) continue;  // root reads regardless
    const auto read = OpenDib(c.path);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().Code, c.code);
    // Callers that only want a picture or none get the empty record.
    const TDibImage dib = OpenDib(c.path).value_or({});
    EXPECT_FALSE(HasPicture(dib));
    EXPECT_EQ(dib.Handle, 0u);
    EXPECT_EQ(dib.Info, nullptr);
  }
}

// A copy of `bytes` with the big-endian 16-bit height and width of the first JPEG frame header
// changed.
Bytes JpegDeclaring(Bytes bytes, int width, int height) {
  for (std::size_t i = 0; i + 9 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
      bytes[i + 5] = static_cast<std::uint8_t>(height >> 8);
      bytes[i + 6] = static_cast<std::uint8_t>(height);
      bytes[i + 7] = static_cast<std::uint8_t>(width >> 8);
      bytes[i + 8] = static_cast<std::uint8_t>(width);
      return bytes;
    }
  }
  ADD_FAILURE() << "no frame header";
  return bytes;
}

// A copy of a BMP with the width and height of its header changed.
Bytes BmpDeclaring(Bytes bytes, std::uint32_t width, std::uint32_t height) {
  for (int k = 0; k < 4; ++k) {
    bytes[18 + k] = static_cast<std::uint8_t>(width >> (8 * k));
    bytes[22 + k] = static_cast<std::uint8_t>(height >> (8 * k));
  }
  return bytes;
}

Bytes Svg(int width, int height) {
  const std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                           std::to_string(width) + "\" height=\"" + std::to_string(height) +
                           "\"><rect width=\"10\" height=\"10\" fill=\"red\"/></svg>";
  return Bytes(text.begin(), text.end());
}

struct Reading {
  bool read = false;
  DibErrc code = DibErrc::CannotOpen;
  int bits = 0;
  long growthKb = 0;  // how far the peak resident memory rose while reading
  double seconds = 0;
};

// Reads the file in a child process, so that its peak resident memory (getrusage) is the
// reading's alone.
Reading ReadMeasured(const std::string& path, std::int64_t maxBytes) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    const auto start = std::chrono::steady_clock::now();
    const auto result = OpenDib(path, {}, maxBytes);
    Reading r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    r.read = result.ok();
    if (!r.read) r.code = result.error().Code;
    if (r.read) r.bits = result.value().Info->bmiHeader.biBitCount;
    r.growthKb = after.ru_maxrss - before.ru_maxrss;
    const bool written = ::write(pipeEnds[1], &r, sizeof r) == sizeof r;
    ::_exit(written ? 0 : 1);
  }
  ::close(pipeEnds[1]);
  Reading r;
  const bool got = ::read(pipeEnds[0], &r, sizeof r) == sizeof r;
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(got && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the reading child failed";
  return r;
}

// An embedded picture that declares 30000 × 30000 pixels.
const std::string kHugeImage = "<image width=\"10\" height=\"10\" xlink:href=\"" +
                               test::DataAddress(test::PngDeclaring(30000, 30000, 6)) + "\"/>";

const std::string kFourLargeImages = [] {
  const std::string one = "<image width=\"10\" height=\"10\" xlink:href=\"" +
                          test::DataAddress(test::PngDeclaring(10000, 10000, 6)) + "\"/>";
  return one + one + one + one;
}();

// Small files declaring large pictures: each is refused by its declared size before decoding,
// or read while the decoder's image, any conversion and the bitmap together stay within the
// limit. The peak resident memory shows it.
TEST_F(OpenDibTest, DeclaredSizeBoundsTheMemoryOfReading) {
  constexpr std::int64_t kMiB = std::int64_t{1} << 20;
  QByteArray jpegBytes;
  {
    QBuffer buffer(&jpegBytes);
    buffer.open(QIODevice::WriteOnly);
    Colourful(16, 16).save(&buffer, "jpeg");
  }
  const Bytes jpeg(jpegBytes.begin(), jpegBytes.end());
  // Run-length rows: a few runs, then the end-of-bitmap mark; the rest is index 0.
  const Bytes rle = test::IndexedBmp(Indexed(4, 2, 4), 8, BmpPacking::kRle8);
  const struct {
    const char* name;
    Bytes bytes;
    std::int64_t maxBytes;
    std::optional<int> bits;  // read at this depth, or refused as too large
  } cases[] = {
      // 16000 × 16000: 1 GB rendered, and as much again for the bitmap.
      {"huge.svg", Svg(16000, 16000), kMaxDibBytes, std::nullopt},
      // 4 MB rendered and a 4 MB bitmap: the bitmap alone would fit.
      {"drawing.svg", Svg(1000, 1000), 6 * kMiB, std::nullopt},
      {"drawing.svg", Svg(1000, 1000), 9 * kMiB, 32},
      {"huge.png", test::PngDeclaring(16000, 10000, 6), kMaxDibBytes, std::nullopt},
      {"deep.png", test::PngDeclaring(9000, 9000, 2, 16), kMaxDibBytes, std::nullopt},
      {"wide.png", test::PngDeclaring(2000, 1000, 6), 15 * kMiB, std::nullopt},
      {"huge.jpg", JpegDeclaring(jpeg, 20000, 16000), kMaxDibBytes, std::nullopt},
      {"large.jpg", JpegDeclaring(jpeg, 2000, 2000), 8 * kMiB, std::nullopt},
      {"huge.bmp", BmpDeclaring(rle, 40000, 30000), kMaxDibBytes, std::nullopt},
      {"large.bmp", BmpDeclaring(rle, 3000, 3000), 8 * kMiB, std::nullopt},
      {"large.bmp", BmpDeclaring(rle, 3000, 3000), 10 * kMiB, 8},
      // A GIF is decoded into its logical screen, whatever size its picture declares.
      {"screen.gif", test::GifOnScreen(16000, 16000), kMaxDibBytes, std::nullopt},
      {"screen.gif", test::GifOnScreen(65535, 65535), kMaxDibBytes, std::nullopt},
      {"screen.gif", test::GifOnScreen(300, 200), kMaxDibBytes, 24},
      // An animated WebP's decoder keeps two canvases beside the one it hands over: 4000 ×
      // 4000 is 64 MB each.
      {"anim.webp", test::AnimatedWebp(4000, 4000), 160 * kMiB, std::nullopt},
      {"anim.webp", test::AnimatedWebp(300, 200), kMaxDibBytes, 32},
      // Valid, and within the bound at 1 bit, but Qt's decoders count 32 bits a pixel.
      {"mono.png", test::BlackMonoPng(60000, 60000), kMaxDibBytes, std::nullopt},
      // Pictures an SVG embeds are counted before the decoder decodes them: 3.6 GB.
      {"embeds.svg", test::SvgWith(10, 10, kHugeImage), kMaxDibBytes, std::nullopt},
      {"embeds.svgz", test::Gzip(test::SvgWith(10, 10, kHugeImage)), kMaxDibBytes, std::nullopt},
      // Four of 400 MB: each would fit, together they do not.
      {"many.svg", test::SvgWith(10, 10, kFourLargeImages), kMaxDibBytes, std::nullopt},
      // Packed, a document is small however large it unpacks.
      {"long.svgz", test::Gzip(test::SvgWith(10, 10, std::string(20 * kMiB, ' '))), 8 * kMiB,
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " (" << c.bytes.size() << " bytes), limit "
                                    << c.maxBytes / kMiB << " MiB");
    const Reading r = ReadMeasured(Write(c.name, c.bytes), c.maxBytes);
    std::printf("  %-12s %6zu bytes, limit %5lld MiB: %s, peak +%ld MiB, %.3f s\n", c.name,
                c.bytes.size(), static_cast<long long>(c.maxBytes / kMiB),
                r.read ? "read" : "refused", r.growthKb / 1024, r.seconds);
    if (c.bits) {
      ASSERT_TRUE(r.read) << "reason " << int(r.code);
      EXPECT_EQ(r.bits, *c.bits);
      EXPECT_LE(r.growthKb * 1024, c.maxBytes + 16 * kMiB);
    } else {
      ASSERT_FALSE(r.read);
      EXPECT_EQ(r.code, DibErrc::TooLarge);
      EXPECT_LE(r.growthKb * 1024, 16 * kMiB);  // nothing of the picture's size was allocated
    }
  }
}

// An SVG draws its embedded pictures and nothing from outside itself: a picture element naming
// a file, absolute or beside the SVG, or a web address, is left out however it is written,
// packed or not. The file it names is a real red picture; the embedded one is blue.
TEST_F(OpenDibTest, SvgReachesNothingOutsideItself) {
  QImage red(10, 10, QImage::Format_RGB32);
  red.fill(qRgb(255, 0, 0));
  const std::string redPath = Write("red.png", red, "png");
  QImage blue(10, 10, QImage::Format_RGB32);
  blue.fill(qRgb(0, 0, 255));
  QByteArray bluePng;
  {
    QBuffer buffer(&bluePng);
    buffer.open(QIODevice::WriteOnly);
    blue.save(&buffer, "png");
  }
  const std::string embedded = "<image x=\"10\" width=\"10\" height=\"10\" xlink:href=\"" +
                               test::DataAddress(Bytes(bluePng.begin(), bluePng.end())) + "\"/>";
  const std::string white = "<rect width=\"20\" height=\"10\" fill=\"white\"/>";
  const auto image = [](const std::string& attribute, const std::string& target) {
    return "<image width=\"10\" height=\"10\" " + attribute + "=\"" + target + "\"/>";
  };
  const struct {
    const char* name;
    std::string element;
  } cases[] = {
      {"absolute", image("xlink:href", redPath)},
      {"beside", image("xlink:href", "red.png")},
      {"file address", image("xlink:href", "file://" + redPath)},
      {"plain href", image("href", redPath)},
      {"other prefix",
       "<g xmlns:l=\"http://www.w3.org/1999/xlink\">" + image("l:href", redPath) + "</g>"},
      {"system file", image("xlink:href", "/etc/passwd")},
      {"inside a picture element", "<image width=\"10\" height=\"10\" xlink:href=\"" + redPath +
                                       "\"><title>logo</title></image>"},
  };
  for (const auto& c : cases) {
    for (const bool packed : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (packed ? ", packed" : ""));
      const Bytes svg = test::SvgWith(20, 10, white + c.element + embedded);
      const TDibImage dib =
          Picture(OpenDib(Write(packed ? "ref.svgz" : "ref.svg", packed ? test::Gzip(svg) : svg)));
      ASSERT_TRUE(HasPicture(dib));
      ASSERT_EQ(dib.Info->bmiHeader.biWidth, 20);
      // Row 5 from the bottom: the left half white, the right half the embedded blue.
      EXPECT_EQ(getpixel(dib, 5, 5), 0xFFFFFFu);
      EXPECT_EQ(getpixel(dib, 15, 5), 0xFF0000u);  // 0x00BBGGRR
    }
  }
}

// The reason for every file of the malformed corpus: the first check each one fails.
// clang-format off
const std::map<std::string, DibErrc> kMalformed = {
    {"bad-depth.bmp", DibErrc::Damaged},
    {"empty.bmp", DibErrc::NotAPicture},
    {"empty.png", DibErrc::NotAPicture},
    {"garbage.jpg", DibErrc::NotAPicture},
    {"garbage.png", DibErrc::NotAPicture},
    {"garbage.tga", DibErrc::NotAPicture},
    {"huge-100000x100000.bmp", DibErrc::Damaged},
    {"huge-100000x100000.png", DibErrc::TooLarge},
    {"huge-65000x65000.jpg", DibErrc::TooLarge},
    {"huge-65535x65535.bmp", DibErrc::Damaged},
    {"huge-65535x65535.gif", DibErrc::TooLarge},
    {"negative-width.bmp", DibErrc::Damaged},
    {"palette-count-huge.bmp", DibErrc::Damaged},
    {"pixels-past-end.bmp", DibErrc::Damaged},
    {"rle4-overrun.bmp", DibErrc::Damaged},
    {"rle8-overrun.bmp", DibErrc::Damaged},
    {"text.bmp", DibErrc::NotAPicture},
    {"truncated-header.jpg", DibErrc::Damaged},
    {"truncated-header.png", DibErrc::Damaged},
    {"truncated.bmp", DibErrc::Damaged},
    {"truncated.gif", DibErrc::Damaged},
    {"truncated.jpg", DibErrc::Damaged},
    {"truncated.png", DibErrc::Damaged},
    {"truncated.tif", DibErrc::Damaged},
    {"truncated.webp", DibErrc::Damaged},
    {"zero-width.bmp", DibErrc::Damaged},
};
// clang-format on

TEST(OpenDibMalformed, EveryFileSaysWhyAndGivesNoPicture) {
  const QDir dir(QStringLiteral(ZW_TEST_DATA_DIR "/../malformed"));
  const QStringList files = dir.entryList(QDir::Files, QDir::Name);
  ASSERT_GE(files.size(), 10) << "malformed corpus missing at " << dir.path().toStdString();
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    std::vector<int> seen;
    const auto read = OpenDib(dir.filePath(name).toStdString(), [&](int p) { seen.push_back(p); });
    ASSERT_FALSE(read.ok());
    const auto expected = kMalformed.find(name.toStdString());
    ASSERT_NE(expected, kMalformed.end()) << "no reason listed for this file";
    EXPECT_EQ(int(read.error().Code), int(expected->second));
    EXPECT_TRUE(seen.empty() || seen.back() < 100);  // never claims a finished picture
  }
}

}  // namespace
}  // namespace zw
