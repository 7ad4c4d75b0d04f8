// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// What copies cost against one copy, timed and weighed within one run:
// - the merged A4 page at 600 dpi printed to a PDF file, as zeilwerk-cli render --copies N
//   makes it: the bands of the first copy are drawn again for the others (ReusedBandCopies),
//   so 20 copies should cost about one in time (time_ratio, target at most 2) and in file size
//   (size_ratio, target at most 1.5);
// - a vector page (graph paper of 1 mm) in a PDF: 200 copies at most 1.5 times the size of
//   one (size_ratio), the page written once and referred to by each copy's page;
//   plain_size_ratio is the same PDF as Qt's writer writes it, each copy anew;
// - the merged page through the generic PostScript driver, weighed at the driver's output
//   (a file: device of a CUPS scheduler of its own, tools/cups-ps-file-queue.sh): 20 copies at
//   most 2 times the bytes of one (size_ratio), the queue making the copies;
//   composed_size_ratio is every copy composed into the print file, as before. Skipped where
//   no scheduler can be started.

#include <benchmark/benchmark.h>

#include <cups/cups.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "bench/BenchDesigns.h"
#include "calibration/FixedCalibration.h"
#include "qt/PageRenderer.h"
#include "qt/PrintJob.h"
#include "qt/PrintQueues.h"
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

// The vector page: graph paper of 1 mm with a major line every 10th.
const zw::TPaperDesign& GraphPaper() {
  static const zw::TPaperDesign design = zw::bench::RulingDesign(zw::RulingKind::GraphPaper);
  return design;
}

zw::PrintJobSpec A4JobAt600() {
  zw::PrintJobSpec spec;
  spec.Title = "Zeilwerk";
  spec.Layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
  spec.Resolution = 600;
  return spec;
}

zw::ComposeCopies Composing(const zw::TPaperDesign& design, const zw::TDibImage& logo,
                            const zw::TDibImage& texture) {
  return [&design, &logo, &texture](zw::PrintTarget& target, int copies,
                                    const zw::PrintProgress* progress) {
    return zw::PrintPages(target, copies, zw::FixedCalibration(zw::TCalibration{}), design, logo,
                          texture, zw::kPrintBandRows, progress);
  };
}

// The vector page's PDF as a job composes it (ComposePdf): its size in bytes.
qint64 VectorPdf(int copies) {
  QByteArray pdf;
  const auto compose = Composing(GraphPaper(), {}, {});
  const auto r = zw::ComposePdf(
      pdf, A4JobAt600(),
      [&](zw::PrintTarget& t, const zw::PrintProgress* p) { return compose(t, copies, p); },
      nullptr);
  if (!r || r.value() != copies || !zw::IsCompletePdf(pdf)) {
    std::fprintf(stderr, "composing %d vector copies failed\n", copies);
    std::abort();
  }
  return pdf.size();
}

// The same PDF as Qt's writer writes it: every copy's page anew.
qint64 PlainVectorPdf(int copies) {
  QByteArray pdf;
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setCreator("Zeilwerk");
    zw::SetPdfPage(writer, kA4At600);
    zw::PagedDevicePrintTarget target(writer, "Zeilwerk");
    target.SetPage(kA4At600);
    if (!Composing(GraphPaper(), {}, {})(target, copies, nullptr)) std::abort();
  }
  return pdf.size();
}

// range(0): the copies weighed against one copy.
void BM_VectorPdfCopiesAgainstOne(benchmark::State& state) {
  const int copies = int(state.range(0));
  qint64 one = 0, many = 0, plainOne = 0, plainMany = 0;
  for (auto _ : state) {
    one = VectorPdf(1);
    many = VectorPdf(copies);
    plainOne = PlainVectorPdf(1);
    plainMany = PlainVectorPdf(copies);
  }
  state.counters["one_copy_kB"] = double(one) / 1024;
  state.counters["copies_kB"] = double(many) / 1024;
  state.counters["size_ratio"] = double(many) / double(one);
  state.counters["plain_copies_kB"] = double(plainMany) / 1024;
  state.counters["plain_size_ratio"] = double(plainMany) / double(plainOne);
  state.SetLabel(std::to_string(copies) + " copies of graph paper 1 mm against 1, A4 at 600 dpi");
}

BENCHMARK(BM_VectorPdfCopiesAgainstOne)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

// The queue as the scheduler answers, but making no copies itself: every copy is composed
// into the print file, as jobs were handed over before the queue made the copies.
class NoQueueCopies : public zw::PrintQueues {
 public:
  explicit NoQueueCopies(zw::PrintQueues& queues) : queues_(queues) {}
  zw::Result<std::string, zw::PrintError> DefaultQueue() override { return queues_.DefaultQueue(); }
  zw::Result<QueueState, zw::PrintError> Check(const std::string& queue) override {
    auto state = queues_.Check(queue);
    if (state) state.value().MaxCopies = 1;
    return state;
  }
  zw::Result<int, zw::PrintError> Submit(const std::string& queue, const std::string& file,
                                         const std::string& title,
                                         const zw::JobOptions& options) override {
    return queues_.Submit(queue, file, title, options);
  }

