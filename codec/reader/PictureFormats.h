// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <span>

namespace zw {

// One picture format the program reads. The file dialogs offer exactly these rows and the
// reader recognises exactly these, so the two cannot disagree.
struct PictureFormatRow {
  const char* QtFormat;     // the decoder's name for QImageReader
  const char* Description;  // German, translated by the window in the context "DibOpenFilter"
  const char* Patterns;     // "*.bmp;*.dib": the names the dialog shows
  // Whether the file's first bytes are this format's. Null for a format without a signature
  // of its own: such a file is taken by its name alone, and its decoder judges the header.
  bool (*HasSignature)(const QByteArray& head);
  // 1, 4 or 8 where a file of this format stores colour indices at that depth; may be null.
  int (*IndexedDepth)(const QByteArray& head);
};

// Every row, installed or not, in the order the dialog lists them.
std::span<const PictureFormatRow> AllPictureFormats();

// The rows whose decoder is installed on this system; the same for the whole run.
std::span<const PictureFormatRow* const> InstalledPictureFormats();

// The installed format whose signature the first bytes carry, or null.
const PictureFormatRow* PictureFormatOfSignature(const QByteArray& head);

// The installed format without a signature that a file of this suffix ("tga", "SVG") is, or
// null. Formats with a signature are never taken by their name: a file that lacks it is no
// picture of theirs.
const PictureFormatRow* PictureFormatOfSuffix(const QByteArray& suffix);

}  // namespace zw
