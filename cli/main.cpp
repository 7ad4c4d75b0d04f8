#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/Command.h"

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
  std::fprintf(out, "\nzeilwerk-cli COMMAND --help shows the options of one command.\n");
}

}  // namespace

int main(int argc, char** argv) {
  // The tool needs fonts and printers but never a window: without a display it runs on
  // the offscreen platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    PrintUsage(stderr);
    return zw::cli::kExitUsage;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintUsage(stdout);
    return zw::cli::kExitOk;
  }
  for (const auto& c : zw::cli::Commands()) {
    if (c.name == args[0]) {
      QGuiApplication app(argc, argv);
      return c.run(std::vector<std::string>(args.begin() + 1, args.end()));
    }
  }
  std::fprintf(stderr, "zeilwerk-cli: unknown command '%s'\n\n", args[0].c_str());
  PrintUsage(stderr);
  return zw::cli::kExitUsage;
}
