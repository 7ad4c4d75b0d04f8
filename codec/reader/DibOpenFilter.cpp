// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/reader/DibOpenFilter.h"

#include <QtGlobal>
#include <string>

#include "codec/reader/PictureFormats.h"

namespace zw {

namespace {

// The installed rows of the picture table, so the dialog offers what the reader reads. The
// window translates the descriptions (DibFilterToQt).
std::string BuildFilter() {
  std::string all;
  std::string each;
  for (const PictureFormatRow* f : InstalledPictureFormats()) {
    if (!all.empty()) all += ';';
    all += f->Patterns;
    each += '|';
    each += f->Description;
    each += '|';
    each += f->Patterns;
  }
  if (all.empty()) return {};
  // The dialogs open on the first entry, "Alle Bilder", the window's text of old; the same
  // patterns come again at the end beside every file.
  return std::string(QT_TRANSLATE_NOOP("DibOpenFilter", "Alle Bilder")) + '|' + all + each + '|' +
         QT_TRANSLATE_NOOP("DibOpenFilter", "Alle Bilddateien") + '|' + all + '|' +
         QT_TRANSLATE_NOOP("DibOpenFilter", "Alle Dateien") + "|*";
}

}  // namespace

const char* GetDIBOpenFilter() {
  static const std::string filter = BuildFilter();
  return filter.c_str();
}

}  // namespace zw
