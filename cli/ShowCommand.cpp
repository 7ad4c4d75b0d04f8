// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// zeilwerk-cli show: a design file as the program holds it after opening, as JSON.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/Command.h"
#include "cli/CommandLine.h"
#include "cli/DesignLoading.h"
#include "cli/ErrorTexts.h"
#include "cli/Messages.h"
#include "document/DesignFile.h"
#include "document/DesignFileText.h"
#include "document/DesignJson.h"

namespace zw::cli {
namespace {

void PrintShowHelp(std::FILE* out) {
  std::fprintf(out,
               "Usage: zeilwerk-cli show DESIGN.zwk\n"
               "Prints the design as the program holds it after opening the file (limited to\n"
               "the fields' ranges, two decimals, picture names completed with the design's\n"
               "folder) as one JSON object. A design with a ruling beyond the classic paper\n"
               "types ends with \"Ruling\": its \"Kind\" and that kind's settings.\n\n"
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
    return UsageError("show", error, PrintShowHelp);
  }
  if (line.HelpAsked()) {
    PrintShowHelp(stdout);
    return kExitOk;
  }
  const std::vector<std::string> files = line.Positional();
  if (files.size() != 1 || files[0].empty()) {
    return UsageError("show", "give one design file", PrintShowHelp);
  }
  const std::string& path = files[0];
  // Picture names stored without a folder get the design's full folder, as in the program.
  std::error_code ec;
  const auto full = std::filesystem::absolute(path, ec);
  const auto parsed = ReadDesignFile(ec ? path : full.lexically_normal().string());
  if (!parsed) {
    Tell(stderr, "zeilwerk-cli show: " + path + ": " + DesignErrorText(parsed.error()));
    return kExitFailure;
  }
  WarnAboutOpening(parsed.value(), path, "show");
  // Opening happens in a running program, whose fields hold the start design.
  const TPaperDesign design = ApplyToDesign(parsed.value(), StartDesign(96));
  std::printf("%s\n", DesignJsonText(design).c_str());
  return kExitOk;
}

const CommandRegistration kShow{{"show", "print a design file as JSON", RunShow}};

}  // namespace
}  // namespace zw::cli
