// FileHandle.cpp - CreateFile and the calls on file handles, POSIX backend:
// open, read (with the platform's one chunked read loop), write, seek,
// truncate, flush, size, close, duplicate; the fault hook of tests.
//
// In platform/posix; the calls on paths (copy, move, remove, attributes,
// folders) are in FilePaths.cpp. Share modes have no POSIX counterpart and
// are accepted as given; every descriptor is close-on-exec. These are the
// one place that reads and writes files for the platform (CFile is built on
// them), so the fault hook of tests is asked here, before each call on a
// file.
#include "HandleTable_p.h"
#include "SystemName_p.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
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

ReadResult ReadInChunks(HANDLE h, size_t maxBytes, const std::function<bool(const char*, DWORD)>& sink) {
  static const size_t kChunk = 65536;
  std::unique_ptr<char[]> chunk(new char[kChunk]);
  size_t total = 0;
  for (;;) {
    // One byte beyond the limit tells a file of exactly maxBytes from a
    // larger one (left + 1 stays below kChunk, so no limit overflows).
    const size_t left = maxBytes - total;
    DWORD got = 0;
    if (!ReadFile(h, chunk.get(), static_cast<DWORD>(left < kChunk ? left + 1 : kChunk), &got, nullptr))
      return ReadResult::Failed;
    if (got == 0) return ReadResult::Ok;
    const bool over = got > left;
    const DWORD take = over ? static_cast<DWORD>(left) : got;
    if (take > 0 && !sink(chunk.get(), take)) return ReadResult::Failed;
    total += take;
    if (over) {
      SetLastError(ERROR_FILE_TOO_LARGE);
      return ReadResult::TooLarge;
    }
  }
}

ReadResult ReadToEnd(HANDLE h, size_t maxBytes, std::string* pData) {
  return ReadInChunks(h, maxBytes, [pData](const char* p, DWORD n) {
    pData->append(p, n);
    return true;
  });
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
  const ReadResult result = ReadToEnd(h, maxBytes, pData);
  const DWORD err = GetLastError();
  CloseHandle(h);
  SetLastError(err);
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
