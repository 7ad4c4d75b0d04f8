// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's words for each error code: the texts the user has always seen, and the
// choice between the information box and the error box.
#include <QDir>
#include <QtTest>
#include <cerrno>

#include "ErrorTexts.h"

// Checks the German wording, the kind of box and the detail line for error codes, with no window
// involved. Each test walks a table of error values and expected texts, and calls the functions of
// ErrorTexts.h directly. The texts are German because no translator is installed, and tr() then
// returns its source text. The tests share no state and can run in any order.
class TestErrorTexts : public QObject {
  Q_OBJECT

 private slots:
  void designFileErrors() {
    using zw::DesignFileErrc;
    // Fields left out of an error take their defaults. The number shows up in the text of an I/O
    // error, and the name is appended to the two messages about file names.
    const struct {
      zw::DesignFileError error;
      const char* text;
      bool info;
    } cases[] = {
        {{DesignFileErrc::CannotCreate}, "Konnte Datei nicht erstellen!", true},
        {{DesignFileErrc::CannotOpen}, "Konnte Datei nicht öffnen!", true},
        {{DesignFileErrc::WriteProtected}, "Datei ist schreibgeschützt!", true},
        {{DesignFileErrc::ReadBeyondEnd}, "Read beyond end of file", false},
        {{DesignFileErrc::DiskFull}, "Disk full", false},
        {{DesignFileErrc::IoError, 5}, "I/O error 5", false},
        {{DesignFileErrc::InvalidFileName, 0, "C:\\a|b"}, "Ungültiger Dateiname - C:\\a|b", false},
        {{DesignFileErrc::PictureNameNotStorable, 0, "/ä/t.png"},
         "Bildname kann nicht in der Designdatei gespeichert werden - /ä/t.png",
         false},
    };
    for (const auto& c : cases) {
      // The expected texts are UTF-8 bytes in the source, so they are converted as such; otherwise
      // the umlauts would not match.
      QCOMPARE(DesignFileErrorText(c.error), QString::fromUtf8(c.text));
      QCOMPARE(IsDesignFileInfo(c.error), c.info);
    }
  }

  // Beneath each message: the file, absolute, and why; just the file where the message says
  // why. No translation is installed: the system's words are Qt's English ones.
  void designFileErrorDetails() {
    using zw::DesignFileErrc;
    // The function is given the bare "b.zwk" and has to make it absolute itself, so the expected
    // path is built from the current folder: run in /tmp, it is /tmp/b.zwk.
    const QString file = QDir::toNativeSeparators(QDir::current().absoluteFilePath("b.zwk"));
    // CannotOpen is listed with and without a system error number: without one the name stands
    // alone, with ENOENT or EACCES the system's words follow. A full disk or a cut-off file has a
    // reason of its own and needs no number.
    const struct {
      zw::DesignFileError error;
      const char* reason;  // empty: the name alone
    } cases[] = {
        {{DesignFileErrc::CannotCreate}, ""},
        {{DesignFileErrc::CannotOpen}, ""},
        {{DesignFileErrc::CannotOpen, ENOENT}, "No such file or directory"},
        {{DesignFileErrc::CannotOpen, EACCES}, "Permission denied"},
        {{DesignFileErrc::WriteProtected}, ""},
        {{DesignFileErrc::ReadBeyondEnd},
         "Die Datei endet, bevor das Design vollständig ist: Sie ist abgeschnitten oder "
         "beschädigt."},
        {{DesignFileErrc::DiskFull},
         "Der Datenträger ist voll. Eine frühere Datei dieses Namens bleibt erhalten."},
        {{DesignFileErrc::IoError, EIO}, "Input/output error"},
        {{DesignFileErrc::InvalidFileName, 0, "a|b"},
         "Die Datei ist beschädigt: Sie nennt ein Bild mit einem ungültigen Dateinamen."},
        {{DesignFileErrc::PictureNameNotStorable, 0, "/t.png"},
         "Der Bildname ist zu lang für die Designdatei. Die Datei wurde nicht gespeichert."},
    };
    for (const auto& c : cases) {
      const QString reason = QString::fromUtf8(c.reason);
      // An empty reason must leave no trailing colon, so the expected text is then the path alone.
      QCOMPARE(DesignFileErrorDetail(c.error, "b.zwk"),
               reason.isEmpty() ? file : file + ": " + reason);
    }
  }

  void printErrors() {
    using zw::PrintErrc;
    // Cancelled is not in this table; the English test checks its text.
    const struct {
      PrintErrc code;
      const char* text;
    } cases[] = {
        {PrintErrc::CannotBegin, "Der Druckauftrag konnte nicht begonnen werden."},
        {PrintErrc::NewPageRefused, "Der Drucker hat keine neue Seite begonnen."},
        {PrintErrc::NoMemoryForBand, "Nicht genügend Speicher, um die Seite zu drucken."},
        {PrintErrc::CannotFinish, "Der Druckauftrag konnte nicht abgeschlossen werden."},
    };
    for (const auto& c : cases) {
      // The second value is 1 in each case and must not show in the message.
      QCOMPARE(PrintErrorText(zw::PrintError{c.code, 1}), QString::fromUtf8(c.text));
    }
  }
};

// The macro supplies a main() that creates the application and installs no translators, which the
// German expectations above rely on.
QTEST_MAIN(TestErrorTexts)
#include "tst_errortexts.moc"
