// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The expected marks of a ruling (ExpectedRulings.h) painted pixel by pixel.

#include <QImage>
#include <algorithm>

#include "tests/support/ExpectedRulings.h"

namespace zw::test {

inline QRgb ToQRgb(TColor c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The marks on a page of `background`, copied or merged by exclusive-or; the slanted lines
// are left out.
inline QImage PaintExpected(const ExpectedPage& e, int w, int h, QRgb background, bool xorMerge) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(background);
  const auto put = [&](int x, int y, TColor c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    QRgb* px = reinterpret_cast<QRgb*>(image.scanLine(y)) + x;
    *px = xorMerge ? (*px ^ (ToQRgb(c) & 0xFFFFFFu)) : ToQRgb(c);
  };
  for (const Mark& m : e.Marks) {
    if (m.Shape == Mark::Dot) {
      for (const auto& [x, y] : DiscPixels(m.X, m.Y, m.W)) put(x, y, m.Colour);
      continue;
    }
    for (int y = std::max(0, m.Y); y < std::min(h, m.Y + m.H); ++y) {
      for (int x = std::max(0, m.X); x < std::min(w, m.X + m.W); ++x) put(x, y, m.Colour);
    }
  }
  return image;
}

}  // namespace zw::test
