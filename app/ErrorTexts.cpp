// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErrorTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "document/DesignFileText.h"

namespace {

// The translation context of the texts below.
class ErrorTexts {
  // Gives the free functions below a static tr() that looks texts up under "ErrorTexts". The
  // German wording is itself the lookup key and is what appears when no translation is found, so
  // changing a text here also detaches it from its translations.
  Q_DECLARE_TR_FUNCTIONS(ErrorTexts)
};

}  // namespace

// Only Text is looked up, under the context "DesignFileText"; Detail is appended as it stands,
// since it varies from error to error and has no translation entry.
QString DesignFileErrorText(const zw::DesignFileError& error) {
  const zw::DesignFileTextParts parts = zw::DesignFileTextPartsOf(error);
  return QCoreApplication::translate("DesignFileText", parts.Text) +
         QString::fromStdString(parts.Detail);
}

// Pass a real errno value: qt_error_string() takes -1 to mean the current errno.
QString SystemErrorText(int code) { return qt_error_string(code); }

// Picks a reason by error code, either a text of its own or the system's words, then joins it to
// the file's name. A code that sets no reason, or a system code of 0, leaves the name alone.
QString DesignFileErrorDetail(const zw::DesignFileError& error, const QString& path) {
  QString reason;
  switch (error.Code) {
    case zw::DesignFileErrc::ReadBeyondEnd:
      // The classic text above stays English; this says in the window's language what it means.
      reason = ErrorTexts::tr(
          "Die Datei endet, bevor das Design vollständig ist: Sie ist abgeschnitten oder "
          "beschädigt.");
      break;
    case zw::DesignFileErrc::DiskFull:
      reason = ErrorTexts::tr(
          "Der Datenträger ist voll. Eine frühere Datei dieses Namens bleibt erhalten.");
      break;
    case zw::DesignFileErrc::InvalidFileName:
      reason = ErrorTexts::tr(
          "Die Datei ist beschädigt: Sie nennt ein Bild mit einem ungültigen Dateinamen.");
      break;
    case zw::DesignFileErrc::PictureNameNotStorable:
      reason = ErrorTexts::tr(
          "Der Bildname ist zu lang für die Designdatei. Die Datei wurde nicht gespeichert.");
      break;
    case zw::DesignFileErrc::CannotCreate:
      // SystemCode has precedence and CreateReason fills in when it is 0: with 0 and EACCES the
      // text is the one for EACCES. When both are 0 the condition is false and no reason is given.
      if (const int code = error.SystemCode != 0 ? error.SystemCode : error.CreateReason)
        reason = SystemErrorText(code);
      break;
    case zw::DesignFileErrc::CannotOpen:
    case zw::DesignFileErrc::WriteProtected:
    case zw::DesignFileErrc::IoError:
      // Zero means no system error was recorded; asking for its text would put a meaningless
      // reason beneath the message.
      if (error.SystemCode != 0) reason = SystemErrorText(error.SystemCode);
      break;
  }
  // A relative path is completed from the current directory. This works on the name alone, so it
  // also serves a file that does not exist.
  const QString file = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
  // Both values go into one arg() call, which fills the markers in a single pass. A file named
  // "a%2.zwk" therefore keeps its "%2"; with chained calls the reason would land inside the name.
  return reason.isEmpty() ? file : QStringLiteral("%1: %2").arg(file, reason);
}

QString DesignFileWarningMessage(zw::DesignFileWarning warning) {
  return QCoreApplication::translate("DesignFileText", zw::DesignFileWarningText(warning).c_str());
}

// A code not listed here counts as a run-time failure, DiskFull for example, so a new code goes to
// the error box unless it is added.
bool IsDesignFileInfo(const zw::DesignFileError& error) {
  return error.Code == zw::DesignFileErrc::CannotCreate ||
         error.Code == zw::DesignFileErrc::CannotOpen ||
         error.Code == zw::DesignFileErrc::WriteProtected;
}

