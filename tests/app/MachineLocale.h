// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

#include "tests/support/ScopedCLocale.h"

// The locale a machine with LANG=`name` gives the program, for a scope: QApplication hands it
// to the C library, and QLocale's default is the system's.
class MachineLocale {
 public:
  explicit MachineLocale(const char* name) : c_(name) {
    QLocale::setDefault(QLocale(QString::fromLatin1(name)));
  }
  ~MachineLocale() { QLocale::setDefault(before_); }
  MachineLocale(const MachineLocale&) = delete;
  MachineLocale& operator=(const MachineLocale&) = delete;

  bool Active() const { return c_.Active(); }

 private:
  QLocale before_;
  ScopedCLocale c_;
};

// The machine locales the number fields are tested under.
inline const char* const kMachineLocales[] = {"C", "en_US.UTF-8", "de_DE.UTF-8"};

// Enters `name` for the rest of the test function; skips where the tests' locales could not
// be built, fails where they were but the C library does not take one.
#define ENTER_MACHINE_LOCALE(name)                                                  \
  MachineLocale machineLocale(name);                                                \
  if (!machineLocale.Active() && !ScopedCLocale::Built()) QSKIP("no test locales"); \
  QVERIFY2(machineLocale.Active(), name)
