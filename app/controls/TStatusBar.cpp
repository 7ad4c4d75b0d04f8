// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TStatusBar.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent) {
  // Opaque: the window does not paint its background under the bar, so a partial repaint
  // through PaintOver leaves the rest of the bar's picture as it is.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize TStatusBar::sizeHint() const { return QSize(kFirstPanelWidth * 2, 19); }

QRect TStatusBar::PanelFrame(int panel) const {
  // Panels start two pixels below the bar's top edge, as on the classic status bar.
  const int top = 2;
  const int h = height() - top;
  if (panel == 0) return QRect(0, top, kFirstPanelWidth, h);
  const int left = kFirstPanelWidth + kPanelGap;
  return QRect(left, top, qMax(0, width() - left), h);
}

QRect TStatusBar::PanelRect(int panel) const { return PanelFrame(panel).adjusted(1, 1, -1, -1); }

void TStatusBar::PaintOver(const QRect& area, const std::function<void(QPainter&)>& draw) {
  if (!isVisible() || area.isEmpty()) return;
  over_ = &draw;
  repaint(area);  // synchronous: the bar is on screen when this returns
  over_ = nullptr;
}

void TStatusBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (over_) {
    (*over_)(painter);
    return;
  }
  painter.fillRect(rect(), palette().window());
  for (int panel = 0; panel < 2; ++panel) {
    const QRect frame = PanelFrame(panel);
    if (frame.width() <= 0) continue;
    // A one-pixel sunken border: dark above and left, light below and right.
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(frame.topLeft(), frame.topRight());
    painter.drawLine(frame.topLeft(), frame.bottomLeft());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    painter.drawLine(frame.topRight(), frame.bottomRight());
  }
  painter.save();
  const QRect drawn = PanelRect(1);
  painter.setClipRect(drawn);
  emit DrawPanel(&painter, 1, drawn);
  painter.restore();
}
