#include "ShowInfoMessage.h"

#include <QApplication>
#include <QMessageBox>

#include "AppMessages.h"

void ShowInfoMessage(const QString& text, QWidget* parent) {
  ShowUntitledMessage(parent ? parent : QApplication::activeWindow(), QMessageBox::Information,
                      text);
}
