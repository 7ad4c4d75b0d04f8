// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/PrintJob.h"

#include <unistd.h>
#include <QDir>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>
#include <QSaveFile>
#include <QStringList>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <set>
#include <utility>

namespace zw {

namespace {

// Options that would print other pages or a different number of sheets than the job holds.
const std::set<std::string>& LeftOutOptions() {
  static const std::set<std::string> names{"page-ranges", "page-set", "copies",
                                           "Collate",     "collate",  "multiple-document-handling"};
  return names;
}

const char* Sides(QPrinter::DuplexMode mode) {
  switch (mode) {
    case QPrinter::DuplexLongSide:
      return "two-sided-long-edge";
    case QPrinter::DuplexShortSide:
      return "two-sided-short-edge";
    case QPrinter::DuplexNone:
      return "one-sided";
    case QPrinter::DuplexAuto:
      break;
  }
  return nullptr;
}

// Progress of the composition, scaled below the share the handing over takes.
constexpr int kComposeShare = 950;

class ScaledProgress {
 public:
  explicit ScaledProgress(const PrintProgress* outer) : outer_(outer) {
    if (!outer_) return;
    inner_.Cancel = outer_->Cancel;
    if (outer_->Report) {
      inner_.Report = [this](int permille) { Report(permille * kComposeShare / 1000); };
    }
  }
  const PrintProgress* Inner() const { return outer_ ? &inner_ : nullptr; }
  void Report(int permille) {
    if (!outer_ || !outer_->Report || permille <= last_) return;
    last_ = permille;
    outer_->Report(permille);
  }
  bool Cancelled() const { return outer_ && outer_->Cancelled(); }

 private:
  const PrintProgress* outer_;
  PrintProgress inner_;
  int last_ = -1;
};

}  // namespace

Result<int, PrintError> ComposePdf(QIODevice& device, const PrintJobSpec& spec,
                                   const ComposeJob& compose, const PrintProgress* progress) {
  QPdfWriter writer(&device);
  writer.setCreator(QStringLiteral("Zeilwerk"));
  writer.setResolution(spec.Resolution);
  if (!writer.setPageLayout(spec.Layout)) return PrintError{PrintErrc::CannotBegin};
  PagedDevicePrintTarget target(writer, spec.Title);
  return compose(target, progress);
}

ComposeJob OnePageJob(std::function<void(PrintTarget& target)> draw) {
  return [draw = std::move(draw)](PrintTarget& target,
                                  const PrintProgress*) -> Result<int, PrintError> {
    if (!target.Begin()) return PrintError{PrintErrc::CannotBegin};
    draw(target);
    if (!target.End()) return PrintError{PrintErrc::CannotFinish, 1};
    return 1;
  };
}

PrintJobSpec PrintJobSpecOf(QPrinter& printer, const QString& title) {
  return PrintJobSpecOf(printer, title, printer.pageLayout());
}

PrintJobSpec PrintJobSpecOf(QPrinter& printer, const QString& title, const QPageLayout& layout) {
  PrintJobSpec spec;
  spec.Title = title;
  spec.Layout = layout;
  spec.Resolution = printer.resolution();
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    spec.PdfFile = printer.outputFileName();
    return spec;
  }
  spec.Queue = printer.printerName();
  // As Qt hands its own jobs over: the paper by its name, the orientation, the sides.
  spec.Options.emplace_back("media", spec.Layout.pageSize().key().toStdString());
  if (spec.Layout.orientation() == QPageLayout::Landscape)
    spec.Options.emplace_back("landscape", "");
  if (const char* sides = Sides(printer.duplex())) spec.Options.emplace_back("sides", sides);
  const QStringList chosen = printer.printEngine()->property(kCupsOptionsProperty).toStringList();
  for (qsizetype i = 0; i + 1 < chosen.size(); i += 2) {
    const std::string name = chosen[i].toStdString();
    if (LeftOutOptions().count(name) || name == "media" || name == "landscape" || name == "sides") {
      continue;
    }
    spec.Options.emplace_back(name, chosen[i + 1].toStdString());
  }
  return spec;
}

PrintJobResult RunPrintJob(const PrintJobSpec& spec, const ComposeJob& compose, PrintQueues& queues,
                           const PrintProgress* progress) {
  ScaledProgress scaled(progress);
  PrintedJob job;
  const bool toQueue = !spec.Queue.isEmpty();
  if (toQueue) {
    // Before anything is composed: a queue that cannot take the job fails at once.
    const auto state = queues.Check(spec.Queue.toStdString());
    if (!state) return state.error();
    job.QueuePaused = state.value().Paused;
  } else if (spec.PdfFile.isEmpty()) {
    return PrintError{PrintErrc::CannotBegin};
  }

  if (toQueue) {
    QTemporaryFile spool(QDir::temp().filePath(QStringLiteral("zeilwerk-XXXXXX.pdf")));
    if (!spool.open()) {
      return PrintError{PrintErrc::CannotBegin, 0, spool.errorString().toStdString()};
    }
    const auto composed = ComposePdf(spool, spec, compose, scaled.Inner());
    if (!composed) return composed.error();
    job.Pages = composed.value();
    if (!spool.flush() || spool.error() != QFileDevice::NoError) {
      return PrintError{PrintErrc::SpoolFailed, job.Pages, spool.errorString().toStdString()};
    }
    // The last moment a cancel leaves nothing behind: after this the queue has the job.
    if (scaled.Cancelled()) return PrintError{PrintErrc::Cancelled, job.Pages};
    const auto id = queues.Submit(spec.Queue.toStdString(), spool.fileName().toStdString(),
                                  spec.Title.toStdString(), spec.Options);
    if (!id) {
      PrintError error = id.error();
      error.Pages = job.Pages;
      return error;
    }
    job.JobId = id.value();
  } else {
    // The PDF file is replaced only by a complete new one.
    QSaveFile file(spec.PdfFile);
    if (!file.open(QIODevice::WriteOnly)) {
      return PrintError{PrintErrc::CannotBegin, 0, file.errorString().toStdString()};
    }
    const auto composed = ComposePdf(file, spec, compose, scaled.Inner());
    if (!composed) return composed.error();  // the old file stays as it was
    job.Pages = composed.value();
    if (scaled.Cancelled()) return PrintError{PrintErrc::Cancelled, job.Pages};
    // Qt 6.4 commits a QSaveFile even when flushing its last buffer failed (a full disk), so
    // the flush and the sync to disk are checked here, before the file replaces anything.
    if (!file.flush() || ::fsync(file.handle()) != 0) {
      const std::string reason = file.error() != QFileDevice::NoError
                                     ? file.errorString().toStdString()
                                     : std::strerror(errno);
      file.cancelWriting();
      return PrintError{PrintErrc::SpoolFailed, job.Pages, reason};
    }
    if (!file.commit()) {
      return PrintError{PrintErrc::SpoolFailed, job.Pages, file.errorString().toStdString()};
    }
  }
  scaled.Report(1000);
  return job;
}

}  // namespace zw
