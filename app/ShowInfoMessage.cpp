// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShowInfoMessage.h"

#include <QApplication>
#include <QMessageBox>

#include "AppMessages.h"

void ShowInfoMessage(const QString& text, QWidget* parent, const QString& detail) {
  // activeWindow() is null while none of the program's windows is active; the box then gets no
  // parent.
  ShowUntitledMessage(parent ? parent : QApplication::activeWindow(), QMessageBox::Information,
                      text, detail);
}
