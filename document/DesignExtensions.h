// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/DesignFileExtension.h"
#include "document/PaperDesign.h"

namespace zw {

// A part of the design beyond the classic fields, kept in records of the extension block
// (DesignFileExtension.h). A design that does not use a part has none of its records and no
// JSON key for it, so that a classic design keeps its file and its JSON.
struct ExtensionPart {
  std::string_view Key;  // its JSON key
  // Appends the part's records for `design`, limited as the controls would hold it.
  void (*Write)(const TPaperDesign& design, std::vector<ExtensionRecord>& records);
  // Takes the part's records of `block` into `stored`; a damaged record changes nothing.
  RecordState (*Read)(const ExtensionBlock& block, TPaperDesign& stored);
  // Sets the part of `to` to that of `from`, held to its limits (`from` may be `to`).
  void (*Take)(const TPaperDesign& from, TPaperDesign& to);
  // The part's value under Key; none while the design does not use it.
  std::optional<nlohmann::ordered_json> (*ToJson)(const TPaperDesign& design);
  // Reads the value under Key into `design`; the message naming the key when it is wrong.
  std::optional<std::string> (*FromJson)(const nlohmann::json& value, TPaperDesign& design);
  // A part that is one flag: its member, which the window shows in the check box named Key
  // and "Check".
  bool TPaperDesign::*Flag = nullptr;
};

// Every part, in the order the design file and JSON hold them.
std::span<const ExtensionPart> ExtensionParts();

}  // namespace zw
