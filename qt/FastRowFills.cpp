// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/FastRowFills.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "codec/ScanlineKernels.h"

namespace zw {

void FastRowFills::Add(const QRect& device, QRgb colour, PenMode mode) {
  if (device.isEmpty()) return;
  fills_.push_back(
      Fill{device.left(), device.right() + 1, device.top(), device.bottom() + 1, colour, mode});
}

void FastRowFills::Write(QImage& image, std::optional<QRgb> base) {
  const int w = image.width();
  const int h = image.height();
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  const auto row = [&](int y) { return reinterpret_cast<QRgb*>(bits + y * stride); };
  const std::size_t n = fills_.size();

  // The rows where the set of fills across a row changes (between two of them every row
  // meets the same fills), and the fills by first row, in queue order within a row: counted
  // out row by row, since a page of dots queues hundreds of thousands.
  std::vector<char> cut(std::size_t(h) + 1, 0);
  std::vector<std::uint32_t> firstOfRow(std::size_t(h) + 1, 0);
  cut[0] = 1;
  cut[std::size_t(h)] = 1;
  for (const Fill& f : fills_) {
    cut[std::size_t(f.Top)] = 1;
    cut[std::size_t(f.Bottom)] = 1;
    ++firstOfRow[std::size_t(f.Top) + 1];
  }
  for (std::size_t y = 1; y <= std::size_t(h); ++y) firstOfRow[y] += firstOfRow[y - 1];
  std::vector<std::uint32_t> byTop(n);
  {
    std::vector<std::uint32_t> at(firstOfRow);
    for (std::uint32_t i = 0; i < std::uint32_t(n); ++i)
      byTop[at[std::size_t(fills_[i].Top)]++] = i;
  }

  const auto apply = [&](QRgb* line, const Fill& f) {
    QRgb* p = line + f.Left;
    const int count = f.Right - f.Left;
    switch (f.Mode) {
      case PenMode::Copy:
        // Dots and the crossings of thin lines are a few pixels: no call for them.
        if (count < 16)
          std::fill_n(p, count, f.Colour);
        else
          FillRow(p, count, f.Colour, false);
        break;
      case PenMode::Xor:
        XorRow(p, count, f.Colour);
        break;
      case PenMode::Not:
        InvertRow(p, count);
        break;
    }
  };
  const auto applyAll = [&](QRgb* line, const std::vector<std::uint32_t>& active) {
    for (const std::uint32_t i : active) apply(line, fills_[i]);
  };

  const bool streaming = StreamsStores(std::size_t(image.sizeInBytes()), w, h);
  std::vector<std::uint32_t> active;  // in queue order
  // The last few rows composed from the base and the fills across them, outside the image:
  // composed in the caches, every row of the image is written once, streamed where it is
  // large.
  struct Composed {
    std::vector<std::uint32_t> Fills;
    std::vector<QRgb> Row;
  };
  std::array<Composed, 4> composed;
  std::size_t nextComposed = 0;
  std::size_t next = 0;
  for (int y0 = 0; y0 < h;) {
    int y1 = y0 + 1;
    while (!cut[std::size_t(y1)]) ++y1;
    std::erase_if(active, [&](std::uint32_t i) { return fills_[i].Bottom <= y0; });
    const std::size_t kept = active.size();
    // Those starting here come in queue order.
    for (; next < n && fills_[byTop[next]].Top <= y0; ++next) active.push_back(byTop[next]);
    std::inplace_merge(active.begin(), active.begin() + std::ptrdiff_t(kept), active.end());
    if (!base) {
      for (int y = y0; y < y1 && !active.empty(); ++y) applyAll(row(y), active);
    } else if (active.empty()) {
      for (int y = y0; y < y1; ++y) FillRow(row(y), w, *base, streaming);
    } else {
      // The run's row composed once, or taken from a row of the same fills before (between
      // the lines of a grid), and copied to every row of the run.
      auto same = std::find_if(composed.begin(), composed.end(),
                               [&](const Composed& c) { return c.Fills == active; });
      if (same == composed.end()) {
        same = composed.begin() + std::ptrdiff_t(nextComposed);
        nextComposed = (nextComposed + 1) % composed.size();
        same->Fills = active;
        same->Row.resize(std::size_t(w));
        FillRow(same->Row.data(), w, *base, false);
        applyAll(same->Row.data(), active);
      }
      for (int y = y0; y < y1; ++y) CopyRow(row(y), same->Row.data(), w, streaming);
    }
    y0 = y1;
  }
  EndStreaming(streaming && base.has_value());
  fills_.clear();
}

}  // namespace zw
