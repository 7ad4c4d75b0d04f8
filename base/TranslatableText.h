// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Marks a text of a Qt-free layer that the window shows, so that Qt's lupdate collects it into
// the translations (the build tells lupdate it is QT_TRANSLATE_NOOP). The text stays as it is;
// the window translates it with QCoreApplication::translate(context, text).
#define ZW_TRANSLATABLE(context, text) text
