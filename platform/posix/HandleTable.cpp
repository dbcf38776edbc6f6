// HandleTable.cpp - the kernel handle table of the POSIX backend.
#include "HandleTable_p.h"

#include "LiveHandles_p.h"

#include <unistd.h>
#include <cerrno>
#include <cstdint>

namespace posixkernel {
namespace {
// Handle values start well above 0 and are never INVALID_HANDLE_VALUE.
const std::uintptr_t kFirstHandle = 0x100;

struct Table {
  std::mutex lock;
  zel::LiveHandles<std::uintptr_t, HandleEntry> entries;
  std::uintptr_t next = kFirstHandle;
};
Table& TheTable() {
  static zel::NeverDestroyed<Table> s_table;  // handles outlive static objects
  return *s_table;
}
}  // namespace

HANDLE AddHandle(const HandleEntry& entry) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> g(t.lock);
  std::uintptr_t h = t.next;
  t.next += 4;
  t.entries.Add(h, entry);
  return reinterpret_cast<HANDLE>(h);
}

BOOL GetHandle(HANDLE h, HandleEntry* out) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> g(t.lock);
  const std::uintptr_t key = reinterpret_cast<std::uintptr_t>(h);
  if (!t.entries.Contains(key)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  *out = t.entries.Find(key);
  return TRUE;
}

BOOL RemoveHandle(HANDLE h, int* pCloseErrno) {
  HandleEntry e;
  {
    Table& t = TheTable();
    std::lock_guard<std::mutex> g(t.lock);
    const std::uintptr_t key = reinterpret_cast<std::uintptr_t>(h);
    if (!t.entries.Contains(key)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    e = t.entries.Find(key);
    t.entries.Remove(key);
  }
  if (pCloseErrno) *pCloseErrno = 0;
  if (e.fd >= 0 && close(e.fd) != 0 && errno != EINTR && pCloseErrno) *pCloseErrno = errno;
  return TRUE;
}

int FileDescriptor(HANDLE h, std::string* pPath) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> g(t.lock);
  const std::uintptr_t key = reinterpret_cast<std::uintptr_t>(h);
  if (!t.entries.Contains(key)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return -1;
  }
  const HandleEntry& e = t.entries.Get(key);
  if (e.kind != HandleKind::File) {
    SetLastError(ERROR_INVALID_HANDLE);
    return -1;
  }
  if (pPath != nullptr) *pPath = e.path;
  return e.fd;
}

}  // namespace posixkernel
