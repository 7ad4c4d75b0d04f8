// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

#include "qt/PrintJob.h"

class QWidget;
class TAppServices;

// Where a running print shows how far it is: the main window's status bar. Only the GUI thread
// calls it.
class TPrintActivity {
 public:
  virtual ~TPrintActivity() = default;
  virtual void PrintStarted() = 0;
  virtual void PrintProgressed(int permille) = 0;
  virtual void PrintEnded() = 0;
};

// Runs one print job of the program's windows off the GUI thread: composing and handing over
// happen on a worker thread while the event loop goes on. A progress window, modal to
// `window`, offers to cancel, so nothing can change the design under the print; the status
// bar of the activity registered with `services` shows the progress as well. Returns when the
// job has ended, with what the job did.
zw::PrintJobResult RunPrintInBackground(TAppServices& services, QWidget* window,
                                        const zw::PrintJobSpec& spec, zw::ComposeJob compose);
// The same for `copies` copies of one page, which a queue that can makes itself
// (zw::RunPrintJob).
zw::PrintJobResult RunPrintInBackground(TAppServices& services, QWidget* window,
                                        const zw::PrintJobSpec& spec, int copies,
                                        zw::ComposeCopies compose);

// Runs `job` on a worker thread as RunPrintInBackground runs a print, the progress window
// saying `label`: the same progress, cancel and window state, for work that is not handed to
// a printer (an export). `job` reports to and is asked through the progress it is given.
using BackgroundJob = std::function<zw::PrintJobResult(const zw::PrintProgress& progress)>;
zw::PrintJobResult RunInBackground(TAppServices& services, QWidget* window, const QString& label,
                                   const BackgroundJob& job);

// Tells the user how a print ended, in the same words for every print of the program: the
// standard error box for a failure, a note when the queue holds the job, nothing for a job
// the queue took or a PDF file written, or a print the user cancelled. The box stands over
// `window`, the window that printed: after a long print the active window may be none.
void ReportPrintResult(const zw::PrintJobResult& result, QWidget* window = nullptr);

// The German message of a paused queue that holds the job.
QString QueuePausedText();
