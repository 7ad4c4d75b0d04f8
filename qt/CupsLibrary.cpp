// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/CupsLibrary.h"

#include <dlfcn.h>

namespace zw {

namespace {

// Functions may be used only when Ok is true; otherwise some or all of its pointers are null and
// Why holds the reason.
struct Loaded {
  CupsLibrary Functions{};
  bool Ok = false;
  std::string Why;
};

// F is deduced from the member being filled, so the address from dlsym gets the signature that
// cups.h declares. Only the first missing name goes into `why`.
template <typename F>
bool Resolve(void* library, const char* name, F& function, std::string& why) {
  function = reinterpret_cast<F>(dlsym(library, name));
  if (function == nullptr && why.empty()) why = std::string("libcups lacks ") + name;
  return function != nullptr;
}

Loaded Load() {
  Loaded l;
  // Never unloaded: libcups keeps per-thread state and its own threads.
  void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    // Reading dlerror also clears it, so its text is fetched once and copied straight away.
    const char* error = dlerror();
    l.Why = error ? error : "libcups.so.2 cannot be loaded";
    return l;
  }
  CupsLibrary& f = l.Functions;
  bool ok = true;
  // &= does not short-circuit, so every name is looked up even after a miss. With cupsServer and
  // ippDelete both absent, ok ends false and Why reads "libcups lacks cupsServer".
  ok &= Resolve(library, "cupsLastError", f.LastError, l.Why);
  ok &= Resolve(library, "cupsLastErrorString", f.LastErrorString, l.Why);
  ok &= Resolve(library, "cupsServer", f.Server, l.Why);
  ok &= Resolve(library, "ippPort", f.Port, l.Why);
  ok &= Resolve(library, "cupsEncryption", f.Encryption, l.Why);
  ok &= Resolve(library, "httpConnect2", f.Connect, l.Why);
  ok &= Resolve(library, "httpClose", f.Close, l.Why);
  ok &= Resolve(library, "ippNewRequest", f.NewRequest, l.Why);
  ok &= Resolve(library, "ippAddString", f.AddString, l.Why);
  ok &= Resolve(library, "ippAddStrings", f.AddStrings, l.Why);
  ok &= Resolve(library, "cupsDoRequest", f.DoRequest, l.Why);
  ok &= Resolve(library, "ippFindAttribute", f.FindAttribute, l.Why);
  ok &= Resolve(library, "ippGetString", f.GetString, l.Why);
  ok &= Resolve(library, "ippGetRange", f.GetRange, l.Why);
  ok &= Resolve(library, "ippDelete", f.Delete, l.Why);
  ok &= Resolve(library, "cupsGetDests2", f.GetDests2, l.Why);
  ok &= Resolve(library, "cupsGetDest", f.GetDest, l.Why);
  ok &= Resolve(library, "cupsFreeDests", f.FreeDests, l.Why);
  ok &= Resolve(library, "cupsGetNamedDest", f.GetNamedDest, l.Why);
  ok &= Resolve(library, "cupsGetOption", f.GetOption, l.Why);
  ok &= Resolve(library, "cupsAddOption", f.AddOption, l.Why);
  ok &= Resolve(library, "cupsFreeOptions", f.FreeOptions, l.Why);
  ok &= Resolve(library, "cupsPrintFile2", f.PrintFile2, l.Why);
  l.Ok = ok;
  return l;
}

}  // namespace

const CupsLibrary* Cups(std::string* why) {
  // The static is initialised once, with other threads waiting for it, and a failure is kept as
  // well: later calls get null and the same reason without another dlopen.
  static const Loaded loaded = Load();
  if (why != nullptr) *why = loaded.Why;
  return loaded.Ok ? &loaded.Functions : nullptr;
}

}  // namespace zw
