// FuzzCore.h - the set-up the fuzz targets of the sizing core share, made
// once per process: the program's path in the scratch folder (no log
// configuration beside it, the log not opened), the application object with
// the program's translator, the product's reference database and its units.
// The application's services are the tests' stand-in, so that the targets
// link the core alone, without the window layer.
#pragma once

#include <cstdlib>
#include <string>

#include "MemoryDatabase.h"
#include "ScratchDir.h"
#include "TestApplicationServices.h"
#include "UnitManager.h"

namespace fuzz {

inline void SetUpCore() {
  static bool done = false;
  if (done) return;
  done = true;
  const char* tmp = std::getenv("TMPDIR");
  const std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/";
  SetModuleFileNameOverride((dir + "ZEL-FUZZ").c_str());
  static testutil::TestApplicationServices app(dir.c_str());
  app.LoadTranslatorFile(ZEL_SOURCE_DIR "/resources/translator/Translator.xml");
  app.SetLanguage("en");
  const std::string script = testutil::ReadFile(ZEL_SOURCE_DIR "/resources/data/MidData.sql");
  if (!CMemoryDatabase::GetInstance()->Open(script.c_str()) || !CUnitManager::GetInstance()->LoadUnits()) {
    std::fprintf(stderr, "fuzz: the product's reference database did not open\n");
    std::abort();
  }
}

}  // namespace fuzz

// libFuzzer's set-up before the first input (the replay's main does not
// call it: each input sets up on demand), so that the set-up's time is not
// counted against the first input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpCore();
  return 0;
}
