// LogFixture.h - a log manager writing into a scratch folder, with the
// program path pointed into that folder so that the default log and
// configuration file names land there too.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "TraceLog.h"

class LogFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // A name of its own per process: the named mutex is named after the
    // program file, and test programs run side by side.
    program_ = dir_.file("ZEL-TEST-" + std::to_string(GetCurrentProcessId()));
    SetModuleFileNameOverride(program_.c_str());
    log_.reset(new CTraceLog);
  }
  void TearDown() override {
    log_.reset();
    SetModuleFileNameOverride(NULL);
  }
  // Opens an explicit file in the scratch folder with a bare line format.
  void OpenPlain(const std::string& format = "$MESSAGE", int level = TRACELEVEL_TRACE) {
    ASSERT_TRUE(log_->Open(LogPath().c_str(), level));
    log_->SetLogFormat(format.c_str());
  }
  std::string LogPath() const { return dir_.file("test.log"); }
  std::vector<std::string> Lines(const std::string& path = "") const {
    return testutil::SplitLines(testutil::ReadFile(path.empty() ? LogPath() : path));
  }
  // The lines written after the START line.
  std::vector<std::string> Body() const {
    std::vector<std::string> l = Lines();
    if (!l.empty() && l[0].find("TraceLog START") != std::string::npos) l.erase(l.begin());
    return l;
  }
  void WriteConfig(const std::string& text) { testutil::WriteFile(program_ + ".logcfg", text); }

  testutil::ScratchDir dir_;
  std::string program_;
  std::unique_ptr<CTraceLog> log_;
};
