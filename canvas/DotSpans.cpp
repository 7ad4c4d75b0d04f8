// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/DotSpans.h"

#include <algorithm>
#include <cmath>

namespace zw {

std::vector<DotSpan> DotSpans(int x, int y, int diameter) {
  const int d = std::max(1, diameter);
  const int left = x - d / 2;
  const int top = y - d / 2;
  // In half pixels, so that every comparison stays in integers: the centre of the square is
  // at (2 left + d, 2 top + d), a pixel's centre at (2 i + 1, 2 j + 1), the radius is d.
  const long long r2 = (long long)d * d;
  std::vector<DotSpan> spans;
  spans.reserve(std::size_t(d));
  for (int j = 0; j < d; ++j) {
    const long long dy = 2LL * j + 1 - d;
    const long long rest = r2 - dy * dy;
    if (rest < 0) continue;
    // The widest |dx| = |2 i + 1 − d| with dx² ≤ rest, of the parity of d + 1.
    long long dx = (long long)std::sqrt(double(rest));
    while (dx * dx > rest) --dx;
    while ((dx + 1) * (dx + 1) <= rest) ++dx;
    if ((dx + d + 1) % 2 != 0) --dx;
    if (dx < 0) continue;
    // 2 i + 1 − d ranges over −dx … dx: i from (d − 1 − dx) / 2 to (d − 1 + dx) / 2.
    const int from = int((d - 1 - dx) / 2);
    const int to = int((d - 1 + dx) / 2);
    spans.push_back({top + j, left + from, left + to + 1});
  }
  return spans;
}

}  // namespace zw
