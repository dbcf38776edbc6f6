// Process.cpp - process, thread, time and module queries of the POSIX backend.
// The program's path comes from /proc/self/exe (tests may override it); the
// tick count is the monotonic clock in milliseconds.
#include "SystemName_p.h"
#include "win/Clock.h"
#include "win/Kernel.h"
#include "win/NeverDestroyed.h"

#include <sys/syscall.h>
#include <unistd.h>
#include <climits>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>

namespace {
std::mutex& OverrideLock() {
  static zel::NeverDestroyed<std::mutex> s_lock;  // used at exit too
  return *s_lock;
}
std::string*& OverridePath() {
  static std::string* p = nullptr;
  return p;
}

std::string ProgramPath() {
  {
    // The lock is taken only to read the override; readlink below runs without it.
    std::lock_guard<std::mutex> g(OverrideLock());
    if (OverridePath()) return *OverridePath();
  }
  char buf[PATH_MAX + 1];
  // readlink writes no terminator and reads at most PATH_MAX bytes, which leaves one byte of buf
  // for the '\0'. A result of -1 (failure) or 0 gives an empty string.
  ssize_t n = readlink("/proc/self/exe", buf, PATH_MAX);
  if (n <= 0) return std::string();
  buf[n] = '\0';
  return std::string(buf, static_cast<size_t>(n));
}

// struct tm counts years from 1900 and months from 0, so both are shifted. The nanoseconds become
// milliseconds, e.g. 999999999 gives 999.
void FillSystemTime(const struct tm& t, long nsec, LPSYSTEMTIME st) {
  st->wYear = static_cast<WORD>(t.tm_year + 1900);
  st->wMonth = static_cast<WORD>(t.tm_mon + 1);
  st->wDayOfWeek = static_cast<WORD>(t.tm_wday);
  st->wDay = static_cast<WORD>(t.tm_mday);
  st->wHour = static_cast<WORD>(t.tm_hour);
  st->wMinute = static_cast<WORD>(t.tm_min);
  st->wSecond = static_cast<WORD>(t.tm_sec);
  st->wMilliseconds = static_cast<WORD>(nsec / 1000000);
}
}  // namespace

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }
DWORD GetCurrentThreadId() { return static_cast<DWORD>(syscall(SYS_gettid)); }
// This is the pseudo-handle -1, which Windows also uses for the current process.
HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)); }

ULONGLONG GetTickCount64() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // For example, tv_sec 5 and tv_nsec 123456789 give 5000 + 123 = 5123.
  return static_cast<ULONGLONG>(ts.tv_sec) * 1000u + static_cast<ULONGLONG>(ts.tv_nsec / 1000000);
}
// The low 32 bits of the 64-bit count, so this value wraps after 2^32 ms, about 49.7 days.
DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

void Sleep(DWORD dwMilliseconds) {
  struct timespec ts;
  ts.tv_sec = dwMilliseconds / 1000;
  ts.tv_nsec = static_cast<long>(dwMilliseconds % 1000) * 1000000L;
  // nanosleep writes the time still left back into ts, so a sleep cut short by a signal resumes
  // for the remainder only.
  while (nanosleep(&ts, &ts) != 0) {}
}

void SetModuleFileNameOverride(LPCSTR lpFilename) {
  std::lock_guard<std::mutex> g(OverrideLock());
  delete OverridePath();
  // The old string is freed first. A null or empty name clears the override, so ProgramPath falls
  // back to /proc/self/exe.
  OverridePath() = (lpFilename && *lpFilename) ? new std::string(lpFilename) : nullptr;
}

DWORD GetModuleFileName(HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
  if (hModule != nullptr && hModule != PROGRAM_MODULE_HANDLE) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  if (!lpFilename || nSize == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::string path;
  const std::string systemPath = ProgramPath();
  // An empty systemPath (readlink failed) skips this and ends in the ERROR_FILE_NOT_FOUND branch.
  // A path ProgramName cannot convert empties the buffer, and this function sets no error of its
  // own.
  if (!systemPath.empty() && !posixkernel::ProgramName(systemPath, &path)) {
    lpFilename[0] = '\0';
    return 0;
  }
  if (path.empty()) {
    lpFilename[0] = '\0';
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  // For example, nSize 5 and a path of 6 characters: 4 bytes are copied, then the '\0', and 5 is
  // returned.
  if (path.size() >= nSize) {
    // Cut and terminated, with the length of the buffer as Windows reports it.
    std::memcpy(lpFilename, path.data(), nSize - 1);
    lpFilename[nSize - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return nSize;
  }
  std::memcpy(lpFilename, path.c_str(), path.size() + 1);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(path.size());
}

HMODULE GetModuleHandle(LPCSTR lpModuleName) {
  // Only a null name, meaning the program itself, resolves; every named module is reported
  // missing.
  if (lpModuleName == nullptr) return PROGRAM_MODULE_HANDLE;
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

namespace {
void CurrentTime(bool local, LPSYSTEMTIME st) {
  ClockReading now = ReadClock();
  struct tm t;
  time_t secs = now.seconds;
  // The reentrant _r variants fill the caller's t instead of a shared static buffer.
  if (local)
    localtime_r(&secs, &t);
  else
    gmtime_r(&secs, &t);
  FillSystemTime(t, now.nanoseconds, st);
}
}  // namespace

void GetLocalTime(LPSYSTEMTIME lpSystemTime) { CurrentTime(true, lpSystemTime); }
void GetSystemTime(LPSYSTEMTIME lpSystemTime) { CurrentTime(false, lpSystemTime); }
