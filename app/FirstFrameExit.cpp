// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FirstFrameExit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace {

// A widget window paints and flushes while it handles its expose event; a call queued behind
// that event runs once the frame is out.
class FirstFrameWatch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && !queued_) {
      auto* window = qobject_cast<QWindow*>(watched);
      if (window != nullptr && window->isTopLevel() && window->isExposed()) {
        queued_ = true;
        QTimer::singleShot(0, [] {
          std::fflush(nullptr);
          std::_Exit(0);
        });
      }
    }
    return false;
  }

 private:
  bool queued_ = false;
};

}  // namespace

namespace zw {

void ExitAfterFirstFrameIfAsked(QGuiApplication& app) {
  if (qEnvironmentVariable("ZW_EXIT_AFTER_FIRST_FRAME") != QLatin1String("1")) return;
  app.installEventFilter(new FirstFrameWatch(&app));
}

}  // namespace zw
