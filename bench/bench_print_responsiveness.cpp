// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// How long the main window's event loop is kept waiting while a merged A4 page prints at
// 1200 dpi into a PDF file: the longest gap between the ticks of a 5 ms timer during the print
// (counter max_gap_ms; target below 100 ms), and the print's own time.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

#include "TAppServices.h"
#include "TMainForm.h"
#include "document/PaperDesign.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "bench_print_responsiveness";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

void BM_MergedPrintAt1200Dpi(benchmark::State& state) {
  App();
  QTemporaryDir dir;
  // A texture whose pixels all differ, so nothing is cheap to compose.
  QImage texture(1600, 1200, QImage::Format_RGB32);
  for (int y = 0; y < texture.height(); ++y) {
    for (int x = 0; x < texture.width(); ++x) {
      texture.setPixel(x, y, qRgb((x * 7 + y) & 0xFF, (x ^ y) & 0xFF, 200 + (x + y) % 56));
    }
  }
  const QString texturePath = dir.filePath("texture.png");
  texture.save(texturePath);

  TAppServices services;
  TMainForm form(services);
  zw::TPaperDesign design = zw::NewDesign();
  design.FilenameEdit2 = texturePath.toStdString();
  design.LineMerge = zw::TLineMerge::lmCombine;
  form.ApplyDesign(design);
  const QString pdf = dir.filePath("page.pdf");
  form.PrintDialog1 = [&pdf](QPrinter& p) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(pdf);
    p.setResolution(1200);
    return TMainForm::TPrintDialogResult{true, static_cast<int>(1)};
  };

  qint64 maxGap = 0;
  QElapsedTimer clock;
  QTimer tick;
  tick.setInterval(5);
  QObject::connect(&tick, &QTimer::timeout, [&] { maxGap = std::max(maxGap, clock.restart()); });
  for (auto _ : state) {
    maxGap = 0;
    clock.start();
    tick.start();
    form.PrintBtnClick();
    tick.stop();
    maxGap = std::max(maxGap, clock.elapsed());
  }
  state.counters["max_gap_ms"] = double(maxGap);
}
BENCHMARK(BM_MergedPrintAt1200Dpi)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
