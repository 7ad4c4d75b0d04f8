// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cups/cups.h>

#include <string>
#include <string_view>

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

// A connection of its own to the scheduler, for one call. libcups' shared default connection
// would report a scheduler that is not running as a queue that does not exist.
class Connection {
 public:
  Connection()
      : http_(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                           kConnectTimeoutMs, nullptr)) {}
  ~Connection() {
    if (http_) httpClose(http_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  http_t* Http() const { return http_; }

 private:
  static constexpr int kConnectTimeoutMs = 30000;
  http_t* http_;
};

PrintError Unreachable() { return PrintError{PrintErrc::SchedulerUnavailable, 0, LastErrorText()}; }

struct PrinterFacts {
  std::string Message;
  int MaxCopies = 1;
};

// The queue's printer-state-message: why an administrator rejected or paused it ("cupsreject
// -r", "cupsdisable -r"), or what its printer last said; and the most copies it makes of a job
// (copies-supported). The destination's own options leave both out, so the queue is asked.
// The cups-pdf backend writes one file per job whatever copies it asks for, though its queue
// claims copies like any other: there the copies stay pages of their own.
PrinterFacts AskPrinter(http_t* http, const char* uri) {
  PrinterFacts facts;
  if (!uri || !*uri) return facts;
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  static const char* const kAttributes[] = {"printer-state-message", "copies-supported",
                                            "device-uri"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr,
                kAttributes);
  ipp_t* response = cupsDoRequest(http, request, "/");  // takes the request
  if (response) {
    if (ipp_attribute_t* a = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT)) {
      if (const char* text = ippGetString(a, 0, nullptr)) facts.Message = text;
    }
    bool copiesIgnored = false;
    if (ipp_attribute_t* a = ippFindAttribute(response, "device-uri", IPP_TAG_URI)) {
      const char* device = ippGetString(a, 0, nullptr);
      copiesIgnored = device && std::string_view(device).starts_with("cups-pdf:");
    }
    if (ipp_attribute_t* a = ippFindAttribute(response, "copies-supported", IPP_TAG_RANGE)) {
      int upper = 1;
      if (ippGetRange(a, 0, &upper) <= 1 && upper > 1 && !copiesIgnored) facts.MaxCopies = upper;
    }
    ippDelete(response);
  }
  return facts;
}

struct Dests {
  cups_dest_t* List = nullptr;
  int Count = 0;
  ~Dests() { cupsFreeDests(Count, List); }
};

}  // namespace

Result<std::string, PrintError> CupsPrintQueues::DefaultQueue() {
  const Connection scheduler;
  if (!scheduler.Http()) return Unreachable();
  Dests dests;
  dests.Count = cupsGetDests2(scheduler.Http(), &dests.List);
  const cups_dest_t* dest = cupsGetDest(nullptr, nullptr, dests.Count, dests.List);
  if (!dest) return PrintError{PrintErrc::NoDefaultQueue};
  std::string name = dest->name;
  if (dest->instance) name += std::string("/") + dest->instance;
  return name;
}

Result<PrintQueues::QueueState, PrintError> CupsPrintQueues::Check(const std::string& queue) {
  const auto [name, instance] = SplitInstance(queue);
  const Connection scheduler;
  if (!scheduler.Http()) return Unreachable();
  cups_dest_t* dest = cupsGetNamedDest(scheduler.Http(), name.c_str(),
                                       instance.empty() ? nullptr : instance.c_str());
  if (!dest) return LastError(PrintErrc::QueueNotFound);
  auto option = [dest](const char* key) {
    const char* v = cupsGetOption(key, dest->num_options, dest->options);
    return std::string(v ? v : "");
  };
  const std::string accepting = option("printer-is-accepting-jobs");
  const std::string state = option("printer-state");
  const std::string uri = option("printer-uri-supported");
  cupsFreeDests(1, dest);
  const bool rejecting = accepting == "false" || accepting == "0";
  QueueState s;
  s.Paused = state == "5";  // IPP printer-state "stopped": jobs wait until the queue is enabled
  const PrinterFacts facts = AskPrinter(scheduler.Http(), uri.c_str());
  // The reason matters only where the user is told of the queue's state.
  if (rejecting) return PrintError{PrintErrc::QueueNotAccepting, 0, facts.Message};
  if (s.Paused) s.Message = facts.Message;
  s.MaxCopies = facts.MaxCopies;
  return s;
}

Result<int, PrintError> CupsPrintQueues::Submit(const std::string& queue, const std::string& file,
                                                const std::string& title,
                                                const JobOptions& options) {
  const std::string name = SplitInstance(queue).first;
  const Connection scheduler;
  if (!scheduler.Http()) return Unreachable();
  int count = 0;
  cups_option_t* list = nullptr;
  for (const auto& [key, value] : options) {
    count = cupsAddOption(key.c_str(), value.c_str(), count, &list);
  }
  const int job =
      cupsPrintFile2(scheduler.Http(), name.c_str(), file.c_str(), title.c_str(), count, list);
  cupsFreeOptions(count, list);
  if (job <= 0) {
    const PrintError error = LastError(PrintErrc::JobRefused);
    // libcups answers a queue deleted since it was checked with an internal error, as it does
    // a scheduler gone away: the queue's state now tells which it was.
    if (error.Code == PrintErrc::SchedulerUnavailable || error.Code == PrintErrc::JobRefused) {
      if (const auto state = Check(queue);
          !state && state.error().Code != PrintErrc::SchedulerUnavailable) {
        return state.error();
      }
    }
    return error;
  }
  return job;
}

}  // namespace zw
