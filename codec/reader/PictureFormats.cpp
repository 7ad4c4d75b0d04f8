// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/reader/PictureFormats.h"

#include <QCoreApplication>
#include <QImageReader>
#include <cstdint>
#include <cstring>
#include <vector>

namespace zw {

namespace {

// Holds the table of picture formats and finds the row a file belongs to, by its first bytes or by
// its suffix. Both lookups walk the rows whose decoder Qt reports, a list built on first use and
// kept for the whole run. They divide the table between them: rows with a signature test are found
// by bytes alone, rows without one by suffix alone. Signatures are compared with an explicit
// length because some contain zero bytes, and a head too short for the comparison simply does not
// match.
bool StartsWith(const QByteArray& head, const char* magic, int size, int at = 0) {
  return head.size() >= at + size && std::memcmp(head.constData() + at, magic, size) == 0;
}

// Checks no bounds: the caller makes sure that `at + 2` bytes exist. The bytes 18 00 (hex) give
// 24.
std::uint32_t Le16(const QByteArray& b, int at) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(b.constData()) + at;
  return p[0] | (p[1] << 8);
}

std::uint32_t Le32(const QByteArray& b, int at) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(b.constData()) + at;
  // The top byte is widened to unsigned before its shift, since a value from 0x80 up would
  // otherwise be shifted into the sign bit of an int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Other depths give 0, meaning no indices: 8 stays 8, 24 becomes 0.
int IndexedDepthOf(int bits) { return bits == 1 || bits == 4 || bits == 8 ? bits : 0; }

int BmpIndexedDepth(const QByteArray& head) {
  // Offset 28 plus two bytes makes 30, which covers every read below, so the unchecked readers
  // stay inside the head.
  if (head.size() < 30) return 0;
  const std::uint32_t infoSize = Le32(head, 14);
  // The old OS/2 header keeps the bit count at offset 24, every later one at 28.
  const int bits = static_cast<int>(infoSize == 12 ? Le16(head, 24) : Le16(head, 28));
  return IndexedDepthOf(bits);
}

int PngIndexedDepth(const QByteArray& head) {
  // The 8-byte signature, the chunk's length and type (8) and width and height (8) put the bit
  // depth at offset 24 and the colour type at 25.
  if (head.size() < 26) return 0;
  const int bitDepth = static_cast<std::uint8_t>(head[24]);
  const int colourType = static_cast<std::uint8_t>(head[25]);
  if (colourType != 3) return 0;  // palette pictures only
  // Two-bit indices are reported as 4, the smallest of the depths 1, 4 and 8 that holds their
  // values 0 to 3.
  return bitDepth == 2 ? 4 : IndexedDepthOf(bitDepth);
}

// The signatures are disjoint, so the order of the rows does not decide between formats.
// Formats without one (TGA, SVG, the Windows cursor, WBMP, XBM) are found by their names
// alone: most TGAs start with the cursor's bytes (0 0 2 0), and trying their lenient decoders
// on any file would take damaged pictures and other files for garbage pictures.
constexpr PictureFormatRow kFormats[] = {
    {"bmp", QT_TRANSLATE_NOOP("DibOpenFilter", "Windows-Bitmap"), "*.bmp;*.dib",
     [](const QByteArray& h) { return StartsWith(h, "BM", 2); }, BmpIndexedDepth},
    {"png", QT_TRANSLATE_NOOP("DibOpenFilter", "PNG-Bild"), "*.png",
     [](const QByteArray& h) { return StartsWith(h, "\x89PNG\r\n\x1a\n", 8); }, PngIndexedDepth},
    {"jpeg", QT_TRANSLATE_NOOP("DibOpenFilter", "JPEG-Bild"), "*.jpg;*.jpeg;*.jpe;*.jfif",
     [](const QByteArray& h) { return StartsWith(h, "\xff\xd8\xff", 3); }, nullptr},
    {"gif", QT_TRANSLATE_NOOP("DibOpenFilter", "GIF-Bild"), "*.gif",
     [](const QByteArray& h) { return StartsWith(h, "GIF87a", 6) || StartsWith(h, "GIF89a", 6); },
     nullptr},
    {"tiff", QT_TRANSLATE_NOOP("DibOpenFilter", "TIFF-Bild"), "*.tif;*.tiff",
     [](const QByteArray& h) { return StartsWith(h, "II*\0", 4) || StartsWith(h, "MM\0*", 4); },
     nullptr},
    {"webp", QT_TRANSLATE_NOOP("DibOpenFilter", "WebP-Bild"), "*.webp",
     [](const QByteArray& h) { return StartsWith(h, "RIFF", 4) && StartsWith(h, "WEBP", 4, 8); },
     nullptr},
    {"tga", QT_TRANSLATE_NOOP("DibOpenFilter", "Targa-Bild"), "*.tga", nullptr, nullptr},
    {"ico", QT_TRANSLATE_NOOP("DibOpenFilter", "Windows-Symbol"), "*.ico",
     [](const QByteArray& h) { return StartsWith(h, "\0\0\1\0", 4); }, nullptr},
    {"ppm", QT_TRANSLATE_NOOP("DibOpenFilter", "Portable Anymap"), "*.pbm;*.pgm;*.ppm",
     [](const QByteArray& h) { return h.size() >= 2 && h[0] == 'P' && h[1] >= '1' && h[1] <= '6'; },
     nullptr},
    {"svg", QT_TRANSLATE_NOOP("DibOpenFilter", "SVG-Grafik"), "*.svg;*.svgz", nullptr, nullptr},
    {"icns", QT_TRANSLATE_NOOP("DibOpenFilter", "macOS-Symbol"), "*.icns",
     [](const QByteArray& h) { return StartsWith(h, "icns", 4); }, nullptr},
    {"cur", QT_TRANSLATE_NOOP("DibOpenFilter", "Windows-Mauszeiger"), "*.cur", nullptr, nullptr},
    {"xpm", QT_TRANSLATE_NOOP("DibOpenFilter", "X11-Pixmap"), "*.xpm",
     [](const QByteArray& h) { return StartsWith(h, "/* XPM", 6); }, nullptr},
    {"xbm", QT_TRANSLATE_NOOP("DibOpenFilter", "X11-Bitmap"), "*.xbm", nullptr, nullptr},
    {"wbmp", QT_TRANSLATE_NOOP("DibOpenFilter", "WAP-Bitmap"), "*.wbmp", nullptr, nullptr},
    {"mng", QT_TRANSLATE_NOOP("DibOpenFilter", "MNG-Bild"), "*.mng",
     [](const QByteArray& h) { return StartsWith(h, "\x8aMNG\r\n\x1a\n", 8); }, nullptr},
};

std::vector<const PictureFormatRow*> FindInstalled() {
  const QList<QByteArray> installed = QImageReader::supportedImageFormats();
  std::vector<const PictureFormatRow*> rows;
  for (const PictureFormatRow& row : kFormats) {
    // The pointer leads into the static table, so it stays valid; the table's order is kept.
    if (installed.contains(QByteArray(row.QtFormat))) rows.push_back(&row);
  }
  return rows;
}

}  // namespace

