// PlatformLog.h - the platform layer's own report lines: what it met on its
// own and could not do (no printer, the print service not running, libcups
// missing), one English line each, for the program's log.
//
// In the platform layer (platform/include; implemented in
// platform/base/PlatformLog.cpp, C++ std only). The platform has no log of
// its own: each line goes to stderr and to the handler the program set (it
// writes the line into its log). Called on the user-interface thread.
#pragma once

#include "win/Types.h"

typedef void (*AFX_PLATFORM_LOG_HANDLER)(LPCSTR pszLine);
// The handler of the report lines from now on (NULL: stderr only); returns
// the previous one.
AFX_PLATFORM_LOG_HANDLER AfxSetPlatformLogHandler(AFX_PLATFORM_LOG_HANDLER pfnHandler);
// One report line, printf-formatted, without a line end.
void AfxPlatformLog(LPCSTR pszFormat, ...) ZEL_PRINTF_FORMAT(1, 2);
