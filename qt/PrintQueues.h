// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/Result.h"
#include "qt/PrintError.h"

namespace zw {

// Options handed to the print system with a job, as name/value pairs.
using JobOptions = std::vector<std::pair<std::string, std::string>>;

// The print system as a print job sees it: whether a queue takes jobs, and the handing over of
// a finished print file. Only a job the scheduler took counts as printed.
class PrintQueues {
 public:
  virtual ~PrintQueues() = default;

  struct QueueState {
    bool Paused = false;  // the queue holds jobs until it is enabled again
    std::string Message;  // the system's reason for a paused queue (printer-state-message)
    // The most copies of a job the queue makes itself (IPP copies-supported); 1 when it makes
    // none, and a job's every copy is then in its print file.
    int MaxCopies = 1;
  };

  // The system's default queue.
  virtual Result<std::string, PrintError> DefaultQueue() = 0;
  // Whether `queue` exists and accepts jobs, asked before a job is composed. A queue that
  // rejects jobs fails with the system's reason (e.g. the administrator's) as the Reason.
  virtual Result<QueueState, PrintError> Check(const std::string& queue) = 0;
  // Hands the print file `file` (PDF) over as one job; the scheduler's job id. A failure says
  // what became of the queue meanwhile (deleted, rejecting) where the system tells.
  virtual Result<int, PrintError> Submit(const std::string& queue, const std::string& file,
                                         const std::string& title, const JobOptions& options) = 0;
};

// The system's print scheduler (CUPS). Each call talks to it afresh, from the calling thread.
class CupsPrintQueues : public PrintQueues {
 public:
  Result<std::string, PrintError> DefaultQueue() override;
  Result<QueueState, PrintError> Check(const std::string& queue) override;
  Result<int, PrintError> Submit(const std::string& queue, const std::string& file,
                                 const std::string& title, const JobOptions& options) override;
};

}  // namespace zw
