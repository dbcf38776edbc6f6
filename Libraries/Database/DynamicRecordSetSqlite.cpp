// DynamicRecordSetSqlite.cpp - the SQLite record set: Open with its trial
// step, the cursor moves and the column getters.
#include "DynamicRecordSetSqlite.h"

#include "TraceLog.h"

#include <cctype>

CDynamicRecordSetSqlite::CDynamicRecordSetSqlite()
    : m_log(CTraceLog::GetInstance()->GetLogger("CDynamicRecordSetSqlite", TRACELEVEL_PARENT)),
      m_pStmt(NULL),
      m_eRowState(ROWS_AHEAD) {}

CDynamicRecordSetSqlite::~CDynamicRecordSetSqlite() { Close(); }

BOOL CDynamicRecordSetSqlite::Open(sqlite3* pDb, const CString& strSql) {
  Close();
  if (!pDb) return FALSE;
  // The legacy form on purpose: a statement compiled here is used at once
  // and never outlives a schema change.
  if (sqlite3_prepare(pDb, strSql, -1, &m_pStmt, NULL) != SQLITE_OK) {
    sqlite3_finalize(m_pStmt);  // harmless on null
    m_pStmt = NULL;
    return FALSE;
  }
  if (!m_pStmt) return FALSE;  // the text held no statement (blank or a comment)

  int rc = sqlite3_step(m_pStmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    Close();
    return FALSE;
  }
  if (IsPlainQuery()) {
    // Undoing the trial of a query costs nothing but its first row.
    sqlite3_reset(m_pStmt);
    m_eRowState = ROWS_AHEAD;
  } else {
    // The trial step already did what the statement does; resetting and
    // stepping again would do it a second time (insert the row twice, fail
    // on a table that now exists). Its outcome is kept instead.
    m_eRowState = rc == SQLITE_ROW ? TRIAL_ROW_PENDING : ROWS_DONE;
  }
  m_strSql = strSql;
  return TRUE;
}

void CDynamicRecordSetSqlite::Close() {
  if (m_pStmt) sqlite3_finalize(m_pStmt);
  m_pStmt = NULL;
  m_strSql.Empty();
  m_eRowState = ROWS_AHEAD;
}

BOOL CDynamicRecordSetSqlite::IsPlainQuery() const {
  return m_pStmt && sqlite3_column_count(m_pStmt) > 0 && sqlite3_stmt_readonly(m_pStmt);
}

BOOL CDynamicRecordSetSqlite::Requery(std::initializer_list<LONG> values) {
  if (!IsPlainQuery()) return FALSE;
  sqlite3_reset(m_pStmt);
  sqlite3_clear_bindings(m_pStmt);
  m_eRowState = ROWS_AHEAD;
  int nParameter = 1;
  for (LONG nValue : values) {
    if (sqlite3_bind_int(m_pStmt, nParameter++, static_cast<int>(nValue)) != SQLITE_OK) return FALSE;
  }
  return TRUE;
}

BOOL CDynamicRecordSetSqlite::MoveFirst() {
  if (IsPlainQuery()) {
    sqlite3_reset(m_pStmt);
    m_eRowState = ROWS_AHEAD;
  }
  return TRUE;
}

BOOL CDynamicRecordSetSqlite::MoveNext() {
  if (!m_pStmt) return FALSE;
  switch (m_eRowState) {
    case TRIAL_ROW_PENDING: m_eRowState = ROWS_AHEAD; return TRUE;
    case ROWS_DONE:
      // sqlite3_step would reset itself here and start the statement over.
      return FALSE;
    case ROWS_AHEAD: break;
  }
  if (sqlite3_step(m_pStmt) == SQLITE_ROW) return TRUE;
  m_eRowState = ROWS_DONE;
  return FALSE;
}

int CDynamicRecordSetSqlite::FindColumn(LPCSTR pszName) const {
  if (!m_pStmt || !pszName) return -1;
  int n = sqlite3_column_count(m_pStmt);
  for (int i = 0; i < n; ++i) {
    const char* col = sqlite3_column_name(m_pStmt, i);
    if (col && std::strcmp(col, pszName) == 0) return i + 1;
  }
  return -1;
}

int CDynamicRecordSetSqlite::ColumnIndex(int nColumn) const {
  if (!m_pStmt || nColumn < 1 || nColumn > sqlite3_column_count(m_pStmt)) return -1;
  return nColumn - 1;
}

// ---- getters by number ---------------------------------------------------------

BOOL CDynamicRecordSetSqlite::GetBool(int nColumn, int) const {
  int i = ColumnIndex(nColumn);
  return i >= 0 && sqlite3_column_int(m_pStmt, i) != 0;
}

