// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// A modal information box with `text` and an OK button, without a title of its own (the
// platform shows its default). Returns when the user has closed it. Without a parent the box
// belongs to the active window. `detail` goes beneath the text (ShowUntitledMessage).
void ShowInfoMessage(const QString& text, QWidget* parent = nullptr, const QString& detail = {});
