// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zw::cli {

// Exit codes shared by every command.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;  // file, content, picture, printer or output
constexpr int kExitUsage = 2;

struct Command {
  std::string name;
  std::string synopsis;                                          // one line for the overall --help
  std::function<int(const std::vector<std::string>& args)> run;  // args after the name
};

// Each *Command.cpp registers its command with a static CommandRegistration.
std::vector<Command>& Commands();

struct CommandRegistration {
  explicit CommandRegistration(Command c) { Commands().push_back(std::move(c)); }
};

}  // namespace zw::cli
