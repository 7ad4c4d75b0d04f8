#pragma once

#include "TKalForm.h"
#include "TMainForm.h"
#include "TPrintForm.h"
#include "TViewPicForm.h"

// The windows that live for the whole run. Members are made in declaration order: the main
// window first (its FormCreate runs), then the calibration dialog, the picture print dialog
// and the picture viewer; they go in the reverse order.
struct TApplicationForms {
  TApplicationForms();

  TMainForm Main;
  TKalForm KalForm;
  TPrintForm PrintForm;
  TViewPicForm ViewPicForm;
};
