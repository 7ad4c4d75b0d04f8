// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "document/PaperDesign.h"
#include "document/ParsedDesign.h"

namespace zw::cli {

// The name that stands for standard input or output.
inline constexpr char kStandardStream[] = "-";

// A design as a command reads it, and a later version's records it held (written back by
// convert).
struct DesignInput {
  TPaperDesign Design;
  std::vector<ExtensionRecord> Kept;
};

// Reads the design `path` as the program opens one: a design file (.zwk), or JSON (.json, the
// form `show` prints) whose missing keys take New's values. Any other name, and "-" for
// standard input, is JSON when its first character (after white space) is "{", else a design
// file. Picture names without a folder get the design's folder (the current folder for
// standard input). Warnings (a damaged or newer extension block, a JSON value limited to its
// field, naming the key) go to stderr as "zeilwerk-cli COMMAND: PATH: warning: TEXT".
// Nothing, and "what failed: the reason" in `error`, when the design cannot be read.
std::optional<DesignInput> ReadDesignInput(const std::string& path, const std::string& command,
                                           std::string& error);

}  // namespace zw::cli
