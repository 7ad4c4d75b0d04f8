// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppPictures.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

// The resources are compiled into the static app library; referencing them here keeps the
// linker from dropping them from programs that only use the windows. Q_INIT_RESOURCE has to
// stand outside any namespace.
static void EnsureResources() {
  static const bool done = [] {
    Q_INIT_RESOURCE(zeilwerk);
    return true;
  }();
  (void)done;
}

namespace {

qreal ScreenScale() {
  const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  return app ? app->devicePixelRatio() : 1.0;
}

}  // namespace

namespace zw {

QPixmap RenderPicture(const QString& resource, QSize size) {
  EnsureResources();
  const qreal scale = ScreenScale();
  QPixmap pixmap(size * scale);
  pixmap.setDevicePixelRatio(scale);
  pixmap.fill(Qt::transparent);
  QSvgRenderer renderer(resource);
  if (renderer.isValid()) {
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  }
  return pixmap;
}

QPixmap RenderButtonFace(const QString& resource, QSize size, const QString& caption,
                         bool pressed) {
  QPixmap pixmap = RenderPicture(resource, size);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::TextAntialiasing);
  QFont font(QStringLiteral("Arial"));
  font.setBold(true);
  font.setPixelSize(12);
  painter.setFont(font);
  const int shift = pressed ? 1 : 0;
  QRect textRect;
  if (size.height() > 40) {
    // Tall faces: a 28-pixel icon at the top, the caption below it.
    textRect = QRect(shift, 33 + shift, size.width(), size.height() - 37);
  } else {
    // Flat faces: a 20-pixel icon at the left, the caption right of it.
    const int iconRight = 6 + 20;
    textRect = QRect(iconRight + 2 + shift, shift, size.width() - iconRight - 6, size.height());
  }
  painter.setPen(QColor(0x4A, 0x2A, 0x12));
  painter.drawText(textRect, Qt::AlignCenter, caption);
  return pixmap;
}

QIcon PictureIcon(const QString& resource) {
  QIcon icon;
  for (int side : {16, 24, 32, 48}) icon.addPixmap(RenderPicture(resource, QSize(side, side)));
  return icon;
}

QIcon ApplicationIcon() {
  QIcon icon;
  for (int side : {16, 24, 32, 48, 64, 128, 256})
    icon.addPixmap(RenderPicture(QStringLiteral(":/icons/app.svg"), QSize(side, side)));
  return icon;
}

}  // namespace zw
