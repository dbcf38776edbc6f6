// SystemInfo.cpp - GetVersionEx, POSIX backend. The answer is fixed: the
// Windows family whose registry keys Registry.cpp emulates (NT 6.1).
#include "win/SystemInfo.h"

#include <cstring>

#include "win/Kernel.h"

// Fills the caller's structure with fixed version numbers, build and service-pack text, but only
// when dwOSVersionInfoSize exactly matches the plain or the extended structure; any other size
// fails with ERROR_INSUFFICIENT_BUFFER, and a null pointer fails with ERROR_INVALID_PARAMETER. The
// text field is zeroed before the copy, so every byte after the text is zero. Only the extended
// form also gets service-pack numbers, suite mask and workstation product type.
BOOL GetVersionEx(LPOSVERSIONINFO lpVersionInformation) {
  if (!lpVersionInformation) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD size = lpVersionInformation->dwOSVersionInfoSize;
  bool extended = size == sizeof(OSVERSIONINFOEX);
  if (size != sizeof(OSVERSIONINFO) && !extended) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  lpVersionInformation->dwMajorVersion = 6;
  lpVersionInformation->dwMinorVersion = 1;
  lpVersionInformation->dwBuildNumber = 7601;
  lpVersionInformation->dwPlatformId = VER_PLATFORM_WIN32_NT;
  std::memset(lpVersionInformation->szCSDVersion, 0, sizeof lpVersionInformation->szCSDVersion);
  std::strcpy(lpVersionInformation->szCSDVersion, "Service Pack 1");
  if (extended) {
    LPOSVERSIONINFOEX ex = static_cast<LPOSVERSIONINFOEX>(lpVersionInformation);
    ex->wServicePackMajor = 1;
    ex->wServicePackMinor = 0;
    ex->wSuiteMask = 0;
    ex->wProductType = VER_NT_WORKSTATION;
    ex->wReserved = 0;
  }
  return TRUE;
}
