// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include "PictureMessages.h"
#include "TAppServices.h"
#include "TKalForm.h"
#include "TMainForm.h"
#include "TPrintForm.h"
#include "TViewPicForm.h"

// The windows that live for the whole run and what they share. Members are made in declaration
// order: the picture drawing's messages, the services, then the main window (its FormCreate runs),
// the calibration dialog, the picture print dialog and the picture viewer; they go in the reverse
// order, the services last.
struct TApplicationForms {
  TApplicationForms();

  // Shows the main window and opens the design named on the command line, if any, as
  // "Öffnen..." does (the same messages when it cannot be read). `arguments` are the
  // program's arguments after its name; the first one names the design.
  void Start(const QStringList& arguments);

  TPictureMessages PictureMessages;
  TAppServices Services;
  TMainForm Main;
  TKalForm KalForm;
  TPrintForm PrintForm;
  TViewPicForm ViewPicForm;
};
