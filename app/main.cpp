// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include "AppMessages.h"
#include "AppPictures.h"
#include "CommandLine.h"
#include "FirstFrameExit.h"
#include "TApplicationForms.h"
#include "UiLanguage.h"
#include "qt/DisplayFacts.h"

int main(int argc, char** argv) {
  if (const auto answered = zw::AnswerBeforeStart(argc, argv)) return *answered;
  QApplication app(argc, argv);
  const zw::ProgramArguments arguments = zw::ReadProgramArguments(QApplication::arguments());
  if (arguments.ExitCode) return *arguments.ExitCode;
  zw::ExitAfterFirstFrameIfAsked(app);
  // No display name: the window system would append it to every title. The desktop entry
  // gives the task bar the application's title.
  QGuiApplication::setDesktopFileName(QStringLiteral("com.example.Zeilwerk"));
  QApplication::setWindowIcon(zw::ApplicationIcon());
  // German unless the user's language is English; Qt's own dialogs follow.
  InstallUiTranslations(app, SystemUiLanguage());
  // Read here on the GUI thread, for print jobs composed on another one.
  zw::RememberDisplayFacts();

  TApplicationForms forms;
  // A design given as an argument (the file manager's "open with") opens as "Öffnen..." does.
  forms.Start(arguments.Files);
  return QApplication::exec();
}
