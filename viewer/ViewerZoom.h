// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zw {

// The viewer's zoom field takes per cents in this range.
inline constexpr int kMinViewerZoom = 5;
inline constexpr int kMaxViewerZoom = 9000;

struct ZoomedSize {
  int Width = 0;
  int Height = 0;
  bool operator==(const ZoomedSize&) const = default;
};

// The picture's size at `zoom` per cent: W × zoom ÷ 100 and H × zoom ÷ 100 in real
// arithmetic, truncated toward zero. A zoom below 1 (a field in the middle of typing) gives
// no area; a typed zoom above the field's maximum counts as the maximum it becomes when the
// field is left. Each side is limited to maxExtent, the largest widget side the toolkit
// allows.
ZoomedSize ZoomPicture(int picWidth, int picHeight, int zoom, int maxExtent);

// One axis of drag scrolling: the scroll position that keeps the point grabbed at dragStart
// under the pointer, limited to 0 … range − 1 (the scroll box limits it further to its
// largest offset). dragStart and pointer are in the picture's own coordinates.
int DragScrollPosition(int position, int dragStart, int pointer, int range);

}  // namespace zw
