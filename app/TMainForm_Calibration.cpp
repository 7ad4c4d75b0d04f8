// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's calibration command.

#include "TKalForm.h"
#include "TMainForm.h"

void TMainForm::KalBtnClick() {
  if (!kalForm_) return;
  // The dialog calibrates the printer that is current now.
  kalForm_->ShowCurrentPrinter(ProgramDir);
  // OK and the close box alike leave the values in the fields.
  kalForm_->exec();
  // The new scale shows at once, also when the file below cannot be written: the values
  // then count for this run only, the error box says so, and the previous file stays.
  PaintBox1Paint();
  static_cast<void>(kalForm_->SaveOptions(ProgramDir));
}
