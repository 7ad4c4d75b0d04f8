// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ErrorTexts.h"

#include <cerrno>
#include <clocale>  // newlocale, strerror_l (POSIX)
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "document/DesignFileText.h"

namespace zw::cli {

namespace {

// The system's words for an error number; a failure that came without one says so plainly.
std::string ReasonOr(int code, const char* without) {
  return code != 0 ? SystemReason(code) : std::string(without);
}

}  // namespace

std::string SystemReason(int code) {
  // The C locale's texts are the C library's own English ones.
  static const locale_t english = newlocale(LC_ALL_MASK, "C", nullptr);
  // When the locale could not be made, the reason comes in the language of the program's current
  // locale instead. The locale is created on the first call and kept, since later calls use it
  // too.
  if (english == nullptr) return std::strerror(code);
  return strerror_l(code, english);
}

// Creating, opening, replacing and a file that ends early have a fixed beginning; for the other
// codes `access` chooses it. A full disk while writing gives "cannot write: No space left on
// device".
std::string DesignErrorText(const DesignFileError& error, DesignAccess access) {
  const std::string failed = access == DesignAccess::Read ? "cannot read: " : "cannot write: ";
  // There is no default branch, which lets the compiler warn when an enumerator is added without a
  // text; the return after the switch serves values outside the list.
  switch (error.Code) {
    case DesignFileErrc::CannotCreate:
      // The writer's EINVAL is worded there as "not a regular file", not with the system's
      // "Invalid argument".
      return "cannot create: " + WriteFailureReason(error.SystemCode);
    case DesignFileErrc::CannotOpen:
      // OpenRegularFileForReading's word for a FIFO, a device or a socket.
      if (error.SystemCode == EINVAL) return "cannot open: not a regular file";
      return "cannot open: " + ReasonOr(error.SystemCode, "the system refused the file");
    case DesignFileErrc::WriteProtected:
      return "cannot replace: the file is read-only";
    case DesignFileErrc::ReadBeyondEnd:
      return "cannot read: the file ends before the design does (cut short, or not a design "
             "file)";
    case DesignFileErrc::DiskFull:
      // The code itself says what happened, so the reason is taken from ENOSPC whatever SystemCode
      // holds.
      return failed + SystemReason(ENOSPC);
    case DesignFileErrc::IoError:
      return failed + ReasonOr(error.SystemCode, "input/output error");
    case DesignFileErrc::InvalidFileName:
      return failed + "the picture name '" + ShownFileName(error.Name) +
             "' is not a valid file name";
    case DesignFileErrc::PictureNameNotStorable:
      return failed + "the picture name '" + ShownFileName(error.Name) +
             "' cannot be stored in a design file";
  }
  return failed + "unknown error";
}

std::string DesignWarningText(DesignFileWarning warning) {
  switch (warning) {
    case DesignFileWarning::DamagedExtension:
      return "the extension block is damaged, so the design was opened without it";
    case DesignFileWarning::NewerExtension:
      return "the file is from a newer program version, whose added settings were left out";
  }
  // Reached only by a value outside the enumeration, which gives an empty text.
  return {};
}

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
      // An exhausted quota (EDQUOT) is told as a full disk too. SpoolFile then decides what is
      // named: the folder for a print file, so "/tmp/a/job" is shown as '/tmp/a', but the file
      // itself for a PDF.
      if (error.SystemCode == ENOSPC || error.SystemCode == EDQUOT) {
        if (error.SpoolFile) {
          return "the print file could not be written in '" +
                 std::filesystem::path(error.File).parent_path().string() +
                 "': the disk is full; nothing was handed to the queue";
        }
        return "the PDF file '" + error.File +
               "' could not be written: the disk is full; an earlier file of that name is kept";
      }
      // For other system errors the number is not shown, only that writing failed.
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

std::string DibErrorText(const DibError& error, const std::string& path) {
  switch (error.Code) {
    case DibErrc::CannotOpen:
      // This is the one code for which `path` is used: the reason is found by asking the system
      // about the file again.
      return OpenFailureReason(path);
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

// A code of 0 means that the failure came without an error number and gives the general text.
std::string WriteFailureReason(int systemCode) {
  if (systemCode == EINVAL) return "not a regular file";
  return ReasonOr(systemCode, "the system refused the file");
}

// Asks in steps, from the name to the kind of file to a real attempt at opening, and stops at the
// first that explains the failure. The answer describes the file as it is now, which may differ
// from the moment the reader failed.
std::string OpenFailureReason(const std::string& path) {
  if (path.empty()) return SystemReason(ENOENT);
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  // A missing file ends here as well, since status() reports it through `ec`.
  if (ec) return SystemReason(ec.value());
  // Tested ahead of the next check, which would call a folder merely "not a regular file". It also
  // has to come before fopen, which on Linux can open a folder for reading.
  if (std::filesystem::is_directory(status)) return SystemReason(EISDIR);
  // Opening a FIFO would wait for a writer: the kind alone says why.
  if (!std::filesystem::is_regular_file(status)) return "not a regular file";
  // Cleared so that a number left by an earlier call is not taken for the reason.
  errno = 0;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    std::fclose(file);
    return "the file cannot be opened";  // it opens now; it did not when it was read
  }
  return ReasonOr(errno, "the file cannot be opened");
}

}  // namespace zw::cli
