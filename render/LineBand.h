// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

#include "canvas/ForwardingCanvas.h"

namespace zw {

// The rows the line pattern may cover, Top … Bottom − 1: below the letterhead's texts at the
// head and above those at the foot. Unlimited by default.
struct LineBand {
  int Top = INT_MIN;
  int Bottom = INT_MAX;
  bool Holds(std::int64_t first, std::int64_t last) const { return first >= Top && last < Bottom; }
  bool Limited() const { return Top != INT_MIN || Bottom != INT_MAX; }
  friend bool operator==(const LineBand&, const LineBand&) = default;
};

// The rows a horizontal line or a dot of `width` pixels covers around row y, as the canvases
// draw them: an even width has its extra pixel above.
inline std::int64_t FirstRowOf(int y, int width) {
  return std::int64_t(y) - std::max(1, width) / 2;
}
inline std::int64_t LastRowOf(int y, int width) {
  return FirstRowOf(y, width) + std::max(1, width) - 1;
}

// How far inside the band a slanted line of `width` pixels ends: half its pen and a pixel,
// so that the corners of its flat ends stay inside too.
inline int SlantedInset(int width) { return std::max(1, width) / 2 + 1; }

// Passes every call on, but keeps what is drawn through it within a band of rows. A
// horizontal line or a dot lies wholly inside or is left out: cut lengthwise it would be
// thinner than its pen. Vertical lines and rectangles are cut at the band's edges, slanted
// lines SlantedInset short of them. Lines are drawn as
// MoveTo and then LineTo.
//
// Measuring, it draws nothing and sets nothing on the device (pen, brush and mode included)
// and only notes the rows of what it would keep.
class BandCanvas : public ForwardingCanvas {
 public:
  enum class Pass { Measure, Draw };
  BandCanvas(DeviceContext& inner, LineBand band, Pass pass);

  void SetPenColor(TColor color) override;
  void SetPenWidth(int width) override;
  void SetPenMode(PenMode mode) override;
  void SetBrushColor(TColor color) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Dot(int x, int y, int diameter) override;
  void DotRow(std::span<const int> xs, int y, int diameter) override;

  // The rows the kept horizontal lines, dots and rectangles cover, the last one excluded;
  // none (Top ≥ Bottom) while nothing of them was kept.
  LineBand Marked() const { return marked_; }

 private:
  void Mark(std::int64_t first, std::int64_t last);
  void Line(int x1, int y1, int x2, int y2);

  LineBand band_;
  bool draw_;
  int penWidth_ = 1;
  int x_ = 0;
  int y_ = 0;
  LineBand marked_{INT_MAX, INT_MIN};
};

}  // namespace zw
