// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/DesignFileText.h"

#include "base/TranslatableText.h"

namespace zw {

// Builds the messages for design file errors and warnings. An error's code picks a fixed text, and
// its name or system code becomes the detail; DesignFileText joins both untranslated. The fixed
// texts that take a detail end in a space, so joining adds no separator.
std::string ShownFileName(const std::string& name) {
  std::string shown;
  for (const char c : name) {
    if (c == '\0') {
      // Adds two characters, a backslash and a zero. Other bytes pass unchanged, so UTF-8
      // characters stay whole.
      shown += "\\0";
    } else {
      shown += c;
    }
  }
  return shown;
}

DesignFileTextParts DesignFileTextPartsOf(const DesignFileError& error) {
  // Without a default case, a compiler that checks enum switches can point out a code added later.
  switch (error.Code) {
    case DesignFileErrc::CannotCreate:
      return {ZW_TRANSLATABLE("DesignFileText", "Konnte Datei nicht erstellen!"), {}};
    case DesignFileErrc::CannotOpen:
      return {ZW_TRANSLATABLE("DesignFileText", "Konnte Datei nicht öffnen!"), {}};
    case DesignFileErrc::WriteProtected:
      return {ZW_TRANSLATABLE("DesignFileText", "Datei ist schreibgeschützt!"), {}};
    case DesignFileErrc::ReadBeyondEnd:
      return {ZW_TRANSLATABLE("DesignFileText", "Read beyond end of file"), {}};
    case DesignFileErrc::DiskFull:
      return {ZW_TRANSLATABLE("DesignFileText", "Disk full"), {}};
    case DesignFileErrc::IoError:
      // The code 5 reads as "I/O error 5".
      return {ZW_TRANSLATABLE("DesignFileText", "I/O error "), std::to_string(error.SystemCode)};
    case DesignFileErrc::InvalidFileName:
      return {ZW_TRANSLATABLE("DesignFileText", "Ungültiger Dateiname - "),
              ShownFileName(error.Name)};
    case DesignFileErrc::PictureNameNotStorable:
      return {ZW_TRANSLATABLE("DesignFileText",
                              "Bildname kann nicht in der Designdatei gespeichert werden - "),
              ShownFileName(error.Name)};
  }
  // For a value outside the cases. The text is empty instead of null because DesignFileText adds
  // it to a string, which a null pointer would break.
  return {"", {}};
}

std::string DesignFileText(const DesignFileError& error) {
  const DesignFileTextParts parts = DesignFileTextPartsOf(error);
  return parts.Text + parts.Detail;
}

std::string DesignFileWarningText(DesignFileWarning warning) {
  switch (warning) {
    case DesignFileWarning::DamagedExtension:
      return ZW_TRANSLATABLE(
          "DesignFileText",
          "Die Zusatzangaben der Datei sind beschädigt - das Design wurde ohne sie geöffnet!");
    case DesignFileWarning::NewerExtension:
      return ZW_TRANSLATABLE("DesignFileText",
                             "Die Datei stammt aus einer neueren Programmversion - ihre "
                             "Zusatzangaben wurden nicht übernommen!");
  }
  // A value outside the cases gives an empty message.
  return {};
}

}  // namespace zw
