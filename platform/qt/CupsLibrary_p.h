// CupsLibrary_p.h - the calls of libcups the printer files make, from the
// library loaded at the first print-related call.
//
// Private to platform/qt. The program does not link libcups: loaded with
// it come TLS, Kerberos and service-discovery libraries that a start
// without printing has no use for. Only libcups' header is used to build;
// every call the printer files make goes through this table.
#pragma once

#include <cups/cups.h>

namespace zel {

struct CupsCalls {
  decltype(&::cupsServer) cupsServer = nullptr;
  decltype(&::ippPort) ippPort = nullptr;
  decltype(&::cupsEncryption) cupsEncryption = nullptr;
  decltype(&::httpConnect2) httpConnect2 = nullptr;
  decltype(&::httpSetTimeout) httpSetTimeout = nullptr;
  decltype(&::httpClose) httpClose = nullptr;
  decltype(&::ippNewRequest) ippNewRequest = nullptr;
  decltype(&::ippDelete) ippDelete = nullptr;
  decltype(&::cupsDoRequest) cupsDoRequest = nullptr;
  decltype(&::cupsAddOption) cupsAddOption = nullptr;
  decltype(&::cupsFreeOptions) cupsFreeOptions = nullptr;
  decltype(&::cupsPrintFile2) cupsPrintFile2 = nullptr;
  decltype(&::cupsLastErrorString) cupsLastErrorString = nullptr;
};

// The calls, libcups loaded and resolved by the first call of any thread
// (once per process, never unloaded); NULL when the library cannot be
// loaded or lacks one of them, which is said once (AfxPlatformLog).
const CupsCalls* Cups();

}  // namespace zel
