// FuzzCore.h - the set-up the fuzz targets of the sizing core share, made
// once per process: the program's path in the scratch folder (no log
// configuration beside it, the log not opened), the application object with
// the program's translator, the product's reference database and its units,
// and message boxes answered at once.
#pragma once

#include <cstdlib>
#include <string>

#include "MemoryDatabase.h"
#include "ScratchDir.h"
#include "UnitManager.h"
#include "WinAppEx.h"
#include "win/TestSeams.h"

namespace fuzz {

inline void SetUpCore() {
  static bool done = false;
  if (done) return;
  done = true;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const char* tmp = std::getenv("TMPDIR");
  SetModuleFileNameOverride((std::string(tmp && *tmp ? tmp : "/tmp") + "/ZEL-FUZZ").c_str());
  static CWinAppEx app("ZEL-FUZZ");
  app.EnableTranslator(TRUE);
  app.LoadTranslatorFile(ZEL_SOURCE_DIR "/resources/translator/Translator.xml");
  app.SetLanguage("en");
  TestSeams::SetMessageBoxHandler([](const TestSeams::MessageBoxRecord&) { return IDOK; });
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
