#include "ErrorTexts.h"

#include "app/texts/DesignFileText.h"

QString DesignFileErrorText(const zw::DesignFileError& error) {
  return QString::fromStdString(zw::DesignFileText(error));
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
    default:  // the codes of the print system have no texts of their own yet
      break;
  }
  return QStringLiteral("Der Druckauftrag konnte nicht abgeschlossen werden.");
}
