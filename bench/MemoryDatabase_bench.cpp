// MemoryDatabase_bench.cpp - loading the product's data script into the
// in-memory reference database.
//
// BM_MemoryDatabaseOpen is CMemoryDatabase::Open as the program runs it at
// start-up (the earlier database closed, a fresh one opened with the
// script's bounds, the markers read as ';' in place, one sqlite3_exec in one
// transaction, the revisions read); each round hands it a copy of the
// script, as the start-up hands over the loaded resource. BM_SqliteExecFloor
// is the least work for the same outcome: the same statements, already
// joined by ';', in one sqlite3_exec inside BEGIN ... COMMIT on a fresh
// in-memory connection, the two revision queries stepped to their first
// row, the connection closed again. Open should stay within 1.1 times it.
// BM_HostileScript: how soon hostile scripts fail under the default budget.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <fstream>
#include <sstream>
#include <string>

#include "MemoryDatabase.h"

namespace {

std::string ReadScript() {
  std::ifstream in(ZEL_DATA_SCRIPT, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void BM_MemoryDatabaseOpen(benchmark::State& state) {
  const CString script = ReadScript().c_str();
  if (script.IsEmpty()) {
    state.SkipWithError("the data script " ZEL_DATA_SCRIPT " is missing");
    return;
  }
  CMemoryDatabase db;
  for (auto _ : state) {
    if (!db.Open(script)) {
      state.SkipWithError("CMemoryDatabase::Open failed");
      break;
    }
  }
  db.Close();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * script.GetLength());
}
BENCHMARK(BM_MemoryDatabaseOpen)->Unit(benchmark::kMillisecond);

void BM_SqliteExecFloor(benchmark::State& state) {
  CString sql = ReadScript().c_str();
  if (sql.IsEmpty()) {
    state.SkipWithError("the data script " ZEL_DATA_SCRIPT " is missing");
    return;
  }
  sql.Replace("|COMMAND-END|", ";");
  const auto firstRow = [](sqlite3* db, const char* pszQuery) {
    sqlite3_stmt* statement = NULL;
    const bool ok = sqlite3_prepare_v2(db, pszQuery, -1, &statement, NULL) == SQLITE_OK &&
                    sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_int(statement, 0) >= 0;
    sqlite3_finalize(statement);
    return ok;
  };
  for (auto _ : state) {
    sqlite3* db = NULL;
    sqlite3_open(":memory:", &db);
    if (sqlite3_exec(db, "BEGIN", NULL, NULL, NULL) != SQLITE_OK ||
        sqlite3_exec(db, sql, NULL, NULL, NULL) != SQLITE_OK ||
        sqlite3_exec(db, "COMMIT", NULL, NULL, NULL) != SQLITE_OK) {
      state.SkipWithError(sqlite3_errmsg(db));
      sqlite3_close(db);
      break;
    }
    if (!firstRow(db,
                  "SELECT major, medium, minor, build FROM mid_revisions ORDER BY major DESC, medium DESC, "
                  "minor DESC, build DESC, revision_date DESC") ||
        !firstRow(db, "SELECT Revision FROM MDB_REVISIONS ORDER BY RevisionDate DESC"))
      state.SkipWithError("the revisions do not read");
    sqlite3_close(db);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * sql.GetLength());
}
BENCHMARK(BM_SqliteExecFloor)->Unit(benchmark::kMillisecond);

// Hostile scripts against the default budget: how long Open takes to fail
// (both runs, the single one and the statement-by-statement one). 0: cheap
// steps each making a 15 MB value (the time bound), 1: a recursive query
// without end (the step bound), 2: a sort of 3,000 rows of 1 MB (the heap
// cap, temporary storage in memory). "failed" is 1 when Open failed.
void BM_HostileScript(benchmark::State& state) {
  static const char* const kScripts[] = {
      "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 2000000) "
      "SELECT length(randomblob(15000000)) FROM c|COMMAND-END|\r\n",
      "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c) SELECT count(*) FROM c|COMMAND-END|\r\n",
      "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 3000) "
      "SELECT randomblob(1000000) FROM c ORDER BY 1|COMMAND-END|\r\n"};
  const CString script = kScripts[state.range(0)];
  CMemoryDatabase db;
  BOOL bOpened = TRUE;
  for (auto _ : state) bOpened = db.Open(script);
  db.Close();
  state.counters["failed"] = bOpened ? 0 : 1;
}
BENCHMARK(BM_HostileScript)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
