// fuzz_datascript.cpp - libFuzzer target: a data script run into the
// in-memory database as the program runs it (single run, then statement by
// statement), with the revisions and a look-up read after it. Open caps
// SQLite's heap, so that a script building huge tables fails rather than
// exhausting the fuzzer's memory. A script Open accepts must leave the
// database SQLite itself makes of it (the markers read as ';', run on a
// connection of its own): the same schema and the same rows, value by value.
// A script it refuses stops the program's start, so no database of it is
// used. Scripts asking for the time are not compared (their rows differ
// from run to run); the random functions are seeded alike for both runs.
#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzCore.h"
#include "FuzzInput.h"

namespace {

// Stops a run past a bound of virtual-machine steps (in thousands).
int StopAfter(void* pLeft) { return --*static_cast<long*>(pLeft) < 0; }

// The schema and every row of every table, in a form that tells values of
// other types or bytes apart; empty when the database cannot be read.
std::string Dump(sqlite3* db) {
  std::string out;
  sqlite3_stmt* tables = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name, type, sql FROM sqlite_master ORDER BY name, type", -1, &tables, nullptr) !=
      SQLITE_OK)
    return std::string();
  while (sqlite3_step(tables) == SQLITE_ROW) {
    const char* name = reinterpret_cast<const char*>(sqlite3_column_text(tables, 0));
    const char* type = reinterpret_cast<const char*>(sqlite3_column_text(tables, 1));
    const char* sql = reinterpret_cast<const char*>(sqlite3_column_text(tables, 2));
    out += std::string("[") + (type ? type : "") + " " + (name ? name : "") + "] " + (sql ? sql : "") + "\n";
    if (type == nullptr || std::strcmp(type, "table") != 0 || name == nullptr) continue;
    std::string quoted = "\"";
    for (const char* p = name; *p; ++p) quoted += *p == '"' ? std::string("\"\"") : std::string(1, *p);
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db, ("SELECT * FROM " + quoted + "\"").c_str(), -1, &rows, nullptr) != SQLITE_OK) {
      out += "(unreadable)\n";
      continue;
    }
    while (sqlite3_step(rows) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(rows); ++c) {
        const int t = sqlite3_column_type(rows, c);
        out += std::to_string(t) + ":";
        if (t == SQLITE_FLOAT) {
          char buf[40];
          std::snprintf(buf, sizeof buf, "%.17g", sqlite3_column_double(rows, c));
          out += buf;
        } else if (t != SQLITE_NULL) {
          const void* bytes = t == SQLITE_BLOB ? sqlite3_column_blob(rows, c) : sqlite3_column_text(rows, c);
          out.append(static_cast<const char*>(bytes), static_cast<size_t>(sqlite3_column_bytes(rows, c)));
        }
        out += "|";
      }
      out += "\n";
    }
    sqlite3_finalize(rows);
  }
  sqlite3_finalize(tables);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const CString script(text.c_str());
  sqlite3_test_control(SQLITE_TESTCTRL_PRNG_SEED, 1, nullptr);
  CMemoryDatabase db;
  if (!db.Open(script)) return 0;
  db.LookupName(1, "mid_sizes", "size");
  db.IsDnSize(2);

  std::string plain(script.GetString());
  std::string lower = plain;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.find("now") != std::string::npos || lower.find("current_") != std::string::npos) return 0;
  for (size_t at; (at = plain.find("|COMMAND-END|")) != std::string::npos;) plain.replace(at, 13, ";");
  sqlite3* own = nullptr;
  if (sqlite3_open(":memory:", &own) != SQLITE_OK) {
    sqlite3_close(own);
    return 0;
  }
  long left = 100000;  // a million steps a thousand
  sqlite3_progress_handler(own, 1000, StopAfter, &left);
  sqlite3_test_control(SQLITE_TESTCTRL_PRNG_SEED, 1, nullptr);
  // What the program's run could not have done differently: SQLite's own
  // run failing (a step bound, the heap cap) leaves nothing to compare.
  if (sqlite3_exec(own, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
      sqlite3_exec(own, plain.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK &&
      sqlite3_exec(own, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
    sqlite3_progress_handler(own, 0, nullptr, nullptr);
    const std::string expected = Dump(own), got = Dump(db.GetHandle());
    if (expected != got) {
      std::fprintf(stderr, "datascript: the database differs from SQLite's own run\nexpected:\n%s\ngot:\n%s\n",
                   expected.c_str(), got.c_str());
      std::abort();
    }
  }
  sqlite3_close(own);
  return 0;
}
