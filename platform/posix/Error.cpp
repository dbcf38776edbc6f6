// Error.cpp - GetLastError/SetLastError and FormatMessage for the POSIX
// backend. The last error is per thread, as on Windows. errno values are
// mapped to the Windows codes the system's code tests for, and FormatMessage
// gives the C library's text for the matching errno.
#include "win/Kernel.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
thread_local DWORD t_lastError = ERROR_SUCCESS;

struct ErrorPair {
  int err;
  DWORD win;
};
const ErrorPair kErrorPairs[] = {
    {ENOENT, ERROR_FILE_NOT_FOUND},   {ENOTDIR, ERROR_PATH_NOT_FOUND},
    {EMFILE, ERROR_TOO_MANY_OPEN_FILES}, {ENFILE, ERROR_TOO_MANY_OPEN_FILES},
    {EACCES, ERROR_ACCESS_DENIED},    {EPERM, ERROR_ACCESS_DENIED},
    {EISDIR, ERROR_ACCESS_DENIED},    {EBADF, ERROR_INVALID_HANDLE},
    {ENOMEM, ERROR_NOT_ENOUGH_MEMORY}, {EROFS, ERROR_WRITE_PROTECT},
    {EBUSY, ERROR_SHARING_VIOLATION}, {EAGAIN, ERROR_LOCK_VIOLATION},
    {ENOSPC, ERROR_DISK_FULL},        {EDQUOT, ERROR_DISK_FULL},
    {EFBIG, ERROR_HANDLE_DISK_FULL},  {ENOTSUP, ERROR_NOT_SUPPORTED},
    {EEXIST, ERROR_FILE_EXISTS},      {EINVAL, ERROR_INVALID_PARAMETER},
    {EPIPE, ERROR_BROKEN_PIPE},       {ERANGE, ERROR_INSUFFICIENT_BUFFER},
    {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE}, {ETIMEDOUT, ERROR_TIMEOUT},
    {ELOOP, ERROR_INVALID_NAME},      {EILSEQ, ERROR_NO_UNICODE_TRANSLATION},
};

// Texts for the Windows codes that have no errno counterpart.
const char* OwnErrorText(DWORD code) {
  switch (code) {
    case ERROR_SUCCESS: return "The operation completed successfully.";
    case ERROR_INVALID_FUNCTION: return "Incorrect function.";
    case ERROR_INVALID_DATA: return "The data is invalid.";
    case ERROR_HANDLE_EOF: return "Reached the end of the file.";
    case ERROR_MOD_NOT_FOUND: return "The specified module could not be found.";
    case ERROR_PROC_NOT_FOUND: return "The specified procedure could not be found.";
    case ERROR_ALREADY_EXISTS: return "Cannot create a file when that file already exists.";
    case ERROR_MORE_DATA: return "More data is available.";
    case ERROR_NO_MORE_ITEMS: return "No more data is available.";
    case ERROR_DIRECTORY: return "The directory name is invalid.";
    case ERROR_RESOURCE_DATA_NOT_FOUND: return "The specified image file did not contain a resource section.";
    case ERROR_RESOURCE_TYPE_NOT_FOUND: return "The specified resource type cannot be found in the image file.";
    case ERROR_RESOURCE_NAME_NOT_FOUND: return "The specified resource name cannot be found in the image file.";
    default: return nullptr;
  }
}
}  // namespace

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD dwErrCode) { t_lastError = dwErrCode; }

DWORD ErrnoToWinError(int err) {
  for (const ErrorPair& p : kErrorPairs)
    if (p.err == err) return p.win;
  return err == 0 ? ERROR_SUCCESS : ERROR_INVALID_FUNCTION;
}

DWORD FormatMessage(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD /*dwLanguageId*/,
                    LPSTR lpBuffer, DWORD nSize, void* /*Arguments*/) {
  std::string text;
  if (dwFlags & FORMAT_MESSAGE_FROM_STRING) {
    if (!lpSource) { SetLastError(ERROR_INVALID_PARAMETER); return 0; }
    text = static_cast<const char*>(lpSource);
  } else if (dwFlags & FORMAT_MESSAGE_FROM_SYSTEM) {
    const char* own = OwnErrorText(dwMessageId);
    if (own) {
      text = own;
    } else {
      int err = 0;
      for (const ErrorPair& p : kErrorPairs)
        if (p.win == dwMessageId) { err = p.err; break; }
      if (err == 0) { SetLastError(317 /* ERROR_MR_MID_NOT_FOUND */); return 0; }
      char buf[256];
      const char* s = strerror_r(err, buf, sizeof buf);  // GNU form: returns the text
      text = s;
      text += ".";
    }
    text += "\r\n";
  } else {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (dwFlags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
    char* p = static_cast<char*>(std::malloc(text.size() + 1));
    if (!p) { SetLastError(ERROR_NOT_ENOUGH_MEMORY); return 0; }
    std::memcpy(p, text.c_str(), text.size() + 1);
    *reinterpret_cast<LPSTR*>(lpBuffer) = p;
    return static_cast<DWORD>(text.size());
  }
  if (!lpBuffer || nSize == 0 || text.size() + 1 > nSize) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(lpBuffer, text.c_str(), text.size() + 1);
  return static_cast<DWORD>(text.size());
}

HGLOBAL LocalFree(HGLOBAL hMem) {
  std::free(hMem);
  return nullptr;
}
