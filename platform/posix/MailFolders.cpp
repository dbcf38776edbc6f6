// MailFolders.cpp - the attachment folders of the mail hand-off.
//
// In platform/posix. A send copies a message's attachments into a folder
// "zel-mail-XXXXXX" of its own in the temporary folder and hands their paths
// to xdg-email. The folder cannot go when the send returns: xdg-email
// returns once it has handed the message over, and the mail client reads
// the files when the user sends the mail, which may be after this program
// has ended. So each folder holds a lock file with an exclusive flock,
// held by the sending run for the rest of its life and, through the
// inherited descriptor, by xdg-email and a mail client it runs in the
// foreground. A folder whose lock nobody holds any more is removed at the
// program's next start (and at each send); one of a running copy of the
// program is never touched. A mail client already running when xdg-email
// handed it the message holds no lock: its folder goes at the next start.
//
// Sections: the temporary folder and removal, the sweep, making a folder.
#include "MailFolders_p.h"

#include "HandleTable_p.h"
#include "SystemName_p.h"

#include "win/Kernel.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kAttachmentPrefix[] = "zel-mail-";
// The length of mkdtemp's unique part.
const std::size_t kUniqueLength = 6;
const char kLockName[] = ".lock";
// The lock file's name until its lock is taken.
const char kNewLockName[] = ".lock.new";
// A folder without a lock file is removed once it is this old.
const time_t kUnlockedLifetime = 24 * 60 * 60;

// ---- the temporary folder and removal -------------------------------------------

// The temporary folder as the file system names it: the attachment folder
// is made and read there with the system's calls, and the mail client gets
// the copies' paths as they are on disk (GetTempPath gives the program's
// Windows-1252 name, which differs for a folder with an umlaut).
std::string TempDirectory() {
  char buf[4096];
  const DWORD n = GetTempPath(sizeof buf, buf);
  std::string dir =
      n > 0 && n < sizeof buf ? posixkernel::SystemName(std::string(buf, n).c_str()) : std::string("/tmp/");
  if (dir.back() != '/') dir += '/';
  return dir;
}

// Each removal asks the fault hook of tests first.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  if (posixkernel::InjectedFault("remove", path) == 0) ::remove(path);
  return 0;
}

// Removes a folder and what it holds; symbolic links are removed, never
// followed, and the walk stays on the folder's file system.
void RemoveTree(const std::string& dir) { ::nftw(dir.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS | FTW_MOUNT); }

// ---- the sweep ---------------------------------------------------------------------

// A name mkdtemp makes of the folders' pattern.
bool IsAttachmentFolderName(const char* name) {
  if (std::strncmp(name, kAttachmentPrefix, sizeof kAttachmentPrefix - 1) != 0) return false;
  const char* unique = name + sizeof kAttachmentPrefix - 1;
  if (std::strlen(unique) != kUniqueLength) return false;
  for (const char* p = unique; *p != '\0'; ++p)
    if (!((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9'))) return false;
  return true;
}

// Whether the folder (opened as dirFd, last changed at mtime) is in no
// process's use: its lock file is a regular file whose lock can be taken
// (it is then held by lockFd until the caller closes it), or there is no
// lock file and the folder is old.
bool IsUnused(int dirFd, time_t mtime, int& lockFd) {
  lockFd = ::openat(dirFd, kLockName, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (lockFd < 0) return errno == ENOENT && std::time(nullptr) - mtime > kUnlockedLifetime;
  struct stat st;
  return ::fstat(lockFd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(lockFd, LOCK_EX | LOCK_NB) == 0;
}

void RemoveUnusedIn(const std::string& tempDir) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(tempDir.c_str())) {
    while (const dirent* e = ::readdir(d))
      if (IsAttachmentFolderName(e->d_name)) names.push_back(e->d_name);
    ::closedir(d);
  }
  for (const std::string& name : names) {
    const std::string path = tempDir + name;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) continue;
    // The folder opened is the one looked at (not one put in its place).
    const int dirFd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dirFd < 0) continue;
    struct stat opened;
    int lockFd = -1;
    if (::fstat(dirFd, &opened) == 0 && opened.st_dev == st.st_dev && opened.st_ino == st.st_ino &&
        IsUnused(dirFd, st.st_mtime, lockFd))
      RemoveTree(path);
    if (lockFd >= 0) ::close(lockFd);
    ::close(dirFd);
  }
}

}  // namespace

namespace zelmail {

const char* AttachmentLockName() { return kLockName; }

// ---- making a folder ---------------------------------------------------------------

ULONG MakeAttachmentFolder(AttachmentFolder& folder) {
  folder = AttachmentFolder();
  const std::string tempDir = TempDirectory();
  RemoveUnusedIn(tempDir);
  std::string pattern = tempDir + kAttachmentPrefix + std::string(kUniqueLength, 'X');
  if (posixkernel::InjectedFault("mkdtemp", pattern) != 0 || ::mkdtemp(&pattern[0]) == nullptr)
    return MAPI_E_ATTACHMENT_WRITE_FAILURE;
  // The lock is taken under another name and then renamed, so that no sweep
  // finds the lock file free before it is held.
  const std::string fresh = pattern + "/" + kNewLockName;
  int fd = -1;
  if (posixkernel::InjectedFault("open", fresh) == 0)
    fd = ::open(fresh.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
      ::rename(fresh.c_str(), (pattern + "/" + kLockName).c_str()) != 0) {
    RemoveTree(pattern);
    if (fd >= 0) ::close(fd);
    return MAPI_E_ATTACHMENT_WRITE_FAILURE;
  }
  folder.path = pattern;
  folder.lockFd = fd;
  return SUCCESS_SUCCESS;
}

void RemoveAttachmentFolder(AttachmentFolder& folder) {
  // Removed while still locked, so that no sweep meets it half removed.
  if (!folder.path.empty()) RemoveTree(folder.path);
  if (folder.lockFd >= 0) ::close(folder.lockFd);
  folder = AttachmentFolder();
}

void RemoveUnusedAttachmentFolders() { RemoveUnusedIn(TempDirectory()); }

}  // namespace zelmail
