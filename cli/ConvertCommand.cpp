// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// zeilwerk-cli convert: reads a design (.zwk or .json) as the program opens one and writes
// it (.zwk or .json) as the program saves one.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/Command.h"
#include "cli/CommandLine.h"
#include "cli/DesignInput.h"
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
       "lost then; without it, such an OUT is refused."},
      {{"format"}, "zwk|json", "the form of OUT where its name does not say it (OUT is -)"}};
  return options;
}

void PrintConvertHelp(std::FILE* out) {
  std::fprintf(out,
               "Usage: zeilwerk-cli convert [--replace-newer] [--format zwk|json] IN OUT\n"
               "Reads the design IN and writes it to OUT; each is a design file (.zwk) or JSON\n"
               "(.json, the form 'show' prints), and - stands for standard input or output\n"
               "(standard input is JSON when it starts with \"{\"). IN is read as the\n"
               "program opens a design: reals limited to their fields (a warning names each\n"
               "JSON value limited), picture names completed with IN's folder; keys missing\n"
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
    return UsageError("convert", error);
  }
  if (line.HelpAsked()) {
    PrintConvertHelp(stdout);
    return kExitOk;
  }
  const std::vector<std::string> files = line.Positional();
  if (files.size() != 2) return UsageError("convert", "give IN and OUT");
  // The program's dialogs give full paths; picture names are kept relative to them.
  const std::string& in = files[0];
  const bool fromStandardInput = in == kStandardStream;
  if (!fromStandardInput && !FormatOf(in)) {
    return UsageError("convert", in + ": not a .zwk or .json file name");
  }
  const bool toStandardOutput = files[1] == kStandardStream;
  const std::string out = toStandardOutput ? files[1] : FullPath(files[1]);
  // A name that says the form, unless --format says another.
  const std::optional<Format> named = toStandardOutput ? std::nullopt : FormatOf(out);
  bool formKnown = named.has_value();
  Format form = named.value_or(Format::Zwk);
  if (const auto asked = line.Value("format")) {
    if (*asked != "zwk" && *asked != "json")
      return UsageError("convert", "--format takes zwk or json");
    form = *asked == "zwk" ? Format::Zwk : Format::Json;
    formKnown = true;
  }
  if (!formKnown) {
    return UsageError("convert", toStandardOutput ? std::string("-: give --format zwk or json")
                                                  : files[1] + ": not a .zwk or .json file name");
  }
  std::string why;
  const auto input = ReadDesignInput(in, "convert", why);
  if (!input) return Fail(fromStandardInput ? std::string("standard input") : in, why);
  const TPaperDesign& design = input->Design;
  const std::vector<ExtensionRecord>& kept = input->Kept;  // a later version's records
  if (toStandardOutput) {
    // As a design file beside the current folder: picture names in it are stored bare.
    std::vector<std::uint8_t> bytes;
    if (form == Format::Zwk) {
      auto serialized = SerializeDesign(design, FullPath("standard-output"), kept);
      if (!serialized)
        return Fail("standard output", DesignErrorText(serialized.error(), DesignAccess::Write));
      bytes = std::move(serialized).value();
    } else {
      const std::string text = DesignJsonText(design) + "\n";
      bytes.assign(text.begin(), text.end());
    }
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return StandardOutputWritten() ? kExitOk : kExitFailure;
  }
  DesignResult<void> saved;
  if (form == Format::Zwk) {
    if (const auto newer = NewerBlockIn(out); newer && !line.IsSet("replace-newer")) {
      return Fail(files[1],
                  "cannot replace: it holds settings of a newer program version (an extension "
                  "block of version " +
                      std::to_string(newer->Version) + ", " + std::to_string(newer->Size) +
                      " bytes) that this version would lose; --replace-newer replaces it");
    }
    saved = SaveDesignFile(out, design, ReadOnlyTarget::Refuse, kept);
  } else {
    const std::string text = DesignJsonText(design) + "\n";
    saved = SaveFileSafely(
        out, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  }
  if (!saved) return Fail(files[1], DesignErrorText(saved.error(), DesignAccess::Write));
  return kExitOk;
}

const CommandRegistration kConvert{
    {"convert", "convert a design between .zwk and JSON, as the program opens and saves",
     RunConvert}};

}  // namespace
}  // namespace zw::cli
