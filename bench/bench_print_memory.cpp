// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The peak memory of printing the merged A4 page at 1200 dpi (9921 × 14031 pixels, 557 MB as
// one image) with a few copies to a PDF file: one band is composed at a time, and the copies
// after the first draw the first copy's bands again, so the peak must stay well below one
// page (peak_rss_MB, getrusage's maximum resident set, target below 400). A program of its
// own, so that nothing else raised the process's peak before.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QFileInfo>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "bench/BenchDesigns.h"
#include "calibration/FixedCalibration.h"
#include "qt/PageRenderer.h"
#include "qt/PrintTarget.h"

namespace {

const zw::PrinterPage kA4At1200{9921, 14031, 1200, 1200};

double PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024;  // kilobytes on Linux
}

// range(0): copies.
void BM_PdfPeakMemory(benchmark::State& state) {
  const int copies = int(state.range(0));
  const zw::bench::MergedPageDesign page;
  QTemporaryDir dir;
  const QString path = dir.filePath("page.pdf");
  const double before = PeakRssMb();
  qint64 size = 0;
  for (auto _ : state) {
    QPdfWriter writer(path);
    writer.setCreator("Zeilwerk");
    zw::SetPdfPage(writer, kA4At1200);
    zw::PagedDevicePrintTarget target(writer, "Zeilwerk");
    target.SetPage(kA4At1200);
    const zw::PrintResult r =
        zw::PrintPages(target, copies, zw::FixedCalibration(zw::TCalibration{}), page.Design,
                       page.Logo, page.Texture);
    if (!r.ok() || r.value() != copies) {
      std::fprintf(stderr, "printing %d copies failed\n", copies);
      std::abort();
    }
    size = QFileInfo(path).size();
  }
  state.counters["peak_rss_MB"] = PeakRssMb();
  state.counters["before_MB"] = before;
  state.counters["pdf_MB"] = double(size) / (1 << 20);
  state.SetLabel(std::to_string(copies) + " copies, A4 at 1200 dpi");
}

BENCHMARK(BM_PdfPeakMemory)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
