// File.h - exceptions and files of the platform layer: CException,
// CFileException, CInvalidArgException, CMemoryException, CFile and
// CStdioFile.
//
// In the platform layer (platform/include; the exceptions are implemented in
// platform/base/Exceptions.cpp, CFile and CStdioFile in platform/posix/File.cpp
// over the kernel's file handles). Used by the log
// manager, the settings and data files, the PDF writer and the report
// commands. Invariants: exceptions are thrown as pointers to heap objects
// (`throw new CFileException(...)`), caught as CException* and released with
// Delete(); file names are passed to the system as given (8-bit bytes);
// CStdioFile reads lines ending in LF or CR LF alike and writes bytes
// exactly as given.
#pragma once

#include "win/String.h"
#include "win/Types.h"

// ---- exceptions ---------------------------------------------------------------------
class CException {
 public:
  explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}
  virtual ~CException() = default;
  // Deletes a heap exception (the normal case); a stack one is left alone.
  virtual void Delete();
  // Copies the message (at most nMaxError-1 bytes and a terminator); FALSE
  // when there is none.
  virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;

 protected:
  BOOL m_bAutoDelete;
};

class CMemoryException : public CException {
 public:
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
};

// Thrown for an index outside a collection (Collections.h).
class CInvalidArgException : public CException {
 public:
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
};

[[noreturn]] void AfxThrowMemoryException();

class CFileException : public CException {
 public:
  enum {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile
  };

  explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszArchiveName = nullptr)
      : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName) {}

  // A text naming the cause and the file, e.g. "'x.txt' was not found.".
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

  // The cause for a Windows error code (Kernel.h ERROR_...) or an errno value.
  static int OsErrorToException(LONG lOsError);
  static int ErrnoToException(int nErrno);
  // Throw a new CFileException for the code; m_lOsError keeps the code given.
  [[noreturn]] static void ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = nullptr);
  [[noreturn]] static void ThrowErrno(int nErrno, LPCTSTR lpszFileName = nullptr);

  int m_cause;
  LONG m_lOsError;  // Windows error code (ERROR_...), -1 when unknown
  CString m_strFileName;
};

// A test seam for the file calls of the platform: when set, the hook is
// asked before each call on a file (the kernel's CreateFile, ReadFile,
// WriteFile, SetFilePointer, SetEndOfFile, FlushFileBuffers, CloseHandle,
// DeleteFile and MoveFile, and so CFile and every writer above them; inside
// ReplaceFileContents also the temporary file's owner and mode, the
// folder's open and sync and the removal of temporary files; the mail
// attachments' folder made and removed); a non-zero result is an errno
// value (e.g. ENOSPC from <cerrno>) that makes the call fail as if the
// system had reported it. operation is "open", "read", "write", "seek",
// "truncate", "flush", "close", "remove", "rename", "chown", "chmod" or
// "mkdtemp" (a folder made); path is the file's or folder's system name
// (UTF-8) as it was opened. A failed "close" still releases the handle.
typedef int (*PFN_FILE_FAULT_HOOK)(LPCSTR operation, LPCSTR path);

// ---- CFile ------------------------------------------------------------------------------
class CFile {
 public:
  enum OpenFlags {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
    osNoBuffer = 0x10000,
    osWriteThrough = 0x20000,
    osRandomAccess = 0x40000,
    osSequentialScan = 0x80000
  };
  enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };
  static inline const HANDLE hFileNull = INVALID_HANDLE_VALUE;

  CFile();
  // Opens the file; throws a CFileException* when that fails.
  CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
  virtual ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // modeCreate makes the file (truncated unless modeNoTruncate); share flags
  // are accepted and not enforced. On failure returns FALSE and fills
  // *pError when given.
  virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
  // Reads up to nCount bytes; returns the number read (0 at the end).
  virtual UINT Read(void* lpBuf, UINT nCount);
  // Writes all nCount bytes or throws (diskFull and so on).
  virtual void Write(const void* lpBuf, UINT nCount);
  // Returns the new position; a position before the start throws badSeek.
  virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetLength() const;
  virtual void SetLength(ULONGLONG dwNewLen);
  virtual ULONGLONG GetPosition() const;
  virtual void Flush();
  // Closes the file; throws when the system reports an error.
  virtual void Close();
  // Closes the file, ignoring errors.
  virtual void Abort();

  // The full path of the open file (made absolute when opened), its last
  // component, and that component without its extension.
  virtual CString GetFilePath() const { return m_strFileName; }
  virtual CString GetFileName() const;
  virtual CString GetFileTitle() const;
  virtual void SetFilePath(LPCTSTR lpszNewName) { m_strFileName = lpszNewName; }
  BOOL IsOpen() const { return m_hFile != hFileNull; }

  // Throw a CFileException* on failure. Rename does not replace an existing
  // target, as on Windows.
  static void Remove(LPCTSTR lpszFileName);
  static void Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);

  // Installs the fault hook (NULL removes it); returns the previous one.
  static PFN_FILE_FAULT_HOOK SetFaultHook(PFN_FILE_FAULT_HOOK pfnHook);

  HANDLE m_hFile;  // the kernel's file handle, hFileNull when closed

 protected:
  [[noreturn]] void ThrowLastErrno(int nErrno) const;
  // Throws the error the last handle call left in GetLastError.
  [[noreturn]] void ThrowLastError() const;
  CString m_strFileName;
  UINT m_nOpenFlags = 0;
};

// ---- CStdioFile --------------------------------------------------------------------------
// A buffered text file. Lines read end at LF; a CR before the LF is dropped.
class CStdioFile : public CFile {
 public:
  CStdioFile() = default;
  CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);
  ~CStdioFile() override;

  BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
  // The next line without its line end; FALSE at the end of the file (a last
  // line without LF is still returned, TRUE).
  virtual BOOL ReadString(CString& rString);
  // Like fgets: at most nMax-1 bytes, a CR LF line end stored as "\n";
  // NULL at the end of the file.
  virtual LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
  // Writes the text's bytes as they are.
  virtual void WriteString(LPCTSTR lpsz);

  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  void SetLength(ULONGLONG dwNewLen) override;
  ULONGLONG GetPosition() const override;
  void Flush() override;
  void Close() override;
  void Abort() override;

 private:
  // Reads one byte; -1 at the end of the file.
  int GetByte();
  int PeekByte();
  BOOL FillBuffer();
  // Gives back the unread buffered bytes so the file handle is at the
  // logical position again.
  void DropReadBuffer();

  static const UINT kBufferSize = 8192;
  char* m_pBuffer = nullptr;
  UINT m_nBufPos = 0;
  UINT m_nBufEnd = 0;
};
