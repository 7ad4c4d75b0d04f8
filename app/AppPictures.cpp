// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppPictures.h"

#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <initializer_list>
#include <utility>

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

// `renderer` drawn at `size`: one renderer serves every size of an icon, read once.
QPixmap RenderWith(QSvgRenderer& renderer, QSize size) {
  const qreal scale = ScreenScale();
  QPixmap pixmap(size * scale);
  pixmap.setDevicePixelRatio(scale);
  pixmap.fill(Qt::transparent);
  if (renderer.isValid()) {
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  }
  return pixmap;
}

QIcon IconOfSizes(const QString& resource, std::initializer_list<int> sides) {
  EnsureResources();
  QSvgRenderer renderer(resource);
  QIcon icon;
  for (int side : sides) icon.addPixmap(RenderWith(renderer, QSize(side, side)));
  return icon;
}

// Sets the label's picture when the label is first shown: before it paints, so nothing shows
// without it.
class PictureOnShow : public QObject {
 public:
  PictureOnShow(QLabel* label, QString resource, QSize size)
      : QObject(label), resource_(std::move(resource)), size_(size) {
    label->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      auto* label = static_cast<QLabel*>(watched);
      label->removeEventFilter(this);
      label->setPixmap(zw::RenderPicture(resource_, size_));
      deleteLater();
    }
    return false;
  }

 private:
  QString resource_;
  QSize size_;
};

}  // namespace

namespace zw {

QPixmap RenderPicture(const QString& resource, QSize size) {
  EnsureResources();
  QSvgRenderer renderer(resource);
  return RenderWith(renderer, size);
}

void SetPictureWhenShown(QLabel* label, const QString& resource, QSize size) {
  if (label->isVisible())
    label->setPixmap(RenderPicture(resource, size));
  else
    new PictureOnShow(label, resource, size);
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

QIcon PictureIcon(const QString& resource) { return IconOfSizes(resource, {16, 24, 32, 48}); }

QIcon ApplicationIcon() {
  return IconOfSizes(QStringLiteral(":/icons/app.svg"), {16, 24, 32, 48, 64, 128, 256});
}

}  // namespace zw
