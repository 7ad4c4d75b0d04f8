/*
 * Builds the calibration dialog on its parent and sets its window title.
 */
#include "TKalForm.h"

TKalForm::TKalForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Drucker kalibrieren..."));
}
