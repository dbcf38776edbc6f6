// Kernel.h - the kernel services of the platform layer: errors, process and
// time queries, module path, handles to files and named mutexes, temporary
// files, private-profile (INI) reading.
//
// In the platform layer; implemented in platform/posix. The calls keep
// the Windows names, arguments and results the system's code is written
// against. Handles are process-local numbers; a named mutex is a lock file
// held with flock, so a holder that dies releases it.
#pragma once

#include "win/Types.h"

#include <string>

// ---- errors ---------------------------------------------------------------
#define ERROR_SUCCESS 0L
#define NO_ERROR 0L
#define ERROR_INVALID_FUNCTION 1L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_TOO_MANY_OPEN_FILES 4L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_INVALID_DATA 13L
#define ERROR_OUTOFMEMORY 14L
#define ERROR_WRITE_PROTECT 19L
#define ERROR_SEEK 25L
#define ERROR_WRITE_FAULT 29L
#define ERROR_SHARING_VIOLATION 32L
#define ERROR_LOCK_VIOLATION 33L
#define ERROR_HANDLE_EOF 38L
#define ERROR_HANDLE_DISK_FULL 39L
#define ERROR_NOT_SUPPORTED 50L
#define ERROR_FILE_EXISTS 80L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_BROKEN_PIPE 109L
#define ERROR_DISK_FULL 112L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_INVALID_NAME 123L
#define ERROR_MOD_NOT_FOUND 126L
#define ERROR_PROC_NOT_FOUND 127L
#define ERROR_ALREADY_EXISTS 183L
#define ERROR_FILENAME_EXCED_RANGE 206L
#define ERROR_FILE_TOO_LARGE 223L
#define ERROR_FILE_INVALID 1006L
#define ERROR_MAPPED_ALIGNMENT 1132L
#define ERROR_MORE_DATA 234L
#define ERROR_NO_MORE_ITEMS 259L
#define ERROR_DIRECTORY 267L
#define ERROR_NO_UNICODE_TRANSLATION 1113L
#define ERROR_RESOURCE_DATA_NOT_FOUND 1812L
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813L
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L
#define ERROR_TIMEOUT 1460L

DWORD GetLastError();
void SetLastError(DWORD dwErrCode);
// Maps an errno value to the nearest Windows error code (used by the backends).
DWORD ErrnoToWinError(int err);
// The errno that maps to a Windows code; 0 when none does.
int WinErrorToErrno(DWORD code);

#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_STRING 0x00000400
#define FORMAT_MESSAGE_FROM_HMODULE 0x00000800
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000
#define FORMAT_MESSAGE_MAX_WIDTH_MASK 0x000000FF
#define LANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define MAKELANGID(p, s) ((((WORD)(s)) << 10) | (WORD)(p))

// FORMAT_MESSAGE_FROM_SYSTEM: the system's text for an error code, followed
// by CR LF as Windows writes it. With FORMAT_MESSAGE_ALLOCATE_BUFFER lpBuffer
// is really an LPSTR* that receives a buffer to be freed with LocalFree.
// Returns the number of characters stored, 0 on failure.
DWORD FormatMessage(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId, LPSTR lpBuffer, DWORD nSize,
                    void* Arguments);
HGLOBAL LocalFree(HGLOBAL hMem);

// ---- process, thread, time ------------------------------------------------
DWORD GetCurrentProcessId();
DWORD GetCurrentThreadId();
HANDLE GetCurrentProcess();
// Milliseconds since an arbitrary start (monotonic), wrapping at 2^32.
DWORD GetTickCount();
ULONGLONG GetTickCount64();
void Sleep(DWORD dwMilliseconds);

// ---- module ---------------------------------------------------------------
// hModule NULL: the running program's full path (from /proc/self/exe).
// Copies at most nSize-1 characters and a terminator; returns the length
// copied, nSize when the path was cut (ERROR_INSUFFICIENT_BUFFER).
DWORD GetModuleFileName(HMODULE hModule, LPSTR lpFilename, DWORD nSize);
// The running program's own module handle (its resources, its instance).
#define PROGRAM_MODULE_HANDLE ((HMODULE)(UINT_PTR)0x00400000)
// NULL: PROGRAM_MODULE_HANDLE; any other name: NULL (ERROR_MOD_NOT_FOUND).
HMODULE GetModuleHandle(LPCSTR lpModuleName);
// Tests point the program path elsewhere (NULL restores /proc/self/exe), so
// that files named after the program can be placed in a scratch folder.
void SetModuleFileNameOverride(LPCSTR lpFilename);

// ---- handles and files ----------------------------------------------------
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
// Every write goes to the end of the file as found at that moment (O_APPEND).
#define FILE_APPEND_DATA 0x00000004u
#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define INVALID_FILE_SIZE ((DWORD)0xFFFFFFFF)
#define INVALID_SET_FILE_POINTER ((DWORD)-1)
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2

struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

HANDLE CreateFile(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                  LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition, DWORD dwFlagsAndAttributes,
                  HANDLE hTemplateFile);
BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
              void* lpOverlapped);
BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
               void* lpOverlapped);
DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh, DWORD dwMoveMethod);
BOOL SetEndOfFile(HANDLE hFile);
BOOL FlushFileBuffers(HANDLE hFile);
DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh);
BOOL CloseHandle(HANDLE hObject);
typedef HANDLE* LPHANDLE;
BOOL DuplicateHandle(HANDLE hSourceProcessHandle, HANDLE hSourceHandle, HANDLE hTargetProcessHandle,
                     LPHANDLE lpTargetHandle, DWORD dwDesiredAccess, BOOL bInheritHandle, DWORD dwOptions);
#define DUPLICATE_CLOSE_SOURCE 0x00000001
#define DUPLICATE_SAME_ACCESS 0x00000002
#define PROCESS_QUERY_INFORMATION 0x0400
#define PROCESS_DUP_HANDLE 0x0040
HANDLE OpenProcess(DWORD dwDesiredAccess, BOOL bInheritHandle, DWORD dwProcessId);

BOOL DeleteFile(LPCSTR lpFileName);
BOOL CopyFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists);
BOOL MoveFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName);
// MoveFileEx: with MOVEFILE_REPLACE_EXISTING an existing target is replaced
// in one step (rename); MOVEFILE_WRITE_THROUGH returns only once the rename
// is on the disk.
#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_WRITE_THROUGH 0x00000008
BOOL MoveFileEx(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags);
// Replaces the whole contents of a file with the bytes, so that the file
// holds either its old bytes or all the new ones, never a part: they go into
// a temporary file beside the real file (a symbolic link is followed and
// stays a link) with the old file's mode, owner and group where the user may
// set them (a new file: 0666 less the umask), which is synced and renamed
// over it. The temporary file is "NAME.XXXXXXXX.tmp" (eight random
// hexadecimal digits), or for a name too long for that a cut name with a
// hash of the whole one, "HEAD~HHHHHHHH.XXXXXXXX.tmp"; after a successful
// replace, such files of the same target that a killed save left behind
// are removed. The rename gives the name a new file: another hard link to
// the old file keeps the old bytes. A file the user may not write is
// refused (ERROR_ACCESS_DENIED), as an overwrite would be. When the folder
// takes no new file but the file is writable, the file is rewritten in
// place (*lpbWrittenInPlace TRUE, when given), its old bytes put back if
// that fails. FALSE with GetLastError set on failure; the old file is then
// as it was and no temporary file is left.
BOOL ReplaceFileContents(LPCSTR lpFileName, LPCVOID lpData, SIZE_T nSize, LPBOOL lpbWrittenInPlace = nullptr);
// Reads the whole contents of a regular file into *pData, read to its end
// (not trusting its length) but never more than nMaxBytes ((SIZE_T)-1: no
// limit). The file is opened without blocking, so a FIFO never waits for a
// writer. FALSE with *pData empty and GetLastError set when the file cannot
// be opened (as CreateFile sets it), is no regular file (a folder, a FIFO, a
// device: ERROR_ACCESS_DENIED), holds more than nMaxBytes
// (ERROR_FILE_TOO_LARGE) or a read fails.
BOOL ReadFileContents(LPCSTR lpFileName, SIZE_T nMaxBytes, std::string* pData);
DWORD GetFileAttributes(LPCSTR lpFileName);
BOOL CreateDirectory(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);
DWORD GetCurrentDirectory(DWORD nBufferLength, LPSTR lpBuffer);

// ---- temporary files ------------------------------------------------------
// The user's temporary folder ($TMPDIR, else /tmp) ending in '/'. Returns the
// length, or the size needed (with terminator) when nBufferLength is too small.
DWORD GetTempPath(DWORD nBufferLength, LPSTR lpBuffer);
// uUnique 0: creates a new empty file, exclusively (O_EXCL, mode 0600), named
// from the first three characters of the prefix, an unpredictable hexadecimal
// number and ".tmp"; returns a non-zero number, 0 on failure.
UINT GetTempFileName(LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName);

// ---- named mutex ----------------------------------------------------------
#define WAIT_OBJECT_0 0x00000000L
#define WAIT_ABANDONED 0x00000080L
#define WAIT_TIMEOUT 0x00000102L
#define WAIT_FAILED ((DWORD)0xFFFFFFFF)
// A named mutex is shared by every process of this user that opens the same
// name; a null or empty name makes a process-local one.
HANDLE CreateMutex(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner, LPCSTR lpName);
DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);
BOOL ReleaseMutex(HANDLE hMutex);
// Our own addition, for a holder that keeps what the mutex guards in
// memory: TRUE when, before the last successful wait through this handle,
// the named mutex was last held through another mutex object (of another
// process, or another CreateMutex of the name in this one), or never before
// through this one; so what it guards may have changed meanwhile. FALSE for
// a process-local mutex once held, and for an unknown handle.
BOOL MutexHeldElsewhereBeforeLastWait(HANDLE hMutex);

// ---- private profile (INI files) ------------------------------------------
DWORD GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString, DWORD nSize,
                              LPCSTR lpFileName);
UINT GetPrivateProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault, LPCSTR lpFileName);
// The section's "key=value" lines, each terminated by a zero byte, the list by
// a second one. Returns the characters copied without the final zero; nSize-2
// when the buffer was too small.
DWORD GetPrivateProfileSection(LPCSTR lpAppName, LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName);

// ---- local time -----------------------------------------------------------
struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};
typedef SYSTEMTIME* LPSYSTEMTIME;
// Both read the clock of Clock.h.
void GetLocalTime(LPSYSTEMTIME lpSystemTime);
void GetSystemTime(LPSYSTEMTIME lpSystemTime);
