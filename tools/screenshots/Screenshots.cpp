// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

#include "AppMessages.h"
#include "TAboutBox.h"
#include "TAppServices.h"
#include "TKalForm.h"
#include "TMainForm.h"
#include "UiLanguage.h"

// Pictures of every tab of the main window, of the information box and of the calibration
// dialog, as PNG files in the folder given as the first argument (default: the current folder),
// in the language the program would speak (LANG=en_US.UTF-8: English). A design file given as
// the second argument is opened first, so the pictures show that design.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QString::fromUtf8(kApplicationTitle));
  InstallUiTranslations(app, SystemUiLanguage());
  const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
  if (!out.exists() && !QDir().mkpath(out.path())) {
    std::fprintf(stderr, "cannot make %s\n", qPrintable(out.path()));
    return 1;
  }

  TAppServices services;
  TMainForm form(services);
  form.ShowAtStart();
  if (argc > 2) form.OpenFile(QString::fromLocal8Bit(argv[2]));
  auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("PageControl2"));
  bool ok = tabs != nullptr;
  for (int i = 0; ok && i < tabs->count(); ++i) {
    tabs->setCurrentIndex(i);
    QApplication::processEvents();
    const QString file = out.filePath(QStringLiteral("tab%1.png").arg(i + 1));
    ok = form.grab().save(file);
    std::printf("%s\n", qPrintable(file));
  }

  TAboutBox about(services, &form);
  about.show();
  QApplication::processEvents();
  const QString aboutFile = out.filePath(QStringLiteral("about.png"));
  ok = ok && about.grab().save(aboutFile);
  std::printf("%s\n", qPrintable(aboutFile));

  TKalForm calibration(services, &form);
  calibration.show();
  QApplication::processEvents();
  const QString calibrationFile = out.filePath(QStringLiteral("calibration.png"));
  ok = ok && calibration.grab().save(calibrationFile);
  std::printf("%s\n", qPrintable(calibrationFile));
  return ok ? 0 : 1;
}