 private:
  zw::PrintQueues& queues_;
};

// A scheduler of its own with the generic PostScript queue, stopped when it goes.
class PostScriptFileQueue {
 public:
  static constexpr const char* kQueue = "ZeilwerkPS";
  PostScriptFileQueue() : dir_(QDir::temp().filePath("zw-psq-XXXXXX")) {
    if (!dir_.isValid()) return;
    QProcess start;
    start.start(QStringLiteral(ZW_TOOLS_DIR "/cups-ps-file-queue.sh"),
                {QStringLiteral("start"), dir_.path()});
    if (!start.waitForFinished(60000) || start.exitStatus() != QProcess::NormalExit ||
        start.exitCode() != 0) {
      why_ = QString::fromLocal8Bit(start.readAllStandardError()).trimmed().toStdString();
      if (why_.empty()) why_ = "skipped: no CUPS scheduler could be started";
      return;
    }
    pid_ = QString::fromLatin1(start.readAllStandardOutput()).trimmed();
    // libcups reads it on its first call: every call of this process goes to this scheduler.
    qputenv("CUPS_SERVER", QFile::encodeName(dir_.filePath("cups.sock")));
  }
  ~PostScriptFileQueue() {
    if (pid_.isEmpty()) return;
    QProcess::execute(QStringLiteral(ZW_TOOLS_DIR "/cups-ps-file-queue.sh"),
                      {QStringLiteral("stop"), dir_.path(), pid_});
  }
  bool Running() const { return !pid_.isEmpty(); }
  const std::string& Why() const { return why_; }
  QString Output() const { return dir_.filePath("out/printer.ps"); }

 private:
  QTemporaryDir dir_;
  QString pid_;
  std::string why_;
};

// Whether job `id` of the queue has completed, waiting for it up to an hour: every copy
// composed, the driver writes gigabytes.
bool JobCompleted(int id) {
  for (int wait = 0; wait < 36000; ++wait) {
    cups_job_t* jobs = nullptr;
    const int n =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, PostScriptFileQueue::kQueue, 0, CUPS_WHICHJOBS_ALL);
    ipp_jstate_t jobState = IPP_JSTATE_PENDING;
    for (int i = 0; i < n; ++i) {
      if (jobs[i].id == id) jobState = jobs[i].state;
    }
    cupsFreeJobs(n, jobs);
    if (jobState == IPP_JSTATE_COMPLETED) return true;
    if (jobState >= IPP_JSTATE_CANCELED) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// The bytes the driver sent for `copies` copies of the merged page; 0 when the job failed.
qint64 DriverBytes(const PostScriptFileQueue& queue, zw::PrintQueues& queues, int copies) {
  zw::PrintJobSpec spec = A4JobAt600();
  spec.Queue = PostScriptFileQueue::kQueue;
  spec.Options.emplace_back("media", "A4");
  const auto printed = zw::RunPrintJob(
      spec, copies, Composing(Page().Design, Page().Logo, Page().Texture), queues, nullptr);
  if (!printed || printed.value().Pages != copies || !JobCompleted(printed.value().JobId)) return 0;
  return QFileInfo(queue.Output()).size();
}

// range(0): the copies weighed against one copy.
void BM_PostScriptQueueCopies(benchmark::State& state) {
  const int copies = int(state.range(0));
  const PostScriptFileQueue queue;
  if (!queue.Running()) {
    state.SkipWithError(queue.Why().c_str());
    return;
  }
  zw::CupsPrintQueues cups;
  NoQueueCopies composing(cups);
  qint64 one = 0, many = 0, composed = 0;
  for (auto _ : state) {
    one = DriverBytes(queue, cups, 1);
    many = DriverBytes(queue, cups, copies);
    composed = DriverBytes(queue, composing, copies);
  }
  if (one == 0 || many == 0) {
    state.SkipWithError("a job did not complete on the PostScript queue");
    return;
  }
  state.counters["one_copy_MB"] = double(one) / (1 << 20);
  state.counters["copies_MB"] = double(many) / (1 << 20);
  state.counters["size_ratio"] = double(many) / double(one);
  // 0 when the job of composed copies did not complete.
  state.counters["composed_copies_MB"] = double(composed) / (1 << 20);
  state.counters["composed_size_ratio"] = double(composed) / double(one);
  state.SetLabel(std::to_string(copies) +
                 " copies against 1 at the generic PostScript driver's output, merged A4 page "
                 "at 600 dpi");
}

BENCHMARK(BM_PostScriptQueueCopies)->Arg(20)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
