// MemoryDatabaseFixture.h - the process-wide log manager writing bare
// messages into a scratch folder for one test, so that a test can read what
// the database classes logged (they log through CTraceLog::GetInstance);
// ExpectVersions checks what a database has read of its revisions.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MemoryDatabase.h"
#include "ScratchDir.h"
#include "TraceLog.h"

// The device-data version and the fluid-data revision that db has read.
inline void ExpectVersions(const CMemoryDatabase& db, int nMajor, int nMedium, int nMinor, int nBuild,
                           const char* pszRevision) {
  EXPECT_EQ(db.m_nMajor, nMajor);
  EXPECT_EQ(db.m_nMedium, nMedium);
  EXPECT_EQ(db.m_nMinor, nMinor);
  EXPECT_EQ(db.m_nBuild, nBuild);
  EXPECT_STREQ(db.m_strRevision, pszRevision);
}

class MemoryDatabaseFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // No configuration file can be found beside this program path.
    SetModuleFileNameOverride(dir_.file("ZEL-TEST").c_str());
    ASSERT_TRUE(CTraceLog::GetInstance()->Open(LogPath().c_str(), TRACELEVEL_TRACE));
    CTraceLog::GetInstance()->SetLogFormat("$MESSAGE");
  }
  void TearDown() override {
    CTraceLog::GetInstance()->Close();
    SetModuleFileNameOverride(NULL);
  }
  std::string LogPath() const { return dir_.file("test.log"); }
  // The lines logged since SetUp (the START line left out).
  std::vector<std::string> Body() const {
    std::vector<std::string> lines = testutil::SplitLines(testutil::ReadFile(LogPath()));
    if (!lines.empty() && lines[0].find("TraceLog START") != std::string::npos) lines.erase(lines.begin());
    return lines;
  }

  testutil::ScratchDir dir_;
};
