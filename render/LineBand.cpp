// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/LineBand.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace zw {

BandCanvas::BandCanvas(DeviceContext& inner, LineBand band, Pass pass)
    : ForwardingCanvas(inner), band_(band), draw_(pass == Pass::Draw) {}

void BandCanvas::SetPenColor(TColor color) {
  if (draw_) ForwardingCanvas::SetPenColor(color);
}

void BandCanvas::SetPenWidth(int width) {
  penWidth_ = width;
  if (draw_) ForwardingCanvas::SetPenWidth(width);
}

void BandCanvas::SetPenMode(PenMode mode) {
  if (draw_) ForwardingCanvas::SetPenMode(mode);
}

void BandCanvas::SetBrushColor(TColor color) {
  if (draw_) ForwardingCanvas::SetBrushColor(color);
}

void BandCanvas::Mark(std::int64_t first, std::int64_t last) {
  // Kept marks lie within the band, so within the int range.
  marked_.Top = std::min(marked_.Top, int(first));
  marked_.Bottom = std::max(marked_.Bottom, int(last + 1));
}

void BandCanvas::Rectangle(int left, int top, int right, int bottom) {
  top = std::max(top, band_.Top);
  bottom = std::min(bottom, band_.Bottom);
  if (top >= bottom || left >= right) return;
  Mark(top, bottom - 1);
  if (draw_) ForwardingCanvas::Rectangle(left, top, right, bottom);
}

void BandCanvas::MoveTo(int x, int y) {
  x_ = x;
  y_ = y;
}

void BandCanvas::LineTo(int x, int y) {
  Line(x_, y_, x, y);
  x_ = x;
  y_ = y;
}

void BandCanvas::Dot(int x, int y, int diameter) {
  if (!band_.Holds(FirstRowOf(y, diameter), LastRowOf(y, diameter))) return;
  Mark(FirstRowOf(y, diameter), LastRowOf(y, diameter));
  if (draw_) ForwardingCanvas::Dot(x, y, diameter);
}

void BandCanvas::DotRow(std::span<const int> xs, int y, int diameter) {
  if (xs.empty() || !band_.Holds(FirstRowOf(y, diameter), LastRowOf(y, diameter))) return;
  Mark(FirstRowOf(y, diameter), LastRowOf(y, diameter));
  if (draw_) ForwardingCanvas::DotRow(xs, y, diameter);
}

void BandCanvas::Line(int x1, int y1, int x2, int y2) {
  if (y1 == y2) {
    if (x1 == x2 || !band_.Holds(FirstRowOf(y1, penWidth_), LastRowOf(y1, penWidth_))) return;
    Mark(FirstRowOf(y1, penWidth_), LastRowOf(y1, penWidth_));
    if (!draw_) return;
    ForwardingCanvas::MoveTo(x1, y1);
    ForwardingCanvas::LineTo(x2, y2);
    return;
  }
  if (x1 == x2) {
    // The rows it covers, its end point excluded, drawn downwards.
    std::int64_t from = y1 < y2 ? y1 : std::int64_t(y2) + 1;
    std::int64_t to = y1 < y2 ? y2 : std::int64_t(y1) + 1;
    from = std::max<std::int64_t>(from, band_.Top);
    to = std::min<std::int64_t>(to, band_.Bottom);
    if (from >= to || !draw_) return;
    ForwardingCanvas::MoveTo(x1, int(from));
    ForwardingCanvas::LineTo(x1, int(to));
    return;
  }
  // Slanted: cut where it crosses the band's edges, kept in by half the pen and a pixel.
  const int inset = SlantedInset(penWidth_);
  const double top = double(band_.Top) + inset;
  const double bottom = double(band_.Bottom) - 1 - inset;
  if (y1 > y2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const double slope = double(x2 - x1) / double(y2 - y1);
  const double a = std::max(double(y1), top);
  const double b = std::min(double(y2), bottom);
  if (!(a < b) || !draw_) return;
  const auto xAt = [&](double y) { return int(std::lround(x1 + (y - y1) * slope)); };
  const int ya = int(std::ceil(a));
  const int yb = int(std::floor(b));
  if (ya >= yb) return;
  ForwardingCanvas::MoveTo(ya == y1 ? x1 : xAt(ya), ya);
  ForwardingCanvas::LineTo(yb == y2 ? x2 : xAt(yb), yb);
}

}  // namespace zw
