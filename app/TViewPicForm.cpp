/*
 * Sets only the window title; PicDib and PicFileName start default-constructed.
 */
#include "TViewPicForm.h"

TViewPicForm::TViewPicForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Bild betrachten..."));
}
