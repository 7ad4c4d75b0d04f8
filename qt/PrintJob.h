// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QPrintEngine>
#include <QString>
#include <functional>
#include <string>

#include "base/Result.h"
#include "qt/PrintError.h"
#include "qt/PrintProgress.h"
#include "qt/PrintQueues.h"
#include "qt/PrintTarget.h"

class QIODevice;
class QPrinter;

namespace zw {

// Where Qt's CUPS support keeps the job options chosen in its print dialog, on the printer's
// print engine: a string list of names and values in turn.
inline constexpr auto kCupsOptionsProperty = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Whether the job option `name` would print the page at another size or put several pages on
// one sheet (pages per sheet and their order, fit to page, scaling). The program prints every
// page at true size, one sheet per copy: such options never reach a job.
bool IsPageSizingOption(const QString& name);

// Everything a print job needs to know of the printer, read on the GUI thread before the job
// starts. The job composes into a PDF of exactly this page and hands it over itself, so the
// printer object is never painted on: a failed job cannot leave it unusable, and composing can
// run on another thread.
struct PrintJobSpec {
  QString Title;
  QString Queue;    // the print queue; empty: a PDF file
  QString PdfFile;  // the file a PDF job writes
  QPageLayout Layout;
  int Resolution = 0;
  JobOptions Options;  // handed to the queue with the job
};

// The job `printer` describes now. Copies, page ranges and the page sizing options are left
// out: the number of copies is given to RunPrintJob, which decides who makes them, a page of
// writing paper has no ranges, and it prints at true size.
PrintJobSpec PrintJobSpecOf(QPrinter& printer, const QString& title);
// The same job on a page of `layout` instead of the printer's own (a design's paper,
// DesignPageLayout): the queue is given that paper and orientation.
PrintJobSpec PrintJobSpecOf(QPrinter& printer, const QString& title, const QPageLayout& layout);

// What a finished job did.
struct PrintedJob {
  int Pages = 0;             // the sheets it prints, the copies the queue makes included
  int QueueCopies = 1;       // the copies the queue makes of the page handed over
  int JobId = 0;             // the scheduler's job id; 0 for a PDF file
  bool QueuePaused = false;  // the queue holds the job until it is enabled again
  std::string QueueMessage;  // why it is paused, when the print system says (UTF-8)
};
using PrintJobResult = Result<PrintedJob, PrintError>;

// Composes the job's pages on the target it is given, reporting to and asking `progress`
// (may be null).
using ComposeJob =
    std::function<Result<int, PrintError>(PrintTarget& target, const PrintProgress* progress)>;

// Composes `copies` copies of the job's page on the target it is given, one page each.
using ComposeCopies = std::function<Result<int, PrintError>(PrintTarget& target, int copies,
                                                            const PrintProgress* progress)>;

// A job of one page that `draw` paints on the target; fails as the target's begin or end does.
ComposeJob OnePageJob(std::function<void(PrintTarget& target)> draw);

// Composes the job's pages into a PDF of exactly the job's page layout and resolution, in
// `pdf`: what a printed job hands over, without handing it over. Pages that read the same (the
// copies of a vector page) are stored once (ShareIdenticalObjects).
Result<int, PrintError> ComposePdf(QByteArray& pdf, const PrintJobSpec& spec,
                                   const ComposeJob& compose, const PrintProgress* progress);
// The same, written to `device` once it is composed; a short write fails with CannotFinish.
Result<int, PrintError> ComposePdf(QIODevice& device, const PrintJobSpec& spec,
                                   const ComposeJob& compose, const PrintProgress* progress);

// Whether `pdf` is a whole PDF as Qt's writer ends one: its header, its last cross-reference
// table where the file's end says it is, and the end mark.
bool IsCompletePdf(const QByteArray& pdf);

// Runs one job: checks the queue, composes the PDF in memory and checks it is complete, then
// either writes it to a spool file and hands that to the queue (success only once the scheduler
// has taken it) or puts it in place of the PDF file (WriteFileSafely: an existing file is
// replaced only by a complete new one). A print file that cannot be written (a full disk)
// fails the job with SpoolFailed and its errno. A failed or cancelled job leaves no file and
// no job behind. May run on any thread; `progress` is reported and asked from it.
PrintJobResult RunPrintJob(const PrintJobSpec& spec, const ComposeJob& compose, PrintQueues& queues,
                           const PrintProgress* progress = nullptr);

// Runs a job of `copies` copies of one page as above. A queue that makes that many copies
// itself is handed the page once with the option copies=N, so a printer driver gets one page
// and not N (a merged page through a PostScript driver is some 170 MB); a PDF file, or a
// queue that makes fewer copies, gets every copy composed, the copies of a vector page stored
// once. Either way the user gets `copies` sheets, as PrintedJob::Pages says.
PrintJobResult RunPrintJob(const PrintJobSpec& spec, int copies, const ComposeCopies& compose,
                           PrintQueues& queues, const PrintProgress* progress = nullptr);

}  // namespace zw
