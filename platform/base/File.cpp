// File.cpp - the exceptions, CFile and CStdioFile of the platform base.
//
// Part of platform_base; the one file of the base that uses POSIX (it is the
// thin file backend). CFile works on a plain file descriptor without a
// user-space buffer, so every Write is in the system when it returns.
// CStdioFile adds a read buffer for line reading; before any write, seek or
// resize the unread part is given back (the descriptor moved to the logical
// position), so reads and writes can be mixed. Failures become
// CFileException* with the Windows error code of the errno, as the system's
// code tests m_cause and m_lOsError.
//
// Sections: exceptions, error mapping, CFile, CStdioFile.
#include "win/File.h"

#include "win/Collections.h"
#include "win/Kernel.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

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

PFN_FILE_FAULT_HOOK g_pfnFaultHook = nullptr;

// 0 when the call may go ahead; otherwise the errno to fail with (also left
// in errno).
int InjectedFault(const char* operation, const CString& path) {
  if (g_pfnFaultHook == nullptr) return 0;
  int err = g_pfnFaultHook(operation, path);
  if (err != 0) errno = err;
  return err;
}

CString AbsolutePath(LPCTSTR name) {
  CString path(name);
  if (path.IsEmpty() || path[0] == '/') return path;
  std::string cwd(4096, '\0');
  if (getcwd(&cwd[0], cwd.size()) == nullptr) return path;
  CString dir(cwd.c_str());
  if (path.Left(2) == "./") path = path.Mid(2);
  return dir.Right(1) == "/" ? dir + path : dir + "/" + path;
}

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
    case ERROR_ALREADY_EXISTS:
      return accessDenied;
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
    case ERROR_DISK_FULL:
      return diskFull;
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

// ---- CFile -----------------------------------------------------------------------------------

