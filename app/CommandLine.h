// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <optional>

namespace zw {

// The window program's command line: zeilwerk [--help] [--version] [DESIGN.zwk].
struct ProgramArguments {
  std::optional<int> ExitCode;  // set: answered (--help, --version) or refused; end with it
  QStringList Files;            // the designs named, to open at start
};

// Answers --help and --version from main()'s own arguments, before any QApplication exists:
// they need no display (help2man runs them while the package is built). Nothing when the
// program is to start, or when the arguments are to be judged once Qt has taken its own.
std::optional<int> AnswerBeforeStart(int argc, char** argv);

// Reads the arguments QApplication leaves after taking Qt's own options (-style,
// -platform, ...): an unknown option or a missing value ends the program with the usage
// on stderr and exit status 2.
ProgramArguments ReadProgramArguments(const QStringList& arguments);

}  // namespace zw
