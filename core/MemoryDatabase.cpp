// MemoryDatabase.cpp - the in-memory reference database: the singleton and
// its holder, running the data script (single run, then the statement-by-
// statement run that finds the failing statement), the revisions, the name
// look-ups and loading a text resource.
#include "MemoryDatabase.h"

#include "DynamicRecordSetSqlite.h"
#include "TraceLog.h"
#include "win/Resource.h"

#include <sqlite3.h>

#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace {
const char kCommandEnd[] = "|COMMAND-END|";
const int kCommandEndLength = sizeof(kCommandEnd) - 1;

int IgnoreRows(void*, int, char**, char**) { return 0; }

// Every marker of the text becomes ';', in place; *pPositions gets where
// those ';' stand, so that RestoreMarkers can give the text as it was.
void ReplaceMarkers(CString& strText, std::vector<int>* pPositions) {
  const int nLength = strText.GetLength();
  char* p = strText.GetBuffer();
  const std::string_view text(p, static_cast<size_t>(nLength));
  size_t nRead = 0, nWrite = 0;
  for (;;) {
    const size_t nMarker = text.find(kCommandEnd, nRead);
    const size_t nEnd = nMarker == std::string_view::npos ? text.size() : nMarker;
    if (nWrite != nRead) std::memmove(p + nWrite, p + nRead, nEnd - nRead);
    nWrite += nEnd - nRead;
    if (nMarker == std::string_view::npos) break;
    pPositions->push_back(static_cast<int>(nWrite));
    p[nWrite++] = ';';
    nRead = nMarker + kCommandEndLength;
  }
  strText.ReleaseBuffer(static_cast<int>(nWrite));
}

CString RestoreMarkers(const CString& strText, const std::vector<int>& positions) {
  std::string text;
  text.reserve(static_cast<size_t>(strText.GetLength()) + positions.size() * (kCommandEndLength - 1));
  int nFrom = 0;
  for (int nPos : positions) {
    text.append(strText.GetString() + nFrom, static_cast<size_t>(nPos - nFrom));
    text += kCommandEnd;
    nFrom = nPos + 1;
  }
  text.append(strText.GetString() + nFrom, static_cast<size_t>(strText.GetLength() - nFrom));
  return CString(text.data(), static_cast<int>(text.size()));
}

// The progress handler runs every kProgressSteps virtual-machine steps of a
// statement; few statements of the product's script take that many. A step
// can be dear (randomblob of the longest value allowed), so the interval is
// short enough that the time bound is read often.
const int kProgressSteps = 100;

// No text or blob of the reference data comes near this; a script that
// builds larger ones fails instead of exhausting memory.
const int kMaxValueLength = 16 << 20;

// "lastError [%d] '%s'" with the thread's last error and the system's text
// for it (without the line break that text ends with).
void LogLastError(CTraceLogger& log) {
  DWORD dwError = GetLastError();
  LPSTR pszMessage = NULL;
  FormatMessage(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL,
                dwError, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPSTR>(&pszMessage), 0, NULL);
  CString strMessage(pszMessage);
  if (pszMessage) LocalFree(pszMessage);
  strMessage.TrimRight("\r\n");
  TRACE_LOCATION(log).Error("lastError [%d] '%s'", static_cast<int>(dwError), (LPCTSTR)strMessage);
}
}  // namespace

CMemoryDatabaseDestroyer g_MemoryDatabaseDestroyer;

// A runaway script (a recursive query without end, cheap steps making huge
// values) fails with SQLite's "interrupted" after 1e7 steps or 2 s of
// processor time and 16 s more per megabyte of script: the product's 1.1 MB
// take under 1e6 steps and 0.1 s, some 10 s under callgrind, within their
// 20 s; a short hostile script ends after 2 s. Processor time, not wall
// time, so that a busy machine does not stop the start. SQLite's heap is
// capped so that a script building huge tables or sorts fails with "out of
// memory" instead of exhausting the machine; the built-in data takes a few
// megabytes.
const CMemoryDatabase::ScriptBudget CMemoryDatabase::kDefaultScriptBudget = {10000000L, 2000L, 16000L, 256LL << 20};

