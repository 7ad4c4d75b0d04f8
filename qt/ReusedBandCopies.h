// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <vector>

#include "render/PageScale.h"

class QPainter;

namespace zw {

// Further copies of a page printed as raster bands, drawn from the bands of its first copy.
//
// Qt's PDF engine (QPdfWriter, and QPrinter printing to a PDF file or through CUPS) writes an
// image once per QImage::cacheKey() and later only refers to that image object. So each band
// of the first copy is composed through an image of its own over the one band memory, and
// those images are kept; a later copy draws them again, and the engine refers to the bands it
// wrote without reading their pixels, which by then hold another band. Any other paint engine
// (a Windows printer) would read them: there every copy is composed afresh, as
// `DrawsByReference` tells.
class ReusedBandCopies {
 public:
  // Whether `painter` draws an image it has drawn before by reference.
  static bool DrawsByReference(QPainter& painter);

  // Starts keeping the bands of the page of `scale`, at vertical resolution `dpiY` in bands of
  // `bandRows` rows, and forgets those kept before.
  void Start(const TPageScale& scale, int dpiY, int bandRows);
  // Keeps `band`, drawn at page row `top`. Nothing may write to the image any more: writing
  // would give it another cache key.
  void Keep(const QImage& band, int top);
  // Marks the page whole: every band of it is kept.
  void Complete() { complete_ = true; }

  // Whether the kept bands are the whole page of `scale` at `dpiY` in bands of `bandRows`.
  bool HoldsPage(const TPageScale& scale, int dpiY, int bandRows) const;
  int Bands() const { return int(bands_.size()); }
  // Draws kept band `index` again where it was drawn.
  void DrawAgain(QPainter& painter, int index) const;

 private:
  struct Band {
    QImage Image;
    int Top = 0;
  };
  std::vector<Band> bands_;
  TPageScale scale_;
  int dpiY_ = 0;
  int bandRows_ = 0;
  bool complete_ = false;
};

}  // namespace zw
