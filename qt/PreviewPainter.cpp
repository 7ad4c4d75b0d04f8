#include "qt/PreviewPainter.h"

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
  QtCanvas canvas(painter, options);
  // Pictures wholly outside the area are left out: converting them is nearly all the cost of
  // a texture page.
  CullingCanvas clipped(canvas, area.left(), area.top(), std::int64_t(area.right()) + 1,
                        std::int64_t(area.bottom()) + 1,
                        CullingCanvas::kDIBCalls | CullingCanvas::kStretchBlt);
  ComposePage(clipped, scale, design, logo, texture);
}

}  // namespace

void PaintPreviewArea(QPainter& painter, const QRect& area, const TPageScale& scale,
                      const TPageScale& deviceScale, double dpr, const TPaperDesign& design,
                      const TDibImage& logo, const TDibImage& texture) {
  const QRect page(0, 0, scale.PageWidth, scale.PageHeight);
  const QRect logical = area.intersected(page);
  if (logical.isEmpty()) return;

  if (!(dpr > 1.0) || !std::isfinite(dpr)) {
    painter.save();
    painter.setClipRect(logical, Qt::IntersectClip);
    Compose(painter, logical, scale, 0, design, logo, texture);
    painter.restore();
    return;
  }

  // The device pixels under the logical area, rounded outward.
  const int left = int(std::floor(logical.left() * dpr));
  const int top = int(std::floor(logical.top() * dpr));
  const int right = int(std::ceil((logical.right() + 1) * dpr));
  const int bottom = int(std::ceil((logical.bottom() + 1) * dpr));
  const QRect device(left, top, right - left, bottom - top);
  QImage image(device.size(), QImage::Format_RGB32);
  if (image.isNull()) return;
  // The device page can be a pixel short of the logical one times the ratio.
  image.fill(Qt::white);
  {
    QPainter imagePainter(&image);
    // Rows move with the band top; columns with the painter's translation.
    imagePainter.translate(-left, 0);
    Compose(imagePainter, device, deviceScale, top, design, logo, texture);
  }
  painter.save();
  painter.setClipRect(logical, Qt::IntersectClip);
  painter.drawImage(QRectF(left / dpr, top / dpr, device.width() / dpr, device.height() / dpr),
                    image, QRectF(image.rect()));
  painter.restore();
}

}  // namespace zw
