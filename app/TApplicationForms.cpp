#include "TApplicationForms.h"

TApplicationForms::TApplicationForms()
    : Main(), KalForm(&Main), PrintForm(&Main), ViewPicForm(&Main) {
  Main.SetSecondaryForms(&KalForm, &PrintForm, &ViewPicForm);
  // The main window has set ProgramDir by now; the calibration dialog loads its file there.
  KalForm.FormCreate(Main.ProgramDir);
  KalForm.PrinterSource = [this] { return &Main.CurrentPrinter(); };
  Main.SetCalibrationSource(&KalForm);
}
