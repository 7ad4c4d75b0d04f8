// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <cstdio>

namespace zw {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;

struct ReadArguments {
  // False when the parser met an unknown option or a missing value; Error then holds its
  // explanation.
  bool Read = false;
  QString Error;
  bool Help = false;
  bool Version = false;
  QStringList Files;
};

// Both entry points read through here, so they agree on what counts as an option. The first
// element is taken as the program's name and skipped: {"zeilwerk", "a.zwk"} gives Files =
// {"a.zwk"}.
ReadArguments Read(const QStringList& arguments) {
  QCommandLineParser parser;
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringLiteral("version"));
  parser.addOptions({help, version});
  ReadArguments read;
  // parse() only reports a failure, where process() would print and end the program itself; the
  // callers need that choice.
  read.Read = parser.parse(arguments);
  read.Error = parser.errorText();
  read.Help = parser.isSet(help);
  read.Version = parser.isSet(version);
  read.Files = parser.positionalArguments();
  return read;
}

void PrintUsage(std::FILE* out) {
  std::fprintf(out,
               "Usage: zeilwerk [DESIGN.zwk]\n"
               "Designs and prints personal writing paper; opens DESIGN.zwk at start.\n\n"
               "  -h, --help   this help\n"
               "  --version    the version\n\n"
               "Qt's own options (-style, -platform, ...) are taken as well.\n");
}

// The answer to --help or --version; nothing when neither is asked.
std::optional<int> Answer(const ReadArguments& read) {
  // Tested before Help, so both options together print the version alone.
  if (read.Version) {
    std::printf("zeilwerk %s\n", ZW_VERSION);
    return kExitOk;
  }
  if (read.Help) {
    PrintUsage(stdout);
    return kExitOk;
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> AnswerBeforeStart(int argc, char** argv) {
  QStringList arguments;
  // Converted by hand, as QCoreApplication::arguments() needs an application object. argv[0] stays
  // in because Read() skips the first element.
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const ReadArguments read = Read(arguments);
  // Arguments the parser does not know may be Qt's; QApplication takes those first.
  if (!read.Read) return std::nullopt;
  return Answer(read);
}

ProgramArguments ReadProgramArguments(const QStringList& arguments) {
  const ReadArguments read = Read(arguments);
  if (!read.Read) {
    std::fprintf(stderr, "zeilwerk: %s\n\n", read.Error.toLocal8Bit().constData());
    PrintUsage(stderr);
    return {kExitUsage, {}};
  }
  // Still needed after AnswerBeforeStart: with "--help -style fusion" the first reading fails on
  // -style, so the help is answered here.
  if (const auto answered = Answer(read)) return {answered, {}};
  return {std::nullopt, read.Files};
}

}  // namespace zw
