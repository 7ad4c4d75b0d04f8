#include "cli/ErrorTexts.h"

namespace zw::cli {

std::string DesignFileErrorText(const DesignFileError& error) {
  switch (error.Code) {
    case DesignFileErrc::CannotCreate:
      return "Konnte Datei nicht erstellen!";
    case DesignFileErrc::CannotOpen:
      return "Konnte Datei nicht öffnen!";
    case DesignFileErrc::ReadBeyondEnd:
      return "Read beyond end of file";
    case DesignFileErrc::DiskFull:
      return "Disk full";
    case DesignFileErrc::IoError:
      return "I/O error " + std::to_string(error.SystemCode);
    case DesignFileErrc::InvalidFileName:
      return "Ungültiger Dateiname - " + error.Name;
    case DesignFileErrc::PictureNameNotStorable:
      return "Bildname kann nicht in der Designdatei gespeichert werden - " + error.Name;
  }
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
