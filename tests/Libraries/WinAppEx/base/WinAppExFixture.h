// WinAppExFixture.h - an application object whose program file lies in a
// scratch folder, with the log manager writing bare messages beside it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ScratchDir.h"
#include "TraceLog.h"
#include "WinAppEx.h"

// CWinAppEx with a command line of the test's choosing.
class TestApp : public CWinAppEx {
 public:
  void SetCommandLine(const char* text) {
    m_strTestCmdLine = text;
    m_lpCmdLine = m_strTestCmdLine.GetBuffer(0);
  }

 private:
  CString m_strTestCmdLine;
};

class WinAppExFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    m_savedLocale = _tsetlocale(LC_ALL, nullptr);
    PlaceProgram("bin/ZEL-TEST");
    ASSERT_TRUE(CTraceLog::GetInstance()->Open(m_dir.file("test.log").c_str(), TRACELEVEL_TRACE));
    CTraceLog::GetInstance()->SetLogFormat("$MESSAGE");
  }
  void TearDown() override {
    m_app.reset();
    CTraceLog::GetInstance()->Close();
    SetModuleFileNameOverride(nullptr);
    _tsetlocale(LC_ALL, m_savedLocale.c_str());
  }
  // Points the program file at a path below the scratch folder (the
  // folders are created) and makes a new application object for it.
  void PlaceProgram(const std::string& relative) {
    m_app.reset();
    m_program = m_dir.file(relative);
    std::filesystem::create_directories(std::filesystem::path(m_program).parent_path());
    SetModuleFileNameOverride(m_program.c_str());
    m_app.reset(new TestApp);
  }
  std::string ProgramDir() const { return std::filesystem::path(m_program).parent_path().string() + "/"; }
  // Copies a language pack beside the program under the name of a language.
  void InstallPack(const char* pack, const char* code) const {
    std::filesystem::copy_file(pack, ProgramDir() + "ZEL-TEST_" + code + ".dll",
                               std::filesystem::copy_options::overwrite_existing);
  }
  std::string Log() const { return testutil::ReadFile(m_dir.file("test.log")); }

  testutil::ScratchDir m_dir;
  std::string m_program;
  std::string m_savedLocale;
  std::unique_ptr<TestApp> m_app;
};
