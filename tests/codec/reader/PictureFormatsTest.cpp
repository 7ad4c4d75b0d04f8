// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/reader/PictureFormats.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <string>
#include <vector>

#include "codec/reader/DibOpenFilter.h"
#include "codec/reader/OpenDib.h"
#include "tests/support/qt/PictureBytes.h"

namespace zw {
namespace {

using test::Bytes;

constexpr int kSide = 16;  // square: icns takes nothing else

std::vector<std::string> Split(const std::string& s, char by) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = s.find(by, start)) != std::string::npos; start = at + 1) {
    parts.push_back(s.substr(start, at - start));
  }
  parts.push_back(s.substr(start));
  return parts;
}

QImage Colourful() {
  QImage image(kSide, kSide, QImage::Format_RGB32);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) image.setPixel(x, y, qRgb(16 * x, 16 * y, 90));
  return image;
}

Bytes Written(const QImage& image, const QByteArray& format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  EXPECT_TRUE(writer.write(image))
      << format.constData() << ": " << writer.errorString().toStdString();
  return Bytes(bytes.begin(), bytes.end());
}

// A small real file of the format `row`, as a file named `*.suffix` holds it: Qt writes what
// it can, the rest is built byte by byte.
Bytes PictureFile(const PictureFormatRow& row, const QByteArray& suffix) {
  const QImage image = Colourful();
  const QByteArray format = row.QtFormat;
  if (format == "gif") {
    test::IndexedPicture pic;
    pic.width = pic.height = kSide;
    pic.palette = {{255, 0, 0}, {0, 0, 255}};
    for (int i = 0; i < kSide * kSide; ++i)
      pic.index.push_back(static_cast<std::uint8_t>(i % 3 == 0));
    return test::Gif(pic);
  }
  if (format == "tga") {
    Bytes rgb;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const QRgb c = image.pixel(x, y);
        rgb.insert(rgb.end(),
                   {static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
                    static_cast<std::uint8_t>(qBlue(c))});
      }
    }
    return test::Tga(kSide, kSide, rgb);
  }
  if (format == "svg") {
    const std::string text =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" "
        "height=\"16\"><rect width=\"16\" height=\"8\" fill=\"red\"/></svg>";
    const Bytes svg(text.begin(), text.end());
    return suffix == "svgz" ? test::Gzip(svg) : svg;
  }
  if (format == "cur") {
    // Qt writes icons only; a cursor differs in its type field (2) and keeps its hot spot
    // where the icon keeps planes and bit count.
    Bytes cur = Written(image, "ico");
    if (cur.size() > 2) cur[2] = 2;
    return cur;
  }
  if (format == "mng") return test::MngOfPng(Written(image, "png"));
  // The writer named by the suffix where Qt has one (pbm, pgm and ppm differ), else the format's.
  const bool bySuffix = QImageWriter::supportedImageFormats().contains(suffix);
  if (!bySuffix && !QImageWriter::supportedImageFormats().contains(format)) {
    ADD_FAILURE() << "no way to make a ." << suffix.constData() << " file";
    return {};
  }
  return Written(image, bySuffix ? suffix : format);
}

// The first entry, one per format, then "Alle Bilddateien" and "Alle Dateien".
TEST(PictureFormats, TheFilterOffersTheInstalledRowsAndTheTwoCatchAlls) {
  const std::vector<std::string> parts = Split(GetDIBOpenFilter(), '|');
  const auto rows = InstalledPictureFormats();
  ASSERT_FALSE(rows.empty());
  ASSERT_EQ(parts.size(), 2 * (rows.size() + 3)) << GetDIBOpenFilter();
  std::string all;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i]->QtFormat);
    EXPECT_EQ(parts[2 + 2 * i], rows[i]->Description);
    EXPECT_EQ(parts[3 + 2 * i], rows[i]->Patterns);
    all += (i == 0 ? "" : ";") + std::string(rows[i]->Patterns);
  }
  EXPECT_EQ(parts[1], all);
  const std::size_t n = parts.size();
  EXPECT_EQ(parts[n - 4], "Alle Bilddateien");
  EXPECT_EQ(parts[n - 3], all);
  EXPECT_EQ(parts[n - 2], "Alle Dateien");
  EXPECT_EQ(parts[n - 1], "*");
}

// This system has every decoder the table names (qt6-image-formats-plugins and Qt Svg), so
// every row is offered and tested below; a missing one would hide its row from these tests.
TEST(PictureFormats, EveryRowHasItsDecoderHere) {
  const auto installed = InstalledPictureFormats();
  for (const PictureFormatRow& row : AllPictureFormats()) {
    EXPECT_NE(std::find(installed.begin(), installed.end(), &row), installed.end())
        << "no decoder for " << row.QtFormat;
  }
}

// A real file of every pattern the dialog offers is read. A format with a signature is known
// by it under any name; one without is taken by its name alone (in any case), never guessed.
TEST(PictureFormats, EveryOfferedPatternIsRead) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const PictureFormatRow* row : InstalledPictureFormats()) {
    for (const std::string& pattern : Split(row->Patterns, ';')) {
      SCOPED_TRACE(pattern);
      ASSERT_EQ(pattern.rfind("*.", 0), 0u);
      const QByteArray suffix = QByteArray::fromStdString(pattern.substr(2));
      const Bytes bytes = PictureFile(*row, suffix);
      ASSERT_FALSE(bytes.empty());
      const bool bySignature = row->HasSignature != nullptr;
      struct Name {
        std::string name;
        bool read;
      };
      const Name names[] = {
          {"picture." + suffix.toStdString(), true},
          {"PICTURE." + suffix.toUpper().toStdString(), true},
          {"picture.bin", bySignature},
      };
      for (const Name& n : names) {
        SCOPED_TRACE(n.name);
        const std::string path = dir.filePath(QString::fromStdString(n.name)).toStdString();
        test::WriteFile(path, bytes);
        const auto read = OpenDib(path);
        if (!n.read) {
          ASSERT_FALSE(read.ok());
          EXPECT_EQ(read.error().Code, DibErrc::NotAPicture);
          continue;
        }
        ASSERT_TRUE(read.ok()) << "reason " << int(read.error().Code);
        EXPECT_EQ(read.value().Info->bmiHeader.biWidth, kSide);
        EXPECT_EQ(read.value().Info->bmiHeader.biHeight, kSide);
      }
    }
  }
}

}  // namespace
}  // namespace zw
