// ReplaceFile.cpp - ReplaceFileContents, the one way the platform replaces
// a whole file (data files, settings, user units, XML documents, PDF
// export, print to file).
//
// In platform/posix. A symbolic link is followed to the real file, which is
// replaced and the link left as it is. A file the user may not write is
// refused, as an overwrite would be. The new contents go into a temporary
// file made exclusively in the real file's folder under a name that fits
// whatever the target's length (TemporaryNameFor) and written through the
// handle that created it (so no one can swap a link in under its name); it
// takes the old file's mode, owner and group (as far as the user may set
// them), or 0666 less the umask for a new file; it is written, synced and
// renamed over the target, and the folder is synced. Leftovers of earlier
// saves of the same target that were killed half-way are then removed.
// Where the folder cannot be written but the file can, the file is
// rewritten in place, and its old bytes are put back when that fails.
//
// Every call that changes the files or the folder (the handle calls,
// fchown, fchmod, the rename, the folder's open and sync, the removal of
// temporary files) asks the fault hook of tests first; the look-ups (stat,
// readlink, the access check, the folder's listing, the locks) do not. On
// any failure the old file is left as it was and the temporary file is gone
// (a failure of the folder's sync, after the rename, leaves the new file in
// place and is not reported).
#include "HandleTable_p.h"
#include "SystemName_p.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace posixkernel;

