// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/PrintJob.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>
#include <QStringList>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <span>
#include <utility>

#include "document/SafeFileWrite.h"
#include "qt/PdfPageBoxes.h"
#include "qt/PdfSharedObjects.h"

namespace zw {

namespace {

// Options that would print other pages or a different number of sheets than the job holds.
const std::set<std::string>& LeftOutOptions() {
  static const std::set<std::string> names{"page-ranges", "page-set", "copies",
                                           "Collate",     "collate",  "multiple-document-handling"};
  return names;
}

// Options that print the page at another size or several pages on a sheet. Some come from Qt's
// own controls (pages per sheet), the others from a printer's driver options.
const std::set<QString>& PageSizingOptions() {
  static const std::set<QString> names{
      QStringLiteral("number-up"),      QStringLiteral("number-up-layout"),
      QStringLiteral("fit-to-page"),    QStringLiteral("fitplot"),
      QStringLiteral("print-scaling"),  QStringLiteral("scaling"),
      QStringLiteral("natural-scaling")};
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

Result<int, PrintError> ComposePdf(QByteArray& pdf, const PrintJobSpec& spec,
                                   const ComposeJob& compose, const PrintProgress* progress) {
  pdf.clear();
  int pages = 0;
  {
    QBuffer buffer(&pdf);
    if (!buffer.open(QIODevice::WriteOnly)) return PrintError{PrintErrc::CannotBegin};
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Zeilwerk"));
    writer.setResolution(spec.Resolution);
    if (!writer.setPageLayout(spec.Layout)) return PrintError{PrintErrc::CannotBegin};
    PagedDevicePrintTarget target(writer, spec.Title);
    const auto composed = compose(target, progress);
    if (!composed) return composed.error();
    pages = composed.value();
  }
  // The copies of a vector page are written once and referred to by each copy's page.
  if (pages > 1) ShareIdenticalObjects(pdf);
  return pages;
}

Result<int, PrintError> ComposePdf(QIODevice& device, const PrintJobSpec& spec,
                                   const ComposeJob& compose, const PrintProgress* progress) {
  QByteArray pdf;
  const auto composed = ComposePdf(pdf, spec, compose, progress);
  if (!composed) return composed;
  if (device.write(pdf) != pdf.size()) {
    return PrintError{PrintErrc::CannotFinish, composed.value()};
  }
  return composed;
}

bool IsPageSizingOption(const QString& name) { return PageSizingOptions().count(name) > 0; }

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
    if (LeftOutOptions().count(name) || IsPageSizingOption(chosen[i]) || name == "media" ||
        name == "landscape" || name == "sides") {
      continue;
    }
    spec.Options.emplace_back(name, chosen[i + 1].toStdString());
  }
  return spec;
}

bool IsCompletePdf(const QByteArray& pdf) {
  if (!pdf.startsWith("%PDF-")) return false;
  const QByteArray end = pdf.trimmed();
  if (!end.endsWith("%%EOF")) return false;
  // The last "startxref" gives the offset of the cross-reference table, which only a file
  // written to its end can point at correctly.
  const qsizetype at = end.lastIndexOf("startxref");
  if (at < 0) return false;
  const QByteArray number = end.mid(at + 9, end.size() - 5 - at - 9).trimmed();
  bool ok = false;
  const qlonglong offset = number.toLongLong(&ok);
  if (!ok || offset <= 0 || offset >= at) return false;
  return pdf.mid(offset, 4) == "xref";
}

PrintJobResult RunPrintJob(const PrintJobSpec& spec, const ComposeJob& compose, PrintQueues& queues,
                           const PrintProgress* progress) {
  return RunPrintJob(
      spec, 1,
      [&compose](PrintTarget& target, int, const PrintProgress* p) { return compose(target, p); },
      queues, progress);
}

PrintJobResult RunPrintJob(const PrintJobSpec& spec, int copies, const ComposeCopies& compose,
                           PrintQueues& queues, const PrintProgress* progress) {
  ScaledProgress scaled(progress);
  PrintedJob job;
  JobOptions options = spec.Options;
  const bool toQueue = !spec.Queue.isEmpty();
  if (toQueue) {
    // Before anything is composed: a queue that cannot take the job fails at once.
    const auto state = queues.Check(spec.Queue.toStdString());
    if (!state) return state.error();
    job.QueuePaused = state.value().Paused;
    job.QueueMessage = state.value().Message;
    // The page is handed over once and the queue makes the copies. The job holds one page, so
    // collating cannot change the order of the sheets.
    if (copies > 1 && state.value().MaxCopies >= copies) {
      job.QueueCopies = copies;
      options.emplace_back("copies", std::to_string(copies));
    }
  } else if (spec.PdfFile.isEmpty()) {
    return PrintError{PrintErrc::CannotBegin};
  }
  const int composedCopies = job.QueueCopies > 1 ? 1 : copies;
  const ComposeJob composeJob = [&](PrintTarget& target, const PrintProgress* p) {
    return compose(target, composedCopies, p);
  };

  // Composed into memory: Qt's PDF writer keeps no write error, so a file it wrote on a full
  // disk would end cut short and still look finished. The file is written afterwards, every
  // write checked, and only a complete PDF is written at all.
  QByteArray pdf;
  {
    const auto composed = ComposePdf(pdf, spec, composeJob, scaled.Inner());
    if (!composed) return composed.error();  // nothing written, nothing handed over
    job.Pages = composed.value();
  }
  if (!IsCompletePdf(pdf)) return PrintError{PrintErrc::CannotFinish, job.Pages};
  // A PDF file is the sheet itself, to the fraction of a point. A queue's job keeps Qt's
  // whole points: the queue's media sizes are stated in them, and a box that differed would
  // move the page on the paper.
  if (!toQueue) SetExactPageBoxes(pdf, spec.Layout.fullRect(QPageLayout::Millimeter).size());
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(pdf.constData()),
                                            std::size_t(pdf.size()));

