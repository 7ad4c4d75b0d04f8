// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/PrintJob.h"

#include "tests/support/SmallTmpfs.h"

#include <gtest/gtest.h>

#include <sys/statvfs.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace zw {
namespace {

// A print system that answers as told and keeps what was handed to it.
class FakeQueues : public PrintQueues {
 public:
  std::optional<PrintError> CheckFails;
  std::optional<PrintError> SubmitFails;
  bool Paused = false;
  int MaxCopies = 1;
  int Checks = 0;
  struct Handed {
    std::string Queue, Title;
    QByteArray Pdf;
    JobOptions Options;
  };
  std::vector<Handed> Jobs;

  Result<std::string, PrintError> DefaultQueue() override { return std::string("Fake"); }
  Result<QueueState, PrintError> Check(const std::string&) override {
    ++Checks;
    if (CheckFails) return *CheckFails;
    return QueueState{Paused, {}, MaxCopies};
  }
  Result<int, PrintError> Submit(const std::string& queue, const std::string& file,
                                 const std::string& title, const JobOptions& options) override {
    if (SubmitFails) return *SubmitFails;
    QFile f(QString::fromStdString(file));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    Jobs.push_back({queue, title, f.readAll(), options});
    return int(Jobs.size()) + 100;
  }
};

PrintJobSpec QueueSpec() {
  PrintJobSpec spec;
  spec.Title = QStringLiteral("Zeilwerk");
  spec.Queue = QStringLiteral("Fake");
  spec.Layout = QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait,
                            QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
  spec.Resolution = 72;
  return spec;
}

// Pages of a grey box each, the target's page size noted.
ComposeJob Boxes(int pages, std::vector<PrinterPage>* seen = nullptr) {
  return [pages, seen](PrintTarget& target, const PrintProgress*) -> Result<int, PrintError> {
    if (!target.Begin()) return PrintError{PrintErrc::CannotBegin};
    for (int i = 0; i < pages; ++i) {
      if (i > 0 && !target.NewPage()) return PrintError{PrintErrc::NewPageRefused, i};
      if (seen) seen->push_back(target.Page());
      target.Painter().fillRect(10, 10, 50, 50, Qt::gray);
    }
    if (!target.End()) return PrintError{PrintErrc::CannotFinish, pages};
    return pages;
  };
}

// One page with a picture of noise `side` pixels square: no compression shrinks it, so the PDF
// holds at least 3 * side * side bytes.
ComposeJob Noise(int side) {
  return [side](PrintTarget& target, const PrintProgress*) -> Result<int, PrintError> {
    if (!target.Begin()) return PrintError{PrintErrc::CannotBegin};
    QImage noise(side, side, QImage::Format_RGB32);
    std::uint32_t state = 12345;
    for (int y = 0; y < side; ++y) {
      auto* row = reinterpret_cast<QRgb*>(noise.scanLine(y));
      for (int x = 0; x < side; ++x) {
        state = state * 1664525u + 1013904223u;
        row[x] = 0xFF000000u | (state >> 8);
      }
    }
    target.Painter().drawImage(QPoint(0, 0), noise);
    if (!target.End()) return PrintError{PrintErrc::CannotFinish, 1};
    return 1;
  };
}

// Fills the tmpfs but for about `room` bytes, with a file "fill".
void LeaveRoom(const test::SmallTmpfs& disk, std::uint64_t room) {
  struct statvfs fs {};
  ASSERT_EQ(::statvfs(disk.path().c_str(), &fs), 0);
  const std::uint64_t free = std::uint64_t(fs.f_bavail) * fs.f_frsize;
  ASSERT_GT(free, room);
  QFile fill(QString::fromStdString(disk / "fill"));
  ASSERT_TRUE(fill.open(QIODevice::WriteOnly));
  ASSERT_EQ(fill.write(QByteArray(qsizetype(free - room), 'f')), qsizetype(free - room));
  ASSERT_TRUE(fill.flush());
}

// The names in `dir`, sorted.
QStringList Names(const std::filesystem::path& dir) {
  return QDir(QString::fromStdString(dir.string()))
      .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

int PdfPages(const QByteArray& pdf) { return int(pdf.count("/Type /Page\n")); }

TEST(PrintJob, QueueGetsOneCompletePdfWithThePrintersPage) {
  FakeQueues queues;
  queues.Paused = true;
  std::vector<PrinterPage> seen;
  const auto result = RunPrintJob(QueueSpec(), Boxes(3, &seen), queues);
  ASSERT_TRUE(result) << int(result.error().Code);
  EXPECT_EQ(result.value().Pages, 3);
  EXPECT_EQ(result.value().JobId, 101);
  EXPECT_TRUE(result.value().QueuePaused);
  ASSERT_EQ(queues.Jobs.size(), 1u);
  EXPECT_EQ(queues.Jobs[0].Title, "Zeilwerk");
  EXPECT_TRUE(queues.Jobs[0].Pdf.startsWith("%PDF-"));
  EXPECT_TRUE(queues.Jobs[0].Pdf.trimmed().endsWith("%%EOF"));
  EXPECT_EQ(PdfPages(queues.Jobs[0].Pdf), 3);
  // The printable area of A5 less 10 mm all round, at 72 dpi.
  ASSERT_EQ(seen.size(), 3u);
  const QRect area = QueueSpec().Layout.paintRectPixels(72);
  EXPECT_EQ(seen[0].Width, area.width());
  EXPECT_EQ(seen[0].Height, area.height());
  EXPECT_EQ(seen[0].LogPixelsX, 72);
}

// A queue that makes the copies itself gets the page once and the number of copies; where it
// makes fewer, or for a PDF file, every copy is a page of the print file. The sheets reported
// are the copies asked for either way.
TEST(PrintJob, CopiesAreMadeByTheQueueWhereItCan) {
  const struct {
    int MaxCopies, Copies;
    bool ToQueue;
    int PagesHanded;
    const char* CopiesOption;  // null: none
  } cases[] = {
      {9999, 5, true, 1, "5"},  {5, 5, true, 1, "5"},        {4, 5, true, 5, nullptr},
      {1, 5, true, 5, nullptr}, {9999, 1, true, 1, nullptr}, {9999, 3, false, 3, nullptr},
  };
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.MaxCopies << " " << c.Copies << " " << c.ToQueue);
    FakeQueues queues;
    queues.MaxCopies = c.MaxCopies;
    PrintJobSpec spec = QueueSpec();
    spec.Options = {{"media", "A5"}};
    if (!c.ToQueue) {
      spec.Queue.clear();
      spec.PdfFile = dir.filePath("copies.pdf");
    }
    int composed = 0;
    const ComposeCopies compose = [&](PrintTarget& t, int copies, const PrintProgress* p) {
      composed = copies;
      return Boxes(copies)(t, p);
    };
    const auto result = RunPrintJob(spec, c.Copies, compose, queues);
    ASSERT_TRUE(result) << int(result.error().Code);
    EXPECT_EQ(composed, c.PagesHanded);
    EXPECT_EQ(result.value().Pages, c.Copies);
    EXPECT_EQ(result.value().QueueCopies, c.CopiesOption ? c.Copies : 1);
    QByteArray pdf;
    if (c.ToQueue) {
      ASSERT_EQ(queues.Jobs.size(), 1u);
      pdf = queues.Jobs[0].Pdf;
      JobOptions want = {{"media", "A5"}};
      if (c.CopiesOption) want.emplace_back("copies", c.CopiesOption);
      EXPECT_EQ(queues.Jobs[0].Options, want);
    } else {
      QFile f(spec.PdfFile);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      pdf = f.readAll();
      EXPECT_EQ(queues.Checks, 0);
    }
    EXPECT_TRUE(IsCompletePdf(pdf));
    EXPECT_EQ(PdfPages(pdf), c.PagesHanded);
  }
}

