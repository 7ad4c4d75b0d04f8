// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>

namespace zw {

enum class PrintErrc {
  CannotBegin,           // the print job could not begin
  NewPageRefused,        // the printer refused a new page
  NoMemoryForBand,       // no memory for a raster band of the page
  CannotFinish,          // the print job could not be finished
  Cancelled,             // the user cancelled the print; nothing was handed over
  SpoolFailed,           // the print file (spool file or chosen PDF file) could not be written;
                         // SystemCode, File and SpoolFile say which and why
  NoDefaultQueue,        // no queue named and the system has no default queue
  QueueNotFound,         // the queue does not exist (any more)
  QueueNotAccepting,     // the queue rejects jobs
  SchedulerUnavailable,  // the print scheduler is not running or went away during the job
  JobRefused,            // the scheduler refused the job for another reason
};

// Why a print job failed, and how far it got.
struct PrintError {
  PrintError(PrintErrc code, int pages = 0, std::string reason = {})
      : Code(code), Pages(pages), Reason(std::move(reason)) {}

  PrintErrc Code;
  int Pages = 0;         // pages composed before the failure
  std::string Reason{};  // the print system's own words, when it gave any (UTF-8)
  // A print file that could not be written: the errno, the file (bytes of the system's file
  // name), and whether it was the queue's spool file in the temporary folder rather than the
  // chosen PDF file.
  int SystemCode = 0;
  std::string File{};
  bool SpoolFile = false;
};

}  // namespace zw
