// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "document/DesignFileError.h"
#include "document/DesignFileExtension.h"
#include "document/PaperDesign.h"

namespace zw {

// A design file read and checked as a whole, before anything is applied, so that a window
// can then set its controls one by one in file order.
struct ParsedDesign {
  // The values as stored: reals not yet limited, the font size as stored, texts UTF-8 (whole
  // where the extension block holds them so), picture names completed with the design file's
  // folder.
  TPaperDesign Stored;
  // Fields the file leaves as they are: a choice stored with an unknown code, and the
  // optional last field when the file ends before it.
  std::vector<std::string_view> NotStored;
  // What the file holds beyond the classic fields but could not be taken from it; the classic
  // fields stand in for that.
  std::vector<DesignFileWarning> Warnings;
  // Records of the block whose types this program does not know (a later version wrote them),
  // in file order: saving the design again writes them back (SerializeDesign's `kept`).
  std::vector<ExtensionRecord> Kept;
  // The version and size of a block of a newer version, which this program cannot write back;
  // 0 without one.
  std::uint16_t NewerBlockVersion = 0;
  std::size_t NewerBlockSize = 0;

  bool Holds(std::string_view name) const {
    return std::find(NotStored.begin(), NotStored.end(), name) == NotStored.end();
  }
  friend bool operator==(const ParsedDesign&, const ParsedDesign&) = default;
};

}  // namespace zw
