// Error.cpp - FormatMessage for the POSIX backend: the C library's text for
// the errno that matches a Windows code, or a text of our own for the codes
// that have none. The last error itself lives in platform/base/LastError.cpp.
#include "win/Kernel.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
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
    case ERROR_FILE_TOO_LARGE: return "The file size exceeds the limit allowed and cannot be saved.";
    case ERROR_FILE_INVALID:
      return "The volume for a file has been externally altered so that the opened file is no longer valid.";
    case ERROR_MAPPED_ALIGNMENT:
      return "The base address or the file offset specified does not have the proper alignment.";
    case ERROR_RESOURCE_DATA_NOT_FOUND: return "The specified image file did not contain a resource section.";
    case ERROR_RESOURCE_TYPE_NOT_FOUND: return "The specified resource type cannot be found in the image file.";
    case ERROR_RESOURCE_NAME_NOT_FOUND: return "The specified resource name cannot be found in the image file.";
    default: return nullptr;
  }
}
}  // namespace

DWORD FormatMessage(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD /*dwLanguageId*/, LPSTR lpBuffer,
                    DWORD nSize, void* /*Arguments*/) {
  std::string text;
  if (dwFlags & FORMAT_MESSAGE_FROM_STRING) {
    if (!lpSource) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    text = static_cast<const char*>(lpSource);
  } else if (dwFlags & FORMAT_MESSAGE_FROM_SYSTEM) {
    const char* own = OwnErrorText(dwMessageId);
    if (own) {
      text = own;
    } else {
      int err = WinErrorToErrno(dwMessageId);
      if (err == 0) {
        SetLastError(317 /* ERROR_MR_MID_NOT_FOUND */);
        return 0;
      }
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
    if (!p) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return 0;
    }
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
