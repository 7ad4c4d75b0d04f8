// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLine.h"

#include <QCommandLineOption>
#include <QStringList>
#include <algorithm>
#include <sstream>

#include "cli/Command.h"
#include "cli/Messages.h"

namespace zw::cli {
namespace {

constexpr std::size_t kHelpWidth = 79;

const OptionSpec& HelpOption() {
  static const OptionSpec help{{"h", "help"}, "", "this help"};
  return help;
}

QString Latin1(const std::string& bytes) {
  return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

std::string Bytes(const QString& text) { return text.toLatin1().toStdString(); }

QCommandLineOption OptionOf(const OptionSpec& spec) {
  QStringList names;
  for (const auto& name : spec.Names) names << Latin1(name);
  // The parser knows an option takes a value by its value name; the help is written here.
  return QCommandLineOption(names, QString(), Latin1(spec.ValueName));
}

std::string NamesColumn(const OptionSpec& spec) {
  std::string text;
  for (const auto& name : spec.Names) {
    if (!text.empty()) text += ", ";
    text += (name.size() == 1 ? "-" : "--") + name;
  }
  if (!spec.ValueName.empty()) text += " " + spec.ValueName;
  return text;
}

}  // namespace

CommandLine::CommandLine(const std::vector<OptionSpec>& options) {
  for (const auto& spec : options) parser_.addOption(OptionOf(spec));
  parser_.addOption(OptionOf(HelpOption()));
}

std::string CommandLine::Parse(const std::vector<std::string>& args) {
  QStringList words{QStringLiteral("zeilwerk-cli")};
  for (const auto& a : args) words << Latin1(a);
  if (parser_.parse(words)) return {};
  return AsClause(Bytes(parser_.errorText()));
}

bool CommandLine::IsSet(const char* name) const { return parser_.isSet(QLatin1String(name)); }

std::optional<std::string> CommandLine::Value(const char* name) const {
  if (!IsSet(name)) return std::nullopt;
  return Bytes(parser_.value(QLatin1String(name)));
}

std::vector<std::string> CommandLine::Positional() const {
  std::vector<std::string> words;
  for (const auto& word : parser_.positionalArguments()) words.push_back(Bytes(word));
  return words;
}

std::string OptionList(const std::vector<OptionSpec>& options) {
  std::vector<OptionSpec> all = options;
  all.push_back(HelpOption());
  std::size_t widest = 0;
  for (const auto& spec : all) widest = std::max(widest, NamesColumn(spec).size());
  const std::size_t column = 2 + widest + 3;

  std::string text;
  for (const auto& spec : all) {
    std::string line = "  " + NamesColumn(spec);
    line.resize(column, ' ');
    std::istringstream words(spec.Description);
    bool lineEmpty = true;
    for (std::string word; words >> word;) {
      if (!lineEmpty && line.size() + 1 + word.size() > kHelpWidth) {
        text += line + "\n";
        line.assign(column, ' ');
        lineEmpty = true;
      }
      if (!lineEmpty) line += ' ';
      line += word;
      lineEmpty = false;
    }
    text += line + "\n";
  }
  return text;
}

int UsageError(const std::string& command, const std::string& message) {
  Tell(stderr, "zeilwerk-cli " + command + ": " + message);
  Tell(stderr, "Try 'zeilwerk-cli " + command + " --help' for more information.");
  return kExitUsage;
}

std::string AsClause(const std::string& text) {
  std::string clause = text;
  if (!clause.empty() && clause.back() == '.') clause.pop_back();
  if (!clause.empty() && clause[0] >= 'A' && clause[0] <= 'Z')
    clause[0] = char(clause[0] - 'A' + 'a');
  return clause;
}

}  // namespace zw::cli
