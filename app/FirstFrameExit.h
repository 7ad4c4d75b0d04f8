// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QGuiApplication;

namespace zw {

// The start-up benchmark (bench/bench_startup.cpp) times a start up to the first window the
// user sees painted. With ZW_EXIT_AFTER_FIRST_FRAME=1 in the environment the program ends
// right after its first window's first paint has gone to the window system, without tearing
// anything down; otherwise this does nothing.
void ExitAfterFirstFrameIfAsked(QGuiApplication& app);

}  // namespace zw
