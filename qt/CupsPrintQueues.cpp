// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <string_view>

#include "qt/CupsLibrary.h"
#include "qt/PrintQueues.h"

namespace zw {

namespace {

// A queue name may carry an instance ("queue/instance"); the scheduler knows the queue.
std::pair<std::string, std::string> SplitInstance(const std::string& name) {
  const auto slash = name.find('/');
  if (slash == std::string::npos) return {name, {}};
  return {name.substr(0, slash), name.substr(slash + 1)};
}

std::string LastErrorText(const CupsLibrary& cups) {
  const char* text = cups.LastErrorString();
  return text ? text : std::string();
}

// The scheduler's last answer on this thread as a print error.
PrintError LastError(const CupsLibrary& cups, PrintErrc otherwise) {
  switch (cups.LastError()) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
      return PrintError{PrintErrc::QueueNotAccepting, 0, LastErrorText(cups)};
    case IPP_STATUS_ERROR_NOT_FOUND:
      return PrintError{PrintErrc::QueueNotFound, 0, LastErrorText(cups)};
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_INTERNAL:
      // libcups reports a scheduler it cannot reach, or one that went away, with these.
      return PrintError{PrintErrc::SchedulerUnavailable, 0, LastErrorText(cups)};
    default:
      return PrintError{otherwise, 0, LastErrorText(cups)};
  }
}

// A connection of its own to the scheduler, for one call. libcups' shared default connection
// would report a scheduler that is not running as a queue that does not exist.
class Connection {
 public:
  explicit Connection(const CupsLibrary& cups)
      : cups_(cups),
        http_(cups.Connect(cups.Server(), cups.Port(), nullptr, AF_UNSPEC, cups.Encryption(), 1,
                           kConnectTimeoutMs, nullptr)) {}
  ~Connection() {
    if (http_) cups_.Close(http_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  http_t* Http() const { return http_; }

 private:
  static constexpr int kConnectTimeoutMs = 30000;
  const CupsLibrary& cups_;
  http_t* http_;
};

PrintError Unreachable(const CupsLibrary& cups) {
  return PrintError{PrintErrc::SchedulerUnavailable, 0, LastErrorText(cups)};
}

// Without libcups there is no scheduler to hand anything to; the loader says why.
PrintError NoLibrary(const std::string& why) {
  return PrintError{PrintErrc::SchedulerUnavailable, 0, why};
}

struct PrinterFacts {
  std::string Message;
  int MaxCopies = 1;
};

// The queue's printer-state-message: why an administrator rejected or paused it ("cupsreject
// -r", "cupsdisable -r"), or what its printer last said; and the most copies it makes of a job
// (copies-supported). The destination's own options leave both out, so the queue is asked.
// The cups-pdf backend writes one file per job whatever copies it asks for, though its queue
// claims copies like any other: there the copies stay pages of their own.
PrinterFacts AskPrinter(const CupsLibrary& cups, http_t* http, const char* uri) {
  PrinterFacts facts;
  if (!uri || !*uri) return facts;
  ipp_t* request = cups.NewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  cups.AddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  static const char* const kAttributes[] = {"printer-state-message", "copies-supported",
                                            "device-uri"};
  cups.AddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr,
                  kAttributes);
  ipp_t* response = cups.DoRequest(http, request, "/");  // takes the request
  if (response) {
    if (ipp_attribute_t* a = cups.FindAttribute(response, "printer-state-message", IPP_TAG_TEXT)) {
      if (const char* text = cups.GetString(a, 0, nullptr)) facts.Message = text;
    }
    bool copiesIgnored = false;
    if (ipp_attribute_t* a = cups.FindAttribute(response, "device-uri", IPP_TAG_URI)) {
      const char* device = cups.GetString(a, 0, nullptr);
      copiesIgnored = device && std::string_view(device).starts_with("cups-pdf:");
    }
    if (ipp_attribute_t* a = cups.FindAttribute(response, "copies-supported", IPP_TAG_RANGE)) {
      int upper = 1;
      if (cups.GetRange(a, 0, &upper) <= 1 && upper > 1 && !copiesIgnored) facts.MaxCopies = upper;
    }
    cups.Delete(response);
  }
  return facts;
}

struct Dests {
  const CupsLibrary& Cups;
  cups_dest_t* List = nullptr;
  int Count = 0;
  ~Dests() { Cups.FreeDests(Count, List); }
};

}  // namespace

Result<std::string, PrintError> CupsPrintQueues::DefaultQueue() {
  std::string why;
  const CupsLibrary* cups = Cups(&why);
  if (!cups) return NoLibrary(why);
  const Connection scheduler(*cups);
  if (!scheduler.Http()) return Unreachable(*cups);
  Dests dests{*cups};
  dests.Count = cups->GetDests2(scheduler.Http(), &dests.List);
  const cups_dest_t* dest = cups->GetDest(nullptr, nullptr, dests.Count, dests.List);
  if (!dest) return PrintError{PrintErrc::NoDefaultQueue};
  std::string name = dest->name;
  if (dest->instance) name += std::string("/") + dest->instance;
  return name;
}

Result<PrintQueues::QueueState, PrintError> CupsPrintQueues::Check(const std::string& queue) {
  const auto [name, instance] = SplitInstance(queue);
  std::string why;
  const CupsLibrary* cups = Cups(&why);
  if (!cups) return NoLibrary(why);
  const Connection scheduler(*cups);
  if (!scheduler.Http()) return Unreachable(*cups);
  cups_dest_t* dest = cups->GetNamedDest(scheduler.Http(), name.c_str(),
                                         instance.empty() ? nullptr : instance.c_str());
  if (!dest) return LastError(*cups, PrintErrc::QueueNotFound);
  auto option = [cups, dest](const char* key) {
    const char* v = cups->GetOption(key, dest->num_options, dest->options);
    return std::string(v ? v : "");
  };
  const std::string accepting = option("printer-is-accepting-jobs");
  const std::string state = option("printer-state");
  const std::string uri = option("printer-uri-supported");
  cups->FreeDests(1, dest);
  const bool rejecting = accepting == "false" || accepting == "0";
  QueueState s;
  s.Paused = state == "5";  // IPP printer-state "stopped": jobs wait until the queue is enabled
  const PrinterFacts facts = AskPrinter(*cups, scheduler.Http(), uri.c_str());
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
  std::string why;
  const CupsLibrary* cups = Cups(&why);
  if (!cups) return NoLibrary(why);
  const Connection scheduler(*cups);
  if (!scheduler.Http()) return Unreachable(*cups);
  int count = 0;
  cups_option_t* list = nullptr;
  for (const auto& [key, value] : options) {
    count = cups->AddOption(key.c_str(), value.c_str(), count, &list);
  }
  const int job =
      cups->PrintFile2(scheduler.Http(), name.c_str(), file.c_str(), title.c_str(), count, list);
  cups->FreeOptions(count, list);
  if (job <= 0) {
    const PrintError error = LastError(*cups, PrintErrc::JobRefused);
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
