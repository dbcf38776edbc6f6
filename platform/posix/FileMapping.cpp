// FileMapping.cpp - CreateFileMapping, MapViewOfFile and UnmapViewOfFile,
// POSIX backend. A mapping handle holds a duplicate of the file's descriptor
// and the mapping's size; each view is an mmap of that descriptor, recorded
// with its length so that UnmapViewOfFile, which gets only the address, can
// undo it.
#include "win/FileMapping.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <mutex>

#include "HandleTable_p.h"
#include "win/NeverDestroyed.h"

using namespace posixkernel;

namespace {

struct ViewTable {
  std::mutex lock;
  std::map<std::uintptr_t, size_t> lengths;  // base address -> mapped length
};
ViewTable& Views() {
  static zel::NeverDestroyed<ViewTable> s_views;  // views may outlive static objects
  return *s_views;
}

HANDLE FailMapping(DWORD error) {
  SetLastError(error);
  return NULL;
}

}  // namespace

HANDLE CreateFileMapping(HANDLE hFile, LPSECURITY_ATTRIBUTES /*lpFileMappingAttributes*/, DWORD flProtect,
                         DWORD dwMaximumSizeHigh, DWORD dwMaximumSizeLow, LPCSTR lpName) {
  if (lpName || hFile == INVALID_HANDLE_VALUE) return FailMapping(ERROR_NOT_SUPPORTED);
  DWORD protect = flProtect & 0xFF;
  if (protect != PAGE_READONLY && protect != PAGE_READWRITE && protect != PAGE_WRITECOPY)
    return FailMapping(ERROR_INVALID_PARAMETER);
  int fd = FileDescriptor(hFile);
  if (fd < 0) return NULL;

  int mode = fcntl(fd, F_GETFL);
  if (mode < 0) return FailMapping(ErrnoToWinError(errno));
  int access = mode & O_ACCMODE;
  if (access == O_WRONLY || (protect == PAGE_READWRITE && access != O_RDWR)) return FailMapping(ERROR_ACCESS_DENIED);

  struct stat st;
  if (fstat(fd, &st) != 0) return FailMapping(ErrnoToWinError(errno));
  unsigned long long fileSize = static_cast<unsigned long long>(st.st_size);
  unsigned long long size = (static_cast<unsigned long long>(dwMaximumSizeHigh) << 32) | dwMaximumSizeLow;
  if (size == 0) {
    if (fileSize == 0) return FailMapping(ERROR_FILE_INVALID);
    size = fileSize;
  } else if (size > fileSize) {
    // Only a writable mapping may grow its file, as on Windows.
    if (protect != PAGE_READWRITE) return FailMapping(ERROR_ACCESS_DENIED);
    if (ftruncate(fd, static_cast<off_t>(size)) != 0) return FailMapping(ErrnoToWinError(errno));
  }

  int own = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (own < 0) return FailMapping(ErrnoToWinError(errno));
  HandleEntry e;
  e.kind = HandleKind::Mapping;
  e.fd = own;
  e.mapping = std::make_shared<MappingState>();
  e.mapping->size = size;
  e.mapping->protect = protect;
  HANDLE h = AddHandle(e);
  SetLastError(ERROR_SUCCESS);
  return h;
}

LPVOID MapViewOfFile(HANDLE hFileMappingObject, DWORD dwDesiredAccess, DWORD dwFileOffsetHigh, DWORD dwFileOffsetLow,
                     SIZE_T dwNumberOfBytesToMap) {
  HandleEntry e;
  if (!GetHandle(hFileMappingObject, &e) || e.kind != HandleKind::Mapping || !e.mapping)
    return FailMapping(ERROR_INVALID_HANDLE);
  const MappingState& m = *e.mapping;

  int prot = PROT_READ;
  int flags = MAP_SHARED;
  if (dwDesiredAccess & FILE_MAP_COPY) {
    if (m.protect == PAGE_READONLY) return FailMapping(ERROR_ACCESS_DENIED);
    prot |= PROT_WRITE;
    flags = MAP_PRIVATE;
  } else if (dwDesiredAccess & FILE_MAP_WRITE) {
    if (m.protect != PAGE_READWRITE) return FailMapping(ERROR_ACCESS_DENIED);
    prot |= PROT_WRITE;
  } else if (!(dwDesiredAccess & FILE_MAP_READ)) {
    return FailMapping(ERROR_INVALID_PARAMETER);
  }

  unsigned long long offset = (static_cast<unsigned long long>(dwFileOffsetHigh) << 32) | dwFileOffsetLow;
  long page = sysconf(_SC_PAGESIZE);
  if (page > 0 && offset % static_cast<unsigned long long>(page) != 0) return FailMapping(ERROR_MAPPED_ALIGNMENT);
  if (offset >= m.size) return FailMapping(ERROR_INVALID_PARAMETER);
  unsigned long long length = dwNumberOfBytesToMap ? dwNumberOfBytesToMap : m.size - offset;
  if (length > m.size - offset) return FailMapping(ERROR_ACCESS_DENIED);

  void* p = mmap(nullptr, static_cast<size_t>(length), prot, flags, e.fd, static_cast<off_t>(offset));
  if (p == MAP_FAILED) return FailMapping(ErrnoToWinError(errno));
  {
    ViewTable& t = Views();
    std::lock_guard<std::mutex> g(t.lock);
    t.lengths[reinterpret_cast<std::uintptr_t>(p)] = static_cast<size_t>(length);
  }
  SetLastError(ERROR_SUCCESS);
  return p;
}

BOOL UnmapViewOfFile(LPCVOID lpBaseAddress) {
  size_t length = 0;
  {
    ViewTable& t = Views();
    std::lock_guard<std::mutex> g(t.lock);
    auto it = t.lengths.find(reinterpret_cast<std::uintptr_t>(lpBaseAddress));
    if (it == t.lengths.end()) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    length = it->second;
    t.lengths.erase(it);
  }
  if (munmap(const_cast<void*>(lpBaseAddress), length) != 0) {
    SetLastError(ErrnoToWinError(errno));
    return FALSE;
  }
  return TRUE;
}
