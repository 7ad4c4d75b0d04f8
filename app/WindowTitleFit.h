// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;
class QWidget;

// The width a window needs for the window system to show `title` whole beside its icon and
// its buttons, with the title in a bold face of the application's font, as most title bars
// have it.
int TitleBarWidth(const QString& title);

// Keeps `window` at least as wide as its title needs: a small dialog's own contents would
// make it narrower than its title, which the title bar then cuts.
void KeepTitleWhole(QWidget* window);
