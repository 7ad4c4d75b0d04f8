// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// zeilwerk-cli convert: reads a design (.zwk or .json) as the program opens one and writes
// it (.zwk or .json) as the program saves one.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Command.h"
#include "cli/CommandLine.h"
#include "cli/DesignLoading.h"
#include "cli/ErrorTexts.h"
#include "cli/Messages.h"
#include "document/DesignFile.h"
#include "document/DesignFileIo.h"
#include "document/DesignFileText.h"
#include "document/DesignJson.h"

namespace zw::cli {
namespace {

enum class Format { Zwk, Json };

const std::vector<OptionSpec>& ConvertOptions() {
  static const std::vector<OptionSpec> options{
      {{"replace-newer"},
       "",
       "Replace an OUT design file that holds settings of a newer program version, which are "
       "lost then; without it, such an OUT is refused."}};
  return options;
}

// A design as JSON is a few kilobytes; this is far above any.
constexpr std::size_t kMaxJsonBytes = std::size_t{1} << 20;

void PrintConvertHelp(std::FILE* out) {
  std::fprintf(out,
               "Usage: zeilwerk-cli convert [--replace-newer] IN OUT\n"
               "Reads the design IN and writes it to OUT; each is a design file (.zwk) or JSON\n"
               "(.json, the form 'show' prints). IN is read as the program opens a design: reals\n"
               "limited to their fields, picture names completed with IN's folder; keys missing\n"
               "from a JSON design take the values of a new design. OUT is written as the\n"
               "program saves: picture names beside OUT are stored without their folder, and\n"
               "a failed write leaves a previous OUT as it was; a design with a ruling gets the\n"
               "nearest classic paper type in a .zwk's classic fields.\n"
               "An IN design file whose extension block is damaged or comes from a newer\n"
               "program version is read by its classic fields alone (its ruling and its whole\n"
               "texts are lost); a warning on stderr says so, and OUT is written all the same.\n"
               "Settings a newer version added to a block this version reads travel unchanged\n"
               "from IN to an OUT design file.\n\n"
               "%s\n"
               "Exit status: 0 done (with or without a warning), 1 a file or its content\n"
               "failed, 2 usage.\n",
               OptionList(ConvertOptions()).c_str());
}

std::optional<Format> FormatOf(const std::string& path) {
  auto endsWith = [&](std::string_view ext) {
    if (path.size() <= ext.size()) return false;
    for (std::size_t i = 0; i < ext.size(); ++i) {
      char c = path[path.size() - ext.size() + i];
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
      if (c != ext[i]) return false;
    }
    return true;
  };
  if (endsWith(".zwk")) return Format::Zwk;
  if (endsWith(".json")) return Format::Json;
  return std::nullopt;
}

std::string FullPath(const std::string& path) {
  std::error_code ec;
  const auto full = std::filesystem::absolute(path, ec);
  return ec ? path : full.lexically_normal().string();
}

int Fail(const std::string& path, const std::string& message) {
  Tell(stderr, "zeilwerk-cli convert: " + path + ": " + message);
  return kExitFailure;
}

int RunConvert(const std::vector<std::string>& args) {
  CommandLine line(ConvertOptions());
  if (const std::string error = line.Parse(args); !error.empty()) {
    return UsageError("convert", error, PrintConvertHelp);
  }
  if (line.HelpAsked()) {
    PrintConvertHelp(stdout);
    return kExitOk;
  }
  const std::vector<std::string> files = line.Positional();
  if (files.size() != 2) return UsageError("convert", "give IN and OUT", PrintConvertHelp);
  // The program's dialogs give full paths; picture names are kept relative to them.
  const std::string in = FullPath(files[0]);
  const std::string out = FullPath(files[1]);
  const auto inFormat = FormatOf(in), outFormat = FormatOf(out);
  if (!inFormat || !outFormat) {
    Tell(stderr,
         "zeilwerk-cli convert: " + (!inFormat ? in : out) + ": not a .zwk or .json file name");
    return kExitUsage;
  }

  TPaperDesign design;
  std::vector<ExtensionRecord> kept;  // a later version's records, written back
  if (*inFormat == Format::Zwk) {
    const auto parsed = ReadDesignFile(in);
    if (!parsed) return Fail(in, DesignErrorText(parsed.error()));
    WarnAboutOpening(parsed.value(), in, "convert");
    design = ApplyToDesign(parsed.value(), StartDesign(96));
    kept = parsed.value().Kept;
  } else {
    // One byte more than the limit tells a file that is too large from one that is not JSON.
    const auto bytes = ReadFileStart(in, kMaxJsonBytes + 1);
    if (!bytes) return Fail(in, DesignErrorText(bytes.error()));
    if (bytes.value().size() > kMaxJsonBytes)
      return Fail(in, "too large for a design (over 1 MiB)");
    const auto json = ParseDesignJson(std::string_view(
        reinterpret_cast<const char*>(bytes.value().data()), bytes.value().size()));
    if (const auto* error = std::get_if<std::string>(&json)) return Fail(in, *error);
    auto read = DesignFromJson(std::get<nlohmann::json>(json), NewDesign(), in);
    if (auto* error = std::get_if<std::string>(&read)) return Fail(in, *error);
    design = std::get<TPaperDesign>(read);
  }

  DesignResult<void> saved;
  if (*outFormat == Format::Zwk) {
    if (const auto newer = NewerBlockIn(out); newer && !line.IsSet("replace-newer")) {
      return Fail(out, "holds settings of a newer program version (an extension block of version " +
                           std::to_string(newer->Version) + ", " + std::to_string(newer->Size) +
                           " bytes) that this version would lose; --replace-newer replaces it");
    }
    saved = SaveDesignFile(out, design, ReadOnlyTarget::Refuse, kept);
  } else {
    const std::string text = DesignJsonText(design) + "\n";
    saved = SaveFileSafely(
        out, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  }
  if (!saved) return Fail(out, DesignErrorText(saved.error()));
  return kExitOk;
}

const CommandRegistration kConvert{
    {"convert", "convert a design between .zwk and JSON, as the program opens and saves",
     RunConvert}};

}  // namespace
}  // namespace zw::cli