struct CMemoryDatabase::ScriptProgress {
  long nCalls;
  long nMaxCalls;
  std::clock_t start;
  std::clock_t maxTicks;
};

int CMemoryDatabase::StopRunawayScript(void* pProgress) {
  auto* p = static_cast<ScriptProgress*>(pProgress);
  if (++p->nCalls > p->nMaxCalls) return 1;
  return std::clock() - p->start > p->maxTicks ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Singleton
// ---------------------------------------------------------------------------

CMemoryDatabase* CMemoryDatabase::GetInstance() { return CSingletonSlot<CMemoryDatabase>::Get(); }

void CMemoryDatabase::SetDestroyer(CSingletonDestroyer<CMemoryDatabase>* pDestroyer) {
  CSingletonSlot<CMemoryDatabase>::SetDestroyer(pDestroyer);
}

CMemoryDatabase::CMemoryDatabase()
    : m_log(CTraceLog::GetInstance()->GetLogger("CMemoryDatabase", TRACELEVEL_PARENT)),
      m_pDb(NULL),
      m_budget(kDefaultScriptBudget),
      m_nMajor(-1),
      m_nMedium(-1),
      m_nMinor(-1),
      m_nBuild(-1),
      m_nLastError(0) {}

CMemoryDatabase::~CMemoryDatabase() {
  Close();
  CSingletonSlot<CMemoryDatabase>::Release(this);
}

// ---------------------------------------------------------------------------
// Opening and running the script
// ---------------------------------------------------------------------------

BOOL CMemoryDatabase::Open(CString strScript) {
  // One budget for both runs: the fallback cannot double what a hostile
  // script takes.
  const double dMilliseconds =
      m_budget.nMilliseconds + m_budget.nMillisecondsPerMB * (strScript.GetLength() / double(1 << 20));
  ScriptProgress progress = {0, m_budget.nSteps / kProgressSteps, std::clock(),
                             static_cast<std::clock_t>(dMilliseconds * (CLOCKS_PER_SEC / 1000.0))};
  if (!OpenConnection(&progress)) return FALSE;

  // The single run works on the text itself: no copy of the script.
  std::vector<int> markers;
  ReplaceMarkers(strScript, &markers);
  BOOL bOk = TRUE;
  if (ExecuteInTransaction(strScript) != SQLITE_OK) {
    TRACE_LOCATION(m_log).Error("%s", "error executing single sql. executing command by command...");
    // On a fresh database: the statements of the single run that went
    // through would otherwise fail again ("table ... already exists") and be
    // blamed in place of the one that failed.
    bOk = OpenConnection(&progress) && ExecuteCommandByCommand(RestoreMarkers(strScript, markers));
  }
  // The step and time budget and the script's confinement end with the
  // script; later queries (the program's own) run without them, but still
  // under the heap cap, the value length limit and the ban on attaching
  // databases, which stay for the run.
  if (m_pDb) sqlite3_progress_handler(m_pDb, 0, NULL, NULL);
  if (m_pDb) sqlite3_set_authorizer(m_pDb, NULL, NULL);
  if (!bOk) return FALSE;
  ReadRevisions();
  return TRUE;
}

BOOL CMemoryDatabase::OpenConnection(ScriptProgress* pProgress) {
  Close();
  int rc = sqlite3_open(":memory:", &m_pDb);
  if (rc != SQLITE_OK) {
    SetLastError(rc);
    // sqlite3_open hands out a connection even when it fails; it only
    // carried the error message.
    sqlite3_close(m_pDb);
    m_pDb = NULL;
    return FALSE;
  }
  sqlite3_limit(m_pDb, SQLITE_LIMIT_LENGTH, kMaxValueLength);
  // The script is data, and may come from a language pack beside the
  // program: it attaches no database file, now or later.
  sqlite3_limit(m_pDb, SQLITE_LIMIT_ATTACHED, 0);
  sqlite3_hard_heap_limit64(m_budget.nHeapBytes);
  // Sorts, temporary indexes and the like stay in memory, under the heap
  // cap: they would otherwise spill into files in the temporary folder,
  // beyond the cap. Set before the authorizer, which refuses PRAGMA.
  Execute("PRAGMA temp_store = MEMORY");
  sqlite3_progress_handler(m_pDb, kProgressSteps, StopRunawayScript, pProgress);
  sqlite3_set_authorizer(m_pDb, AuthorizeScript, this);
  return TRUE;
}

int CMemoryDatabase::AuthorizeScript(void* pThis, int nAction, const char* psz3, const char* psz4, const char*,
                                     const char*) {
  switch (nAction) {
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_INDEX:
    case SQLITE_REINDEX:  // asked for by CREATE UNIQUE INDEX
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_READ:
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT: return SQLITE_OK;
    case SQLITE_FUNCTION:
      if (psz4 == nullptr || sqlite3_stricmp(psz4, "load_extension") != 0) return SQLITE_OK;
      break;
    default: break;
  }
  static const struct {
    int nAction;
    const char* pszName;
  } kNames[] = {{SQLITE_ATTACH, "ATTACH"},
                {SQLITE_DETACH, "DETACH"},
                {SQLITE_PRAGMA, "PRAGMA"},
                {SQLITE_FUNCTION, "function"},
                {SQLITE_ALTER_TABLE, "ALTER TABLE"},
                {SQLITE_CREATE_VTABLE, "CREATE VIRTUAL TABLE"},
                {SQLITE_CREATE_TRIGGER, "CREATE TRIGGER"},
                {SQLITE_CREATE_VIEW, "CREATE VIEW"},
                {SQLITE_CREATE_TEMP_TABLE, "CREATE TEMP TABLE"},
                {SQLITE_CREATE_TEMP_INDEX, "CREATE TEMP INDEX"}};
  CString strWhat;
  strWhat.Format("action %d", nAction);
  for (const auto& n : kNames)
    if (n.nAction == nAction) strWhat = n.pszName;
  const char* pszDetail = nAction == SQLITE_FUNCTION ? psz4 : psz3;
  auto* self = static_cast<CMemoryDatabase*>(pThis);
  TRACE_LOCATION(self->m_log)
      .Error("data script refused: %s '%s' (a data script only makes and fills tables in memory)", (LPCTSTR)strWhat,
             pszDetail != nullptr ? pszDetail : "");
  return SQLITE_DENY;
}

BOOL CMemoryDatabase::ExecuteCommandByCommand(const CString& strScript) {
  CString strText(strScript);
  strText.Remove('\r');
  strText.Replace("\n\n", "\n");

  // Walks the text by position rather than cutting off what has run, so the
  // run stays linear in the length of the script.
  const int nLength = strText.GetLength();
  int nPos = 0;
  while (nPos < nLength) {
    CString strStatement;
    int nMarker = strText.Find(kCommandEnd, nPos);
    if (nMarker < 0) {
      strStatement = strText.Mid(nPos);
      nPos = nLength;
    } else {
      strStatement = strText.Mid(nPos, nMarker - nPos);
      nPos = nMarker + kCommandEndLength;
      if (nPos < nLength && strText[nPos] == '\n') ++nPos;  // the line feed after the marker, nothing else
    }
    int rc = Execute(strStatement);
    if (rc != SQLITE_OK) {
      TRACE_LOCATION(m_log).Error("error executing '%s'", (LPCTSTR)strStatement);
      SetLastError(rc);
      return FALSE;
    }
  }
  return TRUE;
}

int CMemoryDatabase::Execute(LPCSTR pszSql) { return sqlite3_exec(m_pDb, pszSql, IgnoreRows, NULL, NULL); }

int CMemoryDatabase::ExecuteInTransaction(LPCSTR pszSql) {
  // One transaction rather than one per statement.
  int rc = Execute("BEGIN");
  if (rc == SQLITE_OK) rc = Execute(pszSql);
  if (rc == SQLITE_OK) rc = Execute("COMMIT");
  bool ownTransaction = rc == SQLITE_ERROR && !sqlite3_get_autocommit(m_pDb) &&
                        std::strstr(sqlite3_errmsg(m_pDb), "within a transaction") != nullptr;
  if (rc != SQLITE_OK && !sqlite3_get_autocommit(m_pDb)) Execute("ROLLBACK");
  // A script that opens its own transaction runs as it is: the rollback has
  // undone what ran before its BEGIN.
  if (ownTransaction) rc = Execute(pszSql);
  return rc;
}

void CMemoryDatabase::Close() {
  if (m_pDb) sqlite3_close(m_pDb);
  m_pDb = NULL;
}

// ---------------------------------------------------------------------------
// Revisions and look-ups
// ---------------------------------------------------------------------------

BOOL CMemoryDatabase::ReadRevisions() {
  m_nMajor = m_nMedium = m_nMinor = m_nBuild = 0;
  m_strRevision.Empty();

  CDynamicRecordSetSqlite rs;
  if (!rs.Open(m_pDb,
               "SELECT * FROM mid_revisions ORDER BY major DESC, medium DESC, minor DESC, build DESC, "
               "revision_date DESC") ||
      !rs.MoveNext()) {
    rs.Close();
    return FALSE;
  }
  m_nMajor = rs.GetLong("major", 1);
  m_nMedium = rs.GetLong("medium", 1);
  m_nMinor = rs.GetLong("minor", 1);
  m_nBuild = rs.GetLong("build", 1);
  rs.Close();

  if (!rs.Open(m_pDb, "SELECT * FROM MDB_REVISIONS ORDER BY RevisionDate DESC") || !rs.MoveNext()) {
    rs.Close();
    return FALSE;
  }
  m_strRevision = rs.GetString("Revision", 1);
  rs.Close();
  return TRUE;
}

CString CMemoryDatabase::LookupName(int nId, const CString& strTable, const CString& strColumn) {
  if (nId <= 0) return CString();

  // The names come from the program's own code; one that is not a plain
  // SQL name is refused rather than spliced into the query.
  if (IsPlainSqlName(strTable) && IsPlainSqlName(strColumn)) {
    CString strSql;
    strSql.Format("SELECT %s FROM %s WHERE id=%d", (LPCTSTR)strColumn, (LPCTSTR)strTable, nId);
    CDynamicRecordSetSqlite rs;
    if (rs.Open(m_pDb, strSql) && rs.MoveNext()) {
      CString strName = rs.GetString(1, 1);
      rs.Close();
      return strName;
    }
    rs.Close();
  }
  CString strMissing;
  strMissing.Format("[%d]", nId);
  return strMissing;
}

BOOL CMemoryDatabase::IsDnSize(int nSizeId) {
  CString strSize = LookupName(nSizeId, "mid_sizes", "size");
  return strSize.GetLength() >= 2 && strSize.Left(2) == "DN";
}

void CMemoryDatabase::SetLastError(int nResult) {
  m_nLastError = nResult;
  m_strLastError = GetLastErrorText();
}

CString CMemoryDatabase::GetLastErrorText() const {
  // sqlite3_errmsg of a null connection is SQLite's "out of memory" text.
  return CString(sqlite3_errmsg(m_pDb));
}

// ---------------------------------------------------------------------------
// Text resources
// ---------------------------------------------------------------------------

BOOL CMemoryDatabase::LoadTextResource(CString& strText, UINT nID, HMODULE hModule) {
  strText.Empty();
  CTraceLogger log = CTraceLog::GetInstance()->GetLogger("CMemoryDatabase", TRACELEVEL_PARENT);

  LPCSTR pszFailedCall = nullptr;
  if (!GetResourceText(hModule, MAKEINTRESOURCE(nID), RT_RCDATA, strText, &pszFailedCall)) {
    // The failed call's name is data: "FindResource '%d' failed" and so on.
    TRACE_LOCATION(log).Error("%s '%d' failed", pszFailedCall, static_cast<int>(nID));
    // A failed lock leaves no error code of its own.
    if (std::strcmp(pszFailedCall, "LockResource") != 0) LogLastError(log);
    return FALSE;
  }
  return !strText.IsEmpty();
}
