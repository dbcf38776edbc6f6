// PlatformLog.cpp - the platform's report lines: stderr, and the program's
// handler.
//
// In platform/base (C++ std only). The handler is a plain pointer, set
// during static start-up or later; it is zero before anything sets it.
#include "win/PlatformLog.h"

#include <cstdarg>
#include <cstdio>

namespace {
AFX_PLATFORM_LOG_HANDLER s_pfnHandler = nullptr;
}  // namespace

AFX_PLATFORM_LOG_HANDLER AfxSetPlatformLogHandler(AFX_PLATFORM_LOG_HANDLER pfnHandler) {
  const AFX_PLATFORM_LOG_HANDLER previous = s_pfnHandler;
  s_pfnHandler = pfnHandler;
  return previous;
}

void AfxPlatformLog(LPCSTR pszFormat, ...) {
  char line[1024];
  va_list args;
  va_start(args, pszFormat);
  const int n = std::vsnprintf(line, sizeof line, pszFormat, args);
  va_end(args);
  if (n < 0) return;
  std::fprintf(stderr, "%s\n", line);
  std::fflush(stderr);
  if (s_pfnHandler != nullptr) s_pfnHandler(line);
}
