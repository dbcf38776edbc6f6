// HandleTable_p.h - the POSIX backend's table of kernel handles.
//
// A HANDLE is a small number that indexes this table; each entry owns a file
// descriptor (files, named-mutex lock files, file mappings) or a
// process-local lock. The
// table is never destroyed, so handles stay usable while static objects are
// torn down at exit.
#pragma once

#include "win/File.h"
#include "win/Kernel.h"

#include <pthread.h>
#include <sys/types.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace posixkernel {

enum class HandleKind { File, Mutex, Mapping };

// A mutex: for a named one, a robust, process-shared, recursive pthread
// mutex in a small file mapped by every process that opens the name (the
// mapping is never unmapped, so a handle closed while others still wait
// cannot pull the memory away); for an unnamed one, a process-local lock.
struct MutexState {
  pthread_mutex_t* shared = nullptr;  // named: lives in the mapping
  std::recursive_timed_mutex local;   // unnamed
  int depth = 0;                      // unnamed: acquisitions by its owner
  unsigned long long holderId = 0;    // named: this object among all holders
  bool heldElsewhere = true;          // before the last successful wait
};

// A file mapping (FileMapping.cpp): its own duplicate of the file's
// descriptor (in HandleEntry::fd), so closing the file handle first leaves
// the mapping usable, as on Windows.
struct MappingState {
  unsigned long long size = 0;  // the mapping's size in bytes
  DWORD protect = 0;            // PAGE_READONLY, PAGE_READWRITE or PAGE_WRITECOPY
};

struct HandleEntry {
  HandleKind kind = HandleKind::File;
  int fd = -1;                            // files and mappings
  std::string path;                       // files: the name as opened (for the fault hook)
  std::shared_ptr<MutexState> mutex;      // mutexes only
  std::shared_ptr<MappingState> mapping;  // mappings only
};

// Registers an entry and returns its new handle.
HANDLE AddHandle(const HandleEntry& entry);
// Copies the entry of a handle; FALSE (ERROR_INVALID_HANDLE) when unknown.
BOOL GetHandle(HANDLE h, HandleEntry* out);
// Removes the entry and closes its descriptor; *pCloseErrno (when given)
// gets the errno of a failed close, 0 otherwise.
BOOL RemoveHandle(HANDLE h, int* pCloseErrno = nullptr);
// The descriptor of a file handle, or -1 with ERROR_INVALID_HANDLE; its
// name into *pPath when pPath is not null. Copies nothing else.
int FileDescriptor(HANDLE h, std::string* pPath = nullptr);

// Opens a file for a new file handle: asks the fault hook ("open"), opens
// the path (the system's name) with the flags (close-on-exec added) and the
// mode for a new file, and refuses a folder. INVALID_HANDLE_VALUE with
// GetLastError set (and errno kept) on failure.
HANDLE OpenFileHandle(const std::string& systemPath, int flags, mode_t mode);

// Which side of a copy failed.
enum class CopySide { None, Source, Target };
// Copies a regular file's bytes through file handles (system names) into a
// new file: made exclusively with the mode when failIfExists, else created
// or truncated. On failure the side that failed is in *pFailed, GetLastError
// is set and an exclusively made target is removed again. The one copy loop
// of the platform (FilePaths.cpp; CopyFile, mail attachments).
BOOL CopyFileThroughHandles(const std::string& from, const std::string& to, bool failIfExists, mode_t mode,
                            CopySide* pFailed);

enum class ReadResult { Ok, NotFound, TooLarge, Failed };

// The platform's one chunked read loop (FileHandle.cpp): reads the handle
// from its position to the end, handing each chunk to sink. Ok at the end;
// TooLarge (ERROR_FILE_TOO_LARGE) when more than maxBytes are there, the
// first maxBytes handed on; Failed when a read fails or sink says false
// (GetLastError as the failing call left it).
ReadResult ReadInChunks(HANDLE h, size_t maxBytes, const std::function<bool(const char*, DWORD)>& sink);
// ReadInChunks appending to *pData.
ReadResult ReadToEnd(HANDLE h, size_t maxBytes, std::string* pData);

// Reads a regular file (system name) whole through a file handle, opened
// without blocking so that a FIFO does not wait for a writer; behind
// ReadFileContents. TooLarge: more than maxBytes, *pData holds
// the first maxBytes when keepHead, else a file whose length is over the
// limit is refused unread; NotFound: missing, not a regular file or not to
// be opened; Failed: a read failed. Each but Ok sets GetLastError as
// ReadFileContents (win/Kernel.h) documents it.
ReadResult ReadRegularFile(const std::string& path, size_t maxBytes, std::string* pData, bool keepHead = true);

// The folder of a path (system names): "." for a bare name, "/" for a name
// in the root.
std::string FolderOf(const std::string& path);
// Syncs the folder that holds path, so that a rename in it is on the disk
// (FilePaths.cpp; the platform's one folder sync). The fault hook is asked
// ("open" and "flush" on the folder); a folder that cannot be synced is
// left as it is.
void SyncFolderOf(const std::string& path);

// The file fault hook of tests (CFile::SetFaultHook); returns the previous one.
PFN_FILE_FAULT_HOOK SetFileFaultHook(PFN_FILE_FAULT_HOOK pfnHook);
// 0 when the file call may go ahead; otherwise the errno the hook asked for,
// also left in errno.
int InjectedFault(const char* operation, const std::string& path);

}  // namespace posixkernel
