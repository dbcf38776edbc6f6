// FilePaths.cpp - the file calls on paths, POSIX backend: copy (through
// file handles), remove, move, attributes, folders, the current folder; the
// folder sync that makes a rename durable.
//
// In platform/posix, beside FileHandle.cpp (the calls on handles). Every name
// comes from the program in Windows-1252 and goes to the system through
// SystemName; the fault hook of tests is asked before each call that
// changes the file system.
#include "HandleTable_p.h"
#include "SystemName_p.h"
#include "win/FileInfo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

using namespace posixkernel;

namespace {
BOOL FailErrno() {
  SetLastError(ErrnoToWinError(errno));
  return FALSE;
}
}  // namespace

namespace posixkernel {
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

void SyncFolderOf(const std::string& path) {
  const std::string folder = FolderOf(path);
  if (InjectedFault("open", folder) != 0) return;
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (InjectedFault("flush", folder) == 0) fsync(fd);
  close(fd);
}

BOOL CopyFileThroughHandles(const std::string& from, const std::string& to, bool failIfExists, mode_t mode,
                            CopySide* pFailed) {
  *pFailed = CopySide::Source;
  HANDLE in = OpenFileHandle(from, O_RDONLY, 0);
  if (in == INVALID_HANDLE_VALUE) return FALSE;
  struct stat st;
  if (fstat(FileDescriptor(in), &st) != 0 || !S_ISREG(st.st_mode)) {
    CloseHandle(in);
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  *pFailed = CopySide::Target;
  HANDLE out = OpenFileHandle(to, O_WRONLY | O_CREAT | (failIfExists ? O_EXCL : O_TRUNC), mode);
  if (out == INVALID_HANDLE_VALUE) {
    DWORD err = GetLastError();
    CloseHandle(in);
    SetLastError(err);
    return FALSE;
  }
  CopySide failed = CopySide::None;
  const ReadResult read = ReadInChunks(in, SIZE_MAX, [&](const char* p, DWORD n) {
    if (WriteFile(out, p, n, nullptr, nullptr)) return true;
    failed = CopySide::Target;
    return false;
  });
  if (read != ReadResult::Ok && failed == CopySide::None) failed = CopySide::Source;
  DWORD err = GetLastError();
  CloseHandle(in);
  if (!CloseHandle(out) && failed == CopySide::None) {
    failed = CopySide::Target;
    err = GetLastError();
  }
  *pFailed = failed;
  if (failed == CopySide::None) return TRUE;
  if (failIfExists) unlink(to.c_str());
  SetLastError(err);
  return FALSE;
}
}  // namespace posixkernel

BOOL DeleteFile(LPCSTR lpFileName) {
  if (!lpFileName) return FALSE;
  const std::string name = SystemName(lpFileName);
  if (InjectedFault("remove", name) || unlink(name.c_str()) != 0) return FailErrno();
  return TRUE;
}

BOOL CopyFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists) {
  if (!lpExistingFileName || !lpNewFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  CopySide failed;
  return CopyFileThroughHandles(SystemName(lpExistingFileName), SystemName(lpNewFileName), bFailIfExists != FALSE, 0666,
                                &failed);
}

BOOL MoveFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName) {
  if (!lpExistingFileName || !lpNewFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string from = SystemName(lpExistingFileName);
  const std::string to = SystemName(lpNewFileName);
  int err = InjectedFault("rename", from);
  if (err == 0) {
    // Windows does not replace an existing target; renameat2 refuses
    // atomically, and the fallback checks first where it is not supported.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
      err = errno;
      if (err == EINVAL || err == ENOSYS) {
        struct stat st;
        if (lstat(to.c_str(), &st) == 0)
          err = EEXIST;
        else
          err = rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
      }
    }
  }
  if (err == EEXIST) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  if (err != 0) {
    SetLastError(ErrnoToWinError(err));
    return FALSE;
  }
  return TRUE;
}

BOOL MoveFileEx(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags) {
  if (!lpExistingFileName || !lpNewFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!(dwFlags & MOVEFILE_REPLACE_EXISTING)) return MoveFile(lpExistingFileName, lpNewFileName);
  const std::string from = SystemName(lpExistingFileName);
  const std::string to = SystemName(lpNewFileName);
  if (InjectedFault("rename", from) || rename(from.c_str(), to.c_str()) != 0) return FailErrno();
  // The rename lives in the target's folder.
  if (dwFlags & MOVEFILE_WRITE_THROUGH) SyncFolderOf(to);
  return TRUE;
}

namespace {

DWORD AttributesOf(const std::string& name, const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
  DWORD attr = FILE_ATTRIBUTE_ARCHIVE;
  if (access(name.c_str(), W_OK) != 0) attr |= FILE_ATTRIBUTE_READONLY;
  return attr;
}

FILETIME ToFileTime(const struct timespec& t) {
  const unsigned long long kSecondsFrom1601To1970 = 11644473600ull;
  unsigned long long ticks = (static_cast<unsigned long long>(t.tv_sec) + kSecondsFrom1601To1970) * 10000000ull +
                             static_cast<unsigned long long>(t.tv_nsec) / 100u;
  return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

}  // namespace

DWORD GetFileAttributes(LPCSTR lpFileName) {
  struct stat st;
  const std::string name = SystemName(lpFileName);
  if (!lpFileName || stat(name.c_str(), &st) != 0) {
    if (lpFileName) FailErrno();
    return INVALID_FILE_ATTRIBUTES;
  }
  return AttributesOf(name, st);
}

BOOL GetFileAttributesEx(LPCSTR lpFileName, GET_FILEEX_INFO_LEVELS fInfoLevelId, LPVOID lpFileInformation) {
  if (!lpFileName || !lpFileInformation || fInfoLevelId != GetFileExInfoStandard) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  struct stat st;
  const std::string name = SystemName(lpFileName);
  if (stat(name.c_str(), &st) != 0) return FailErrno();
  auto* pData = static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(lpFileInformation);
  pData->dwFileAttributes = AttributesOf(name, st);
  pData->ftCreationTime = ToFileTime(st.st_ctim);
  pData->ftLastAccessTime = ToFileTime(st.st_atim);
  pData->ftLastWriteTime = ToFileTime(st.st_mtim);
  const unsigned long long size = S_ISDIR(st.st_mode) ? 0 : static_cast<unsigned long long>(st.st_size);
  pData->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  pData->nFileSizeLow = static_cast<DWORD>(size);
  return TRUE;
}

BOOL CreateDirectory(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES /*lpSecurityAttributes*/) {
  if (!lpPathName || mkdir(SystemName(lpPathName).c_str(), 0777) != 0) {
    if (lpPathName && errno == EEXIST) {
      SetLastError(ERROR_ALREADY_EXISTS);
      return FALSE;
    }
    return lpPathName ? FailErrno() : FALSE;
  }
  return TRUE;
}

DWORD GetCurrentDirectory(DWORD nBufferLength, LPSTR lpBuffer) {
  char buf[4096];
  if (!getcwd(buf, sizeof buf)) {
    FailErrno();
    return 0;
  }
  std::string dir;
  if (!ProgramName(buf, &dir)) return 0;
  if (!lpBuffer || dir.size() + 1 > nBufferLength) return static_cast<DWORD>(dir.size() + 1);
  std::memcpy(lpBuffer, dir.c_str(), dir.size() + 1);
  return static_cast<DWORD>(dir.size());
}
