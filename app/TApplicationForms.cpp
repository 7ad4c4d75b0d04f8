// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TApplicationForms.h"

#include <QUndoStack>

TApplicationForms::TApplicationForms()
    : PictureMessages(),
      Services(),
      Main(Services),
      KalForm(Services, &Main),
      PrintForm(Services, &Main),
      ViewPicForm(Services, &Main) {
  Main.SetSecondaryForms(&KalForm, &PrintForm, &ViewPicForm);
  // The main window has set ProgramDir by now; the calibration dialog loads its file there,
  // a printer's own when it is first needed.
  KalForm.FormCreateOnFirstUse(Main.ProgramDir);
  // The dialog's fields are the calibration; the page geometry reads them from here on.
  Services.SetCalibrationSource(&KalForm);
}

void TApplicationForms::Start(const QStringList& arguments) {
  Main.ShowAtStart();
  // Without a design to open, the program starts with the user's own design for New, as the
  // user set it for a fresh page.
  if (arguments.isEmpty()) {
    Main.StartWithUserNew();
  } else {
    Main.OpenFile(arguments.first());
    // The design the program starts with is no step to undo.
    Main.UndoStack().clear();
  }
}
