// TraceLog.h - the process-wide log manager of the logging library.
//
// A singleton (GetInstance) that hands out channels, keeps the table of
// channel levels and writes every message that passes the level test as one
// line of the log file. The program opens it once during static start-up;
// its holder (CSingletonDestroyer<CTraceLog>) deletes it at exit, which writes
// the END line. Each line is appended under a named mutex shared by every
// running copy of the program file, waited for at most 150 ms.
//
// Sections: channel side (levels, GetLogger), file side (Open, ReadConfig,
// Close, Attach, setters), writing (Write, ExpandToken, FormatText).
#pragma once

#include "SingletonDestroyer.h"
#include "TraceLevel.h"
#include "TraceLogger.h"

#include <cstdarg>
#include <string>
#include <unordered_map>
#include <vector>

class CTraceLog {
 public:
  enum {
    MESSAGE_BUFFER_SIZE = 4096,
    LINE_BUFFER_SIZE = 5120,
    CONFIG_VALUE_SIZE = 32767,
    MUTEX_WAIT_MS = 150,
  };

  // The manager; created on the first call. After its holder has deleted it
  // at exit, an inert manager that writes nothing is returned instead.
  static CTraceLog* GetInstance();
  // TRUE while p points to a manager that has not been destroyed.
  static BOOL IsAlive(const CTraceLog* p);
  // Called by the holder: registers it (NULL from a holder that is gone).
  static void SetDestroyer(CSingletonDestroyer<CTraceLog>* pDestroyer);

  CTraceLog();
  virtual ~CTraceLog();

  // ---- channel side ----
  CTraceLogger GetLogger(LPCSTR pszChannel, int nLevel);
  void SetChannelLevel(int nLevel, LPCSTR pszChannel);
  int GetChannelLevel(LPCSTR pszChannel) const;
  void ReleaseLogger(LPCSTR pszChannel);

  // ---- file side ----
  BOOL Open(LPCSTR pszFileName, BOOL bFileNameWithDate, BOOL bAppendToLogFile, BOOL bFlushBuffers, LPCSTR pszLogFolder,
            DWORD dwMaxSize, int nLevel);
  BOOL Open(LPCSTR pszFileName, int nLevel);
  BOOL ReadConfig(LPCSTR pszConfigFile, int nDefaultLevel);
  void Close();
  BOOL IsOpen() const;
  BOOL Attach(CTraceLog* pOther);
  BOOL GetFileHandle(HANDLE* phFile) const;
  void SetFlushBuffers(BOOL b) { m_bFlushBuffers = b; }
  void SetFileNameWithDate(BOOL b) { m_bFileNameWithDate = b; }
  void SetAppendToLogFile(BOOL b) { m_bAppendToLogFile = b; }
  void SetLogFileName(LPCSTR psz) { StoreText(&m_pszFileName, psz); }
  void SetLogFolder(LPCSTR psz) { StoreText(&m_pszLogFolder, psz); }
  void SetLogFormat(LPCSTR psz);
  void SetMaxLogFileSize(DWORD dwBytes) { SetMaxLogFileSize64(dwBytes); }
  // Sizes beyond 32 bits, as the configuration file can give them.
  void SetMaxLogFileSize64(ULONGLONG qwBytes);

  LPCSTR GetLogFileName() const { return m_pszFileName; }
  LPCSTR GetLogFormat() const;
  BOOL GetFlushBuffers() const { return m_bFlushBuffers; }
  BOOL GetFileNameWithDate() const { return m_bFileNameWithDate; }
  BOOL GetAppendToLogFile() const { return m_bAppendToLogFile; }
  ULONGLONG GetMaxLogFileSize() const { return m_bSizeLimit ? m_qwMaxSize : 0; }
  int GetGlobalLevel() const { return m_nGlobalLevel; }

  // ---- writing ----
  // args NULL: the format is copied as it stands (START, END, separator).
  void Write(int nLevel, int nLine, LPCSTR pszFile, LPCSTR pszChannel, LPCSTR pszFormat, va_list* args);
  void Write(int nLevel, LPCSTR pszChannel, LPCSTR pszFormat, va_list* args);
  // Appends the value of one token to the line being built.
  void ExpandToken(std::string& line, LPCSTR pszToken, int nLevel, int nLine, LPCSTR pszFile, LPCSTR pszChannel);
  // The message text into buf (cut to size-1); returns FALSE on a format fault.
  BOOL FormatText(char* buf, int nSize, LPCSTR pszFormat, va_list* args);

  // The MaxLogFileSize value of a configuration file in bytes (0 = no limit).
  static ULONGLONG ParseMaxLogFileSize(LPCSTR pszValue);

  CTraceLog(const CTraceLog&) = delete;
  CTraceLog& operator=(const CTraceLog&) = delete;

 private:
  // One piece of the line format: text copied as it stands (literal text
  // and unknown tokens) or a token expanded for each line.
  enum class Token { Text, Message, Level, Line, File, Date, Time, Process, Thread, Logger };
  struct FormatPart {
    Token token;
    std::string text;
  };

  static void StoreText(char** ppsz, LPCSTR psz);
  // The token of that name; Token::Text for a name that is none.
  static Token TokenNamed(const char* pszName, size_t nLength);
  // Splits the line format into m_formatParts, once per format.
  void ParseLogFormat();
  void ExpandPart(std::string& line, Token token, int nLevel, int nLine, LPCSTR pszFile, LPCSTR pszChannel);
  BOOL WouldWrite(int nLevel, LPCSTR pszChannel) const;
  void WriteStartLine();
  // Appends m_line and a line feed to the file under the named mutex.
  void WriteLine();
  std::string ProgramPath() const;

  std::unordered_map<std::string, int> m_channelLevels;
  HANDLE m_hProcess;
  HANDLE m_hFile;
  char* m_pszFileName;
  HANDLE m_hMutex;
  char m_szMessage[MESSAGE_BUFFER_SIZE];
  char* m_pszLineFormat;
  BOOL m_bFlushBuffers;
  BOOL m_bFileNameWithDate;
  char* m_pszLogFolder;
  BOOL m_bAppendToLogFile;
  BOOL m_bSizeLimit;
  ULONGLONG m_qwMaxSize;
  int m_nGlobalLevel;
  // The line format split into its parts (see ParseLogFormat).
  std::vector<FormatPart> m_formatParts;
  // The line being built (bounded to LINE_BUFFER_SIZE - 1 characters) and
  // the clock reading its DATE and TIME tokens share.
  std::string m_line;
  SYSTEMTIME m_lineTime;
  BOOL m_bHaveTime;
  // The DATE text of the day it was last made for (year, month, day; all
  // zero before the first, which no date matches: no month is 0).
  char m_szDate[32];
  WORD m_wDateMade[3];
  // The log file's size as this manager last knew it under the mutex (see
  // WriteLine); not known after opening or when a call on the file failed.
  ULONGLONG m_qwFileSize;
  BOOL m_bFileSizeKnown;
};

typedef CSingletonDestroyer<CTraceLog> CTraceLogDestroyer;
