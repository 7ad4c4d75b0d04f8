// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TPaintBox.h"

#include <QMouseEvent>
#include <QPainter>

// Turns the widget's paint and mouse events into signals; painter and events are passed on as bare
// pointers, so listeners need direct connections and must not keep them.
TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) { setCursor(Qt::PointingHandCursor); }

void TPaintBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  emit Paint(&painter);
}

void TPaintBox::mousePressEvent(QMouseEvent* event) { emit MouseDown(event); }

void TPaintBox::mouseMoveEvent(QMouseEvent* event) { emit MouseMove(event); }

void TPaintBox::mouseReleaseEvent(QMouseEvent* event) { emit MouseUp(event); }
