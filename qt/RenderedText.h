// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPoint>
#include <QString>

class QPainter;

namespace zw {

// Draws a line of large text on a raster image from a rendering kept for the next draw of
// the same text (font, colour, resolution and hints), in the painter's pen colour with its
// baseline starting at `baseline`. Returns false, having drawn nothing, where the text is not
// large enough to be worth it or the painter is not one this works for; the caller then draws
// the text itself.
bool DrawRenderedText(QPainter& painter, QPoint baseline, const QString& text, const QFont& font,
                      const QFontMetrics& metrics);

}  // namespace zw
