// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>

#include "base/Result.h"

namespace zw {

enum class DesignFileErrc {
  CannotCreate,            // the file could not be created
  CannotOpen,              // the file could not be opened
  WriteProtected,          // the file to be replaced is read-only
  ReadBeyondEnd,           // the file ends before the design does
  DiskFull,                // writing found no room
  IoError,                 // any other failure of the system; errno in SystemCode
  InvalidFileName,         // a picture name in the file that is no valid file name
  PictureNameNotStorable,  // a picture path the file cannot hold without pointing elsewhere
};

// Why reading or writing a design file failed. Only the window and the command-line tool
// turn it into a message.
struct DesignFileError {
  DesignFileError(DesignFileErrc code, int systemCode = 0, std::string name = {})
      : Code(code), SystemCode(systemCode), Name(std::move(name)) {}

  DesignFileErrc Code;
  int SystemCode = 0;  // errno, for IoError; for CannotOpen where the system gave one
  std::string Name;    // the file name concerned (UTF-8), for the two name errors
  // The system's errno behind CannotCreate, for a message that says why. Apart from
  // SystemCode, which stays 0 there: the command line's texts and the callers that compare
  // errors go by Code and SystemCode alone, and so does ==.
  int CreateReason = 0;

  friend bool operator==(const DesignFileError& a, const DesignFileError& b) {
    return a.Code == b.Code && a.SystemCode == b.SystemCode && a.Name == b.Name;
  }
};

// What opening a design file could not take from it, while the design itself opened: the
// classic fields stand in for what is missing.
enum class DesignFileWarning {
  DamagedExtension,  // the extension block, or a record in it, is damaged
  NewerExtension,    // the extension block is of a newer version than this program reads
};

// A value or the design file error that prevented it.
template <class T>
using DesignResult = Result<T, DesignFileError>;

}  // namespace zw
