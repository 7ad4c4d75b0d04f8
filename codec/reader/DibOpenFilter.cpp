// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/reader/DibOpenFilter.h"

#include <QImageReader>
#include <string>

namespace zw {

namespace {

struct FilterFormat {
  const char* QtFormat;
  const char* Description;
  const char* Patterns;
};

// The formats offered in the file dialog, each listed only when a decoder for it is installed.
// The window translates the descriptions (DibFilterToQt).
constexpr FilterFormat kFormats[] = {
    {"bmp", QT_TRANSLATE_NOOP("DibOpenFilter", "Windows-Bitmap"), "*.bmp;*.dib"},
    {"png", QT_TRANSLATE_NOOP("DibOpenFilter", "PNG-Bild"), "*.png"},
    {"jpeg", QT_TRANSLATE_NOOP("DibOpenFilter", "JPEG-Bild"), "*.jpg;*.jpeg;*.jpe;*.jfif"},
    {"gif", QT_TRANSLATE_NOOP("DibOpenFilter", "GIF-Bild"), "*.gif"},
    {"tiff", QT_TRANSLATE_NOOP("DibOpenFilter", "TIFF-Bild"), "*.tif;*.tiff"},
    {"webp", QT_TRANSLATE_NOOP("DibOpenFilter", "WebP-Bild"), "*.webp"},
    {"tga", QT_TRANSLATE_NOOP("DibOpenFilter", "Targa-Bild"), "*.tga"},
    {"ico", QT_TRANSLATE_NOOP("DibOpenFilter", "Windows-Symbol"), "*.ico"},
    {"ppm", QT_TRANSLATE_NOOP("DibOpenFilter", "Portable Anymap"), "*.pbm;*.pgm;*.ppm"},
};

std::string BuildFilter() {
  const QList<QByteArray> installed = QImageReader::supportedImageFormats();
  std::string all;
  std::string each;
  for (const FilterFormat& f : kFormats) {
    if (!installed.contains(QByteArray(f.QtFormat))) continue;
    if (!all.empty()) all += ';';
    all += f.Patterns;
    each += '|';
    each += f.Description;
    each += '|';
    each += f.Patterns;
  }
  if (all.empty()) return {};
  return std::string(QT_TRANSLATE_NOOP("DibOpenFilter", "Alle Bilder")) + '|' + all + each;
}

}  // namespace

const char* GetDIBOpenFilter() {
  static const std::string filter = BuildFilter();
  return filter.c_str();
}

}  // namespace zw
