// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPainter>
#include <QRect>
#include <QWidget>
#include <functional>

// A status bar of two panels: the first kFirstPanelWidth pixels wide and empty, the second
// reaching to the right end and drawn by its owner through DrawPanel.
//
// The bar paints its whole area itself (it is opaque), so that PaintOver can draw on top of
// what is on screen without anything underneath being painted first.
class TStatusBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kFirstPanelWidth = 250;
  static constexpr int kPanelGap = 2;

  explicit TStatusBar(QWidget* parent = nullptr);

  // The drawing area of a panel (inside its sunken border), in the bar's coordinates.
  QRect PanelRect(int panel) const;

  // Draws `draw` at once over the bar's current picture, limited to `area`, without erasing
  // anything first. Does nothing while the bar is not visible.
  void PaintOver(const QRect& area, const std::function<void(QPainter&)>& draw);

  QSize sizeHint() const override;

 signals:
  // The owner-drawn panel (index 1) is to be drawn into `rect` on `canvas`, whose background
  // the bar has just painted.
  void DrawPanel(QPainter* canvas, int panel, const QRect& rect);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect PanelFrame(int panel) const;

  const std::function<void(QPainter&)>* over_ = nullptr;
};