namespace {

const int kMaxLinkHops = 40;
// The longest name a folder entry may have on the file systems we save to.
const size_t kMaxNameBytes = NAME_MAX;

BOOL FailErrno(int err) {
  SetLastError(ErrnoToWinError(err));
  return FALSE;
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a name stands for: symbolic links followed (a dangling one to the
// name it points to). FALSE with errno when the links go round in a circle.
bool FollowLinks(const std::string& name, std::string* pReal) {
  std::string cur = name;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat st;
    if (lstat(cur.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      *pReal = cur;
      return true;
    }
    char buf[PATH_MAX];
    const ssize_t n = readlink(cur.c_str(), buf, sizeof buf);
    if (n <= 0 || n >= static_cast<ssize_t>(sizeof buf)) {
      if (n >= 0) errno = ENAMETOOLONG;
      return false;
    }
    const std::string link(buf, static_cast<size_t>(n));
    cur = link[0] == '/' ? link : FolderOf(cur) + "/" + link;
  }
  errno = ELOOP;
  return false;
}

// Writes all the bytes at the handle's position.
BOOL WriteAll(HANDLE h, const void* pData, size_t nSize) {
  const char* p = static_cast<const char*>(pData);
  while (nSize > 0) {
    const DWORD chunk = nSize > (1u << 30) ? (1u << 30) : static_cast<DWORD>(nSize);
    if (!WriteFile(h, p, chunk, nullptr, nullptr)) return FALSE;
    p += chunk;
    nSize -= chunk;
  }
  return TRUE;
}

// Makes the file hold exactly the bytes: from the start, cut after them, on
// the disk.
BOOL RewriteFrom0(HANDLE h, const void* pData, size_t nSize) {
  SetLastError(ERROR_SUCCESS);
  if (SetFilePointer(h, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER && GetLastError() != ERROR_SUCCESS)
    return FALSE;
  return WriteAll(h, pData, nSize) && SetEndOfFile(h) && FlushFileBuffers(h);
}

// Closes a handle; FALSE with the close's error.
BOOL CloseKeepingError(HANDLE h, BOOL ok) {
  const DWORD err = GetLastError();
  const BOOL closed = CloseHandle(h);
  if (!ok) SetLastError(err);
  return ok && closed;
}

// The target rewritten in its own place (its folder is closed to us). The
// old bytes are read first and written back when the new ones do not get
// onto the disk; blocks for the new size are reserved first where the file
// system can, so a full disk is mostly found before anything changes.
BOOL RewriteInPlace(const std::string& target, const void* pData, size_t nSize) {
  HANDLE h = OpenFileHandle(target, O_RDWR, 0);
  if (h == INVALID_HANDLE_VALUE) return FALSE;
  std::string old;
  if (ReadToEnd(h, SIZE_MAX, &old) != ReadResult::Ok) {
    const DWORD err = GetLastError();
    CloseHandle(h);
    SetLastError(err);
    return FALSE;
  }
  if (nSize > old.size()) {
    const int err = fallocate(FileDescriptor(h), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(nSize));
    if (err != 0 && errno != EOPNOTSUPP && errno != ENOSYS) {
      const int e = errno;
      CloseHandle(h);
      return FailErrno(e);
    }
  }
  if (RewriteFrom0(h, pData, nSize)) {
    // The new bytes are on the disk; a failing close changes nothing of that.
    CloseHandle(h);
    return TRUE;
  }
  const DWORD err = GetLastError();
  RewriteFrom0(h, old.data(), old.size());
  CloseHandle(h);
  SetLastError(err);
  return FALSE;
}

// ---- temporary names ------------------------------------------------------
// A target whose name leaves room gets "NAME.XXXXXXXX.tmp" (eight random
// upper-case hexadecimal digits). A longer name would not fit a folder
// entry, so its temporary file is "HEAD~HHHHHHHH.XXXXXXXX.tmp": HEAD the
// name cut to fit (at a character's start) and HHHHHHHH a hash of the whole
// name, which tells the leftovers of two long names with the same head
// apart.

const char kRandomPart[] = ".XXXXXXXX.tmp";
const size_t kRandomPartBytes = sizeof kRandomPart - 1;
const size_t kHashPartBytes = 9;  // "~HHHHHHHH"

bool NameLeavesRoom(const std::string& name) { return name.size() + kRandomPartBytes <= kMaxNameBytes; }

// The part of a temporary name before its random part.
std::string TemporaryStem(const std::string& name) {
  if (NameLeavesRoom(name)) return name;
  size_t cut = kMaxNameBytes - kRandomPartBytes - kHashPartBytes;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;  // UTF-8 continuation byte
  unsigned int hash = 2166136261u;                                                  // FNV-1a
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  char tail[16];
  std::snprintf(tail, sizeof tail, "~%08X", hash);
  return name.substr(0, cut) + tail;
}

// Whether entry is a temporary name this code makes for the target name.
bool IsTemporaryNameOf(const std::string& entry, const std::string& stem) {
  if (entry.size() != stem.size() + kRandomPartBytes || entry.compare(0, stem.size(), stem) != 0) return false;
  const char* p = entry.c_str() + stem.size();
  if (p[0] != '.' || std::strcmp(p + 9, ".tmp") != 0) return false;
  for (int i = 1; i <= 8; ++i)
    if (!((p[i] >= '0' && p[i] <= '9') || (p[i] >= 'A' && p[i] <= 'F'))) return false;
  return true;
}

// A new temporary file for the target in its folder, made exclusively; its
// name in *pTemp. A second descriptor of it in *pLock holds a lock (flock)
// until the caller closes it, so that another save's removal of leftovers
// leaves the file alone while this save needs it, also after the handle is
// closed. INVALID_HANDLE_VALUE with errno when the folder takes no new file.
HANDLE CreateTemporaryBeside(const std::string& target, mode_t mode, std::string* pTemp, int* pLock) {
  const std::string stem = FolderOf(target) + "/" + TemporaryStem(NameOf(target));
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned int number = 0;
    if (getrandom(&number, sizeof number, 0) != static_cast<ssize_t>(sizeof number)) {
      FailErrno(errno);
      return INVALID_HANDLE_VALUE;
    }
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%08X.tmp", number);
    const std::string name = stem + suffix;
    HANDLE h = OpenFileHandle(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
    if (h == INVALID_HANDLE_VALUE) {
      if (errno != EEXIST) return INVALID_HANDLE_VALUE;
      continue;
    }
    // Between the create and the lock another save may have taken the new
    // file for a leftover and removed it: then the name is given up.
    // (A mode the umask leaves unreadable to its owner gets no lock.)
    const int lock = open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const bool unlockable = lock < 0 && errno == EACCES;
    struct stat byHandle, byLock, byName;
    const bool locked = lock >= 0 && flock(lock, LOCK_EX | LOCK_NB) == 0 && fstat(lock, &byLock) == 0;
    if ((locked || unlockable) && fstat(FileDescriptor(h), &byHandle) == 0 && lstat(name.c_str(), &byName) == 0 &&
        (!locked || byHandle.st_ino == byLock.st_ino) && byHandle.st_ino == byName.st_ino &&
        byHandle.st_dev == byName.st_dev) {
      *pTemp = name;
      *pLock = lock;
      return h;
    }
    if (lock >= 0) close(lock);
    CloseHandle(h);
  }
  errno = EEXIST;
  SetLastError(ERROR_FILE_EXISTS);
  return INVALID_HANDLE_VALUE;
}

// Removes a temporary file; the error is kept for the caller.
void RemoveTemporary(const std::string& temp) {
  const DWORD err = GetLastError();
  const int saved = errno;
  if (InjectedFault("remove", temp) == 0) unlink(temp.c_str());
  errno = saved;
  SetLastError(err);
}

// Removes the temporary files that earlier saves of the target left behind
// when they were killed: names of exactly the pattern this code makes for
// it, regular files nobody holds locked (a save under way holds its own).
void RemoveLeftovers(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string stem = TemporaryStem(NameOf(target));
  DIR* d = opendir(folder.c_str());
  if (d == nullptr) return;
  std::vector<std::string> found;
  while (struct dirent* e = readdir(d))
    if (IsTemporaryNameOf(e->d_name, stem)) found.push_back(folder + "/" + e->d_name);
  closedir(d);
  for (const std::string& leftover : found) {
    const int fd = open(leftover.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        InjectedFault("remove", leftover) == 0)
      unlink(leftover.c_str());
    close(fd);
  }
}

// Gives the temporary file the old file's owner, group and mode. The owner
// and group are kept where the user may set them (root; a group the user
// belongs to); the mode always.
BOOL TakeOverAttributes(HANDLE h, const std::string& temp, const struct stat& old) {
  const int fd = FileDescriptor(h);
  if (InjectedFault("chown", temp) != 0 || fchown(fd, old.st_uid, old.st_gid) != 0) {
    // Otherwise the file becomes the user's own, in the user's group.
    if (InjectedFault("chown", temp) == 0) {
      const int ignored = fchown(fd, static_cast<uid_t>(-1), old.st_gid);
      (void)ignored;
    }
  }
  if (InjectedFault("chmod", temp) != 0 || fchmod(fd, old.st_mode & 07777) != 0) return FailErrno(errno);
  return TRUE;
}

bool FolderIsClosed(int err) { return err == EACCES || err == EPERM; }

}  // namespace

BOOL ReplaceFileContents(LPCSTR lpFileName, LPCVOID lpData, SIZE_T nSize, LPBOOL lpbWrittenInPlace) {
  if (lpbWrittenInPlace) *lpbWrittenInPlace = FALSE;
  if (!lpFileName || !*lpFileName) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (!lpData && nSize > 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string target;
  if (!FollowLinks(SystemName(lpFileName), &target)) return FailErrno(errno);
  struct stat old;
  const bool existed = stat(target.c_str(), &old) == 0;
  if (existed && !S_ISREG(old.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // A file the user may not write is not replaced behind its back: an
  // overwrite would be refused.
  if (existed && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return FailErrno(errno);
  // A new file's mode comes from the umask (and the folder's default ACL);
  // an old file's is set on the temporary file before anything is in it.
  auto inPlace = [&]() {
    if (!RewriteInPlace(target, lpData, nSize)) return FALSE;
    if (lpbWrittenInPlace) *lpbWrittenInPlace = TRUE;
    return TRUE;
  };
  std::string temp;
  int lock = -1;
  HANDLE h = CreateTemporaryBeside(target, existed ? 0600 : 0666, &temp, &lock);
  if (h == INVALID_HANDLE_VALUE) return existed && FolderIsClosed(errno) ? inPlace() : FALSE;
  BOOL ok = (!existed || TakeOverAttributes(h, temp, old)) && WriteAll(h, lpData, nSize) && FlushFileBuffers(h);
  ok = CloseKeepingError(h, ok);
  int renameErr = 0;
  if (ok) {
    renameErr = InjectedFault("rename", temp);
    if (renameErr == 0 && rename(temp.c_str(), target.c_str()) != 0) renameErr = errno;
    if (renameErr != 0) ok = FailErrno(renameErr);
  }
  if (!ok) {
    const DWORD err = GetLastError();
    RemoveTemporary(temp);
    if (lock >= 0) close(lock);
    // A sticky folder lets us make files but not replace another user's.
    if (existed && renameErr == EPERM) return inPlace();
    SetLastError(err);
    return FALSE;
  }
  if (lock >= 0) close(lock);
  SyncFolderOf(target);
  RemoveLeftovers(target);
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}