std::span<const PictureFormatRow> AllPictureFormats() { return kFormats; }

std::span<const PictureFormatRow* const> InstalledPictureFormats() {
  // Filled once, by the first caller, and never changed afterwards, so returned spans stay valid.
  // A decoder that becomes available later is not noticed.
  static const std::vector<const PictureFormatRow*> rows = FindInstalled();
  return rows;
}

const PictureFormatRow* PictureFormatOfSignature(const QByteArray& head) {
  for (const PictureFormatRow* row : InstalledPictureFormats()) {
    // Rows without a signature have a null test and must be passed over before the call. An empty
    // head matches nothing.
    if (row->HasSignature != nullptr && row->HasSignature(head)) return row;
  }
  return nullptr;
}

const PictureFormatRow* PictureFormatOfSuffix(const QByteArray& suffix) {
  if (suffix.isEmpty()) return nullptr;
  // The suffix comes without its dot: "SVG" becomes "*.svg".
  const QByteArray pattern = "*." + suffix.toLower();
  for (const PictureFormatRow* row : InstalledPictureFormats()) {
    if (row->HasSignature != nullptr) continue;
    // Splitting compares whole patterns, so "sv" does not match "*.svg;*.svgz".
    if (QByteArray(row->Patterns).split(';').contains(pattern)) return row;
  }
  return nullptr;
}

}  // namespace zw
