// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "document/DesignFileError.h"

namespace zw {

// The message of a design file error in two parts: the fixed text, which the window translates
// (context "DesignFileText"), and what follows it, the name or the system's code, as it is.
struct DesignFileTextParts {
  const char* Text;
  std::string Detail;
};
DesignFileTextParts DesignFileTextPartsOf(const DesignFileError& error);

// The program's message for a design file that could not be saved or opened, UTF-8. The window
// and the command-line tool both show it, so they tell the same.
std::string DesignFileText(const DesignFileError& error);

// A file name as a message shows it: a NUL byte would end the text there, so it shows as "\0".
std::string ShownFileName(const std::string& name);

// The message for what a design file opened without: the design shows its classic fields. The
// window translates it whole (context "DesignFileText").
std::string DesignFileWarningText(DesignFileWarning warning);

}  // namespace zw
