/*
 * Builds a dialog that carries nothing but its window title.
 */
#include "TPrintForm.h"

TPrintForm::TPrintForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Bild drucken..."));
}
