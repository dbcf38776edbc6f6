// Mutex.cpp - Windows mutexes on POSIX.
//
// A named mutex is a robust, process-shared, recursive pthread mutex kept in
// a small file of a folder private to the user; every process that opens the
// same name maps the same file. Taking a free mutex costs no system call.
// When a holder dies, the next waiter gets the mutex (EOWNERDEAD is answered
// with pthread_mutex_consistent, as Windows answers WAIT_ABANDONED but here
// reported as success so that a crashed copy never silences the others).
// An unnamed mutex is a process-local recursive timed mutex.
#include "HandleTable_p.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <string>

using namespace posixkernel;

namespace {
// The folder of the mutex files: $XDG_RUNTIME_DIR when it is ours, else a
// 0700 folder in /tmp owned by this user. A folder that is a link or owned by
// someone else is refused, so nobody can plant mutex files for us.
bool MutexFolder(std::string* out) {
  uid_t uid = getuid();
  struct stat st;
  const char* xdg = getenv("XDG_RUNTIME_DIR");
  if (xdg && *xdg && lstat(xdg, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid) {
    *out = std::string(xdg) + "/zel-mutex";
  } else {
    *out = "/tmp/zel-mutex-" + std::to_string(uid);
  }
  if (mkdir(out->c_str(), 0700) != 0 && errno != EEXIST) return false;
  if (lstat(out->c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != uid) return false;
  if ((st.st_mode & 0077) != 0 && chmod(out->c_str(), 0700) != 0) return false;
  return true;
}

std::string MutexFileName(const std::string& name) {
  static const char hex[] = "0123456789ABCDEF";
  std::string safe;
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    bool plain =
        (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || c == '.' || c == '-' || c == '_';
    if (plain) {
      safe += c;
    } else {
      safe += '%';
      safe += hex[u >> 4];
      safe += hex[u & 15];
    }
  }
  // The block's layout is in the name: a copy built with another layout
  // never maps this one.
  return safe + ".mutex2";
}

// The shared block: a magic word written after the mutex is initialised,
// and which mutex object took the mutex last (written by each holder).
struct SharedBlock {
  pthread_mutex_t mutex;
  unsigned magic;
  unsigned long long lastHolder;
};
const unsigned kMagic = 0x5A454C4Eu;

// Maps (creating and initialising when new) the mutex file. The one-time
// initialisation is serialised with flock on the file itself.
pthread_mutex_t* MapSharedMutex(const std::string& path, bool* existed, DWORD* err) {
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    *err = ErrnoToWinError(errno);
    return nullptr;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != getuid()) {
    close(fd);
    *err = ERROR_ACCESS_DENIED;
    return nullptr;
  }
  while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {}
  bool fresh = st.st_size < static_cast<off_t>(sizeof(SharedBlock));
  if (fresh && ftruncate(fd, sizeof(SharedBlock)) != 0) {
    *err = ErrnoToWinError(errno);
    close(fd);
    return nullptr;
  }
  void* mem = mmap(nullptr, sizeof(SharedBlock), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (mem == MAP_FAILED) {
    *err = ErrnoToWinError(errno);
    close(fd);
    return nullptr;
  }
  SharedBlock* block = static_cast<SharedBlock*>(mem);
  *existed = !fresh && block->magic == kMagic;
  if (!*existed) {
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
    pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&block->mutex, &attr);
    pthread_mutexattr_destroy(&attr);
    __atomic_store_n(&block->magic, kMagic, __ATOMIC_RELEASE);
  }
  flock(fd, LOCK_UN);
  close(fd);  // the mapping stays
  return &block->mutex;
}

DWORD LockShared(MutexState* state, DWORD ms) {
  pthread_mutex_t* m = state->shared;
  int rc = pthread_mutex_trylock(m);
  if (rc == EBUSY && ms != 0) {
    if (ms == INFINITE) {
      rc = pthread_mutex_lock(m);
    } else {
      struct timespec deadline;
      clock_gettime(CLOCK_REALTIME, &deadline);
      deadline.tv_sec += ms / 1000;
      deadline.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
      if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
      }
      rc = pthread_mutex_timedlock(m, &deadline);
    }
  }
  if (rc == EOWNERDEAD) {  // the holder died: the state it guarded is ours now
    pthread_mutex_consistent(m);
    rc = 0;
  }
  if (rc == 0) {
    // The mutex is the block's first member.
    SharedBlock* block = reinterpret_cast<SharedBlock*>(m);
    state->heldElsewhere = block->lastHolder != state->holderId;
    block->lastHolder = state->holderId;
    return WAIT_OBJECT_0;
  }
  if (rc == EBUSY || rc == ETIMEDOUT) return WAIT_TIMEOUT;
  SetLastError(ErrnoToWinError(rc));
  return WAIT_FAILED;
}
}  // namespace

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES /*lpMutexAttributes*/, BOOL bInitialOwner, LPCSTR lpName) {
  HandleEntry e;
  e.kind = HandleKind::Mutex;
  // A named mutex's mapping goes with the last handle to it (handles are
  // shared by DuplicateHandle); before, every CreateMutex left one behind.
  e.mutex = std::shared_ptr<MutexState>(new MutexState, [](MutexState* state) {
    if (state->shared) munmap(state->shared, sizeof(SharedBlock));
    delete state;
  });
  bool existed = false;
  // Unique among the mutex objects of all processes: the process and a
  // number of its own.
  static std::atomic<unsigned> s_created{0};
  e.mutex->holderId = (static_cast<unsigned long long>(getpid()) << 32) | ++s_created;
  if (lpName && *lpName) {
    std::string folder;
    if (!MutexFolder(&folder)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return nullptr;
    }
    DWORD err = ERROR_SUCCESS;
    e.mutex->shared = MapSharedMutex(folder + "/" + MutexFileName(lpName), &existed, &err);
    if (!e.mutex->shared) {
      SetLastError(err);
      return nullptr;
    }
  }
  HANDLE h = AddHandle(e);
  if (bInitialOwner) WaitForSingleObject(h, INFINITE);
  SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return h;
}

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
  HandleEntry e;
  if (!GetHandle(hHandle, &e) || e.kind != HandleKind::Mutex) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  if (e.mutex->shared) return LockShared(e.mutex.get(), dwMilliseconds);
  std::recursive_timed_mutex& m = e.mutex->local;
  if (dwMilliseconds == INFINITE)
    m.lock();
  else if (!m.try_lock_for(std::chrono::milliseconds(dwMilliseconds)))
    return WAIT_TIMEOUT;
  ++e.mutex->depth;  // only the owner changes it
  e.mutex->heldElsewhere = false;
  return WAIT_OBJECT_0;
}

