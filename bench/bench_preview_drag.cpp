// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// Repainting the preview while the page is dragged, against filling the same area with one
// colour. The texture design: a 1600 × 1200 picture tiled in 5 cm tiles with the lines
// combined by exclusive-or, on the A4 page at 600 dpi shown at zoom 100 and 400.
//
// A drag moves the page a few pixels per mouse move; the scroll area moves what is on screen
// and asks for the uncovered strip only. Each iteration here is one such move: the strip of
// the viewport that comes into view, painted as the paint box's paint event paints it.
// range(0): zoom; range(1): rows uncovered per move (0: the whole viewport, as a tab switch).
//
// BM_PreviewDragRepaint composes every strip, as a paint without the kept page does (a page
// above the cache's memory bound, or a direct repaint). BM_PreviewDragCached is what a drag
// does: the page is composed once, before the drag, and each move copies its strip.
// BM_PreviewPageCompose is that one composition, paid by the first paint after a change.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "bench/BenchDesigns.h"
#include "qt/PreviewPainter.h"
#include "render/PageScale.h"

namespace {

const zw::PrinterPage kA4At600{4758, 6817, 600, 600};
// The viewport of the preview in the main window at its start size.
const QSize kViewport(405, 330);

// The texture in 5 cm tiles, not kept in proportion.
struct DragDesign : zw::bench::TextureDesign {
  DragDesign() {
    Design.BreitEd2 = 5;
    Design.HochEd2 = 5;
    Design.SVerh2Check = false;
  }
};

const DragDesign& Design() {
  static const DragDesign design;
  return design;
}

// The strips one drag uncovers: the page moves up by `rows` per move, from the top of the
// page to its bottom and again.
struct Drag {
  zw::TPageScale Scale;
  int Rows;
  int Top = 0;

  Drag(int zoom, int rows)
      : Scale(zw::ScreenPageScale(kA4At600, 96, zoom, zw::TCalibration{})), Rows(rows) {}

  // The viewport's scroll position and the area of the page to paint, in page pixels.
  std::pair<QPoint, QRect> Next() {
    const int maxTop = Scale.PageHeight - kViewport.height();
    Top += Rows > 0 ? Rows : kViewport.height();
    if (Top > maxTop) Top = 0;
    const QPoint scroll(Scale.PageWidth / 3, Top);
    if (Rows <= 0) return {scroll, QRect(scroll, kViewport)};
    return {scroll, QRect(scroll.x(), Top + kViewport.height() - Rows, kViewport.width(), Rows)};
  }
};

void SetLabel(benchmark::State& state, const Drag& drag) {
  const int rows = drag.Rows > 0 ? drag.Rows : kViewport.height();
  state.SetLabel("zoom " + std::to_string(state.range(0)) + ", page " +
                 std::to_string(drag.Scale.PageWidth) + "x" +
                 std::to_string(drag.Scale.PageHeight) + ", area " +
                 std::to_string(kViewport.width()) + "x" + std::to_string(rows));
}

void BM_PreviewDragRepaint(benchmark::State& state) {
  Drag drag(int(state.range(0)), int(state.range(1)));
  QImage screen(kViewport, QImage::Format_RGB32);  // the window's backing store
  screen.fill(Qt::white);
  for (auto _ : state) {
    const auto [scroll, area] = drag.Next();
    QPainter painter(&screen);
    painter.translate(-scroll);  // the paint box sits at minus the scroll position
    painter.setClipRect(area);
    zw::PaintPreviewArea(painter, area, drag.Scale, drag.Scale, 1.0, Design().Design, Design().Logo,
                         Design().Texture);
    benchmark::DoNotOptimize(screen.constBits());
  }
  SetLabel(state, drag);
}

void BM_PreviewDragCached(benchmark::State& state) {
  Drag drag(int(state.range(0)), int(state.range(1)));
  QImage screen(kViewport, QImage::Format_RGB32);
  screen.fill(Qt::white);
  zw::PreviewPageCache cache;
  auto paint = [&] {
    const auto [scroll, area] = drag.Next();
    QPainter painter(&screen);
    painter.translate(-scroll);
    painter.setClipRect(area);
    cache.Paint(painter, area, drag.Scale, drag.Scale, 1.0, Design().Design, Design().Logo,
                Design().Texture);
  };
  paint();  // the first paint after the change composes the page
  if (!cache.Holds()) state.SkipWithError("the page is not kept");
  for (auto _ : state) {
    paint();
    benchmark::DoNotOptimize(screen.constBits());
  }
  SetLabel(state, drag);
}

void BM_PreviewPageCompose(benchmark::State& state) {
  Drag drag(int(state.range(0)), 0);
  QImage screen(kViewport, QImage::Format_RGB32);
  screen.fill(Qt::white);
  zw::PreviewPageCache cache;
  for (auto _ : state) {
    cache.Clear();
    const auto [scroll, area] = drag.Next();
    QPainter painter(&screen);
    painter.translate(-scroll);
    painter.setClipRect(area);
    cache.Paint(painter, area, drag.Scale, drag.Scale, 1.0, Design().Design, Design().Logo,
                Design().Texture);
    benchmark::DoNotOptimize(screen.constBits());
  }
  SetLabel(state, drag);
}

void BM_FillDragArea(benchmark::State& state) {
  Drag drag(int(state.range(0)), int(state.range(1)));
  QImage screen(kViewport, QImage::Format_RGB32);
  screen.fill(Qt::white);
  unsigned colour = 0;
  for (auto _ : state) {
    const auto [scroll, area] = drag.Next();
    QPainter painter(&screen);
    painter.translate(-scroll);
    painter.setClipRect(area);
    painter.fillRect(area, QColor::fromRgb(0xFF000000u | (colour++ & 0xFFFFFFu)));
    benchmark::DoNotOptimize(screen.constBits());
  }
  SetLabel(state, drag);
}

BENCHMARK(BM_PreviewDragRepaint)
    ->Args({100, 8})
    ->Args({400, 8})
    ->Args({100, 0})
    ->Args({400, 0})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1);
BENCHMARK(BM_PreviewDragCached)
    ->Args({100, 8})
    ->Args({400, 8})
    ->Args({100, 0})
    ->Args({400, 0})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1);
BENCHMARK(BM_PreviewPageCompose)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_FillDragArea)
    ->Args({100, 8})
    ->Args({400, 8})
    ->Args({100, 0})
    ->Args({400, 0})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1);

}  // namespace
