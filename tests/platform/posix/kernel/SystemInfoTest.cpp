// GetVersionEx: the version the layer answers is that of the Windows whose
// registry keys it keeps, and it fills no more than the structure its size
// field names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "win/Kernel.h"
#include "win/Registry.h"
#include "win/SystemInfo.h"

namespace {

// Whether the key opens for reading.
bool KeyOpens(const char* path) {
  HKEY key = NULL;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// The font code picks the installed-fonts key by the version: the NT key
// for the NT family, the other one for the Windows 9x family. The layer
// has only the NT key, so it must answer as NT, and its service pack text
// must agree with the number beside it.
TEST(SystemInfo, AnswersAsTheWindowsWhoseFontsKeyTheRegistryHas) {
  OSVERSIONINFOEX ex;
  std::memset(&ex, 0, sizeof ex);
  ex.dwOSVersionInfoSize = sizeof ex;
  ASSERT_TRUE(GetVersionEx(&ex));
  EXPECT_EQ(ex.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
  EXPECT_TRUE(KeyOpens("Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts"));
  EXPECT_FALSE(KeyOpens("Software\\Microsoft\\Windows\\CurrentVersion\\Fonts"));
  EXPECT_EQ(ex.wProductType, VER_NT_WORKSTATION);
  EXPECT_EQ("Service Pack " + std::to_string(ex.wServicePackMajor), std::string(ex.szCSDVersion));
}

// A caller with the short structure gets no byte written past it; the long
// one gets the same answer and its own fields; other sizes are refused and
// nothing is written.
TEST(SystemInfo, FillsOnlyTheStructureItsSizeNames) {
  const unsigned char kUntouched = 0xA5;
  union {
    OSVERSIONINFOEX ex;
    unsigned char bytes[sizeof(OSVERSIONINFOEX)];
  } buffer;
  std::memset(buffer.bytes, kUntouched, sizeof buffer.bytes);
  buffer.ex.dwOSVersionInfoSize = sizeof(OSVERSIONINFO);
  ASSERT_TRUE(GetVersionEx(&buffer.ex));
  for (size_t i = sizeof(OSVERSIONINFO); i < sizeof buffer.bytes; ++i)
    EXPECT_EQ(kUntouched, buffer.bytes[i]) << "byte " << i << " past the short structure";
  const OSVERSIONINFO shortAnswer = *reinterpret_cast<const OSVERSIONINFO*>(&buffer.ex);

  OSVERSIONINFOEX ex;
  std::memset(&ex, 0, sizeof ex);
  ex.dwOSVersionInfoSize = sizeof ex;
  ASSERT_TRUE(GetVersionEx(&ex));
  EXPECT_EQ(shortAnswer.dwMajorVersion, ex.dwMajorVersion);
  EXPECT_EQ(shortAnswer.dwMinorVersion, ex.dwMinorVersion);
  EXPECT_EQ(shortAnswer.dwBuildNumber, ex.dwBuildNumber);
  EXPECT_EQ(shortAnswer.dwPlatformId, ex.dwPlatformId);
  EXPECT_STREQ(shortAnswer.szCSDVersion, ex.szCSDVersion);

  for (DWORD size : {DWORD{0}, DWORD{12}, DWORD{sizeof(OSVERSIONINFO) - 1}, DWORD{sizeof(OSVERSIONINFO) + 1},
                     DWORD{sizeof(OSVERSIONINFOEX) + 4}}) {
    std::memset(buffer.bytes, kUntouched, sizeof buffer.bytes);
    buffer.ex.dwOSVersionInfoSize = size;
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(GetVersionEx(&buffer.ex)) << size;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER)) << size;
    for (size_t i = sizeof(DWORD); i < sizeof buffer.bytes; ++i)
      ASSERT_EQ(kUntouched, buffer.bytes[i]) << "size " << size << ", byte " << i;
  }
  EXPECT_FALSE(GetVersionEx(nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
