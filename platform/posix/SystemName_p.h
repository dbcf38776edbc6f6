// SystemName_p.h - file names at the border between the program and the
// system, POSIX backend.
//
// Private to platform/posix. The program's names are Windows-1252 bytes
// (CString), the file system's are UTF-8: every call that hands a name to
// the system converts it with SystemName (every 1252 text has a UTF-8 form),
// and every name read from the system comes back through ProgramName, which
// refuses a name 1252 cannot hold (ERROR_NO_UNICODE_TRANSLATION) rather than
// handing back another name.
#pragma once

#include "win/CodePage.h"
#include "win/Kernel.h"

#include <string>

namespace posixkernel {

inline std::string SystemName(LPCSTR lpName) { return Cp1252ToUtf8(lpName); }

inline BOOL ProgramName(const std::string& systemName, std::string* pName) {
  if (Utf8ToCp1252Exact(systemName.c_str(), pName)) return TRUE;
  SetLastError(ERROR_NO_UNICODE_TRANSLATION);
  return FALSE;
}

}  // namespace posixkernel