BOOL MutexHeldElsewhereBeforeLastWait(HANDLE hMutex) {
  HandleEntry e;
  if (!GetHandle(hMutex, &e) || e.kind != HandleKind::Mutex) return FALSE;
  return e.mutex->heldElsewhere ? TRUE : FALSE;
}

BOOL ReleaseMutex(HANDLE hMutex) {
  HandleEntry e;
  if (!GetHandle(hMutex, &e) || e.kind != HandleKind::Mutex) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  const DWORD kNotOwner = 288;  // ERROR_NOT_OWNER
  if (e.mutex->shared) {
    if (pthread_mutex_unlock(e.mutex->shared) != 0) {
      SetLastError(kNotOwner);
      return FALSE;
    }
    return TRUE;
  }
  // try_lock succeeds for the owner (recursive) or when nobody holds it;
  // the depth tells the two apart.
  std::recursive_timed_mutex& m = e.mutex->local;
  if (!m.try_lock()) {
    SetLastError(kNotOwner);
    return FALSE;
  }
  if (e.mutex->depth == 0) {
    m.unlock();
    SetLastError(kNotOwner);
    return FALSE;
  }
  --e.mutex->depth;
  m.unlock();  // the try_lock above
  m.unlock();  // the acquisition being released
  return TRUE;
}