// Each known code returns its own text. The error's other fields, SystemCode, File and SpoolFile,
// matter only for SpoolFailed.
QString PrintErrorText(const zw::PrintError& error) {
  switch (error.Code) {
    case zw::PrintErrc::CannotBegin:
      return ErrorTexts::tr("Der Druckauftrag konnte nicht begonnen werden.");
    case zw::PrintErrc::NewPageRefused:
      return ErrorTexts::tr("Der Drucker hat keine neue Seite begonnen.");
    case zw::PrintErrc::NoMemoryForBand:
      return ErrorTexts::tr("Nicht genügend Speicher, um die Seite zu drucken.");
    case zw::PrintErrc::CannotFinish:
      return ErrorTexts::tr("Der Druckauftrag konnte nicht abgeschlossen werden.");
    case zw::PrintErrc::Cancelled:
      return ErrorTexts::tr("Der Druck wurde abgebrochen.");
    case zw::PrintErrc::SpoolFailed:
      // A full disk (ENOSPC) and an exhausted user quota (EDQUOT) get the same text, as the remedy
      // is the same: make room.
      if (error.SystemCode == ENOSPC || error.SystemCode == EDQUOT) {
        // File holds the name in the file system's encoding, so it is decoded before it is shown.
        const QString file = QDir::toNativeSeparators(QFile::decodeName(error.File.c_str()));
        // For a spool file the user is told only the folder that is full, "/var/tmp" for
        // "/var/tmp/job1", as the file's name would mean nothing to them. Otherwise the file
        // itself is named, and the text adds that an earlier one survives.
        if (error.SpoolFile) {
          return ErrorTexts::tr(
                     "Die Druckdatei konnte nicht in \"%1\" geschrieben werden: Der Datenträger "
                     "ist voll. Es wurde nichts gedruckt.")
              .arg(QFileInfo(file).absolutePath());
        }
        return ErrorTexts::tr(
                   "Die Datei \"%1\" konnte nicht geschrieben werden: Der Datenträger ist voll. "
                   "Eine frühere Datei dieses Namens bleibt erhalten.")
            .arg(file);
      }
      // Any other system code, or none, ends here with general advice.
      return ErrorTexts::tr(
          "Die Druckdatei konnte nicht geschrieben werden. Prüfen Sie, ob der "
          "Ordner beschreibbar ist und genügend Platz bietet.");
    case zw::PrintErrc::NoDefaultQueue:
      return ErrorTexts::tr(
          "Es ist kein Standarddrucker eingerichtet. Wählen Sie unter "
          "\"Einrichten\" einen Drucker.");
    case zw::PrintErrc::QueueNotFound:
      return ErrorTexts::tr(
          "Den gewählten Drucker gibt es nicht mehr. Wählen Sie unter "
          "\"Einrichten\" einen anderen Drucker.");
    case zw::PrintErrc::QueueNotAccepting:
      return ErrorTexts::tr(
          "Der gewählte Drucker nimmt keine Druckaufträge an. Geben Sie ihn in "
          "der Druckerverwaltung frei oder wählen Sie unter \"Einrichten\" "
          "einen anderen Drucker.");
    case zw::PrintErrc::SchedulerUnavailable:
      return ErrorTexts::tr(
          "Der Druckdienst des Systems ist nicht erreichbar. Starten Sie ihn "
          "und drucken Sie erneut.");
    case zw::PrintErrc::JobRefused:
      return ErrorTexts::tr("Der Drucker hat den Druckauftrag abgelehnt.");
  }
  // Reached only by a value outside the cases above; the switch has no default, so a compiler can
  // warn about an enumerator that was left out.
  return ErrorTexts::tr("Der Druckauftrag konnte nicht abgeschlossen werden.");
}

QString OptionsFileErrorText(const zw::OptionsFileError& error, const QString& path) {
  const QString file = QDir::toNativeSeparators(path);
  // The same pair of codes as in PrintErrorText; only this branch can name the cause, the text
  // below merely suggests what to check.
  if (error.SystemCode == ENOSPC || error.SystemCode == EDQUOT) {
    return ErrorTexts::tr(
               "Die Kalibrierung konnte nicht in \"%1\" gespeichert werden: Der Datenträger ist "
               "voll. Die bisherige Kalibrierung bleibt erhalten.")
        .arg(file);
  }
  return ErrorTexts::tr(
             "Die Kalibrierung konnte nicht in \"%1\" gespeichert werden. Prüfen Sie, ob der "
             "Ordner beschreibbar ist und genügend Platz bietet.")
      .arg(file);
}

QString ReplaceWriteProtectedQuestion(const QString& path) {
  return ErrorTexts::tr("%1 ist schreibgeschützt.\nSoll sie trotzdem überschrieben werden?")
      .arg(QDir::toNativeSeparators(path));
}

