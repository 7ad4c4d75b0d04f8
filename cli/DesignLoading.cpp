// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/DesignLoading.h"

#include "cli/DesignInput.h"

#include <cstdio>
#include <utility>

#include "cli/ErrorTexts.h"
#include "cli/Messages.h"
#include "codec/reader/OpenDib.h"
#include "image/DibTreatments.h"

namespace zw::cli {

namespace {

// Loads a design together with its logo and texture for a command. A design that cannot be read
// ends LoadDesign with an error text, while a picture that fails costs only a warning on stderr
// and leaves an empty image in its place. An empty picture name gives an empty image without a
// warning. The texture is treated last, with the settings of the design just read.
TDibImage LoadPicture(const std::string& path, const char* what, const std::string& command) {
  if (path.empty()) return {};
  auto read = OpenDib(path);
  if (!read) {
    Tell(stderr, "zeilwerk-cli " + command + ": " + path + ": warning: cannot read the " + what +
                     ": " + DibErrorText(read.error(), path) + "; left out");
    return {};
  }
  return std::move(read).value();
}

}  // namespace

void WarnAboutOpening(const ParsedDesign& parsed, const std::string& path,
                      const std::string& command) {
  for (const DesignFileWarning warning : parsed.Warnings) {
    Tell(stderr,
         "zeilwerk-cli " + command + ": " + path + ": warning: " + DesignWarningText(warning));
  }
}

std::optional<LoadedDesign> LoadDesign(const std::string& path, const std::string& command,
                                       std::string& error) {
  LoadedDesign loaded;
  if (path.empty()) {
    loaded.Design = NewDesign();
  } else {
    std::string why;
    auto input = ReadDesignInput(path, command, why);
    if (!input) {
      // The "-" would say little in a message, so the error begins with "standard input: "
      // instead.
      const std::string shown = path == kStandardStream ? std::string("standard input") : path;
      error = shown + ": " + why;
      return std::nullopt;
    }
    loaded.Design = std::move(input->Design);
  }
  const TPaperDesign& d = loaded.Design;
  loaded.Logo = LoadPicture(d.FilenameEdit1, "logo", command);
  loaded.Texture = LoadPicture(d.FilenameEdit2, "texture", command);
  // With no texture named, or one that failed to load, there is nothing to treat.
  if (HasPicture(loaded.Texture)) {
    PrepareTexture(loaded.Texture, d);
  }
  return loaded;
}

}  // namespace zw::cli
