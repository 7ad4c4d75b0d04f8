// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewer/ViewerZoom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zw {

namespace {

int ZoomedSide(int side, int zoom, int maxExtent) {
  if (side <= 0 || maxExtent <= 0) return 0;
  // The product is formed in double, so it cannot overflow int: 640 at 33 gives 211.2, then 211.
  const double v = std::trunc(double(side) * zoom / 100.0);
  // Clamping comes before the cast, because converting a double beyond int's range is undefined.
  return int(std::clamp(v, 0.0, double(maxExtent)));
}

}  // namespace

ZoomedSize ZoomPicture(int picWidth, int picHeight, int zoom, int maxExtent) {
  if (zoom < 1) return {};
  zoom = std::min(zoom, kMaxViewerZoom);
  return {ZoomedSide(picWidth, zoom, maxExtent), ZoomedSide(picHeight, zoom, maxExtent)};
}

int DragScrollPosition(int position, int dragStart, int pointer, int range) {
  const std::int64_t wanted = std::int64_t(position) + dragStart - pointer;
  // With range 0 the upper bound stays 0, since clamp needs low ≤ high.
  return int(std::clamp<std::int64_t>(wanted, 0, std::max(0, range - 1)));
}

}  // namespace zw
