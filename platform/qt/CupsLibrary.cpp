// CupsLibrary.cpp - libcups loaded by its soname at the first print-related
// call, its calls resolved into one table.
//
// In platform/qt. The table is built once, under the guard of a static
// local's initialisation, so the scheduler question's worker thread and
// the main thread may ask at the same time.
#include "CupsLibrary_p.h"

#include "win/PlatformLog.h"
#include "win/TestSeams.h"

#include <dlfcn.h>
#include <string>

namespace zel {

namespace {

// The soname the program was built against (libcups' ABI 2).
std::string& LibraryName() {
  static std::string s_name = "libcups.so.2";
  return s_name;
}

template <typename Call>
bool Resolve(void* lib, const char* name, Call* pCall, std::string* pMissing) {
  *pCall = reinterpret_cast<Call>(dlsym(lib, name));
  if (*pCall == nullptr && pMissing->empty()) *pMissing = name;
  return *pCall != nullptr;
}

bool Load(CupsCalls* c) {
  void* lib = dlopen(LibraryName().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (lib == nullptr) {
    const char* why = dlerror();
    AfxPlatformLog("Printing: %s could not be loaded (%s)", LibraryName().c_str(), why != nullptr ? why : "");
    return false;
  }
  std::string missing;
  bool ok = Resolve(lib, "cupsServer", &c->cupsServer, &missing);
  ok &= Resolve(lib, "ippPort", &c->ippPort, &missing);
  ok &= Resolve(lib, "cupsEncryption", &c->cupsEncryption, &missing);
  ok &= Resolve(lib, "httpConnect2", &c->httpConnect2, &missing);
  ok &= Resolve(lib, "httpSetTimeout", &c->httpSetTimeout, &missing);
  ok &= Resolve(lib, "httpClose", &c->httpClose, &missing);
  ok &= Resolve(lib, "ippNewRequest", &c->ippNewRequest, &missing);
  ok &= Resolve(lib, "ippDelete", &c->ippDelete, &missing);
  ok &= Resolve(lib, "cupsDoRequest", &c->cupsDoRequest, &missing);
  ok &= Resolve(lib, "cupsAddOption", &c->cupsAddOption, &missing);
  ok &= Resolve(lib, "cupsFreeOptions", &c->cupsFreeOptions, &missing);
  ok &= Resolve(lib, "cupsPrintFile2", &c->cupsPrintFile2, &missing);
  ok &= Resolve(lib, "cupsLastErrorString", &c->cupsLastErrorString, &missing);
  if (!ok) AfxPlatformLog("Printing: %s has no %s", LibraryName().c_str(), missing.c_str());
  // Left loaded either way: libcups keeps per-thread state and handlers.
  return ok;
}

}  // namespace

const CupsCalls* Cups() {
  static CupsCalls s_calls;
  static const bool s_loaded = Load(&s_calls);
  return s_loaded ? &s_calls : nullptr;
}

}  // namespace zel

void TestSeams::SetCupsLibraryName(const char* name) { zel::LibraryName() = name; }
