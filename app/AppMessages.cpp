// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppMessages.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QWindow>

namespace {

// Gives an untitled window's platform window the application's title each time it is shown
// (showing sets it again from the widget's empty title); the widget's own title stays empty.
class ApplicationTitleOnScreen : public QObject {
 public:
  // `owner`, where given, deletes the filter with itself (a box that outlives the call).
  explicit ApplicationTitleOnScreen(QWidget& window, QObject* owner = nullptr)
      : QObject(owner), window_(window) {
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

void SetMessageDetail(QMessageBox& box, const QString& detail) {
  box.setInformativeText(detail);
  // Qt gives the detail's label a format of its own (rich text where it looks like markup),
  // whatever the message's format is.
  if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
    label->setTextFormat(Qt::PlainText);
}

void ShowApplicationError(const QString& message, const QString& detail, QWidget* parent) {
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kApplicationTitle), message,
                  QMessageBox::Ok, parent ? parent : QApplication::activeWindow());
  // Messages carry outside text (file and picture names): never read as rich text.
  box.setTextFormat(Qt::PlainText);
  SetMessageDetail(box, detail);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

void ShowUntitledMessage(QWidget* parent, QMessageBox::Icon icon, const QString& message,
                         const QString& detail) {
  QMessageBox box(icon, QString(), message, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  SetMessageDetail(box, detail);
  // No title of its own; the window system shows the application's title rather than the
  // executable's name, which is what Qt falls back to for an empty title.
  ApplicationTitleOnScreen title(box);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

void ShowUntitledNotice(QWidget* parent, const QString& name, QMessageBox::Icon icon,
                        const QString& message, const QString& detail) {
  if (parent) {
    for (QMessageBox* earlier : parent->findChildren<QMessageBox*>(name)) earlier->close();
  }
  auto* box = new QMessageBox(icon, QString(), message, QMessageBox::Ok, parent);
  box->setObjectName(name);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setTextFormat(Qt::PlainText);
  SetMessageDetail(*box, detail);
  new ApplicationTitleOnScreen(*box, box);
  box->setWindowModality(Qt::NonModal);
  box->show();
}
