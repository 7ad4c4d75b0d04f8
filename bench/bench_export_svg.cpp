// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// A page tiled with a texture whose lines are not merged with it (so drawn as vectors) as SVG
// against the same page as PDF, as the window exports them, within one run: the SVG holds the
// texture once however many tiles show it (size_ratio and time_ratio, target at most 1.5).

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QPdfWriter>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "bench/BenchDesigns.h"
#include "calibration/FixedCalibration.h"
#include "qt/PageRenderer.h"
#include "qt/PrintTarget.h"
#include "qt/SvgExport.h"

namespace {

const zw::PrinterPage kA4At600{4960, 7015, 600, 600};
const zw::FixedCalibration kIdentity{zw::TCalibration{}};

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// The texture of range(0) 1 as noise, which neither file can compress.
void MakeNoise(zw::TDibImage& dib) {
  std::uint32_t state = 12345;
  for (int y = 0; y < dib.Info->bmiHeader.biHeight; ++y) {
    std::uint8_t* row = dib.Bits + std::int64_t(y) * dib.BytesPerLine;
    for (int x = 0; x < 3 * dib.Info->bmiHeader.biWidth; ++x) {
      state = state * 1664525u + 1013904223u;
      row[x] = std::uint8_t(state >> 24);
    }
  }
}

// range(0): 0 the benchmarks' texture (1600 × 1200, smooth), 1 noise of that size.
void BM_TexturePageSvgAgainstPdf(benchmark::State& state) {
  zw::bench::TextureDesign page;
  page.Design.LineMerge = zw::TLineMerge::lmNone;
  if (state.range(0) == 1) MakeNoise(page.Texture);
  double svgSeconds = 0;
  double pdfSeconds = 0;
  qsizetype svgSize = 0;
  qsizetype pdfSize = 0;
  qsizetype tiles = 0;
  qsizetype held = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    const auto svg =
        zw::SheetSvg(zw::SheetOfPage(kA4At600), kIdentity, page.Design, page.Logo, page.Texture);
    svgSeconds = Seconds(std::chrono::steady_clock::now() - start);
    if (!svg) std::abort();
    svgSize = svg.value().size();
    tiles = svg.value().count("<use ") + svg.value().count("<image ") - svg.value().count(" id=");
    held = svg.value().count("base64,");

    start = std::chrono::steady_clock::now();
    QByteArray pdf;
    {
      QBuffer buffer(&pdf);
      buffer.open(QIODevice::WriteOnly);
      QPdfWriter writer(&buffer);
      writer.setCreator("Zeilwerk");
      zw::SetPdfPage(writer, kA4At600);
      zw::PagedDevicePrintTarget target(writer, "Zeilwerk");
      target.SetPage(kA4At600);
      const zw::PrintResult r =
          zw::PrintPages(target, 1, kIdentity, page.Design, page.Logo, page.Texture);
      if (!r.ok()) std::abort();
    }
    pdfSeconds = Seconds(std::chrono::steady_clock::now() - start);
    pdfSize = pdf.size();
  }
  state.counters["svg_MB"] = double(svgSize) / (1 << 20);
  state.counters["pdf_MB"] = double(pdfSize) / (1 << 20);
  state.counters["size_ratio"] = double(svgSize) / double(pdfSize);
  state.counters["svg_s"] = svgSeconds;
  state.counters["pdf_s"] = pdfSeconds;
  state.counters["time_ratio"] = svgSeconds / pdfSeconds;
  state.counters["pictures_drawn"] = double(tiles);
  state.counters["pictures_held"] = double(held);
  state.SetLabel(state.range(0) == 1 ? "unmerged noise texture, A4 at 600 dpi"
                                     : "unmerged texture, A4 at 600 dpi");
}

BENCHMARK(BM_TexturePageSvgAgainstPdf)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
