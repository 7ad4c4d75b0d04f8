// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "cli/Command.h"
#include "cli/CommandLine.h"
#include "cli/Messages.h"

namespace zw::cli {

std::vector<Command>& Commands() {
  static std::vector<Command> commands;
  return commands;
}

}  // namespace zw::cli

namespace {

void PrintUsage(std::FILE* out) {
  std::fprintf(out,
               "Usage: zeilwerk-cli COMMAND [ARGS...]\n"
               "Renders, prints and converts Zeilwerk writing-paper designs without a window.\n\n"
               "Commands:\n");
  auto commands = zw::cli::Commands();
  std::sort(commands.begin(), commands.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  for (const auto& c : commands)
    std::fprintf(out, "  %-10s %s\n", c.name.c_str(), c.synopsis.c_str());
  std::fprintf(out,
               "\nzeilwerk-cli help COMMAND (or zeilwerk-cli COMMAND --help) shows the options of\n"
               "one command. zeilwerk-cli --version prints the version.\n");
}

// The GNU form: name and version, copyright, licence, no warranty.
void PrintVersion() {
  std::printf(
      "zeilwerk-cli (Zeilwerk) %s\n"
      "Copyright (C) 2026 Velmora\n"
      "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
      "This is free software: you are free to change and redistribute it.\n"
      "There is NO WARRANTY, to the extent permitted by law.\n",
      ZW_VERSION);
}

// A wrong use of the tool itself, before any command: one line and where help is.
int ToolUsageError(const std::string& message) {
  zw::cli::Tell(stderr, "zeilwerk-cli: " + message);
  zw::cli::Tell(stderr, "Try 'zeilwerk-cli --help' for more information.");
  return zw::cli::kExitUsage;
}

const zw::cli::Command* CommandNamed(const std::string& name) {
  for (const auto& c : zw::cli::Commands())
    if (c.name == name) return &c;
  return nullptr;
}

int Run(int argc, char** argv);

}  // namespace

int main(int argc, char** argv) {
  const int code = Run(argc, argv);
  // Output that never arrived is no success: check what reached standard output.
  if (!zw::cli::StandardOutputWritten() && code == zw::cli::kExitOk) return zw::cli::kExitFailure;
  return code;
}

namespace {

int Run(int argc, char** argv) {
  // The tool needs fonts and printers but never a window: without a display it runs on
  // the offscreen platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // Options before the command are the tool's own; everything from the command on is the
  // command's. Arguments travel as Latin-1 so that their bytes come back unchanged.
  QCommandLineParser parser;
  const QCommandLineOption help(QStringList{"h", "help"});
  const QCommandLineOption version(QStringLiteral("version"));
  parser.addOptions({help, version});
  parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
  QStringList words;
  for (int i = 0; i < argc; ++i) words << QString::fromLatin1(argv[i]);
  if (!parser.parse(words)) {
    return ToolUsageError(zw::cli::AsClause(parser.errorText().toLatin1().toStdString()));
  }
  if (parser.isSet(version)) {
    PrintVersion();
    return zw::cli::kExitOk;
  }
  std::vector<std::string> args;
  for (const auto& word : parser.positionalArguments())
    args.push_back(word.toLatin1().toStdString());
  if (parser.isSet(help) || (args.size() == 1 && args[0] == "help")) {
    PrintUsage(stdout);
    return zw::cli::kExitOk;
  }
  if (args.empty()) return ToolUsageError("no command given");
  // "help COMMAND" is that command's --help.
  std::vector<std::string> commandArgs(args.begin() + 1, args.end());
  std::string name = args[0];
  if (name == "help") {
    if (args.size() > 2) return ToolUsageError("help takes one command");
    name = args[1];
    commandArgs = {"--help"};
  }
  const zw::cli::Command* command = CommandNamed(name);
  if (!command) return ToolUsageError("unknown command '" + name + "'");
  QGuiApplication app(argc, argv);
  try {
    return command->run(commandArgs);
  } catch (const std::bad_alloc&) {
    // Outputs are written whole once composed: an earlier file is still there.
    zw::cli::Tell(stderr, "zeilwerk-cli " + command->name + ": not enough memory");
    return zw::cli::kExitFailure;
  }
}

}  // namespace
