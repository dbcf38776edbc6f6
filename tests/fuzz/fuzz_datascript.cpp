// fuzz_datascript.cpp - libFuzzer target: a data script run into the
// in-memory database as the program runs it (single run, then statement by
// statement), with the revisions and a look-up read after it. Open caps
// SQLite's heap, so that a script building huge tables fails rather than
// exhausting the fuzzer's memory.
#include <string>

#include "FuzzCore.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString script(std::string(reinterpret_cast<const char*>(data), size).c_str());
  CMemoryDatabase db;
  if (db.Open(script)) {
    db.LookupName(1, "mid_sizes", "size");
    db.IsDnSize(2);
  }
  return 0;
}
