// ReplaceFile.cpp - ReplaceFileContents, the one way the platform replaces
// a whole file (data files, settings, user units, PDF export, print to
// file).
//
// In platform/posix. A symbolic link is followed to the real file, which is
// replaced and the link left as it is. The new contents go into a temporary
// file made exclusively in the real file's folder and written through the
// handle that created it (so no one can swap a link in under its name); it
// takes the old file's mode, owner and group (as far as the user may set
// them), or 0666 less the umask for a new file; it is written, synced and
// renamed over the target, and the folder is synced. Where the folder cannot
// be written but the file can, the file is rewritten in place, and its old
// bytes are put back when that fails. Every file call goes through the
// handle calls, so the fault hook of tests reaches each step; on any failure
// the old file is left as it was and the temporary file is gone.
#include "HandleTable_p.h"
#include "SystemName_p.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

using namespace posixkernel;

namespace {

const int kMaxLinkHops = 40;

BOOL FailErrno(int err) {
  SetLastError(ErrnoToWinError(err));
  return FALSE;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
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
  std::vector<char> old;
  for (char chunk[65536];;) {
    DWORD got = 0;
    if (!ReadFile(h, chunk, sizeof chunk, &got, nullptr)) return CloseKeepingError(h, FALSE);
    if (got == 0) break;
    old.insert(old.end(), chunk, chunk + got);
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

// A new temporary file in the folder, "<name>.<random>.tmp", made
// exclusively; its name in *pTemp. INVALID_HANDLE_VALUE with errno when the
// folder takes no new file.
HANDLE CreateTemporaryBeside(const std::string& target, mode_t mode, std::string* pTemp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned int number = 0;
    if (getrandom(&number, sizeof number, 0) != static_cast<ssize_t>(sizeof number)) {
      FailErrno(errno);
      return INVALID_HANDLE_VALUE;
    }
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%08X.tmp", number);
    const std::string name = target + suffix;
    HANDLE h = OpenFileHandle(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
    if (h != INVALID_HANDLE_VALUE) {
      *pTemp = name;
      return h;
    }
    if (errno != EEXIST) return INVALID_HANDLE_VALUE;
  }
  errno = EEXIST;
  SetLastError(ERROR_FILE_EXISTS);
  return INVALID_HANDLE_VALUE;
}

// Gives the temporary file the old file's owner, group and mode. The owner
// and group are kept where the user may set them (root; a group the user
// belongs to); the mode always.
BOOL TakeOverAttributes(HANDLE h, const struct stat& old) {
  const int fd = FileDescriptor(h);
  if (fchown(fd, old.st_uid, old.st_gid) != 0) {
    // Otherwise the file becomes the user's own, in the user's group.
    const int ignored = fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    (void)ignored;
  }
  if (fchmod(fd, old.st_mode & 07777) != 0) return FailErrno(errno);
  return TRUE;
}

void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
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
  // A new file's mode comes from the umask (and the folder's default ACL);
  // an old file's is set on the temporary file before anything is in it.
  auto inPlace = [&]() {
    if (!RewriteInPlace(target, lpData, nSize)) return FALSE;
    if (lpbWrittenInPlace) *lpbWrittenInPlace = TRUE;
    return TRUE;
  };
  std::string temp;
  HANDLE h = CreateTemporaryBeside(target, existed ? 0600 : 0666, &temp);
  if (h == INVALID_HANDLE_VALUE) return existed && FolderIsClosed(errno) ? inPlace() : FALSE;
  BOOL ok = (!existed || TakeOverAttributes(h, old)) && WriteAll(h, lpData, nSize) && FlushFileBuffers(h);
  ok = CloseKeepingError(h, ok);
  int renameErr = 0;
  if (ok) {
    renameErr = InjectedFault("rename", temp);
    if (renameErr == 0 && rename(temp.c_str(), target.c_str()) != 0) renameErr = errno;
    if (renameErr != 0) ok = FailErrno(renameErr);
  }
  if (!ok) {
    const DWORD err = GetLastError();
    unlink(temp.c_str());
    // A sticky folder lets us make files but not replace another user's.
    if (existed && renameErr == EPERM) return inPlace();
    SetLastError(err);
    return FALSE;
  }
  SyncFolder(FolderOf(target));
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}