// The numbers are inserted without digit grouping: version 3 and 12345 bytes read "(Version 3,
// 12345 Bytes)".
QString ReplaceNewerDesignQuestion(const QString& path, int version, qint64 bytes) {
  return ErrorTexts::tr(
             "%1 stammt aus einer neueren Programmversion.\nIhre Zusatzangaben (Version %2, "
             "%3 Bytes) kann diese Version nicht lesen; beim Speichern gehen sie verloren.\n"
             "Soll die Datei trotzdem überschrieben werden?")
      .arg(QDir::toNativeSeparators(path))
      .arg(version)
      .arg(bytes);
}

QString ExportErrorText(const zw::PrintError& error) {
  // Running out of memory has its own text because the user can act on it by choosing a lower
  // resolution; the other codes share the general one.
  if (error.Code == zw::PrintErrc::NoMemoryForBand) {
    return ErrorTexts::tr(
        "Nicht genügend Speicher, um die Seite zu exportieren. Wählen Sie eine kleinere "
        "Auflösung.");
  }
  return ErrorTexts::tr("Die Seite konnte nicht exportiert werden.");
}

QString ExportWriteErrorText(const zw::SafeWriteError& error, const QString& path) {
  const QString file = QDir::toNativeSeparators(path);
  // The first two codes return at once, whatever SystemCode says: CannotCreate with ENOSPC still
  // gives the advice about the folder. WriteFailed leaves the switch so that the system code can
  // decide between a full disk and the general text.
  switch (error.Code) {
    case zw::SafeWriteErrc::CannotCreate:
      return ErrorTexts::tr(
                 "Die Datei \"%1\" konnte nicht angelegt werden. Prüfen Sie, ob der Ordner "
                 "existiert und beschreibbar ist.")
          .arg(file);
    case zw::SafeWriteErrc::WriteProtected:
      return ErrorTexts::tr("Die Datei \"%1\" ist schreibgeschützt.").arg(file);
    case zw::SafeWriteErrc::WriteFailed:
      break;
  }
  if (error.SystemCode == ENOSPC || error.SystemCode == EDQUOT) {
    return ErrorTexts::tr(
               "Die Datei \"%1\" konnte nicht geschrieben werden: Der Datenträger ist voll. "
               "Eine frühere Datei dieses Namens bleibt erhalten.")
        .arg(file);
  }
  return ErrorTexts::tr(
             "Die Datei \"%1\" konnte nicht geschrieben werden. Prüfen Sie, ob der Ordner "
             "beschreibbar ist und genügend Platz bietet. Eine frühere Datei dieses Namens "
             "bleibt erhalten.")
      .arg(file);
}

QString PaperDescription(const zw::PageSettings& page) {
  const QString orientation = page.Orientation == zw::PageOrientation::Landscape
                                  ? ErrorTexts::tr("im Querformat")
                                  : ErrorTexts::tr("im Hochformat");
  QString paper;
  // Three sources in order: the translated name of a known paper, else the measured size, else the
  // bare name from PaperSizeName when no size is known either.
  if (const zw::NamedPaper* named = zw::FindNamedPaper(page.Paper)) {
    paper = QCoreApplication::translate(zw::kPaperNameContext, named->DisplayName);
  } else if (const auto sheet = zw::PortraitSheetMm(page)) {
    const auto number = [](double v) {
      // Six significant digits without trailing zeros, and a decimal comma whatever the locale:
      // 100.0 gives "100", 148.5 gives "148,5" and 123.4567 gives "123,457".
      return QString::number(v, 'g', 6).replace(QLatin1Char('.'), QLatin1Char(','));
    };
    // The sides stay in portrait order for a landscape page too, as the orientation word tells the
    // rest: "100 × 150 mm im Querformat".
    paper = QStringLiteral("%1 × %2 mm").arg(number(sheet->Width), number(sheet->Height));
  } else {
    const std::string_view name = zw::PaperSizeName(page.Paper);
    // A string_view need not end in a null character, so its length is passed along.
    paper = QString::fromUtf8(name.data(), qsizetype(name.size()));
  }
  return QStringLiteral("%1 %2").arg(paper, orientation);
}

QString PaperNotTakenQuestion(const QString& printer, const zw::PageSettings& page) {
  // One arg() call for both values, so a "%2" in a printer's name is left as it is.
  return ErrorTexts::tr(
             "Der Drucker \"%1\" kann nicht auf dem Papier des Designs (%2) drucken.\n"
             "Soll stattdessen auf dem Papier gedruckt werden, das am Drucker eingestellt ist?")
      .arg(printer, PaperDescription(page));
}
