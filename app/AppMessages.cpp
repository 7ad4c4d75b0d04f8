#include "AppMessages.h"

#include <QApplication>
#include <QWindow>

void ShowApplicationError(const QString& message) {
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kApplicationTitle), message,
                  QMessageBox::Ok, QApplication::activeWindow());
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
  box.winId();
  if (QWindow* window = box.windowHandle()) window->setTitle(QString::fromUtf8(kApplicationTitle));
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}