TEST(PrintJob, RefusalsAreReportedAndLeaveNoJob) {
  const struct {
    const char* name;
    bool atCheck;
    PrintErrc code;
  } cases[] = {
      {"queue rejects jobs", true, PrintErrc::QueueNotAccepting},
      {"queue gone", true, PrintErrc::QueueNotFound},
      {"no scheduler", true, PrintErrc::SchedulerUnavailable},
      {"refused on submission", false, PrintErrc::QueueNotAccepting},
      {"scheduler went away during the job", false, PrintErrc::SchedulerUnavailable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeQueues queues;
    const PrintError error{c.code, 0, "the scheduler's words"};
    (c.atCheck ? queues.CheckFails : queues.SubmitFails) = error;
    int composed = 0;
    const ComposeJob compose = [&composed](PrintTarget& t, const PrintProgress* p) {
      ++composed;
      return Boxes(2)(t, p);
    };
    const auto result = RunPrintJob(QueueSpec(), compose, queues);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().Code, c.code);
    EXPECT_EQ(result.error().Reason, "the scheduler's words");
    EXPECT_TRUE(queues.Jobs.empty());
    // A queue that cannot take the job is found out before anything is composed.
    EXPECT_EQ(composed, c.atCheck ? 0 : 1);
    if (!c.atCheck) {
      EXPECT_EQ(result.error().Pages, 2);
    }
  }
}

