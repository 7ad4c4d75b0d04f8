// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The titles of the program's windows as the window system shows them: read back from the X
// server (the window's _NET_WM_NAME) and from the window manager's client list (wmctrl), on a
// desktop of the test's own.

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include "AppMessages.h"
#include "ModalDriver.h"
#include "TAboutBox.h"
#include "TApplicationForms.h"
#include "image/DrawDib.h"
#include "tests/support/RecordingCanvas.h"

namespace {

// Shows the program's windows, message boxes and file dialogs one at a time and compares the title
// of each with an expected one. Run starts the command line tools, ServerTitle and ManagerTitle
// cut the title out of their output, and TitlesOf gathers both into a Seen. Plain windows are
// queried directly after they are shown. A modal one holds up the code that opened it, so its
// titles are taken in a callback that must be registered before the box or dialog is triggered.
QString Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(5000)) return QStringLiteral("<%1 did not answer>").arg(program);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// What the X server holds as the window's name.
QString ServerTitle(WId id) {
  const QString out = Run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(id),
                                                    QStringLiteral("_NET_WM_NAME")});
  // For the output _NET_WM_NAME(UTF8_STRING) = "Info" the group yields Info; the trailing \s*
  // takes the line break. Anything else, such as a property that is not set, comes back inside
  // "<no name: ...>", so a failed comparison prints what the tool said.
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("^_NET_WM_NAME\\(UTF8_STRING\\) = \"(.*)\"\\s*$"))
          .match(out);
  return m.hasMatch() ? m.captured(1) : QStringLiteral("<no name: %1>").arg(out.trimmed());
}

// What the window manager lists for the window: "0x0120000a  0 host Title".
QString ManagerTitle(WId id) {
  const QString out = Run(QStringLiteral("wmctrl"), {QStringLiteral("-l")});
  for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts)) {
    const QStringList fields = line.split(QRegularExpression(QStringLiteral("\\s+")));
    bool ok = false;
    // The ids are compared as numbers, since wmctrl prints padded hex: 0x0120000a is 18874378. ok
    // is looked at after the conversion has set it, because text that is not a number converts to
    // 0.
    if (fields.size() >= 3 && fields[0].toULongLong(&ok, 16) == id && ok) {
      // The title is cut from the whole line, not joined from fields, so runs of spaces inside it
      // survive. Exactly one space after the host is dropped. A listed window without a title
      // gives an empty string, which differs from "<not listed>" and so ends the polling in
      // TitlesOf.
      const QRegularExpressionMatch m =
          QRegularExpression(QStringLiteral("^\\S+\\s+\\S+\\s+\\S+ (.*)$")).match(line);
      return m.hasMatch() ? m.captured(1) : QString();
    }
  }
  return QStringLiteral("<not listed>");
}

struct Seen {
  QString server, manager;
};

// Both views of a shown window, once the manager lists it.
Seen TitlesOf(QWidget* window) {
  const WId id = window->winId();
  Seen seen;
  // The manager lists a window some time after it is shown, so this asks up to 100 times with 50
  // ms between, about 5 s of waiting. qWait keeps events running meanwhile. If the window never
  // appears, "<not listed>" stays in the result and fails the caller's comparison.
  for (int i = 0; i < 100; ++i) {
    seen.manager = ManagerTitle(id);
    if (seen.manager != QStringLiteral("<not listed>")) break;
    QTest::qWait(50);
  }
  seen.server = ServerTitle(id);
  return seen;
}

// The titles of the next modal message box.
void RecordNextBox(Seen& seen, bool& missed) {
  // seen is captured by reference and missed is passed by address, so the caller's variables must
  // live until the box has been handled.
  OnNextModal<QMessageBox>(
      [&seen](QMessageBox* box) {
        static_cast<void>(QTest::qWaitForWindowExposed(box));
        seen = TitlesOf(box);
        // Cancel is preferred where the box has it, so a question is declined; otherwise OK is
        // clicked. The box must have one of the two, and the click is what lets the blocked test
        // go on.
        box->button(box->standardButtons() & QMessageBox::Cancel ? QMessageBox::Cancel
                                                                 : QMessageBox::Ok)
            ->click();
      },
      &missed);
}

}  // namespace

