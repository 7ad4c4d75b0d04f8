// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// The application's title: the title of its standard error box and what the task bar shows.
inline constexpr char kApplicationTitle[] = "Zeilwerk-Drucker 1.0";

// The application's standard error box for run-time failures: error icon, the application
// title, an OK button; modal to the whole application. `detail` goes beneath the message in
// smaller print (the file concerned and why), where there is one. It stands over `parent`,
// else over the active window.
void ShowApplicationError(const QString& message, const QString& detail = {},
                          QWidget* parent = nullptr);
inline void ShowApplicationError(const QString& message, QWidget* parent) {
  ShowApplicationError(message, QString(), parent);
}

// A modal message box without a title of its own (the platform shows its default), with the
// given icon and an OK button, `detail` beneath the message as ShowApplicationError shows it.
// Returns when the user has closed it.
void ShowUntitledMessage(QWidget* parent, QMessageBox::Icon icon, const QString& message,
                         const QString& detail = {});

// The same box without waiting and without blocking any window: it stays up beside `parent`
// until the user closes it, and goes with `parent`. A notice of the same `name` still up is
// replaced, so that the notices of one kind never pile up.
void ShowUntitledNotice(QWidget* parent, const QString& name, QMessageBox::Icon icon,
                        const QString& message, const QString& detail = {});

// Puts `detail` beneath the box's message, as plain text like the message: file names may hold
// anything.
void SetMessageDetail(QMessageBox& box, const QString& detail);
