// TraceLogger.h - one log channel of the logging library.
//
// Every logging class holds a CTraceLogger as a member, named after the class
// and taken from CTraceLog::GetInstance()->GetLogger(name, TRACELEVEL_PARENT).
// A call site sets the source location with SetLocation, then logs; the next
// message consumes the location. A channel writes only while its manager is
// alive: after the manager is deleted at exit, its channels write nothing.
#pragma once

#include "TraceLevel.h"

#include <cstdarg>

class CTraceLog;

class CTraceLogger {
 public:
  CTraceLogger(CTraceLog* pManager = NULL, LPCSTR pszName = NULL);
  CTraceLogger(const CTraceLogger& other);
  CTraceLogger& operator=(const CTraceLogger& other);
  virtual ~CTraceLogger();

  // Records the location of the next message: the file text cut to its first
  // 511 bytes (null leaves it empty) and the line.
  CTraceLogger& SetLocation(int nLine, LPCSTR pszFile);

  void Trace(LPCSTR pszFormat, ...) ZEL_PRINTF_FORMAT(2, 3);
  void Debug(LPCSTR pszFormat, ...) ZEL_PRINTF_FORMAT(2, 3);
  void Info(LPCSTR pszFormat, ...) ZEL_PRINTF_FORMAT(2, 3);
  void Warn(LPCSTR pszFormat, ...) ZEL_PRINTF_FORMAT(2, 3);
  void Error(LPCSTR pszFormat, ...) ZEL_PRINTF_FORMAT(2, 3);
  void Critical(LPCSTR pszFormat, ...) ZEL_PRINTF_FORMAT(2, 3);
  void Log(int nLevel, LPCSTR pszFormat, ...) ZEL_PRINTF_FORMAT(3, 4);
  // A message with an explicit location; the pending location stays.
  void LogAt(int nLevel, int nLine, LPCSTR pszFile, LPCSTR pszFormat, ...) ZEL_PRINTF_FORMAT(5, 6);
  void LogV(int nLevel, LPCSTR pszFormat, va_list args);

  // This channel's level in the manager's table (no name: the global level).
  void SetLevel(int nLevel);
  int GetLevel() const;

  LPCSTR GetName() const { return m_pszName; }
  CTraceLog* GetManager() const { return m_pManager; }
  int GetPendingLine() const { return m_nLine; }
  LPCSTR GetPendingFile() const { return m_szFile; }

 private:
  void CopyFrom(const CTraceLogger& other);
  void ReleaseName();
  // The manager when it still exists, else NULL.
  CTraceLog* LiveManager() const;

  enum { FILE_FIELD_SIZE = 512 };
  CTraceLog* m_pManager;
  char* m_pszName;
  char m_szFile[FILE_FIELD_SIZE];
  int m_nLine;
};

// Sets the location of the next message to this source line and file.
#define TRACE_LOCATION(logger) (logger).SetLocation(__LINE__, __FILE_NAME__)
