// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/PreviewPainter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdint>

#include "canvas/CullingCanvas.h"
#include "qt/QtCanvas.h"
#include "render/ComposePage.h"

namespace zw {

namespace {

void Compose(QPainter& painter, const QRect& area, const TPageScale& scale, int bandTop,
             const TPaperDesign& design, const TDibImage& logo, const TDibImage& texture) {
  QtCanvasOptions options;
  options.PageSize = QSize(scale.PageWidth, scale.PageHeight);
  options.BandTop = bandTop;
  options.DpiX = scale.Dpi;
  options.DpiY = scale.Dpi;
  options.Tech = Technology::RasterDisplay;
  options.DeferWholeFill = true;  // nothing else draws while the page is composed
  QtCanvas canvas(painter, options);
  // Pictures wholly outside the area are left out: converting them is nearly all the cost of
  // a texture page.
  CullingCanvas clipped(canvas, area.left(), area.top(), std::int64_t(area.right()) + 1,
                        std::int64_t(area.bottom()) + 1,
                        CullingCanvas::kDIBCalls | CullingCanvas::kStretchBlt);
  ComposePage(clipped, scale, design, logo, texture);
}

bool HighDensity(double dpr) { return dpr > 1.0 && std::isfinite(dpr); }

// The device pixels under the logical area, rounded outward.
QRect DeviceRect(const QRect& logical, double dpr) {
  const int left = int(std::floor(logical.left() * dpr));
  const int top = int(std::floor(logical.top() * dpr));
  const int right = int(std::ceil((logical.right() + 1) * dpr));
  const int bottom = int(std::ceil((logical.bottom() + 1) * dpr));
  return QRect(left, top, right - left, bottom - top);
}

// Draws the device pixels `device` of `image` 1:1 onto the screen's pixels under `logical`.
void DrawDevicePixels(QPainter& painter, const QRect& logical, const QRect& device, double dpr,
                      const QImage& image, const QRect& source) {
  painter.save();
  painter.setClipRect(logical, Qt::IntersectClip);
  painter.drawImage(
      QRectF(device.left() / dpr, device.top() / dpr, device.width() / dpr, device.height() / dpr),
      image, QRectF(source));
  painter.restore();
}

}  // namespace

void PaintPreviewArea(QPainter& painter, const QRect& area, const TPageScale& scale,
                      const TPageScale& deviceScale, double dpr, const TPaperDesign& design,
                      const TDibImage& logo, const TDibImage& texture) {
  const QRect page(0, 0, scale.PageWidth, scale.PageHeight);
  const QRect logical = area.intersected(page);
  if (logical.isEmpty()) return;

  if (!HighDensity(dpr)) {
    painter.save();
    painter.setClipRect(logical, Qt::IntersectClip);
    Compose(painter, logical, scale, 0, design, logo, texture);
    painter.restore();
    return;
  }

  const QRect device = DeviceRect(logical, dpr);
  QImage image(device.size(), QImage::Format_RGB32);
  if (image.isNull()) return;
  // The device page can be a pixel short of the logical one times the ratio.
  image.fill(Qt::white);
  {
    QPainter imagePainter(&image);
    // Rows move with the band top; columns with the painter's translation.
    imagePainter.translate(-device.left(), 0);
    Compose(imagePainter, device, deviceScale, device.top(), design, logo, texture);
  }
  DrawDevicePixels(painter, logical, device, dpr, image, image.rect());
}

PreviewPageCache::PictureKey PreviewPageCache::KeyOf(const TDibImage& dib) {
  PictureKey key;
  key.Storage = dib.Storage.get();
  key.Bits = dib.Bits;
  key.Info = dib.Info;
  if (dib.Info) key.Header = dib.Info->bmiHeader;
  key.BytesPerLine = dib.BytesPerLine;
  key.HasPalette = dib.HasPalette;
  return key;
}

bool PreviewPageCache::Matches(const TPageScale& scale, const TPageScale& deviceScale, double dpr,
                               const TPaperDesign& design, const PictureKey& logo,
                               const PictureKey& texture, const QPalette& palette) const {
  return !page_.isNull() && dpr == dpr_ && scale == scale_ && deviceScale == deviceScale_ &&
         logo == logo_ && texture == texture_ && palette == palette_ && design == design_;
}

void PreviewPageCache::Clear() { page_ = QImage(); }

void PreviewPageCache::Paint(QPainter& painter, const QRect& area, const TPageScale& scale,
                             const TPageScale& deviceScale, double dpr, const TPaperDesign& design,
                             const TDibImage& logo, const TDibImage& texture) {
  const QRect logical = area.intersected(QRect(0, 0, scale.PageWidth, scale.PageHeight));
  if (logical.isEmpty()) return;

  const bool dense = HighDensity(dpr);
  const PictureKey logoKey = KeyOf(logo);
  const PictureKey textureKey = KeyOf(texture);
  const QPalette palette = QGuiApplication::palette();
  if (!Matches(scale, deviceScale, dpr, design, logoKey, textureKey, palette)) {
    Clear();
    // The device page can be a pixel short of the logical one times the ratio; the image
    // covers every device pixel an area can round out to.
    const double width = dense ? std::ceil(scale.PageWidth * dpr) : scale.PageWidth;
    const double height = dense ? std::ceil(scale.PageHeight * dpr) : scale.PageHeight;
    if (width * height * 4 <= double(kMaxBytes))
      page_ = QImage(int(width), int(height), QImage::Format_RGB32);
    if (page_.isNull()) {
      PaintPreviewArea(painter, area, scale, deviceScale, dpr, design, logo, texture);
      return;
    }
    page_.fill(Qt::white);
    {
      QPainter pagePainter(&page_);
      Compose(pagePainter, page_.rect(), dense ? deviceScale : scale, 0, design, logo, texture);
    }
    scale_ = scale;
    deviceScale_ = deviceScale;
    dpr_ = dpr;
    design_ = design;
    logo_ = logoKey;
    texture_ = textureKey;
    palette_ = palette;
  }

  if (!dense) {
    painter.drawImage(logical.topLeft(), page_, logical);
    return;
  }
  const QRect device = DeviceRect(logical, dpr);
  DrawDevicePixels(painter, logical, device, dpr, page_, device);
}

}  // namespace zw
