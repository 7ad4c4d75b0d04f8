#include "AppMessages.h"

#include <QApplication>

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
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}
