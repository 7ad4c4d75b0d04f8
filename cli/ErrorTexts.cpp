#include "cli/ErrorTexts.h"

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
    default:  // the codes of the print system have no texts of their own yet
      break;
  }
  return {};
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
