// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/DesignInput.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <span>
#include <string_view>

#include "cli/DesignLoading.h"
#include "cli/ErrorTexts.h"
#include "cli/Messages.h"
#include "document/DesignFile.h"
#include "document/DesignFileIo.h"
#include "document/DesignJson.h"

namespace zw::cli {

namespace {

// A design as JSON is a few kilobytes, a design file less than that; this is far above both.
constexpr std::size_t kMaxDesignBytes = std::size_t{1} << 20;

bool EndsWith(const std::string& path, std::string_view ext) {
  if (path.size() <= ext.size()) return false;
  return std::equal(ext.begin(), ext.end(), path.end() - std::ptrdiff_t(ext.size()),
                    [](char e, char c) { return e == (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
}

bool LooksLikeJson(std::span<const std::uint8_t> bytes) {
  const auto first = std::find_if(bytes.begin(), bytes.end(), [](std::uint8_t b) {
    return b != ' ' && b != '\t' && b != '\r' && b != '\n';
  });
  return first != bytes.end() && *first == '{';
}

// Standard input to its end, at most `limit` bytes and one more to tell a larger input.
std::optional<std::vector<std::uint8_t>> ReadStandardInput(std::size_t limit, std::string& why) {
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[65536];
  while (bytes.size() <= limit) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, stdin);
    bytes.insert(bytes.end(), buffer, buffer + got);
    if (got < sizeof buffer) break;
  }
  if (std::ferror(stdin)) {
    why = SystemReason(errno != 0 ? errno : EIO);
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

std::optional<DesignInput> ReadDesignInput(const std::string& path, const std::string& command,
                                           std::string& error) {
  const bool standardInput = path == kStandardStream;
  // The program's dialogs give full paths; picture names are completed relative to them.
  std::error_code ec;
  const std::filesystem::path full =
      std::filesystem::absolute(standardInput ? std::string("standard-input") : path, ec);
  const std::string designPath = ec ? path : full.lexically_normal().string();
  const std::string shown = standardInput ? std::string("standard input") : path;

  std::vector<std::uint8_t> bytes;
  if (standardInput) {
    std::string why;
    auto read = ReadStandardInput(kMaxDesignBytes, why);
    if (!read) {
      error = "cannot read: " + why;
      return std::nullopt;
    }
    bytes = std::move(*read);
  } else if (!EndsWith(path, ".zwk")) {
    auto read = ReadFileStart(designPath, kMaxDesignBytes + 1);
    if (!read) {
      error = DesignErrorText(read.error(), DesignAccess::Read);
      return std::nullopt;
    }
    bytes = std::move(read).value();
  }
  if (bytes.size() > kMaxDesignBytes) {
    error = "cannot read: too large for a design (over 1 MiB)";
    return std::nullopt;
  }

  DesignInput input;
  if (EndsWith(path, ".json") ||
      ((standardInput || !EndsWith(path, ".zwk")) && LooksLikeJson(bytes))) {
    const auto json = ParseDesignJson(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (const auto* why = std::get_if<std::string>(&json)) {
      error = "cannot read: " + *why;
      return std::nullopt;
    }
    const auto& given = std::get<nlohmann::json>(json);
    auto read = DesignFromJson(given, NewDesign(), designPath);
    if (const auto* why = std::get_if<std::string>(&read)) {
      error = "cannot read: " + *why;
      return std::nullopt;
    }
    input.Design = std::get<TPaperDesign>(std::move(read));
    for (const std::string& limited : LimitedJsonValues(given, input.Design))
      Tell(stderr, "zeilwerk-cli " + command + ": " + shown + ": warning: " + limited);
    return input;
  }
  const auto parsed = EndsWith(path, ".zwk") && !standardInput ? ReadDesignFile(designPath)
                                                               : ParseDesign(bytes, designPath);
  if (!parsed) {
    error = DesignErrorText(parsed.error(), DesignAccess::Read);
    return std::nullopt;
  }
  WarnAboutOpening(parsed.value(), shown, command);
  // Opening happens in a running program, whose fields hold the start design.
  input.Design = ApplyToDesign(parsed.value(), StartDesign(96));
  input.Kept = parsed.value().Kept;
  return input;
}

}  // namespace zw::cli
