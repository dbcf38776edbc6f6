// MemoryDatabase_bench.cpp - loading the product's data script into the
// in-memory reference database.
//
// BM_MemoryDatabaseOpen is CMemoryDatabase::Open as the program runs it at
// start-up (the earlier database closed, a fresh one opened, the markers
// read as ';', one sqlite3_exec, the revisions read). BM_SqliteExecFloor is
// the least that job can cost: the same statements, already joined by ';',
// in one sqlite3_exec on a fresh in-memory connection that is closed again.
// Open should stay within 1.1 times the floor.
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
  for (auto _ : state) {
    sqlite3* db = NULL;
    sqlite3_open(":memory:", &db);
    if (sqlite3_exec(db, sql, NULL, NULL, NULL) != SQLITE_OK) {
      state.SkipWithError(sqlite3_errmsg(db));
      sqlite3_close(db);
      break;
    }
    sqlite3_close(db);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * sql.GetLength());
}
BENCHMARK(BM_SqliteExecFloor)->Unit(benchmark::kMillisecond);

}  // namespace
