// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// Composing a whole page on a raster image against filling that image with one colour: the
// default lined design with a tiled 1600 × 1200 texture (5 cm tiles, lines combined by
// exclusive-or), a logo and a free text, on the A4 page at 600 dpi and on the preview; and
// the page of each ruling at 600 dpi, next to the white page alone composed the same way.

#include <benchmark/benchmark.h>

#include <QImage>
#include <string>

#include "bench/BenchDesigns.h"
#include "qt/PageRenderer.h"
#include "render/PageScale.h"

namespace {

const zw::PrinterPage kA4At600{4960, 7015, 600, 600};

const zw::bench::MergedPageDesign& Page() {
  static const zw::bench::MergedPageDesign page;
  return page;
}

zw::TPageScale ScaleFor(const benchmark::State& state) {
  if (state.range(0) == 0) return zw::PrinterPageScale(kA4At600, zw::TCalibration{});
  return zw::ScreenPageScale(kA4At600, 96, zw::Real(state.range(0)), zw::TCalibration{});
}

// Touched once before timing, so neither side pays for the first page faults.
QImage PageImage(const zw::TPageScale& scale) {
  QImage image(scale.PageWidth, scale.PageHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

void SetLabel(benchmark::State& state, const zw::TPageScale& scale) {
  state.SetLabel(std::to_string(scale.PageWidth) + "x" + std::to_string(scale.PageHeight) +
                 (state.range(0) == 0 ? " printer 600 dpi" : " preview"));
}

// range(0): 0 for the printer page, else the preview zoom.
void BM_ComposePage(benchmark::State& state) {
  const zw::TPageScale scale = ScaleFor(state);
  QImage image = PageImage(scale);
  for (auto _ : state) {
    zw::ComposeOnImage(image, 0, scale, Page().Design, Page().Logo, Page().Texture);
    benchmark::DoNotOptimize(image.constBits());
  }
  SetLabel(state, scale);
}

void BM_FillPage(benchmark::State& state) {
  const zw::TPageScale scale = ScaleFor(state);
  QImage image = PageImage(scale);
  unsigned colour = 0;
  for (auto _ : state) {
    image.fill(QColor::fromRgb(0xFF000000u | (colour++ & 0xFFFFFFu)));
    benchmark::DoNotOptimize(image.constBits());
  }
  SetLabel(state, scale);
}

// The white page with nothing on it (no lines, no margin lines), composed as a page.
void BM_ComposeWhitePage(benchmark::State& state) {
  const zw::TPageScale scale = zw::PrinterPageScale(kA4At600, zw::TCalibration{});
  QImage image = PageImage(scale);
  zw::TPaperDesign d = zw::NewDesign();
  d.PaperType = zw::TPaperType::ptNoLines;
  d.LeftBorderLineCheck = false;
  d.RightBorderLineCheck = false;
  for (auto _ : state) {
    zw::ComposeOnImage(image, 0, scale, d, {}, {});
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetLabel("4960x7015 printer 600 dpi");
}

// range(0): the ruling's kind; range(1): the variant of BenchDesigns.h.
void BM_ComposeRuling(benchmark::State& state) {
  const zw::TPageScale scale = zw::PrinterPageScale(kA4At600, zw::TCalibration{});
  QImage image = PageImage(scale);
  const auto kind = zw::RulingKind(state.range(0));
  const zw::TPaperDesign d = zw::bench::RulingDesign(kind, int(state.range(1)));
  for (auto _ : state) {
    zw::ComposeOnImage(image, 0, scale, d, {}, {});
    benchmark::DoNotOptimize(image.constBits());
  }
  const std::string name = kind == zw::RulingKind::Classic ? std::string("checkered 1 mm")
                                                           : std::string(zw::RulingKindName(kind));
  state.SetLabel(name + (state.range(1) == 1 ? " dense" : "") + " 600 dpi");
}

void RulingArgs(benchmark::internal::Benchmark* b) {
  for (int kind = 1; kind < zw::kRulingKindCount; ++kind) b->Args({kind, 0});
  b->Args({int(zw::RulingKind::DotGrid), 1});
  b->Args({int(zw::RulingKind::Seyes), 1});
  b->Args({int(zw::RulingKind::Isometric), 1});
  b->Args({int(zw::RulingKind::Classic), 0});
}

BENCHMARK(BM_ComposePage)->Arg(0)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_FillPage)->Arg(0)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_ComposeWhitePage)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_ComposeRuling)->Apply(RulingArgs)->Unit(benchmark::kMillisecond)->MinTime(1);

}  // namespace
