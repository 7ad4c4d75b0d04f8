#include "app/texts/DesignFileText.h"

namespace zw {

std::string DesignFileText(const DesignFileError& error) {
  switch (error.Code) {
    case DesignFileErrc::CannotCreate:
      return "Konnte Datei nicht erstellen!";
    case DesignFileErrc::CannotOpen:
      return "Konnte Datei nicht öffnen!";
    case DesignFileErrc::WriteProtected:
      return "Datei ist schreibgeschützt!";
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

}  // namespace zw
