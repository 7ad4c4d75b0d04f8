// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppMessages.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

namespace {

// Gives an untitled window's platform window the application's title each time it is shown
// (showing sets it again from the widget's empty title); the widget's own title stays empty.
class ApplicationTitleOnScreen : public QObject {
 public:
  explicit ApplicationTitleOnScreen(QWidget& window) : window_(window) {
    window_.installEventFilter(this);
  }
  ~ApplicationTitleOnScreen() override { window_.removeEventFilter(this); }
  ApplicationTitleOnScreen(const ApplicationTitleOnScreen&) = delete;
  ApplicationTitleOnScreen& operator=(const ApplicationTitleOnScreen&) = delete;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Show && window_.windowHandle()) {
      window_.windowHandle()->setTitle(QString::fromUtf8(kApplicationTitle));
    }
    return false;
  }

 private:
  QWidget& window_;
};

}  // namespace

void ShowApplicationError(const QString& message, QWidget* parent) {
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kApplicationTitle), message,
                  QMessageBox::Ok, parent ? parent : QApplication::activeWindow());
  // Messages carry outside text (file and picture names): never read as rich text.
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

void ShowUntitledMessage(QWidget* parent, QMessageBox::Icon icon, const QString& message) {
  QMessageBox box(icon, QString(), message, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  // No title of its own; the window system shows the application's title rather than the
  // executable's name, which is what Qt falls back to for an empty title.
  ApplicationTitleOnScreen title(box);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}
