// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// Copies of the merged A4 page at 600 dpi printed to a PDF file, as zeilwerk-cli render
// --copies N makes it: 20 copies against 1, timed within one run. The bands of the first copy
// are drawn again for the others (ReusedBandCopies), so 20 copies should cost about one in
// time (time_ratio, target at most 2) and in file size (size_ratio, target at most 1.5).

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/BenchDesigns.h"
#include "calibration/FixedCalibration.h"
#include "qt/PageRenderer.h"
#include "qt/PrintTarget.h"

namespace {

const zw::PrinterPage kA4At600{4960, 7015, 600, 600};

const zw::bench::MergedPageDesign& Page() {
  static const zw::bench::MergedPageDesign page;
  return page;
}

// The PDF's size in bytes.
qint64 RenderPdf(const QString& path, int copies) {
  QPdfWriter writer(path);
  writer.setCreator("Zeilwerk");
  zw::SetPdfPage(writer, kA4At600);
  zw::PagedDevicePrintTarget target(writer, "Zeilwerk");
  target.SetPage(kA4At600);
  const zw::PrintResult r = zw::PrintPages(target, copies, zw::FixedCalibration(zw::TCalibration{}),
                                           Page().Design, Page().Logo, Page().Texture);
  if (!r.ok() || r.value() != copies) {
    std::fprintf(stderr, "printing %d copies failed\n", copies);
    std::abort();
  }
  return QFileInfo(path).size();
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// range(0): the copies timed against one copy.
void BM_PdfCopiesAgainstOne(benchmark::State& state) {
  const int copies = int(state.range(0));
  QTemporaryDir dir;
  const QString one = dir.filePath("one.pdf");
  const QString many = dir.filePath("many.pdf");
  double timeOne = 0;
  double timeMany = 0;
  qint64 sizeOne = 0;
  qint64 sizeMany = 0;
  for (auto _ : state) {
    const auto a = std::chrono::steady_clock::now();
    sizeOne = RenderPdf(one, 1);
    const auto b = std::chrono::steady_clock::now();
    sizeMany = RenderPdf(many, copies);
    const auto c = std::chrono::steady_clock::now();
    timeOne += Seconds(b - a);
    timeMany += Seconds(c - b);
  }
  const double n = double(state.iterations());
  state.counters["one_copy_ms"] = timeOne / n * 1000;
  state.counters["copies_ms"] = timeMany / n * 1000;
  state.counters["time_ratio"] = timeMany / timeOne;
  state.counters["one_copy_MB"] = double(sizeOne) / (1 << 20);
  state.counters["copies_MB"] = double(sizeMany) / (1 << 20);
  state.counters["size_ratio"] = double(sizeMany) / double(sizeOne);
  state.SetLabel(std::to_string(copies) + " copies against 1, A4 at 600 dpi");
}

BENCHMARK(BM_PdfCopiesAgainstOne)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
