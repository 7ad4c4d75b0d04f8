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
constexpr FilterFormat kFormats[] = {
    {"bmp", "Windows-Bitmap", "*.bmp;*.dib"},
    {"png", "PNG-Bild", "*.png"},
    {"jpeg", "JPEG-Bild", "*.jpg;*.jpeg;*.jpe;*.jfif"},
    {"gif", "GIF-Bild", "*.gif"},
    {"tiff", "TIFF-Bild", "*.tif;*.tiff"},
    {"webp", "WebP-Bild", "*.webp"},
    {"tga", "Targa-Bild", "*.tga"},
    {"ico", "Windows-Symbol", "*.ico"},
    {"ppm", "Portable Anymap", "*.pbm;*.pgm;*.ppm"},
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
  return "Alle Bilder|" + all + each;
}

}  // namespace

const char* GetDIBOpenFilter() {
  static const std::string filter = BuildFilter();
  return filter.c_str();
}

}  // namespace zw
