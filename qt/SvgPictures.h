// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <map>
#include <vector>

class QPainter;

namespace zw {

// Pictures in an SVG of QSvgGenerator, each held once: the generator encodes a picture anew
// for every draw, so a page tiled with its texture would hold it once per tile. Each picture is
// drawn as a small marker instead, which Resolve then replaces by a reference to one copy of
// the picture in the document's <defs>. The generator writes a picture whole into the target
// whatever its source rectangle, and so does this; the document renders as the generator's own.
class SvgPictures {
 public:
  // Draws `image` into `target` as the painter (on a QSvgGenerator) would.
  void Draw(QPainter& painter, const QRect& target, const QImage& image);

  // The generator's document `svg` with the markers replaced: the first draw of a picture at a
  // size defines it, every draw refers to a definition. Empty when a marker drawn is not
  // found in it.
  QByteArray Resolve(const QByteArray& svg) const;

 private:
  // The marker of picture `index`: an image no drawing makes, which names the picture.
  static QImage Marker(int index);
  static int MarkerIndex(const QByteArray& pngBase64);

  std::vector<QImage> pictures_;
  std::map<qint64, int> byKey_;  // the picture's index by its cacheKey
  std::vector<QImage> markers_;
  int draws_ = 0;
};

}  // namespace zw
