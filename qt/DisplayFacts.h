// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>

namespace zw {

// What drawing takes from the screen and the application rather than from its device: the
// primary screen's depth (the halftone rule asks for it, for printers too) and the palette that
// system colours resolve through. Qt's screens and palette belong to the GUI thread, so only
// that thread reads them; every read there is kept, and a print job composing on another
// thread draws with what the GUI thread read last.

// The primary screen's depth; 24 without a screen.
int ScreenDepth();

// The application's palette.
QPalette ApplicationPalette();

// Reads both now. The program does so at start on the GUI thread, so a print thread finds
// them even before anything was drawn.
void RememberDisplayFacts();

}  // namespace zw
