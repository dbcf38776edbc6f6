// FileInfo.h - the size and times of a file by its name: FILETIME,
// WIN32_FILE_ATTRIBUTE_DATA and GetFileAttributesEx.
//
// In the platform layer (platform/include, implemented in
// platform/posix/FilePaths.cpp over stat). Used where a file read once is
// kept in memory and must be read again when it changes (the PDF writer's
// TrueType fonts).
#pragma once

#include "win/Kernel.h"
#include "win/Types.h"

// 100-nanosecond intervals since 1 January 1601 (UTC).
struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};
typedef FILETIME* LPFILETIME;

enum GET_FILEEX_INFO_LEVELS { GetFileExInfoStandard };

struct WIN32_FILE_ATTRIBUTE_DATA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;  // the last status change: the system keeps no creation time
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;  // 0 for a folder
};

// Fills *lpFileInformation (a WIN32_FILE_ATTRIBUTE_DATA) with the attributes
// (as GetFileAttributes gives them), times and size of a file or folder,
// without opening it. FALSE with GetLastError set when there is no such
// file or the arguments are not these.
BOOL GetFileAttributesEx(LPCSTR lpFileName, GET_FILEEX_INFO_LEVELS fInfoLevelId, LPVOID lpFileInformation);
