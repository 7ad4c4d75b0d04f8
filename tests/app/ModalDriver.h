// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Acts on the next modal window of type T once it is up. Modal windows appear only inside the
// event loop of the handler that opens them, so this polls from a timer; after about five
// seconds without one it gives up and reports that through `*missed`, if given.
template <typename T>
void OnNextModal(std::function<void(T*)> act, bool* missed = nullptr, int triesLeft = 500) {
  if (missed) *missed = true;
  QTimer::singleShot(10, [act, missed, triesLeft] {
    if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
      if (missed) *missed = false;
      act(w);
      return;
    }
    if (triesLeft > 0) OnNextModal<T>(act, missed, triesLeft - 1);
  });
}
