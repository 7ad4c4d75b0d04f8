// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cups/cups.h>

#include <string>

namespace zw {

// The parts of libcups the print queues use, loaded when printing first needs them: linked to
// the program, libcups and the libraries it brings (TLS, Kerberos, Avahi) would load and set
// themselves up at every start.
struct CupsLibrary {
  decltype(&::cupsLastError) LastError;
  decltype(&::cupsLastErrorString) LastErrorString;
  decltype(&::cupsServer) Server;
  decltype(&::ippPort) Port;
  decltype(&::cupsEncryption) Encryption;
  decltype(&::httpConnect2) Connect;
  decltype(&::httpClose) Close;
  decltype(&::ippNewRequest) NewRequest;
  decltype(&::ippAddString) AddString;
  decltype(&::ippAddStrings) AddStrings;
  decltype(&::cupsDoRequest) DoRequest;
  decltype(&::ippFindAttribute) FindAttribute;
  decltype(&::ippGetString) GetString;
  decltype(&::ippGetRange) GetRange;
  decltype(&::ippDelete) Delete;
  decltype(&::cupsGetDests2) GetDests2;
  decltype(&::cupsGetDest) GetDest;
  decltype(&::cupsFreeDests) FreeDests;
  decltype(&::cupsGetNamedDest) GetNamedDest;
  decltype(&::cupsGetOption) GetOption;
  decltype(&::cupsAddOption) AddOption;
  decltype(&::cupsFreeOptions) FreeOptions;
  decltype(&::cupsPrintFile2) PrintFile2;
};

// libcups, loaded on the first call (from any thread); null when it cannot be loaded, with the
// loader's reason in `why`.
const CupsLibrary* Cups(std::string* why = nullptr);

}  // namespace zw