class TestWindowTitles : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Only on the xcb platform is a WId an X window id that xprop and wmctrl can look up.
    QVERIFY2(QGuiApplication::platformName() == QStringLiteral("xcb"),
             "needs a desktop: run through x-session.sh");
    // Each row closes its windows again; without this, closing the last one would ask the
    // application to quit in the middle of the run.
    QApplication::setQuitOnLastWindowClosed(false);
  }

  void windowsShowTheirOwnCaptions_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::newRow("main") << "main"
                          << "Velmora Zeilwerk-Drucker 1.1";
    QTest::newRow("calibration") << "calibration"
                                 << "Drucker kalibrieren...";
    QTest::newRow("picture print") << "print"
                                   << "Bild drucken...";
    QTest::newRow("picture viewer") << "viewer"
                                    << "Bild betrachten...";
    QTest::newRow("about") << "about"
                           << "Info";
  }
  void windowsShowTheirOwnCaptions() {
    QFETCH(QString, window);
    QFETCH(QString, title);
    TApplicationForms forms;
    forms.Start({});
    QVERIFY(QTest::qWaitForWindowExposed(&forms.Main));
    TAboutBox about(forms.Services, &forms.Main);
    // A key that matches none of the four names falls through to the about box, so a new row in
    // the data function needs its own branch here.
    QWidget* shown = window == "main"          ? static_cast<QWidget*>(&forms.Main)
                     : window == "calibration" ? static_cast<QWidget*>(&forms.KalForm)
                     : window == "print"       ? static_cast<QWidget*>(&forms.PrintForm)
                     : window == "viewer"      ? static_cast<QWidget*>(&forms.ViewPicForm)
                                               : static_cast<QWidget*>(&about);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    const Seen seen = TitlesOf(shown);
    QCOMPARE(seen.server, title);
    QCOMPARE(seen.manager, title);
    shown->hide();
  }

  // The standard error box carries the application's title; a box without a title of its own
  // (here: the picture drawing's message) shows the application's title too, never the
  // executable's name.
  void messageBoxes_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("title");
    QTest::newRow("error") << "error"
                           << "Zeilwerk-Drucker 1.0";
    QTest::newRow("untitled") << "untitled"
                              << "Zeilwerk-Drucker 1.0";
    QTest::newRow("picture drawing") << "picture"
                                     << "Zeilwerk-Drucker 1.0";
    QTest::newRow("quit") << "quit"
                          << "Programm beenden";
  }
  void messageBoxes() {
    QFETCH(QString, box);
    QFETCH(QString, title);
    TApplicationForms forms;
    forms.Start({});
    QVERIFY(QTest::qWaitForWindowExposed(&forms.Main));
    Seen seen;
    bool missed = false;
    // Registered first, because the calls below return only once their box is closed; by then seen
    // is filled.
    RecordNextBox(seen, missed);
    if (box == "error") ShowApplicationError(QStringLiteral("Fehler"));
    if (box == "untitled") {
      ShowUntitledMessage(&forms.Main, QMessageBox::Information, QStringLiteral("Hinweis"));
    }
    if (box == "picture") {
      // The canvas reports an error for stretching, offers only RC_BITBLT and refuses a compatible
      // bitmap, so the 4 x 4 picture cannot be drawn at 40 x 40 and the message has its reason to
      // appear.
      zw::RecordingCanvas dc = zw::RecordingCanvas::Printer(600, 4800, 6800);
      dc.SetStretchDIBitsResult(zw::GDI_ERROR);
      dc.SetRasterCaps(zw::RC_BITBLT);
      dc.SetCompatibleBitmapFails(true);
      zw::TDibImage dib = zw::newdib(4, 4, 24, nullptr, 0);
      zw::DrawDib(dc, 0, 0, 40, 40, dib, 0, 0, 4, 4, false, zw::SRCCOPY, true, nullptr);
      zw::deldib(dib);
    }
    if (box == "quit") forms.Main.close();
    QVERIFY(!missed);
    QCOMPARE(seen.server, title);
    QCOMPARE(seen.manager, title);
  }

  // Qt's own dialogs keep their titles as they are, with nothing appended.
  void designFileDialogs() {
    TApplicationForms forms;
    forms.Start({});
    QVERIFY(QTest::qWaitForWindowExposed(&forms.Main));
    for (const char* button : {"OpenBtn", "SaveAsBtn"}) {
      Seen seen;
      QString own;
      bool missed = false;
      OnNextModal<QFileDialog>(
          [&](QFileDialog* d) {
            static_cast<void>(QTest::qWaitForWindowExposed(d));
            // The expected title is read from the dialog itself while it is open, as Qt's wording
            // can vary with the language.
            own = d->windowTitle();
            seen = TitlesOf(d);
            // Rejecting leaves without a chosen file, so nothing is opened or saved.
            d->reject();
          },
          &missed);
      QTest::mouseClick(forms.Main.findChild<QToolButton*>(button), Qt::LeftButton);
      QVERIFY(!missed);
      // Without this check, empty titles on all sides would compare equal and pass.
      QVERIFY(!own.isEmpty());
      QCOMPARE(seen.server, own);
      QCOMPARE(seen.manager, own);
    }
  }
};

// Supplies main() with the application object; the include below is needed because a Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(TestWindowTitles)
#include "window_titles.moc"
