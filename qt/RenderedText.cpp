// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/RenderedText.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <cmath>
#include <cstdint>

namespace zw {

// Above 64 pixels QPainter no longer takes glyphs from its cache but fills each glyph's
// outline, a few milliseconds for one line at print sizes, paid again by every band and every
// repaint of the same page. On raster images the line is therefore rendered once onto a
// transparent image, kept for the next draw of the same text, and drawn with source-over.
// That gives the pixels of drawing the text directly, except where the soft edges of two
// glyphs overlap: their coverage is rounded once more, a few levels at most.
bool DrawRenderedText(QPainter& painter, QPoint baseline, const QString& text, const QFont& font,
                      const QFontMetrics& metrics) {
  constexpr int kLargestCachedGlyph = 64;
  constexpr qsizetype kMaxRenderedBytes = qsizetype(32) << 20;
  QPaintDevice* device = painter.device();
  if (font.pixelSize() <= kLargestCachedGlyph || !device || device->devType() != QInternal::Image ||
      !painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::Raster ||
      painter.opacity() != 1.0) {
    return false;
  }
  const QTransform& t = painter.deviceTransform();
  if (t.type() > QTransform::TxTranslate || t.dx() != std::trunc(t.dx()) ||
      t.dy() != std::trunc(t.dy())) {
    return false;
  }
  struct Rendered {
    QString Text;
    QString FontKey;
    QRgb Colour = 0;
    int Dpi = 0;
    QPainter::RenderHints Hints;
    int Margin = 0;
    QImage Image;
  };
  thread_local Rendered last;
  const QRgb colour = painter.pen().color().rgba();
  const int dpi = device->logicalDpiY();
  if (last.Image.isNull() || last.Text != text || last.FontKey != font.key() ||
      last.Colour != colour || last.Dpi != dpi || last.Hints != painter.renderHints()) {
    // Room on every side for glyphs reaching beyond their advance, ascent and descent.
    const int margin = metrics.height();
    const std::int64_t w = std::int64_t(metrics.horizontalAdvance(text)) + 2 * margin;
    const std::int64_t h = std::int64_t(metrics.height()) + 2 * margin;
    if (w <= 0 || h <= 0 || w * h * 4 > kMaxRenderedBytes) return false;
    QImage image(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return false;
    image.setDevicePixelRatio(1);
    image.setDotsPerMeterX(int(std::lround(device->logicalDpiX() / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(Qt::transparent);
    {
      QPainter p(&image);
      p.setRenderHints(painter.renderHints());
      p.setFont(font);
      p.setPen(painter.pen().color());
      p.drawText(QPoint(margin, margin + metrics.ascent()), text);
    }
    last = Rendered{text, font.key(), colour, dpi, painter.renderHints(), margin, image};
  }
  const QPainter::CompositionMode mode = painter.compositionMode();
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.drawImage(baseline - QPoint(last.Margin, last.Margin + metrics.ascent()), last.Image);
  painter.setCompositionMode(mode);
  return true;
}

}  // namespace zw
