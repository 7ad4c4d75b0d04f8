// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCommandLineParser>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace zw::cli {

// One option of a command: its names without dashes ("o", "output"), the name of its value
// in the help (empty for a switch) and what it does, one sentence the help wraps.
struct OptionSpec {
  std::vector<std::string> Names;
  std::string ValueName;
  std::string Description;
};

// A command's arguments, read by QCommandLineParser: "--dpi=300" as "--dpi 300", "-o FILE" as
// "-oFILE", options before and after the design, and "--" ends the options. Every command has
// -h, --help besides its own options.
//
// Arguments are bytes, and a file name need not be UTF-8: each byte travels through the parser
// as one Latin-1 character, so every value and positional argument comes back exactly as given.
class CommandLine {
 public:
  explicit CommandLine(const std::vector<OptionSpec>& options);

  // Reads the arguments after the command's name. Empty when they are read, else what is wrong
  // (an unknown option, a missing value, a value given to a switch).
  std::string Parse(const std::vector<std::string>& args);

  bool IsSet(const char* name) const;
  bool HelpAsked() const { return IsSet("help"); }
  // The last value given to the option; nothing when the option is not given.
  std::optional<std::string> Value(const char* name) const;
  std::vector<std::string> Positional() const;

 private:
  QCommandLineParser parser_;
};

// The option list of a command's help, -h, --help last: two spaces, the names with the value
// name, then the description from a column three past the longest names, wrapped to 79
// columns.
std::string OptionList(const std::vector<OptionSpec>& options);

// Ends a command whose arguments cannot be used: "zeilwerk-cli COMMAND: MESSAGE" and where to
// find the command's help, on stderr. The usage exit code.
int UsageError(const std::string& command, const std::string& message);

// Qt's words for a wrong argument ("Unknown option 'x'.") as a clause of our messages.
std::string AsClause(const std::string& text);

}  // namespace zw::cli
