/*
 * Turns a design file error into message text, chosen by its code alone. Some texts are fixed,
 * while others end with the system's error number or the file name concerned.
 */
#include "document/DesignFileError.h"

namespace zw {

std::string DesignFileError::Message() const {
  switch (Code) {
    case DesignFileErrc::CannotCreate:
      return "Konnte Datei nicht erstellen!";
    case DesignFileErrc::CannotOpen:
      return "Konnte Datei nicht öffnen!";
    case DesignFileErrc::ReadBeyondEnd:
      return "Read beyond end of file";
    case DesignFileErrc::DiskFull:
      return "Disk full";
    case DesignFileErrc::IoError:
      // An errno kept with CannotOpen is not shown; only this text includes it.
      return "I/O error " + std::to_string(SystemCode);
    case DesignFileErrc::InvalidFileName:
      return "Ungültiger Dateiname - " + Name;
    case DesignFileErrc::PictureNameNotStorable:
      return "Bildname kann nicht in der Designdatei gespeichert werden - " + Name;
  }
  return {};
}

}  // namespace zw
