#pragma once

#include <string>

#include "codec/reader/DibError.h"
#include "document/DesignFileError.h"
#include "qt/PrintError.h"

namespace zw::cli {

// The command-line tool's words for the failures the core reports by code, UTF-8.

// The window's own message for a design file error, so both tell the same.
std::string DesignFileErrorText(const DesignFileError& error);

// What went wrong with a print job, as a clause.
std::string PrintErrorText(const PrintError& error);

// Why a picture file could not be read, as a clause.
std::string DibErrorText(const DibError& error);

}  // namespace zw::cli
