// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// The application's title: the title of its standard error box and what the task bar shows.
inline constexpr char kApplicationTitle[] = "Zeilwerk-Drucker 1.0";

// The application's standard error box for run-time failures: error icon, the application
// title, an OK button; modal to the whole application. It stands over `parent`, else over the
// active window.
void ShowApplicationError(const QString& message, QWidget* parent = nullptr);

// A modal message box without a title of its own (the platform shows its default), with the
// given icon and an OK button. Returns when the user has closed it.
void ShowUntitledMessage(QWidget* parent, QMessageBox::Icon icon, const QString& message);
