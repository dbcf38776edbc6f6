// CoreFixture.cpp - the fixture the tests of the sizing core share.
#include "CoreFixture.h"

#include "ApplicationConfiguration.h"

#include <algorithm>

namespace coretest {

const CString& ProductScript() {
  static const CString script = testutil::ReadFile(ZEL_DATA_SCRIPT).c_str();
  return script;
}

CString DataFile(const char* pszName) {
  return testutil::ReadFile(std::string(ZEL_TEST_DATA_DIR) + "/" + pszName).c_str();
}

CUnit MakeUnit(const char* pszName, int nType, int nSystem, double dFactor) {
  CUnit unit;
  unit.m_strName = pszName;
  unit.m_nType = nType;
  unit.m_nSystem = nSystem;
  unit.m_dFactor = dFactor;
  return unit;
}

void CoreFixture::SetUp() {
  // The program lives in the scratch folder for this test: its directory
  // is where the user-units file is looked for, and no log configuration
  // file is found beside it.
  SetModuleFileNameOverride(dir_.file("ZEL-TEST").c_str());
#ifdef ZEL_CORE_TEST_APPLICATION_OBJECT
  app_.reset(new CWinAppEx("ZEL-TEST"));
  app_->EnableTranslator(TRUE);
#else
  app_.reset(new testutil::TestApplicationServices(dir_.file("").c_str()));
#endif
  ASSERT_TRUE(app_->LoadTranslatorFile(ZEL_SOURCE_DIR "/resources/translator/Translator.xml"));
  app_->SetLanguage("en");
  ASSERT_TRUE(CTraceLog::GetInstance()->Open(dir_.file("test.log").c_str(), TRACELEVEL_TRACE));
  CTraceLog::GetInstance()->SetLogFormat("$MESSAGE");
  g_Configuration.Clear();
}

void CoreFixture::TearDown() {
  CTraceLog::GetInstance()->Close();
  app_.reset();
  SetModuleFileNameOverride(NULL);
  _tsetlocale(LC_ALL, "C");
}

void CoreFixture::OpenProductDatabase() {
  ASSERT_FALSE(ProductScript().IsEmpty()) << "the data script is missing: '" ZEL_DATA_SCRIPT "'";
  ASSERT_TRUE(OpenDatabase(ProductScript()));
  ASSERT_TRUE(CUnitManager::GetInstance()->LoadUnits());
}

std::vector<std::string> CoreFixture::Body() const {
  std::vector<std::string> lines = testutil::SplitLines(testutil::ReadFile(dir_.file("test.log")));
  if (!lines.empty() && lines[0].find("TraceLog START") != std::string::npos) lines.erase(lines.begin());
  return lines;
}

bool CoreFixture::Logged(const std::string& text) const {
  const std::vector<std::string> lines = Body();
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

}  // namespace coretest
