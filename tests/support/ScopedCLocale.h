// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <clocale>
#include <cstdlib>
#include <string>

// Puts the C library under a locale for a scope, as QApplication does at start with the
// environment's (a German one writes and reads numbers with a decimal comma). The tests'
// locales are built by tests/CMakeLists.txt into ZW_TEST_LOCPATH, a definition of the test
// target, so the machine need not have them installed. Windows has both locales under names
// of its own.
class ScopedCLocale {
 public:
  explicit ScopedCLocale(const char* name) : before_(std::setlocale(LC_ALL, nullptr)) {
#ifdef _WIN32
    active_ = std::setlocale(LC_ALL, WindowsName(name).c_str()) != nullptr;
#else
    // glibc reads LOCPATH at every setlocale call.
    if (Built()) ::setenv("LOCPATH", ZW_TEST_LOCPATH, 1);
    active_ = std::setlocale(LC_ALL, name) != nullptr;
#endif
  }
  ~ScopedCLocale() { std::setlocale(LC_ALL, before_.c_str()); }
  ScopedCLocale(const ScopedCLocale&) = delete;
  ScopedCLocale& operator=(const ScopedCLocale&) = delete;

  // Whether the C library took the locale.
  bool Active() const { return active_; }
  // Whether the tests' locales could be built; where not, a test needing one skips.
#ifdef _WIN32
  static bool Built() { return true; }
#else
  static bool Built() { return ZW_TEST_LOCPATH[0] != '\0'; }
#endif

 private:
#ifdef _WIN32
  static std::string WindowsName(const std::string& name) {
    if (name == "de_DE.UTF-8") return "German_Germany.1252";
    if (name == "en_US.UTF-8") return "English_United States.1252";
    return name;
  }
#endif
  std::string before_;
  bool active_ = false;
};