LONG CDynamicRecordSetSqlite::GetLong(int nColumn, int) const {
  int i = ColumnIndex(nColumn);
  if (i < 0) return 0;
  // Cut to the low 32 bits through the unsigned type: well defined, and the
  // two's-complement reading gives -1 back for -1.
  return static_cast<LONG>(static_cast<DWORD>(sqlite3_column_int64(m_pStmt, i)));
}

double CDynamicRecordSetSqlite::GetDouble(int nColumn, int) const {
  int i = ColumnIndex(nColumn);
  return i < 0 ? 0.0 : sqlite3_column_double(m_pStmt, i);
}

CString CDynamicRecordSetSqlite::GetString(int nColumn, int) const {
  int i = ColumnIndex(nColumn);
  if (i < 0) return CString();
  const unsigned char* text = sqlite3_column_text(m_pStmt, i);
  if (!text) return CString();
  return CString(reinterpret_cast<LPCSTR>(text), sqlite3_column_bytes(m_pStmt, i));
}

COleDateTime CDynamicRecordSetSqlite::GetDateTime(int nColumn, int) const {
  COleDateTime invalid;
  invalid.SetStatus(COleDateTime::invalid);
  int i = ColumnIndex(nColumn);
  if (i < 0) return invalid;
  if (sqlite3_column_type(m_pStmt, i) == SQLITE_NULL) {
    COleDateTime none;
    none.SetStatus(COleDateTime::null);
    return none;
  }
  CString text = GetString(nColumn);
  text.Trim();
  if (text.GetLength() != 19) return COleDateTime();

  // Fixed positions of "YYYY-MM-DD HH:MM:SS": start and width of each field.
  static const int kField[6][2] = {{0, 4}, {5, 2}, {8, 2}, {11, 2}, {14, 2}, {17, 2}};
  int value[6];
  for (int f = 0; f < 6; ++f) {
    int n = 0;
    for (int k = 0; k < kField[f][1]; ++k) {
      unsigned char c = static_cast<unsigned char>(text[kField[f][0] + k]);
      if (!std::isdigit(c)) return invalid;  // atoi would read it as 0, a plausible field
      n = n * 10 + (c - '0');
    }
    value[f] = n;
  }
  return COleDateTime(value[0], value[1], value[2], value[3], value[4], value[5]);
}

BOOL CDynamicRecordSetSqlite::GetBlob(CByteArray& out, int nColumn, int) const {
  out.RemoveAll();
  int i = ColumnIndex(nColumn);
  if (i < 0 || sqlite3_column_type(m_pStmt, i) != SQLITE_BLOB) return FALSE;
  // The length first, then the data: the documented order for one value.
  int n = sqlite3_column_bytes(m_pStmt, i);
  const BYTE* data = static_cast<const BYTE*>(sqlite3_column_blob(m_pStmt, i));
  if (data && n > 0) {
    out.SetSize(n);
    std::memcpy(out.GetData(), data, static_cast<size_t>(n));
  }
  return TRUE;
}

// ---- getters by name -----------------------------------------------------------

BOOL CDynamicRecordSetSqlite::GetBool(LPCSTR pszName, int nUnused) const {
  int n = FindColumn(pszName);
  return n < 0 ? FALSE : GetBool(n, nUnused);
}

LONG CDynamicRecordSetSqlite::GetLong(LPCSTR pszName, int nUnused) const {
  int n = FindColumn(pszName);
  return n < 0 ? 0 : GetLong(n, nUnused);
}

double CDynamicRecordSetSqlite::GetDouble(LPCSTR pszName, int nUnused) const {
  int n = FindColumn(pszName);
  return n < 0 ? 0.0 : GetDouble(n, nUnused);
}

CString CDynamicRecordSetSqlite::GetString(LPCSTR pszName, int nUnused) const {
  int n = FindColumn(pszName);
  return n < 0 ? CString() : GetString(n, nUnused);
}

COleDateTime CDynamicRecordSetSqlite::GetDateTime(LPCSTR pszName, int nUnused) const {
  int n = FindColumn(pszName);
  return n < 0 ? COleDateTime() : GetDateTime(n, nUnused);
}

BOOL CDynamicRecordSetSqlite::GetBlob(CByteArray& out, LPCSTR pszName, int nUnused) const {
  int n = FindColumn(pszName);
  return n < 0 ? FALSE : GetBlob(out, n, nUnused);
}

// ---- text helper ------------------------------------------------------------

CString DoubleSqlChar(LPCTSTR text, char ch) {
  CString result;
  if (!text) return result;
  for (LPCTSTR p = text; *p; ++p) {
    result += *p;
    if (*p == ch) result += ch;
  }
  return result;
}

BOOL IsPlainSqlName(LPCTSTR name) {
  if (name == nullptr || name[0] == '\0' || std::isdigit(static_cast<unsigned char>(name[0]))) return FALSE;
  for (LPCTSTR p = name; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (!(std::isalnum(c) || c == '_')) return FALSE;
  }
  return TRUE;
}
