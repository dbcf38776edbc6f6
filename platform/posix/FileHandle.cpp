// FileHandle.cpp - CreateFile and the calls on file handles, POSIX backend.
// Share modes have no POSIX counterpart and are accepted as given; every
// descriptor is close-on-exec. These are the one place that reads and writes
// files for the platform (CFile is built on them), so the fault hook of
// tests is asked here, before each call on a file.
#include "HandleTable_p.h"
#include "SystemName_p.h"
#include "win/FileInfo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

using namespace posixkernel;

namespace {
BOOL FailErrno() {
  SetLastError(ErrnoToWinError(errno));
  return FALSE;
}

PFN_FILE_FAULT_HOOK g_pfnFaultHook = nullptr;

// The descriptor and the name of a file handle; -1 (ERROR_INVALID_HANDLE)
// when the handle is not a file. The name is only for the fault hook: it
// is not copied while no hook is set (every write of the log comes here).
int FileOf(HANDLE h, std::string* pPath) { return FileDescriptor(h, g_pfnFaultHook != nullptr ? pPath : nullptr); }
}  // namespace

namespace posixkernel {
HANDLE OpenFileHandle(const std::string& systemPath, int flags, mode_t mode) {
  if (InjectedFault("open", systemPath)) {
    FailErrno();
    return INVALID_HANDLE_VALUE;
  }
  int fd;
  do {
    fd = open(systemPath.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    FailErrno();
    return INVALID_HANDLE_VALUE;
  }
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    errno = EISDIR;
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  HandleEntry e;
  e.kind = HandleKind::File;
  e.fd = fd;
  e.path = systemPath;
  return AddHandle(e);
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
  static const DWORD kChunk = 65536;
  std::unique_ptr<char[]> buf(new char[kChunk]);
  CopySide failed = CopySide::None;
  for (DWORD got = 0;;) {
    if (!ReadFile(in, buf.get(), kChunk, &got, nullptr)) {
      failed = CopySide::Source;
      break;
    }
    if (got == 0) break;
    if (!WriteFile(out, buf.get(), got, nullptr, nullptr)) {
      failed = CopySide::Target;
      break;
    }
  }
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

ReadResult ReadRegularFile(const std::string& path, size_t maxBytes, std::string* pData, bool keepHead) {
  pData->clear();
  HANDLE h = OpenFileHandle(path, O_RDONLY | O_NONBLOCK, 0);
  if (h == INVALID_HANDLE_VALUE) return ReadResult::NotFound;
  struct stat st;
  if (fstat(FileDescriptor(h), &st) != 0 || !S_ISREG(st.st_mode)) {
    CloseHandle(h);
    SetLastError(ERROR_ACCESS_DENIED);
    return ReadResult::NotFound;
  }
  if (!keepHead && static_cast<unsigned long long>(st.st_size) > maxBytes) {
    CloseHandle(h);
    SetLastError(ERROR_FILE_TOO_LARGE);
    return ReadResult::TooLarge;
  }
  ReadResult result = ReadResult::Ok;
  static const size_t kChunk = 65536;
  std::unique_ptr<char[]> chunk(new char[kChunk]);
  for (;;) {
    // One byte beyond the limit tells a file of exactly maxBytes from a
    // larger one (left + 1 stays below kChunk, so no limit overflows).
    const size_t left = maxBytes - pData->size();
    DWORD got = 0;
    if (!ReadFile(h, chunk.get(), static_cast<DWORD>(left < kChunk ? left + 1 : kChunk), &got, nullptr)) {
      result = ReadResult::Failed;
      break;
    }
    if (got == 0) break;
    pData->append(chunk.get(), got);
    if (pData->size() > maxBytes) {
      pData->resize(maxBytes);
      result = ReadResult::TooLarge;
      break;
    }
  }
  const DWORD err = GetLastError();
  CloseHandle(h);
  SetLastError(result == ReadResult::TooLarge ? static_cast<DWORD>(ERROR_FILE_TOO_LARGE) : err);
  return result;
}

PFN_FILE_FAULT_HOOK SetFileFaultHook(PFN_FILE_FAULT_HOOK pfnHook) {
  PFN_FILE_FAULT_HOOK old = g_pfnFaultHook;
  g_pfnFaultHook = pfnHook;
  return old;
}

int InjectedFault(const char* operation, const std::string& path) {
  if (g_pfnFaultHook == nullptr) return 0;
  int err = g_pfnFaultHook(operation, path.c_str());
  if (err != 0) errno = err;
  return err;
}
}  // namespace posixkernel

HANDLE CreateFile(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD /*dwShareMode*/,
                  LPSECURITY_ATTRIBUTES /*lpSecurityAttributes*/, DWORD dwCreationDisposition,
                  DWORD /*dwFlagsAndAttributes*/, HANDLE /*hTemplateFile*/) {
  if (!lpFileName || !*lpFileName) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  int flags = O_CLOEXEC;
  bool rd = (dwDesiredAccess & GENERIC_READ) != 0;
  bool append = (dwDesiredAccess & FILE_APPEND_DATA) != 0;
  bool wr = (dwDesiredAccess & GENERIC_WRITE) != 0 || append;
  flags |= (rd && wr) ? O_RDWR : (wr ? O_WRONLY : O_RDONLY);
  if (append) flags |= O_APPEND;
  const std::string name = SystemName(lpFileName);
  bool existed = access(name.c_str(), F_OK) == 0;
  switch (dwCreationDisposition) {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    case OPEN_EXISTING: break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case TRUNCATE_EXISTING: flags |= O_TRUNC; break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return INVALID_HANDLE_VALUE;
  }
  HANDLE h = OpenFileHandle(name, flags, 0666);
  if (h == INVALID_HANDLE_VALUE) return h;
  // Windows reports an existing file for the two "always" dispositions.
  bool always = dwCreationDisposition == CREATE_ALWAYS || dwCreationDisposition == OPEN_ALWAYS;
  SetLastError(always && existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return h;
}

BOOL ReadFileContents(LPCSTR lpFileName, SIZE_T nMaxBytes, std::string* pData) {
  if (pData == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  pData->clear();
  if (lpFileName == nullptr || *lpFileName == '\0') {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (ReadRegularFile(SystemName(lpFileName), nMaxBytes, pData, false) == ReadResult::Ok) return TRUE;
  pData->clear();
  return FALSE;
}

BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
              void* /*lpOverlapped*/) {
  if (lpNumberOfBytesRead) *lpNumberOfBytesRead = 0;
  std::string path;
  int fd = FileOf(hFile, &path);
  if (fd < 0) return FALSE;
  if (nNumberOfBytesToRead > 0 && InjectedFault("read", path)) return FailErrno();
  DWORD done = 0;
  while (done < nNumberOfBytesToRead) {
    ssize_t n = read(fd, static_cast<char*>(lpBuffer) + done, nNumberOfBytesToRead - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return FailErrno();
    }
    if (n == 0) break;
    done += static_cast<DWORD>(n);
  }
  if (lpNumberOfBytesRead) *lpNumberOfBytesRead = done;
  return TRUE;
}

BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
               void* /*lpOverlapped*/) {
  if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = 0;
  std::string path;
  int fd = FileOf(hFile, &path);
  if (fd < 0) return FALSE;
  if (nNumberOfBytesToWrite > 0 && InjectedFault("write", path)) return FailErrno();
  DWORD done = 0;
  while (done < nNumberOfBytesToWrite) {
    ssize_t n = write(fd, static_cast<const char*>(lpBuffer) + done, nNumberOfBytesToWrite - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = done;
      return FailErrno();
    }
    if (n == 0) {
      // Nothing taken for a non-empty write: the disk is full.
      if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = done;
      SetLastError(ERROR_DISK_FULL);
      return FALSE;
    }
    done += static_cast<DWORD>(n);
  }
  if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = done;
  return TRUE;
}

DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh, DWORD dwMoveMethod) {
  std::string path;
  int fd = FileOf(hFile, &path);
  if (fd < 0) return INVALID_SET_FILE_POINTER;
  if (InjectedFault("seek", path)) {
    FailErrno();
    return INVALID_SET_FILE_POINTER;
  }
  off_t dist =
      lpDistanceToMoveHigh
          ? static_cast<off_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(*lpDistanceToMoveHigh)) << 32) |
                               static_cast<std::uint32_t>(lDistanceToMove))
          : static_cast<off_t>(lDistanceToMove);
  int whence = dwMoveMethod == FILE_BEGIN ? SEEK_SET : dwMoveMethod == FILE_CURRENT ? SEEK_CUR : SEEK_END;
  off_t pos = lseek(fd, dist, whence);
  if (pos < 0) {
    // A position before the start: Windows reports a negative seek.
    if (errno == EINVAL) {
      SetLastError(131);  // ERROR_NEGATIVE_SEEK
    } else {
      FailErrno();
    }
    return INVALID_SET_FILE_POINTER;
  }
  if (lpDistanceToMoveHigh) *lpDistanceToMoveHigh = static_cast<LONG>(static_cast<std::uint64_t>(pos) >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(pos);
}

