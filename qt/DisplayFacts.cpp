// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/DisplayFacts.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <mutex>
#include <optional>

namespace zw {

namespace {

// Without an application object there is no GUI thread to defer to (and no screen).
bool OnGuiThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}

struct Kept {
  std::mutex Lock;
  int Depth = 24;
  std::optional<QPalette> Palette;
};

Kept& Facts() {
  static Kept kept;
  return kept;
}

int ReadScreenDepth() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->depth() : 24;
}

}  // namespace

int ScreenDepth() {
  Kept& facts = Facts();
  if (OnGuiThread()) {
    const int depth = ReadScreenDepth();
    const std::lock_guard lock(facts.Lock);
    facts.Depth = depth;
    return depth;
  }
  const std::lock_guard lock(facts.Lock);
  return facts.Depth;
}

QPalette ApplicationPalette() {
  Kept& facts = Facts();
  if (OnGuiThread()) {
    QPalette palette = QGuiApplication::palette();
    const std::lock_guard lock(facts.Lock);
    facts.Palette = palette;
    return palette;
  }
  const std::lock_guard lock(facts.Lock);
  // Never read on the GUI thread (a program that skipped RememberDisplayFacts): Qt's own
  // palette is the only one there is.
  if (!facts.Palette) facts.Palette = QGuiApplication::palette();
  return *facts.Palette;
}

void RememberDisplayFacts() {
  ScreenDepth();
  ApplicationPalette();
}

}  // namespace zw
