// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of bench_startup: an empty QMainWindow of the main window's size, shown the
// way the program shows its own, ending after its first frame as the program does.
#include <QApplication>
#include <QMainWindow>

#include "FirstFrameExit.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  zw::ExitAfterFirstFrameIfAsked(app);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Zeilwerk"));
  window.resize(830, 580);
  window.show();
  return QApplication::exec();
}