TEST(PrintJob, PdfFileIsReplacedOnlyByACompleteJob) {
  QTemporaryDir dir;
  const QString file = dir.filePath("out.pdf");
  auto writeOld = [&file] {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("the earlier print");
  };
  auto contents = [&file] {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  PrintJobSpec spec = QueueSpec();
  spec.Queue.clear();
  spec.PdfFile = file;
  FakeQueues queues;

  writeOld();
  // A composition that fails half way keeps the earlier file.
  const ComposeJob failing = [](PrintTarget& t, const PrintProgress*) -> Result<int, PrintError> {
    if (!t.Begin()) return PrintError{PrintErrc::CannotBegin};
    t.Painter().fillRect(0, 0, 10, 10, Qt::black);
    t.End();
    return PrintError{PrintErrc::NoMemoryForBand, 0};
  };
  auto result = RunPrintJob(spec, failing, queues);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().Code, PrintErrc::NoMemoryForBand);
  EXPECT_EQ(contents(), QByteArray("the earlier print"));

  // A cancelled one too, even when the cancel comes after the last page.
  std::atomic<bool> cancel{true};
  PrintProgress progress;
  progress.Cancel = &cancel;
  result = RunPrintJob(spec, Boxes(1), queues, &progress);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().Code, PrintErrc::Cancelled);
  EXPECT_EQ(contents(), QByteArray("the earlier print"));

  // A good one replaces it; the queue is never asked.
  result = RunPrintJob(spec, Boxes(2), queues);
  ASSERT_TRUE(result);
  EXPECT_EQ(result.value().Pages, 2);
  EXPECT_EQ(PdfPages(contents()), 2);
  EXPECT_EQ(queues.Checks, 0);

  // A full disk: the write fails and the earlier file stays, byte for byte.
  {
    test::SmallTmpfs disk;
    if (disk.Mounted()) {
      const QString full = QString::fromStdString(disk / "out.pdf");
      {
        QFile f(full);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the earlier print");
      }
      disk.Fill();
      PrintJobSpec onFull = spec;
      onFull.PdfFile = full;
      result = RunPrintJob(onFull, Boxes(1), queues);
      ASSERT_FALSE(result);
      EXPECT_EQ(result.error().Code, PrintErrc::SpoolFailed);
      EXPECT_FALSE(result.error().Reason.empty());
      QFile f(full);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_EQ(f.readAll(), QByteArray("the earlier print"));
    } else {
      std::printf("full-disk case left out: %s\n", disk.Reason().c_str());
    }
  }

  // A folder that does not exist: the job cannot begin.
  spec.PdfFile = dir.filePath("no-such-folder/out.pdf");
  result = RunPrintJob(spec, Boxes(1), queues);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().Code, PrintErrc::CannotBegin);
}

