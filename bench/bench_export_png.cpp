// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The PNG export of a whole sheet: its peak memory (peak_rss_MB, getrusage's maximum resident
// set; target at most 100 at A4 1200 dpi and for a 1000 × 1000 mm sheet at 300 dpi) and its
// time against libpng writing a blank image of the same size at the same settings (target at
// most 1.3×). The sheet is composed in bands and encoded row by row as it is (WriteSheetPng);
// BM_WholeSheetPng is the way before, one image of the whole sheet saved by Qt.
//
// Peak memory only rises within a process: run one benchmark per process for its peak, e.g.
//   bench_export_png --benchmark_filter='BM_SheetPng/0/1$'

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QBuffer>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/BenchDesigns.h"
#include "calibration/FixedCalibration.h"
#include "qt/PageRenderer.h"
#include "qt/PngRowWriter.h"
#include "qt/SheetExport.h"

namespace {

// range(0) of every benchmark: the sheet.
const zw::PrinterPage kSheets[] = {
    {9921, 14031, 1200, 1200},  // A4 at 1200 dpi
    {11811, 11811, 300, 300},   // 1000 × 1000 mm at 300 dpi
};
const char* const kSheetNames[] = {"A4 at 1200 dpi", "1000 x 1000 mm at 300 dpi"};

double PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024;  // kilobytes on Linux
}

// range(1): 0 the lined page of New, 1 the merged texture page.
struct Design {
  zw::TPaperDesign Design;
  zw::TDibImage Logo;
  zw::TDibImage Texture;
};

Design DesignOf(int which) {
  if (which == 1) {
    zw::bench::MergedPageDesign merged;
    return {merged.Design, merged.Logo, merged.Texture};
  }
  return {zw::NewDesign(), {}, {}};
}

const zw::FixedCalibration kIdentity{zw::TCalibration{}};

void Report(benchmark::State& state, std::size_t bytes, const char* what) {
  state.counters["peak_rss_MB"] = PeakRssMb();
  state.counters["png_MB"] = double(bytes) / (1 << 20);
  state.SetLabel(std::string(kSheetNames[state.range(0)]) + ", " + what);
}

// The export as the window and zeilwerk-cli make it: encoded as composed, into memory.
void BM_SheetPng(benchmark::State& state) {
  const zw::ExportSheet sheet = zw::SheetOfPage(kSheets[state.range(0)]);
  const Design d = DesignOf(int(state.range(1)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto png = zw::SheetPng(sheet, kIdentity, d.Design, d.Logo, d.Texture);
    if (!png) {
      std::fprintf(stderr, "the export failed\n");
      std::abort();
    }
    bytes = std::size_t(png.value().size());
  }
  Report(state, bytes, state.range(1) == 1 ? "merged texture" : "lined");
}

// libpng writing a blank image of the sheet's size at the same settings, row by row from one
// row, into memory. range(1): 0 libpng's adaptive filters (as exported), 1 the Up filter.
void BM_BlankPng(benchmark::State& state) {
  const zw::PrinterPage& page = kSheets[state.range(0)];
  const auto filter =
      state.range(1) == 1 ? zw::PngRowWriter::Filter::Up : zw::PngRowWriter::Filter::Adaptive;
  std::vector<std::uint32_t> row(std::size_t(page.Width), 0xffffffffu);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::vector<std::uint8_t> png;
    zw::PngRowWriter writer([&png](const std::uint8_t* b, std::size_t n) {
      png.insert(png.end(), b, b + n);
      return true;
    });
    bool ok = writer.Begin(page.Width, page.Height, int(page.LogPixelsX / 0.0254 + 0.5), filter);
    for (int y = 0; ok && y < page.Height; ++y) {
      ok = writer.WriteRows(reinterpret_cast<const std::uint8_t*>(row.data()), 1, 0);
    }
    if (!ok || !writer.Finish()) std::abort();
    bytes = png.size();
  }
  Report(state, bytes, state.range(1) == 1 ? "blank, Up filter" : "blank");
}

// The way before: the whole sheet as one image, composed in bands, saved by Qt.
void BM_WholeSheetPng(benchmark::State& state) {
  const zw::PrinterPage& page = kSheets[state.range(0)];
  const Design d = DesignOf(int(state.range(1)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto image = zw::ComposePageImage(zw::PrinterPageScale(page, kIdentity.Current()),
                                            d.Design, d.Logo, d.Texture, nullptr);
    if (!image) std::abort();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.value().save(&buffer, "PNG")) std::abort();
    bytes = std::size_t(png.size());
  }
  Report(state, bytes, state.range(1) == 1 ? "merged texture, whole sheet" : "lined, whole sheet");
}

// The parts of the export apart: composing the page alone (range(2) 0), and encoding the
// composed page alone with libpng's adaptive filters (1) or the Up filter (2).
void BM_PngParts(benchmark::State& state) {
  const zw::PrinterPage& page = kSheets[state.range(0)];
  const Design d = DesignOf(int(state.range(1)));
  const int part = int(state.range(2));
  const zw::TPageScale scale = zw::PrinterPageScale(page, kIdentity.Current());
  std::size_t bytes = 0;
  for (auto _ : state) {
    if (part != 0) state.PauseTiming();
    const auto image = zw::ComposePageImage(scale, d.Design, d.Logo, d.Texture, nullptr);
    if (!image) std::abort();
    if (part == 0) continue;
    state.ResumeTiming();
    std::vector<std::uint8_t> png;
    zw::PngRowWriter writer([&png](const std::uint8_t* b, std::size_t n) {
      png.insert(png.end(), b, b + n);
      return true;
    });
    const QImage& composed = image.value();
    const bool ok =
        writer.Begin(
            composed.width(), composed.height(), 0,
            part == 2 ? zw::PngRowWriter::Filter::Up : zw::PngRowWriter::Filter::Adaptive) &&
        writer.WriteRows(composed.constBits(), composed.height(), composed.bytesPerLine()) &&
        writer.Finish();
    if (!ok) std::abort();
    bytes = png.size();
  }
  const char* const parts[] = {"compose only", "encode only", "encode only, Up filter"};
  Report(state, bytes, parts[part]);
}

BENCHMARK(BM_SheetPng)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BlankPng)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PngParts)
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_WholeSheetPng)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
