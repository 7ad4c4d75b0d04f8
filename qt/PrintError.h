#pragma once

namespace zw {

enum class PrintErrc {
  CannotBegin,      // the print job could not begin
  NewPageRefused,   // the printer refused a new page
  NoMemoryForBand,  // no memory for a raster band of the page
  CannotFinish,     // the print job could not be finished
};

// Why a print job failed, and how far it got.
struct PrintError {
  PrintErrc Code;
  int Pages = 0;  // pages composed before the failure
};

}  // namespace zw
