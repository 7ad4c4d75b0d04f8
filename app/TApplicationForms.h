#pragma once

#include "TAppServices.h"
#include "TKalForm.h"
#include "TMainForm.h"
#include "TPrintForm.h"
#include "TViewPicForm.h"

// The windows that live for the whole run and what they share. Members are made in declaration
// order: the services, then the main window (its FormCreate runs), the calibration dialog, the
// picture print dialog and the picture viewer; they go in the reverse order, the services last.
struct TApplicationForms {
  TApplicationForms();

  TAppServices Services;
  TMainForm Main;
  TKalForm KalForm;
  TPrintForm PrintForm;
  TViewPicForm ViewPicForm;
};