CFile::CFile() : m_hFile(hFileNull) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull) {
  CFileException error;
  if (!CFile::Open(lpszFileName, nOpenFlags, &error))
    throw new CFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile() {
  if (m_hFile != hFileNull) ::close(m_hFile);
}

PFN_FILE_FAULT_HOOK CFile::SetFaultHook(PFN_FILE_FAULT_HOOK pfnHook) {
  PFN_FILE_FAULT_HOOK old = g_pfnFaultHook;
  g_pfnFaultHook = pfnHook;
  return old;
}

void CFile::ThrowLastErrno(int nErrno) const {
  LONG win = WinErrorOf(nErrno);
  throw new CFileException(CFileException::OsErrorToException(win), win, m_strFileName);
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  if (m_hFile != hFileNull) Abort();
  CString name(lpszFileName);
  auto fail = [&](LONG win) {
    if (pError) {
      pError->m_cause = CFileException::OsErrorToException(win);
      pError->m_lOsError = win;
      pError->m_strFileName = name;
    }
    return FALSE;
  };
  if (name.IsEmpty()) return fail(ERROR_PATH_NOT_FOUND);

  int flags = O_CLOEXEC;
  switch (nOpenFlags & 3) {
    case modeRead: flags |= O_RDONLY; break;
    case modeWrite: flags |= O_WRONLY; break;
    case modeReadWrite: flags |= O_RDWR; break;
    default: return fail(ERROR_INVALID_PARAMETER);
  }
  if (nOpenFlags & modeCreate) flags |= O_CREAT | ((nOpenFlags & modeNoTruncate) ? 0 : O_TRUNC);

  if (InjectedFault("open", name)) return fail(WinErrorOf(errno));
  int fd;
  do {
    fd = ::open(name, flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return fail(WinErrorOf(errno));
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    // Windows cannot open a folder as a file.
    ::close(fd);
    return fail(ERROR_ACCESS_DENIED);
  }
  m_hFile = fd;
  m_nOpenFlags = nOpenFlags;
  m_strFileName = AbsolutePath(name);
  return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
  if (m_hFile == hFileNull) ThrowLastErrno(EBADF);
  if (nCount == 0) return 0;
  if (lpBuf == nullptr) ThrowLastErrno(EINVAL);
  if (InjectedFault("read", m_strFileName)) ThrowLastErrno(errno);
  // A file read returns all that was asked unless the end comes first.
  char* p = static_cast<char*>(lpBuf);
  UINT done = 0;
  while (done < nCount) {
    ssize_t n = ::read(m_hFile, p + done, nCount - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowLastErrno(errno);
    if (n == 0) break;
    done += static_cast<UINT>(n);
  }
  return done;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  if (m_hFile == hFileNull) ThrowLastErrno(EBADF);
  if (nCount == 0) return;
  if (lpBuf == nullptr) ThrowLastErrno(EINVAL);
  if (InjectedFault("write", m_strFileName)) ThrowLastErrno(errno);
  const char* p = static_cast<const char*>(lpBuf);
  UINT done = 0;
  while (done < nCount) {
    ssize_t n = ::write(m_hFile, p + done, nCount - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowLastErrno(errno);
    if (n == 0) ThrowLastErrno(ENOSPC);
    done += static_cast<UINT>(n);
  }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
  if (m_hFile == hFileNull) ThrowLastErrno(EBADF);
  int whence = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : -1;
  if (whence < 0) ThrowLastErrno(EINVAL);
  if (InjectedFault("seek", m_strFileName)) ThrowLastErrno(errno);
  off_t pos = ::lseek(m_hFile, static_cast<off_t>(lOff), whence);
  if (pos < 0) {
    // A position before the start is a bad seek (Windows: negative seek).
    int err = errno;
    throw new CFileException(CFileException::badSeek, err == EINVAL ? 131 : WinErrorOf(err), m_strFileName);
  }
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const {
  if (m_hFile == hFileNull) ThrowLastErrno(EBADF);
  struct stat st;
  if (::fstat(m_hFile, &st) != 0) ThrowLastErrno(errno);
  return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG dwNewLen) {
  if (m_hFile == hFileNull) ThrowLastErrno(EBADF);
  if (InjectedFault("truncate", m_strFileName)) ThrowLastErrno(errno);
  if (::ftruncate(m_hFile, static_cast<off_t>(dwNewLen)) != 0) ThrowLastErrno(errno);
}

ULONGLONG CFile::GetPosition() const {
  if (m_hFile == hFileNull) ThrowLastErrno(EBADF);
  off_t pos = ::lseek(m_hFile, 0, SEEK_CUR);
  if (pos < 0) ThrowLastErrno(errno);
  return static_cast<ULONGLONG>(pos);
}

void CFile::Flush() {
  if (m_hFile == hFileNull) return;
  if (InjectedFault("flush", m_strFileName)) ThrowLastErrno(errno);
  // Like FlushFileBuffers: onto the disk. Files that cannot be synced
  // (pipes, some device files) have nothing to flush.
  if (::fsync(m_hFile) != 0 && errno != EINVAL && errno != EROFS) ThrowLastErrno(errno);
}

void CFile::Close() {
  if (m_hFile == hFileNull) return;
  int fd = m_hFile;
  m_hFile = hFileNull;
  int injected = InjectedFault("close", m_strFileName);
  // The descriptor is released even when close reports an error.
  if (::close(fd) != 0 && errno != EINTR) ThrowLastErrno(errno);
  if (injected) ThrowLastErrno(injected);
}

void CFile::Abort() {
  if (m_hFile == hFileNull) return;
  ::close(m_hFile);
  m_hFile = hFileNull;
}

CString CFile::GetFileName() const {
  int slash = m_strFileName.ReverseFind('/');
  return m_strFileName.Mid(slash + 1);
}

CString CFile::GetFileTitle() const {
  CString name = GetFileName();
  int dot = name.ReverseFind('.');
  return dot > 0 ? name.Left(dot) : name;
}

void CFile::Remove(LPCTSTR lpszFileName) {
  CString name(lpszFileName);
  if (InjectedFault("remove", name) || ::unlink(name) != 0) {
    LONG win = WinErrorOf(errno);
    throw new CFileException(CFileException::OsErrorToException(win), win, name);
  }
}

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName) {
  CString oldName(lpszOldName), newName(lpszNewName);
  int err = InjectedFault("rename", oldName);
  if (err == 0) {
    // Windows does not replace an existing target; renameat2 refuses
    // atomically, and the fallback checks first where it is not supported.
    if (::renameat2(AT_FDCWD, oldName, AT_FDCWD, newName, RENAME_NOREPLACE) != 0) {
      err = errno;
      if (err == EINVAL || err == ENOSYS) {
        struct stat st;
        if (::lstat(newName, &st) == 0)
          err = EEXIST;
        else
          err = ::rename(oldName, newName) == 0 ? 0 : errno;
      }
    }
  }
  if (err != 0) {
    LONG win = WinErrorOf(err);
    throw new CFileException(CFileException::OsErrorToException(win), win, oldName);
  }
}

// ---- CStdioFile -------------------------------------------------------------------------------

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags) {
  CFileException error;
  if (!CStdioFile::Open(lpszFileName, nOpenFlags, &error))
    throw new CFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CStdioFile::~CStdioFile() { delete[] m_pBuffer; }

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  m_nBufPos = m_nBufEnd = 0;
  return CFile::Open(lpszFileName, nOpenFlags, pError);
}

BOOL CStdioFile::FillBuffer() {
  if (m_pBuffer == nullptr) m_pBuffer = new char[kBufferSize];
  m_nBufPos = 0;
  m_nBufEnd = CFile::Read(m_pBuffer, kBufferSize);
  return m_nBufEnd > 0;
}

int CStdioFile::PeekByte() {
  if (m_nBufPos >= m_nBufEnd && !FillBuffer()) return -1;
  return static_cast<unsigned char>(m_pBuffer[m_nBufPos]);
}

int CStdioFile::GetByte() {
  int c = PeekByte();
  if (c >= 0) ++m_nBufPos;
  return c;
}

void CStdioFile::DropReadBuffer() {
  UINT unread = m_nBufEnd - m_nBufPos;
  m_nBufPos = m_nBufEnd = 0;
  if (unread > 0) CFile::Seek(-static_cast<LONGLONG>(unread), current);
}

BOOL CStdioFile::ReadString(CString& rString) {
  rString.Empty();
  bool any = false;
  for (;;) {
    if (m_nBufPos >= m_nBufEnd && !FillBuffer()) return any ? TRUE : FALSE;
    any = true;
    const char* start = m_pBuffer + m_nBufPos;
    UINT avail = m_nBufEnd - m_nBufPos;
    const char* lf = static_cast<const char*>(std::memchr(start, '\n', avail));
    UINT take = lf ? static_cast<UINT>(lf - start) : avail;
    // Zero bytes cannot stand in a CString: they are skipped.
    for (UINT i = 0; i < take; ++i) rString.AppendChar(start[i]);
    m_nBufPos += take;
    if (lf) {
      ++m_nBufPos;
      int len = rString.GetLength();
      if (len > 0 && rString[len - 1] == '\r') rString.Truncate(len - 1);
      return TRUE;
    }
  }
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax) {
  if (lpsz == nullptr || nMax == 0) return nullptr;
  UINT n = 0;
  while (n + 1 < nMax) {
    int c = GetByte();
    if (c < 0) break;
    if (c == '\r' && PeekByte() == '\n') c = GetByte();
    lpsz[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  lpsz[n] = '\0';
  return n == 0 && nMax > 1 ? nullptr : lpsz;
}

void CStdioFile::WriteString(LPCTSTR lpsz) {
  if (lpsz == nullptr) ThrowLastErrno(EINVAL);
  Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
  char* p = static_cast<char*>(lpBuf);
  UINT done = 0;
  if (m_nBufPos < m_nBufEnd && nCount > 0) {
    done = m_nBufEnd - m_nBufPos < nCount ? m_nBufEnd - m_nBufPos : nCount;
    std::memcpy(p, m_pBuffer + m_nBufPos, done);
    m_nBufPos += done;
  }
  if (done < nCount) done += CFile::Read(p + done, nCount - done);
  return done;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount) {
  DropReadBuffer();
  CFile::Write(lpBuf, nCount);
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom) {
  DropReadBuffer();
  return CFile::Seek(lOff, nFrom);
}

void CStdioFile::SetLength(ULONGLONG dwNewLen) {
  DropReadBuffer();
  CFile::SetLength(dwNewLen);
}

ULONGLONG CStdioFile::GetPosition() const { return CFile::GetPosition() - (m_nBufEnd - m_nBufPos); }

void CStdioFile::Flush() {
  DropReadBuffer();
  CFile::Flush();
}

void CStdioFile::Close() {
  m_nBufPos = m_nBufEnd = 0;
  CFile::Close();
}

void CStdioFile::Abort() {
  m_nBufPos = m_nBufEnd = 0;
  CFile::Abort();
}
