// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPalette>
#include <QRect>
#include <cstdint>

#include "codec/DibImage.h"
#include "document/PaperDesign.h"
#include "render/PageScale.h"

class QPainter;

namespace zw {

// Paints the part `area` of the preview page on `painter`, whose device shows the page with
// its top-left corner at the origin, in logical pixels.
//
// `scale` is the preview's scale in logical pixels. On a high-density screen `deviceScale`
// is the same page built at the screen's device resolution (Dpi × device pixel ratio `dpr`):
// the area is then composed on an image of device pixels and drawn 1:1 onto the screen's
// pixels, so lines and text stay sharp. At ratio 1 the page is composed straight onto the
// painter.
//
// Only `area` is drawn: the painter is clipped to it, and pictures whose rows miss it are not
// converted at all.
// FIXME: the composition still walks every texture tile of the page, and picture drawing
// builds each tile's rows before the canvas can see them, so with a texture a strip costs
// about as much as all the page's tiles. Skipping tiles outside the area needs the page
// composition to know the area.
void PaintPreviewArea(QPainter& painter, const QRect& area, const TPageScale& scale,
                      const TPageScale& deviceScale, double dpr, const TPaperDesign& design,
                      const TDibImage& logo, const TDibImage& texture);

// The whole preview page composed once in device pixels, so that scrolling and dragging
// only copy the uncovered strip instead of composing it: with a texture a strip costs about
// as much as the whole page.
//
// Paint draws the same pixels as PaintPreviewArea with the same arguments. The page is
// composed again whenever anything the composition reads differs from when it was made:
// the design, both scales, the ratio, the pictures (their storage and header; a reloaded
// picture has new storage) and the application palette the system colours resolve from.
// A page of more than kMaxBytes is not kept; its areas are composed one by one.
class PreviewPageCache {
 public:
  static constexpr std::int64_t kMaxBytes = std::int64_t{64} << 20;

  void Paint(QPainter& painter, const QRect& area, const TPageScale& scale,
             const TPageScale& deviceScale, double dpr, const TPaperDesign& design,
             const TDibImage& logo, const TDibImage& texture);
  // Forgets the page; the next Paint composes it anew.
  void Clear();
  bool Holds() const { return !page_.isNull(); }

 private:
  // What identifies a picture without reading its pixels.
  struct PictureKey {
    const void* Storage = nullptr;
    const std::uint8_t* Bits = nullptr;
    const BitmapInfo* Info = nullptr;
    BitmapInfoHeader Header;
    std::int32_t BytesPerLine = 0;
    std::uint8_t HasPalette = 0;
    bool operator==(const PictureKey& other) const = default;
  };
  static PictureKey KeyOf(const TDibImage& dib);

  bool Matches(const TPageScale& scale, const TPageScale& deviceScale, double dpr,
               const TPaperDesign& design, const PictureKey& logo, const PictureKey& texture,
               const QPalette& palette) const;

  QImage page_;  // device pixels; null: nothing kept
  TPageScale scale_;
  TPageScale deviceScale_;
  double dpr_ = 0;
  TPaperDesign design_;
  PictureKey logo_;
  PictureKey texture_;
  QPalette palette_;
};

}  // namespace zw
