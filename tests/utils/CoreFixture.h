// CoreFixture.h - what the tests of the sizing core share: a scratch
// folder that is the program's directory for the test, the application's
// services with the product's translator (no application object: the core
// links no window layer; the program's tests, built with
// ZEL_CORE_TEST_APPLICATION_OBJECT, run the application base class
// instead), the log manager writing bare messages into the scratch folder,
// and the reference database opened on a script (the product's own or a
// small one of the test).
//
// Used by the test programs of zel_core_test (tests/CoreTest.cmake: the
// core's tests, tests/core/ui and those of the program's windows), which
// compile CoreFixture.cpp and CoreGlobals.cpp of this folder into each; the
// combo-box host is in tests/core/ui.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MemoryDatabase.h"
#include "ScratchDir.h"
#include "TestApplicationServices.h"
#include "TraceLog.h"
#include "UnitManager.h"
#ifdef ZEL_CORE_TEST_APPLICATION_OBJECT
#include "WinAppEx.h"
#endif

namespace coretest {

#ifdef ZEL_CORE_TEST_APPLICATION_OBJECT
typedef CWinAppEx FixtureApplication;
#else
typedef testutil::TestApplicationServices FixtureApplication;
#endif

// The product's data script (resources/data/MidData.sql), read once; empty
// when the file is missing.
const CString& ProductScript();
// A file of the test folder's data/ as text.
CString DataFile(const char* pszName);
// A unit as a user unit is made: name, type, system and factor.
CUnit MakeUnit(const char* pszName, int nType, int nSystem, double dFactor);

class CoreFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the reference database on the script; FALSE when it fails.
  static BOOL OpenDatabase(const CString& strScript) { return CMemoryDatabase::GetInstance()->Open(strScript); }
  // Opens the product's script and loads the units from it; skips the test
  // while the script is missing.
  void OpenProductDatabase();
  // Switches the translator's language (and the C run-time locale).
  void SetLanguage(const char* pszCode) { app_->SetLanguage(pszCode); }

  // The lines logged since SetUp (the START line left out).
  std::vector<std::string> Body() const;
  // TRUE when some line logged since SetUp equals text.
  bool Logged(const std::string& text) const;

  testutil::ScratchDir dir_;
  std::unique_ptr<FixtureApplication> app_;
};

}  // namespace coretest
