// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "codec/DibImage.h"
#include "document/PaperDesign.h"
#include "document/ParsedDesign.h"

namespace zw::cli {

// A design with its pictures as the program holds them: read from a design file (or New's
// design), the logo and the texture read, the texture treated.
struct LoadedDesign {
  TPaperDesign Design;
  TDibImage Logo;
  TDibImage Texture;
};

// Tells each warning of opening the design file `path` on stderr, as
// "zeilwerk-cli COMMAND: PATH: warning: TEXT". The design opened all the same, so the command
// goes on.
void WarnAboutOpening(const ParsedDesign& parsed, const std::string& path,
                      const std::string& command);

// Reads the design at `path` (a design file, JSON, or "-" for standard input, as
// ReadDesignInput reads them), or takes New's design when `path` is empty. A picture
// that cannot be read is left out, and what opening the file could not take from it is
// told (WarnAboutOpening), each with a warning on stderr prefixed with `command`.
// Nothing and "PATH: what failed: the reason" in `error` when the design cannot be read.
std::optional<LoadedDesign> LoadDesign(const std::string& path, const std::string& command,
                                       std::string& error);

}  // namespace zw::cli
