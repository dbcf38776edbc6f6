// DynamicRecordSetSqlite.h - CDynamicRecordSetSqlite, the forward-only cursor
// over one prepared SQLite statement, which may be run again with new
// parameter values.
//
// In the Database library. Every query of the system (units, fluids,
// sizing, the reference database itself) builds one on the stack over the
// connection of the in-memory reference database, opens it, walks the rows
// with MoveNext, reads columns by 1-based number or by exact (case-sensitive)
// column name, and closes it. The record set logs nothing: failures are
// reported by return values only, and a caller that wants the reason asks the
// connection (sqlite3_errmsg).
//
// Invariant: the statement is null exactly when the record set is closed,
// and the SQL text is then empty. A statement that is not a plain query (no
// result columns, or one that writes) is executed exactly once, by the trial
// step of Open; its rows, if it returns any, are handed out from there.
#pragma once

#include "StdAfx.h"

#include "TraceLogger.h"

#include <initializer_list>

class CDynamicRecordSetSqlite {
 public:
  // A closed record set; takes the channel "CDynamicRecordSetSqlite".
  CDynamicRecordSetSqlite();
  // Closes the record set.
  ~CDynamicRecordSetSqlite();

  CDynamicRecordSetSqlite(const CDynamicRecordSetSqlite&) = delete;
  CDynamicRecordSetSqlite& operator=(const CDynamicRecordSetSqlite&) = delete;

  // Closes an open statement, compiles the first statement of strSql on pDb
  // (sqlite3_prepare) and runs one trial step, so that errors SQLite reports
  // only on execution (a missing table) make Open fail. TRUE leaves the
  // record set before its first row; FALSE leaves it closed.
  BOOL Open(sqlite3* pDb, const CString& strSql);
  // Finalizes the statement, if any; the SQL text is emptied.
  void Close();
  BOOL IsOpen() const { return m_pStmt != NULL; }
  // The text of the open query; empty while closed.
  const CString& GetSql() const { return m_strSql; }

  // Runs an open query again with new values bound to its parameters (the
  // first value to "?" number 1, and so on; parameters without a value are
  // NULL): the statement Open compiled is kept, so a question asked many
  // times is compiled once. TRUE leaves the record set before its first
  // row; FALSE when it is closed, not a plain query, or a value cannot be
  // bound.
  BOOL Requery(std::initializer_list<LONG> values);
  // Rewinds a query so that the next MoveNext yields its first row again.
  // A statement that is not a plain query is never run again. Always TRUE.
  BOOL MoveFirst();
  // Steps to the next row: TRUE on a row, FALSE at the end of the rows or on
  // an error (not told apart). After the end it stays at the end.
  BOOL MoveNext();

  // 1-based number of the first result column whose name equals pszName
  // exactly (case-sensitive), or -1 (also when closed or pszName is null).
  int FindColumn(LPCSTR pszName) const;

  // Column getters. A column number n addresses SQLite's result column n-1;
  // the trailing integer has no effect (callers pass 1). The named forms look
  // the name up with FindColumn and give the default (FALSE, 0, 0.0, "", the
  // zero date, FALSE with out untouched) when it is not found or the record
  // set is closed.

  // sqlite3_column_int is not 0 (NULL gives FALSE).
  BOOL GetBool(int nColumn, int nUnused = 1) const;
  BOOL GetBool(LPCSTR pszName, int nUnused = 1) const;
  // The 64-bit integer value cut to its low 32 bits (2^32 + 1 gives 1).
  LONG GetLong(int nColumn, int nUnused = 1) const;
  LONG GetLong(LPCSTR pszName, int nUnused = 1) const;
  double GetDouble(int nColumn, int nUnused = 1) const;
  double GetDouble(LPCSTR pszName, int nUnused = 1) const;
  // The bytes of the text value as they stand (no character-set conversion);
  // NULL gives "".
  CString GetString(int nColumn, int nUnused = 1) const;
  CString GetString(LPCSTR pszName, int nUnused = 1) const;
  // The text value, trimmed of white space, read as "YYYY-MM-DD HH:MM:SS"
  // by fixed positions (the separators are not examined). A text of another
  // length (a date without its time, an empty text) gives the zero date with
  // valid status, the same "no date" as a column name that is not found; a
  // non-digit in a number field gives status invalid; an impossible date
  // gives COleDateTime's invalid status; a NULL value gives status null.
  COleDateTime GetDateTime(int nColumn, int nUnused = 1) const;
  COleDateTime GetDateTime(LPCSTR pszName, int nUnused = 1) const;
  // out is emptied, then receives the bytes of a BLOB value: TRUE. A value
  // of another type gives FALSE (out empty).
  BOOL GetBlob(CByteArray& out, int nColumn, int nUnused = 1) const;
  BOOL GetBlob(CByteArray& out, LPCSTR pszName, int nUnused = 1) const;

 private:
  // Where the cursor stands relative to the rows of the statement.
  enum RowState {
    ROWS_AHEAD,         // the next step yields the next row (or the end)
    TRIAL_ROW_PENDING,  // the trial step's row is the next row to hand out
    ROWS_DONE           // the end was reached; stepping again would re-run
  };

  // TRUE for a statement that has result columns and does not write: the
  // trial step may be undone with sqlite3_reset.
  BOOL IsPlainQuery() const;
  // The SQLite column index of a 1-based column number; -1 when closed.
  int ColumnIndex(int nColumn) const;

  CTraceLogger m_log;
  sqlite3_stmt* m_pStmt;
  CString m_strSql;
  RowState m_eRowState;
};

// text with every occurrence of ch written twice, left to right, without
// re-scanning what was inserted ("it's" with '\'' gives "it''s"): the
// doubling of quote characters inside an SQL text literal.
CString DoubleSqlChar(LPCTSTR text, char ch);

// TRUE for a table or column name that can stand in an SQL text as it is:
// letters, digits and '_', not starting with a digit.
BOOL IsPlainSqlName(LPCTSTR name);

// The record-set library's own revision and its date (MM/DD/YY HH:MM:SS), as
// the version log lists them; the program itself does not call them.
LPCSTR GetDatabaseRevision();
LPCSTR GetDatabaseRevisionDate();
