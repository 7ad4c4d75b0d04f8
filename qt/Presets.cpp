// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/Presets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cmath>

#include "codec/reader/OpenDib.h"
#include "document/DesignFile.h"
#include "image/DibTreatments.h"
#include "qt/DesignPageLayout.h"
#include "qt/PageRenderer.h"
#include "render/PageScale.h"

namespace zw {

namespace {

// Turns the index of a preset folder into a list of designs, and renders the page of one design
// file as a small image. The paths ReadPresets returns can go straight to DesignThumbnail. The
// functions share no state and read their files anew on each call. Failures show only as an empty
// list or a null image.
constexpr char kIndexName[] = "presets.index";
constexpr char kDesignSuffix[] = ".zwk";
// Composed at this resolution and scaled down smoothly: at thumbnail size itself thin lines
// and small dots would fall between the pixels.
constexpr int kThumbnailDpi = 60;

// The sheet a thumbnail shows: the design's own paper, else A4 (the printer is not asked:
// thumbnails of every classic design look alike).
QSizeF ThumbnailSheetMm(const TPaperDesign& design) {
  // The A4 fallback returns before the orientation is looked at, so it is upright (210 × 297 mm)
  // even for a landscape design.
  const QPageSize paper = DesignPageSize(design.PageSetup);
  if (!paper.isValid()) return QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
  const QSizeF portrait = paper.size(QPageSize::Millimeter);
  return design.PageSetup.Orientation == PageOrientation::Landscape ? portrait.transposed()
                                                                    : portrait;
}

TDibImage ReadPicture(const std::string& path) {
  if (path.empty()) return {};
  // A picture that cannot be opened becomes an empty one, so it does not fail the whole thumbnail.
  return OpenDib(path).value_or({});
}

}  // namespace

QString PresetsFolder(const QString& programDir) {
  return QDir::cleanPath(QDir(programDir).filePath(QStringLiteral(ZW_PRESETS_FROM_BIN)));
}

QList<Preset> ReadPresets(const QString& folder) {
  QList<Preset> presets;
  QFile index(QDir(folder).filePath(QString::fromLatin1(kIndexName)));
  if (!index.open(QIODevice::ReadOnly | QIODevice::Text)) return presets;
  QTextStream in(&index);
  in.setEncoding(QStringConverter::Utf8);
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    // Only the first space separates: "blue Blue sky" gives blue.zwk shown as "Blue sky". A file
    // name therefore cannot hold a space, and a line without one is skipped.
    const qsizetype space = line.indexOf(u' ');
    if (space <= 0) continue;
    const QString path = QDir(folder).filePath(line.left(space) + QLatin1String(kDesignSuffix));
    if (!QFileInfo(path).isFile()) continue;
    presets.append({line.mid(space + 1).trimmed(), path});
  }
  return presets;
}

QImage DesignThumbnail(const QString& path, QSize box) {
  const auto parsed = ReadDesignFile(path.toStdString());
  if (!parsed || box.isEmpty()) return {};
  const TPaperDesign design = ApplyToDesign(parsed.value(), NewDesign());
  const TDibImage logo = ReadPicture(design.FilenameEdit1);
  TDibImage texture = ReadPicture(design.FilenameEdit2);
  if (HasPicture(texture)) PrepareTexture(texture, design);

  const QSizeF sheet = ThumbnailSheetMm(design);
  PrinterPage page;
  // Millimetres to pixels: upright A4 becomes 496 × 702.
  page.Width = int(std::lround(sheet.width() / kMmPerInch * kThumbnailDpi));
  page.Height = int(std::lround(sheet.height() / kMmPerInch * kThumbnailDpi));
  page.LogPixelsX = kThumbnailDpi;
  page.LogPixelsY = kThumbnailDpi;
  const QImage composed =
      RenderPageToImage(PrinterPageScale(page, TCalibration{}), design, logo, texture);
  if (composed.isNull()) return {};
  // The shape is kept, so one side may stay short of the box: 496 × 702 in 200 × 200 gives 141 ×
  // 200.
  return composed.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace zw
