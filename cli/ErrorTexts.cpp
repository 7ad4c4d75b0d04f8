// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ErrorTexts.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace zw::cli {

std::string PrintErrorText(const PrintError& error) {
  switch (error.Code) {
    case PrintErrc::CannotBegin:
      return "the print job could not begin";
    case PrintErrc::NewPageRefused:
      return "the printer refused a new page";
    case PrintErrc::NoMemoryForBand:
      return "no memory for a band of the page";
    case PrintErrc::CannotFinish:
      return "the print job could not be finished";
    case PrintErrc::Cancelled:
      return "the print was cancelled";
    case PrintErrc::SpoolFailed:
      if (error.SystemCode == ENOSPC || error.SystemCode == EDQUOT) {
        if (error.SpoolFile) {
          return "the print file could not be written in '" +
                 TerminalText(std::filesystem::path(error.File).parent_path().string()) +
                 "': the disk is full; nothing was handed to the queue";
        }
        return "the PDF file '" + TerminalText(error.File) +
               "' could not be written: the disk is full; an earlier file of that name is kept";
      }
      return "the print file could not be written";
    case PrintErrc::NoDefaultQueue:
      return "there is no default print queue; name one with --printer (queues: lpstat -p)";
    case PrintErrc::QueueNotFound:
      return "the print queue does not exist";
    case PrintErrc::QueueNotAccepting:
      return "the print queue is not accepting jobs (cupsaccept enables it)";
    case PrintErrc::SchedulerUnavailable:
      return "the print scheduler cannot be reached";
    case PrintErrc::JobRefused:
      return "the scheduler refused the job";
  }
  return {};
}

std::string TerminalText(const std::string& text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // C1 controls in UTF-8: U+0080 to U+009F.
    const bool c1 = c == 0xC2 && i + 1 < text.size() &&
                    static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (c < 0x20 || c == 0x7F || c1) {
      const unsigned char code = c1 ? static_cast<unsigned char>(text[++i]) : c;
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", code);
      shown += hex;
    } else {
      shown += char(c);
    }
  }
  return shown;
}

std::string DibErrorText(const DibError& error) {
  switch (error.Code) {
    case DibErrc::CannotOpen:
      return "the file cannot be opened";
    case DibErrc::NotAPicture:
      return "not a picture file";
    case DibErrc::Damaged:
      return "the picture is damaged or cut short";
    case DibErrc::TooLarge:
      return "the picture is too large";
    case DibErrc::NoMemory:
      return "not enough memory for the picture";
  }
  return {};
}

}  // namespace zw::cli
