// MemoryDatabase.h - CMemoryDatabase, the in-memory reference database, and
// its holder.
//
// In the data and sizing core. At start-up the application loads the
// program's SQL data script (RCDATA 105) with LoadTextResource and hands it
// to Open, which runs it into a fresh in-memory SQLite database; every query
// of the system then runs on GetHandle through record sets
// (CDynamicRecordSetSqlite). The singleton also knows the version of the
// device data (newest row of mid_revisions) and the revision of the fluid
// data (newest row of MDB_REVISIONS), looks names up by id, and keeps the
// last SQLite failure for the start-up error message.
//
// Invariants: m_pDb is null exactly while closed; the four version numbers
// are -1 until ReadRevisions has run; the script is only read, never kept.
#pragma once

#include "win/Afx.h"

#include "SingletonDestroyer.h"
#include "TraceLogger.h"

struct sqlite3;

class CMemoryDatabase {
 public:
  // The singleton, created on first use and deleted at exit by its holder.
  static CMemoryDatabase* GetInstance();
  // Called by the holder: registers it (NULL from a holder that is gone).
  static void SetDestroyer(CSingletonDestroyer<CMemoryDatabase>* pDestroyer);

  // Closed; version numbers -1; both texts empty; last error 0.
  CMemoryDatabase();
  // Closes the connection when one is open.
  virtual ~CMemoryDatabase();

  CMemoryDatabase(const CMemoryDatabase&) = delete;
  CMemoryDatabase& operator=(const CMemoryDatabase&) = delete;

  // What one Open may spend on its script before the script fails: SQLite's
  // virtual-machine steps and the processor time of both runs together
  // (SQLITE_INTERRUPT past either; the time is nMilliseconds and
  // nMillisecondsPerMB for each megabyte of the script, as loading data
  // takes time in proportion to its text), and SQLite's heap, temporary
  // storage included (SQLITE_NOMEM past it; the cap is SQLite's,
  // process-wide, and stays after the script).
  struct ScriptBudget {
    long nSteps;
    long nMilliseconds;
    long nMillisecondsPerMB;
    long long nHeapBytes;
  };
  // The budget of the program's start: the product's script takes a small
  // part of each, also under a profiler.
  static const ScriptBudget kDefaultScriptBudget;
  // The budget of the next Open calls (tests make it small).
  void SetScriptBudget(const ScriptBudget& budget) { m_budget = budget; }

  // Discards an earlier database, opens a fresh in-memory one and runs the
  // script into it: first as one run with every "|COMMAND-END|" read as ';',
  // and when that fails, statement by statement from the first again, so
  // that the log names the failing statement. Then reads the revisions.
  // TRUE when every statement ran (whatever the revisions gave); FALSE with
  // the last error recorded otherwise. The database stays open after a
  // failing script, holding what ran before the failure. The one run is
  // made in one transaction, on the text itself (markers become ';' in
  // place): hand the script over (std::move) and it is not copied.
  BOOL Open(CString strScript);
  // sqlite3_close when open; the handle becomes null.
  void Close();
  // The connection (null when closed); record sets are opened on it.
  sqlite3* GetHandle() const { return m_pDb; }

  // Fills the version numbers from the newest mid_revisions row (0 each
  // when there is none) and the revision text from the newest MDB_REVISIONS
  // row (empty when there is none); FALSE when either yields no row.
  BOOL ReadRevisions();
  // The text of column in the row of table whose id is nId: "" for an id of
  // 0 or less (no query) and for a NULL value; "[%d]" of the id when no row
  // is read (no such id, a failing query, or a table or column that is not a
  // plain SQL name). Never fails.
  CString LookupName(int nId, const CString& strTable, const CString& strColumn);
  // TRUE when the size text of that mid_sizes row begins with "DN" (a metric
  // nominal size; case-sensitive).
  BOOL IsDnSize(int nSizeId);

  // Records a failure: m_nLastError = nResult, m_strLastError = the
  // connection's error message now.
  void SetLastError(int nResult);
  // The connection's error message now.
  CString GetLastErrorText() const;

  // The RCDATA resource nID of hModule (NULL: the program) as text, up to
  // its end or its first zero byte. TRUE when the text is not empty; a
  // missing resource logs why and leaves the text empty.
  static BOOL LoadTextResource(CString& strText, UINT nID, HMODULE hModule);

 private:
  CTraceLogger m_log;
  sqlite3* m_pDb;
  ScriptBudget m_budget;

 public:
  // Read by the application (start-up log line, failure message), the About
  // dialog and the sizing calculator.
  int m_nMajor;
  int m_nMedium;
  int m_nMinor;
  int m_nBuild;
  CString m_strRevision;
  int m_nLastError;
  CString m_strLastError;

 private:
  // Runs one SQL text with sqlite3_exec; the SQLite result code.
  int Execute(LPCSTR pszSql);
  // The single run of a script whose markers are ';' already: one
  // sqlite3_exec inside BEGIN ... COMMIT (rolled back when it fails).
  int ExecuteInTransaction(LPCSTR pszSql);
  // The statement-by-statement run of the script; FALSE at the first
  // statement that fails (logged, last error recorded).
  BOOL ExecuteCommandByCommand(const CString& strScript);
  // What the progress handler counts while a script runs.
  struct ScriptProgress;
  // Closes the connection and opens a fresh in-memory one whose script run
  // is bounded (steps and processor time counted in *pProgress, value
  // length, SQLite's heap with temporary storage kept in it) and confined to
  // what a data script does (AuthorizeScript).
  BOOL OpenConnection(ScriptProgress* pProgress);
  // The progress handler: nonzero (stop) once the budget is spent.
  static int StopRunawayScript(void* pProgress);
  // The authorizer while the script runs: creating, filling and dropping
  // tables and indexes of the in-memory database, and reading them; every
  // other action (ATTACH, DETACH, PRAGMA, ...) is denied and logged.
  static int AuthorizeScript(void* pThis, int nAction, const char* psz3, const char* psz4, const char* pszDb,
                             const char* pszTrigger);
};

typedef CSingletonDestroyer<CMemoryDatabase> CMemoryDatabaseDestroyer;
// The holder of the singleton, a static object of the core library.
extern CMemoryDatabaseDestroyer g_MemoryDatabaseDestroyer;
