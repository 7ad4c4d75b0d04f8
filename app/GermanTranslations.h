// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

// The program speaks German whatever the system's language, so Qt's own dialogs and buttons
// (message boxes, file, font, colour, print and page setup dialogs) are German too. Numbers
// keep the system's locale. Returns false when Qt's German translations are not installed.
bool InstallGermanQtTranslations(QCoreApplication& app);
