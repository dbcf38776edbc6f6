// Exceptions.cpp - the exceptions of the platform base (CException and its file,
// argument and memory kinds) and the mapping of Windows error codes and
// errno values to a CFileException's cause.
//
// In platform_base. CFile and CStdioFile themselves are in the POSIX backend
// (platform/posix/File.cpp), over the kernel's file handles. Invariant: the
// cause follows from the Windows code alone, so a failure reported by errno
// and one reported by GetLastError give the same exception.
#include "win/File.h"

#include "win/Kernel.h"

// ---- exceptions --------------------------------------------------------------------------

void CException::Delete() {
  if (m_bAutoDelete) delete this;
}

namespace {
BOOL CopyMessage(const char* text, LPTSTR lpszError, UINT nMaxError) {
  if (lpszError == nullptr || nMaxError == 0) return FALSE;
  lstrcpyn(lpszError, text, static_cast<int>(nMaxError > 0x7FFFFFFF ? 0x7FFFFFFF : nMaxError));
  return TRUE;
}
}  // namespace

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  if (lpszError && nMaxError > 0) *lpszError = '\0';
  return FALSE;
}

BOOL CMemoryException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  return CopyMessage("Out of memory.", lpszError, nMaxError);
}

BOOL CInvalidArgException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  return CopyMessage("Invalid argument.", lpszError, nMaxError);
}

void AfxThrowInvalidArgException() { throw new CInvalidArgException(); }

void AfxThrowMemoryException() { throw new CMemoryException(); }

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  static const char* const kTexts[] = {
      "No error occurred.",
      "An unexpected error occurred while accessing %s.",
      "%s was not found.",
      "%s contains an invalid path.",
      "%s could not be opened because there are too many open files.",
      "Access to %s was denied.",
      "An invalid file handle was associated with %s.",
      "%s could not be removed because it is the current directory.",
      "%s could not be created because the directory is full.",
      "Seek failed on %s.",
      "A hardware I/O error was reported while accessing %s.",
      "A sharing violation occurred while accessing %s.",
      "A locking violation occurred while accessing %s.",
      "Disk full while accessing %s.",
      "An attempt was made to access %s past its end.",
  };
  int cause = m_cause >= none && m_cause <= endOfFile ? m_cause : genericException;
  CString name = m_strFileName.IsEmpty() ? CString("an unnamed file") : "'" + m_strFileName + "'";
  CString text(kTexts[cause]);
  text.Replace("%s", name);
  return CopyMessage(text, lpszError, nMaxError);
}

// ---- error mapping -----------------------------------------------------------------------

namespace {
// The Windows code of an errno, from the table the whole platform shares.
LONG WinErrorOf(int err) { return static_cast<LONG>(ErrnoToWinError(err)); }
}  // namespace

int CFileException::OsErrorToException(LONG lOsError) {
  switch (lOsError) {
    case ERROR_SUCCESS: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
    case 15:  // ERROR_INVALID_DRIVE
      return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case 16: return removeCurrentDir;  // ERROR_CURRENT_DIRECTORY
    case 82: return directoryFull;     // ERROR_CANNOT_MAKE
    case 25:                           // ERROR_SEEK
    case 131:                          // ERROR_NEGATIVE_SEEK
      return badSeek;
    case 23:  // ERROR_CRC
    case 29:  // ERROR_WRITE_FAULT
    case 30:  // ERROR_READ_FAULT
    case 31:  // ERROR_GEN_FAILURE
      return hardIO;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    default: return genericException;
  }
}

int CFileException::ErrnoToException(int nErrno) {
  if (nErrno == 0) return none;
  return OsErrorToException(WinErrorOf(nErrno));
}

void CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName) {
  throw new CFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void CFileException::ThrowErrno(int nErrno, LPCTSTR lpszFileName) {
  throw new CFileException(ErrnoToException(nErrno), nErrno, lpszFileName);
}