  if (toQueue) {
    // A name of its own in the temporary folder, replaced by the complete print file.
    QTemporaryFile spool(QDir::temp().filePath(QStringLiteral("zeilwerk-XXXXXX.pdf")));
    if (!spool.open()) {
      return PrintError{PrintErrc::CannotBegin, 0, spool.errorString().toStdString()};
    }
    spool.close();
    const std::string spoolName = QFile::encodeName(spool.fileName()).toStdString();
    if (const auto written = WriteFileSafely(spoolName, bytes); !written) {
      PrintError error{PrintErrc::SpoolFailed, job.Pages,
                       std::strerror(written.error().SystemCode)};
      error.SystemCode = written.error().SystemCode;
      error.File = spoolName;
      error.SpoolFile = true;
      return error;
    }
    // The last moment a cancel leaves nothing behind: after this the queue has the job.
    if (scaled.Cancelled()) return PrintError{PrintErrc::Cancelled, job.Pages};
    const auto id =
        queues.Submit(spec.Queue.toStdString(), spoolName, spec.Title.toStdString(), options);
    if (!id) {
      PrintError error = id.error();
      error.Pages = job.Pages;
      return error;
    }
    job.JobId = id.value();
  } else {
    if (scaled.Cancelled()) return PrintError{PrintErrc::Cancelled, job.Pages};
    // The PDF file is replaced only by a complete new one; a failure keeps the earlier file.
    const std::string file = QFile::encodeName(spec.PdfFile).toStdString();
    if (const auto written = WriteFileSafely(file, bytes); !written) {
      const SafeWriteError& why = written.error();
      // As before the file is written: no file can be made there, or the earlier one is
      // write-protected.
      const PrintErrc code =
          why.Code == SafeWriteErrc::WriteFailed ? PrintErrc::SpoolFailed : PrintErrc::CannotBegin;
      PrintError error{code, code == PrintErrc::SpoolFailed ? job.Pages : 0,
                       why.SystemCode ? std::strerror(why.SystemCode) : std::string()};
      error.SystemCode = why.SystemCode;
      error.File = file;
      return error;
    }
  }
  job.Pages *= job.QueueCopies;
  scaled.Report(1000);
  return job;
}

}  // namespace zw
