// BareDialogWithScript.cpp - the floor of the program's start: the bare
// dialog program (BareDialog.cpp, painted once) that also runs the program's
// data script into an in-memory SQLite database with one sqlite3_exec in one
// transaction, as the program runs it: the least any start that shows a
// painted dialog over the reference data must do.
//
// The script is built into the program as the resource is (the bytes of
// resources/data/MidData.sql, ZEL_DATA_SCRIPT), in writable memory, so that
// its statement markers become ";" in place.
#include <QApplication>

#include <sqlite3.h>

#include <cstring>

#include "OneDialog.h"

asm(".section .data\n"
    ".global zel_script_begin\n"
    "zel_script_begin:\n"
    ".incbin \"" ZEL_DATA_SCRIPT
    "\"\n"
    ".global zel_script_end\n"
    "zel_script_end:\n"
    ".byte 0\n"
    ".previous\n");
extern "C" char zel_script_begin[];
extern "C" char zel_script_end[];

namespace {
int IgnoreRows(void*, int, char**, char**) { return 0; }

// The database stays open while the dialog shows, as the program's does.
sqlite3* RunScript() {
  static const char kMarker[] = "|COMMAND-END|";
  const size_t nMarker = sizeof(kMarker) - 1;
  char* end = zel_script_end;
  for (char* p = zel_script_begin; (p = static_cast<char*>(memmem(p, end - p, kMarker, nMarker))) != nullptr;) {
    *p = ';';
    std::memset(p + 1, ' ', nMarker - 1);
    p += nMarker;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK || sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_exec(db, zel_script_begin, IgnoreRows, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  sqlite3* db = RunScript();
  if (db == nullptr) return 2;
  const int rc = ShowOneDialog();
  sqlite3_close(db);
  return rc;
}
