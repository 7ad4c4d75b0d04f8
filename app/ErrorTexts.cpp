#include "ErrorTexts.h"

QString DesignFileErrorText(const zw::DesignFileError& error) {
  using zw::DesignFileErrc;
  switch (error.Code) {
    case DesignFileErrc::CannotCreate:
      return QStringLiteral("Konnte Datei nicht erstellen!");
    case DesignFileErrc::CannotOpen:
      return QStringLiteral("Konnte Datei nicht öffnen!");
    case DesignFileErrc::ReadBeyondEnd:
      return QStringLiteral("Read beyond end of file");
    case DesignFileErrc::DiskFull:
      return QStringLiteral("Disk full");
    case DesignFileErrc::IoError:
      return QStringLiteral("I/O error %1").arg(error.SystemCode);
    case DesignFileErrc::InvalidFileName:
      return QStringLiteral("Ungültiger Dateiname - ") + QString::fromStdString(error.Name);
    case DesignFileErrc::PictureNameNotStorable:
      return QStringLiteral("Bildname kann nicht in der Designdatei gespeichert werden - ") +
             QString::fromStdString(error.Name);
  }
  return {};
}

bool IsDesignFileInfo(const zw::DesignFileError& error) {
  return error.Code == zw::DesignFileErrc::CannotCreate ||
         error.Code == zw::DesignFileErrc::CannotOpen;
}

QString PrintErrorText(const zw::PrintError& error) {
  switch (error.Code) {
    case zw::PrintErrc::CannotBegin:
      return QStringLiteral("Der Druckauftrag konnte nicht begonnen werden.");
    case zw::PrintErrc::NewPageRefused:
      return QStringLiteral("Der Drucker hat keine neue Seite begonnen.");
    case zw::PrintErrc::NoMemoryForBand:
      return QStringLiteral("Nicht genügend Speicher, um die Seite zu drucken.");
    case zw::PrintErrc::CannotFinish:
      return QStringLiteral("Der Druckauftrag konnte nicht abgeschlossen werden.");
  }
  return QStringLiteral("Der Druckauftrag konnte nicht abgeschlossen werden.");
}
