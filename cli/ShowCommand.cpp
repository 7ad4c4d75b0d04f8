// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// zeilwerk-cli show: a design file as the program holds it after opening, as JSON.

#include <cstdio>
#include <string>
#include <vector>

#include "cli/Command.h"
#include "cli/CommandLine.h"
#include "cli/DesignInput.h"
#include "cli/Messages.h"
#include "document/DesignJson.h"

namespace zw::cli {
namespace {

// Turns one argument, a design path or the name for standard input, into JSON on standard output.
// RunShow parses the arguments, answers a help request, then insists on one input, reads it and
// prints it. Each stage returns its exit status at once, so no JSON follows a failure. The message
// about unreadable input goes to stderr, which keeps it out of redirected JSON.
void PrintShowHelp(std::FILE* out) {
  std::fprintf(out,
               "Usage: zeilwerk-cli show DESIGN\n"
               "Prints the design as the program holds it after opening it (limited to the\n"
               "fields' ranges, two decimals, picture names completed with the design's\n"
               "folder) as one JSON object. A design with a ruling beyond the classic paper\n"
               "types ends with \"Ruling\": its \"Kind\" and that kind's settings. DESIGN is\n"
               "a design file (.zwk), JSON, or - for standard input.\n\n"
               "%s\n"
               "A file whose extension block is damaged or comes from a newer program version\n"
               "opens with its classic fields alone, as the program opens it; a warning on\n"
               "stderr says so, and the design is printed all the same.\n"
               "Exit status: 0 done (with or without a warning), 1 the file cannot be opened\n"
               "or read, 2 usage.\n",
               OptionList({}).c_str());
}

int RunShow(const std::vector<std::string>& args) {
  CommandLine line({});
  if (const std::string error = line.Parse(args); !error.empty()) {
    return UsageError("show", error);
  }
  // Answered before the files are counted: main.cpp turns "help show" into a lone --help, which
  // names no design.
  if (line.HelpAsked()) {
    PrintShowHelp(stdout);
    return kExitOk;
  }
  const std::vector<std::string> files = line.Positional();
  // An empty name is a usage error here, not a file that fails to open.
  if (files.size() != 1 || files[0].empty()) {
    return UsageError("show", "give one design file");
  }
  const std::string& path = files[0];
  std::string why;
  const auto input = ReadDesignInput(path, "show", why);
  if (!input) {
    Tell(stderr, "zeilwerk-cli show: " +
                     (path == kStandardStream ? std::string("standard input") : path) + ": " + why);
    return kExitFailure;
  }
  const TPaperDesign& design = input->Design;
  // The write is not checked here; main.cpp tests standard output afterwards and turns this
  // kExitOk into a failure.
  std::printf("%s\n", DesignJsonText(design).c_str());
  return kExitOk;
}

const CommandRegistration kShow{{"show", "print a design file as JSON", RunShow}};

}  // namespace
}  // namespace zw::cli