BOOL SetEndOfFile(HANDLE hFile) {
  std::string path;
  int fd = FileOf(hFile, &path);
  if (fd < 0) return FALSE;
  if (InjectedFault("truncate", path)) return FailErrno();
  off_t pos = lseek(fd, 0, SEEK_CUR);
  if (pos < 0 || ftruncate(fd, pos) != 0) return FailErrno();
  return TRUE;
}

BOOL FlushFileBuffers(HANDLE hFile) {
  std::string path;
  int fd = FileOf(hFile, &path);
  if (fd < 0) return FALSE;
  if (InjectedFault("flush", path)) return FailErrno();
  // Onto the disk. Files that cannot be synced (pipes, some device files)
  // have nothing to flush.
  if (fsync(fd) != 0 && errno != EINVAL && errno != EROFS) return FailErrno();
  return TRUE;
}

DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh) {
  int fd = FileDescriptor(hFile);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0) {
    if (fd >= 0) FailErrno();
    return INVALID_FILE_SIZE;
  }
  std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
  if (lpFileSizeHigh) *lpFileSizeHigh = static_cast<DWORD>(size >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size);
}

BOOL CloseHandle(HANDLE hObject) {
  HandleEntry e;
  if (!GetHandle(hObject, &e)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  int injected = e.kind == HandleKind::File ? InjectedFault("close", e.path) : 0;
  // The handle is released even when closing reports an error.
  int closeErr = 0;
  if (!RemoveHandle(hObject, &closeErr)) return FALSE;
  int err = closeErr != 0 ? closeErr : injected;
  if (err != 0 && e.kind == HandleKind::File) {
    SetLastError(ErrnoToWinError(err));
    return FALSE;
  }
  return TRUE;
}

HANDLE OpenProcess(DWORD /*dwDesiredAccess*/, BOOL /*bInheritHandle*/, DWORD dwProcessId) {
  if (dwProcessId != GetCurrentProcessId()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return GetCurrentProcess();
}

BOOL DuplicateHandle(HANDLE /*hSourceProcessHandle*/, HANDLE hSourceHandle, HANDLE /*hTargetProcessHandle*/,
                     LPHANDLE lpTargetHandle, DWORD /*dwDesiredAccess*/, BOOL /*bInheritHandle*/, DWORD dwOptions) {
  // Only handles of this process exist here, so both process handles are ours.
  HandleEntry e;
  if (!lpTargetHandle || !GetHandle(hSourceHandle, &e)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (e.fd >= 0) {
    e.fd = fcntl(e.fd, F_DUPFD_CLOEXEC, 0);
    if (e.fd < 0) return FailErrno();
  }
  *lpTargetHandle = AddHandle(e);
  if (dwOptions & DUPLICATE_CLOSE_SOURCE) RemoveHandle(hSourceHandle);
  return TRUE;
}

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
  if (dwFlags & MOVEFILE_WRITE_THROUGH) {
    // The rename lives in the target's folder: sync that.
    std::string folder(to);
    size_t slash = folder.rfind('/');
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
      fsync(fd);
      close(fd);
    }
  }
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
