// TempFile.cpp - GetTempPath and GetTempFileName on POSIX. The file is
// created exclusively (O_EXCL, O_NOFOLLOW, mode 0600) with a random number in
// its name, so another process can neither guess nor pre-create it. It is
// made through the file handles, so the fault hook of tests reaches it.
#include "HandleTable_p.h"
#include "SystemName_p.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

DWORD GetTempPath(DWORD nBufferLength, LPSTR lpBuffer) {
  std::string dir;
  const char* env = getenv("TMPDIR");
  // A folder whose name the program cannot hold is no temporary folder.
  if (!posixkernel::ProgramName((env && *env) ? env : "/tmp", &dir)) return 0;
  if (dir.back() != '/') dir += '/';
  if (!lpBuffer || dir.size() + 1 > nBufferLength) return static_cast<DWORD>(dir.size() + 1);
  std::memcpy(lpBuffer, dir.c_str(), dir.size() + 1);
  return static_cast<DWORD>(dir.size());
}

UINT GetTempFileName(LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName) {
  if (!lpPathName || !lpTempFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string dir(lpPathName);
  if (dir.empty()) dir = ".";
  if (dir.back() != '/') dir += '/';
  std::string prefix = lpPrefixString ? std::string(lpPrefixString).substr(0, 3) : std::string();
  auto nameFor = [&](UINT number) {
    char num[16];
    std::snprintf(num, sizeof num, "%X", number);
    return dir + prefix + num + ".tmp";
  };
  auto store = [&](const std::string& name) -> bool {
    if (name.size() >= MAX_PATH * 4) return false;
    std::memcpy(lpTempFileName, name.c_str(), name.size() + 1);
    return true;
  };
  if (uUnique != 0) {  // only forms the name, as Windows does
    if (!store(nameFor(uUnique))) {
      SetLastError(ERROR_FILENAME_EXCED_RANGE);
      return 0;
    }
    return uUnique;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    UINT number = 0;
    if (getrandom(&number, sizeof number, 0) != static_cast<ssize_t>(sizeof number)) {
      SetLastError(ErrnoToWinError(errno));
      return 0;
    }
    if (number == 0) continue;
    std::string name = nameFor(number);
    if (name.size() >= MAX_PATH * 4) {
      SetLastError(ERROR_FILENAME_EXCED_RANGE);
      return 0;
    }
    HANDLE h = posixkernel::OpenFileHandle(posixkernel::SystemName(name.c_str()),
                                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (h == INVALID_HANDLE_VALUE) {
      if (errno == EEXIST) continue;
      return 0;
    }
    if (!CloseHandle(h)) {
      DWORD err = GetLastError();
      DeleteFile(name.c_str());
      SetLastError(err);
      return 0;
    }
    store(name);
    SetLastError(ERROR_SUCCESS);
    return number;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}