// A print file larger than the room left on its disk: Qt's PDF writer keeps no write error, so
// a file cut short once looked complete. The chosen PDF file keeps the earlier print; the queue
// gets nothing when the temporary folder is full. Nothing is left on the disk.
TEST(PrintJob, PrintFileThatDoesNotFitFailsAndHandsNothingOver) {
  for (const bool toQueue : {false, true}) {
    SCOPED_TRACE(toQueue ? "spool file in a full temporary folder" : "PDF file on a full disk");
    test::SmallTmpfs disk("512k");
    if (!disk.Mounted()) GTEST_SKIP() << disk.Reason();
    const QString earlier = QString::fromStdString(disk / "out.pdf");
    {
      QFile f(earlier);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("the earlier print");
    }
    LeaveRoom(disk, 64 * 1024);
    PrintJobSpec spec = QueueSpec();
    const QByteArray tmpdir = qgetenv("TMPDIR");
    if (toQueue) {
      qputenv("TMPDIR", QByteArray::fromStdString(disk.path().string()));
    } else {
      spec.Queue.clear();
      spec.PdfFile = earlier;
    }
    FakeQueues queues;
    const auto result = RunPrintJob(spec, Noise(300), queues);
    if (tmpdir.isNull()) {
      qunsetenv("TMPDIR");
    } else {
      qputenv("TMPDIR", tmpdir);
    }
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().Code, PrintErrc::SpoolFailed);
    EXPECT_EQ(result.error().SystemCode, ENOSPC);
    EXPECT_EQ(result.error().SpoolFile, toQueue);
    EXPECT_EQ(QFileInfo(QFile::decodeName(result.error().File.c_str())).absolutePath(),
              QString::fromStdString(disk.path().string()));
    EXPECT_TRUE(queues.Jobs.empty());
    QFile f(earlier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("the earlier print"));
    EXPECT_EQ(Names(disk.path()), QStringList({"fill", "out.pdf"}));
  }
}

// Only a PDF written to its end counts as composed: what a full disk or a lost write leaves
// does not.
// The PDF is written to its device once composed; a device that takes none of it fails the
// composition.
TEST(PrintJob, ComposedPdfThatCannotBeWrittenFails) {
  QByteArray untouched("before");
  QBuffer readOnly(&untouched);
  ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
  const auto composed = ComposePdf(readOnly, QueueSpec(), Boxes(2), nullptr);
  ASSERT_FALSE(composed);
  EXPECT_EQ(composed.error().Code, PrintErrc::CannotFinish);
  EXPECT_EQ(composed.error().Pages, 2);
  EXPECT_EQ(untouched, QByteArray("before"));
}

TEST(PrintJob, OnlyACompletePdfCountsAsComposed) {
  QByteArray pdf;
  {
    QBuffer buffer(&pdf);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(ComposePdf(buffer, QueueSpec(), Boxes(2), nullptr));
  }
  ASSERT_TRUE(IsCompletePdf(pdf));
  const qsizetype table = pdf.lastIndexOf("\nxref\n");
  ASSERT_GT(table, 0);
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"empty", QByteArray()},
      {"cut in half", pdf.left(pdf.size() / 2)},
      {"cut in the cross-reference table", pdf.left(table + 20)},
      {"without the end mark", pdf.left(pdf.lastIndexOf("%%EOF"))},
      {"a block lost in the middle", QByteArray(pdf).remove(pdf.size() / 3, 512)},
      {"not a PDF", QByteArray("startxref\n0\n%%EOF\n")},
  };
  for (const auto& c : cases) EXPECT_FALSE(IsCompletePdf(c.bytes)) << c.name;
}

TEST(PrintJob, CancelledQueueJobIsNeverHandedOver) {
  FakeQueues queues;
  std::atomic<bool> cancel{false};
  PrintProgress progress;
  progress.Cancel = &cancel;
  std::vector<int> reports;
  progress.Report = [&reports](int p) { reports.push_back(p); };
  const ComposeJob compose = [&cancel](PrintTarget& t, const PrintProgress* p) {
    auto r = Boxes(1)(t, p);
    cancel = true;  // the user cancels while the last page is finished
    return r;
  };
  const auto result = RunPrintJob(QueueSpec(), compose, queues, &progress);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().Code, PrintErrc::Cancelled);
  EXPECT_TRUE(queues.Jobs.empty());

  // A job that ends well reports 1000 last, and only rising values.
  cancel = false;
  reports.clear();
  ASSERT_TRUE(RunPrintJob(QueueSpec(), Boxes(1), queues, &progress));
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back(), 1000);
  EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
  EXPECT_EQ(std::adjacent_find(reports.begin(), reports.end()), reports.end());
}

}  // namespace
}  // namespace zw
