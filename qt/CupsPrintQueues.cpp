#include <cups/cups.h>

#include "qt/PrintQueues.h"

namespace zw {

namespace {

// A queue name may carry an instance ("queue/instance"); the scheduler knows the queue.
std::pair<std::string, std::string> SplitInstance(const std::string& name) {
  const auto slash = name.find('/');
  if (slash == std::string::npos) return {name, {}};
  return {name.substr(0, slash), name.substr(slash + 1)};
}

std::string LastErrorText() {
  const char* text = cupsLastErrorString();
  return text ? text : std::string();
}

// The scheduler's last answer on this thread as a print error.
PrintError LastError(PrintErrc otherwise) {
  switch (cupsLastError()) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
      return PrintError{PrintErrc::QueueNotAccepting, 0, LastErrorText()};
    case IPP_STATUS_ERROR_NOT_FOUND:
      return PrintError{PrintErrc::QueueNotFound, 0, LastErrorText()};
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_INTERNAL:
      // libcups reports a scheduler it cannot reach, or one that went away, with these.
      return PrintError{PrintErrc::SchedulerUnavailable, 0, LastErrorText()};
    default:
      return PrintError{otherwise, 0, LastErrorText()};
  }
}

struct Dests {
  cups_dest_t* List = nullptr;
  int Count = 0;
  ~Dests() { cupsFreeDests(Count, List); }
};

}  // namespace

Result<std::string, PrintError> CupsPrintQueues::DefaultQueue() {
  Dests dests;
  dests.Count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests.List);
  const cups_dest_t* dest = cupsGetDest(nullptr, nullptr, dests.Count, dests.List);
  if (!dest) {
    if (cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) {
      return PrintError{PrintErrc::SchedulerUnavailable, 0, LastErrorText()};
    }
    return PrintError{PrintErrc::NoDefaultQueue};
  }
  std::string name = dest->name;
  if (dest->instance) name += std::string("/") + dest->instance;
  return name;
}

Result<PrintQueues::QueueState, PrintError> CupsPrintQueues::Check(const std::string& queue) {
  const auto [name, instance] = SplitInstance(queue);
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(),
                                       instance.empty() ? nullptr : instance.c_str());
  if (!dest) {
    const ipp_status_t status = cupsLastError();
    if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_INTERNAL) {
      return PrintError{PrintErrc::SchedulerUnavailable, 0, LastErrorText()};
    }
    return PrintError{PrintErrc::QueueNotFound, 0, LastErrorText()};
  }
  auto option = [dest](const char* key) {
    const char* v = cupsGetOption(key, dest->num_options, dest->options);
    return std::string(v ? v : "");
  };
  const std::string accepting = option("printer-is-accepting-jobs");
  const std::string state = option("printer-state");
  const std::string message = option("printer-state-message");
  cupsFreeDests(1, dest);
  if (accepting == "false" || accepting == "0") {
    return PrintError{PrintErrc::QueueNotAccepting, 0, message};
  }
  QueueState s;
  s.Paused = state == "5";  // IPP printer-state "stopped": jobs wait until the queue is enabled
  return s;
}

Result<int, PrintError> CupsPrintQueues::Submit(const std::string& queue, const std::string& file,
                                                const std::string& title,
                                                const JobOptions& options) {
  const std::string name = SplitInstance(queue).first;
  int count = 0;
  cups_option_t* list = nullptr;
  for (const auto& [key, value] : options) {
    count = cupsAddOption(key.c_str(), value.c_str(), count, &list);
  }
  const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, name.c_str(), file.c_str(), title.c_str(),
                                 count, list);
  cupsFreeOptions(count, list);
  if (job <= 0) return LastError(PrintErrc::JobRefused);
  return job;
}

}  // namespace zw
