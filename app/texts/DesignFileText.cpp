// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/texts/DesignFileText.h"

namespace zw {

namespace {

// A name as a message shows it: a NUL byte would end the text there, so it shows as "\0".
std::string Shown(const std::string& name) {
  std::string shown;
  for (const char c : name) {
    if (c == '\0') {
      shown += "\\0";
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace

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
      return "Ungültiger Dateiname - " + Shown(error.Name);
    case DesignFileErrc::PictureNameNotStorable:
      return "Bildname kann nicht in der Designdatei gespeichert werden - " + Shown(error.Name);
  }
  return {};
}

std::string DesignFileWarningText(DesignFileWarning warning) {
  switch (warning) {
    case DesignFileWarning::DamagedExtension:
      return "Die Zusatzangaben der Datei sind beschädigt - das Design wurde ohne sie geöffnet!";
    case DesignFileWarning::NewerExtension:
      return "Die Datei stammt aus einer neueren Programmversion - ihre Zusatzangaben wurden "
             "nicht übernommen!";
  }
  return {};
}

}  // namespace zw
