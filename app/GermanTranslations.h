// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

// While the program speaks German (UiLanguage.h), whatever the system's language, Qt's own
// dialogs and buttons (message boxes, file, font, colour, print and page setup dialogs) are
// German too. Numbers keep the system's locale. Returns false when Qt's German translations
// are not installed.
bool InstallGermanQtTranslations(QCoreApplication& app);
