// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace zw {

// One ready design of the gallery: the name it is shown by and its design file.
struct Preset {
  QString Name;
  QString Path;
  friend bool operator==(const Preset&, const Preset&) = default;
};

// The folder of the ready designs, found from the program's folder the same way in the build
// tree (build/bin → build/share/zeilwerk/presets) as installed (/usr/bin →
// /usr/share/zeilwerk/presets).
QString PresetsFolder(const QString& programDir);

// The ready designs in `folder`, in the order of its index ("presets.index": a line per design,
// "<file name without .zwk> <shown name>", UTF-8; lines starting with # are comments). A
// design whose file is missing is left out; no index, no designs.
QList<Preset> ReadPresets(const QString& folder);

// The first page of the design file `path` on the whole sheet of its own paper, else of A4
// (the printer's page is not asked: thumbnails of every classic design look alike), as large
// as fits in `box`, with its logo and texture read as opening the file reads them. A null
// image when the file cannot be read.
QImage DesignThumbnail(const QString& path, QSize box);

}  // namespace zw
