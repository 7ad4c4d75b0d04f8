// The main window's calibration command.

#include "TKalForm.h"
#include "TMainForm.h"
#include "qt/OptionsLocation.h"

void TMainForm::KalBtnClick() {
  if (!kalForm_) return;
  // OK and the close box alike leave the values in the fields.
  kalForm_->exec();
  // The new scale shows at once, also when the file below cannot be written: the values
  // then count for this run only, and nothing is said.
  PaintBox1Paint();
  static_cast<void>(zw::SaveOptionsFile(zw::OptionsFilePath(ProgramDir), kalForm_->Current()));
}
