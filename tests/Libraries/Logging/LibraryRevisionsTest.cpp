// The revision functions of the in-house libraries and the version log the
// program writes, both against git: each library's revision is the number
// of commits that touched its folder, its date the newest such commit's, as
// git counts them at the commit the build was configured at.
#include "CommonRevision.h"
#include "DynamicRecordSetSqlite.h"
#include "HtmlRenderer.h"
#include "Report.h"
#include "SimpleMapiSession.h"
#include "Translator.h"
#include "VersionInfo.h"
#include "WinAppEx.h"
#include "qnBaseDialog.h"

#include "RunProgram.h"
#include "ScratchDir.h"
#include "TraceLog.h"
#include "ZelRevisions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>
#include <string>
#include <vector>

namespace {
struct LibraryRevision {
  const char* name;
  LPCSTR (*revision)();
  LPCSTR (*date)();
};
void PrintTo(const LibraryRevision& l, std::ostream* os) { *os << l.name; }

const LibraryRevision kLibraries[] = {
    {"Common", GetCommonRevision, GetCommonRevisionDate},
    {"Database", GetDatabaseRevision, GetDatabaseRevisionDate},
    {"Dialogs", GetDialogsRevision, GetDialogsRevisionDate},
    {"HtmlText", CHtmlRenderer::GetRevision, CHtmlRenderer::GetBuildDate},
    {"Logging", GetLoggingRevision, GetLoggingRevisionDate},
    {"Mail", GetMailRevision, GetMailRevisionDate},
    {"ReportLib", GetReportLibRevision, GetReportLibRevisionDate},
    {"Translator", GetTranslatorRevision, GetTranslatorRevisionDate},
    {"WinAppEx", GetWinAppExRevision, GetWinAppExRevisionDate},
};

// git's answer for the folder at the configured commit, without the line
// end; empty when git gives none.
std::string Git(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"git", "-C", ZEL_SOURCE_DIR};
  argv.insert(argv.end(), args.begin(), args.end());
  std::string out;
  if (testutil::RunProgram(argv, &out, testutil::Output::kStdout) != 0) return std::string();
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// The version log as the program writes it at start-up, into a file.
std::string VersionLogText(const std::string& path) {
  CTraceLog* pLog = CTraceLog::GetInstance();
  if (!pLog->Open(path.c_str(), TRACELEVEL_TRACE)) return std::string();
  pLog->SetLogFormat("$MESSAGE");
  qnVersionInfo::LogVersions("CZELMIDApp", TRACELEVEL_DEBUG);
  pLog->Close();
  return testutil::ReadFile(path);
}

class LibraryRevisions : public ::testing::TestWithParam<LibraryRevision> {};

TEST_P(LibraryRevisions, AreGitsCountAndDateInTheFunctionsAndTheVersionLog) {
  const LibraryRevision& lib = GetParam();
  if (std::string(ZEL_REVISION_COMMIT).empty()) GTEST_SKIP() << "built outside version control";
  const std::string folder = std::string("Libraries/") + lib.name;
  const std::string revision = Git({"rev-list", "--count", ZEL_REVISION_COMMIT, "--", folder});
  const std::string date =
      Git({"log", "-1", "--format=%cd", "--date=format-local:%m/%d/%y %H:%M:%S", ZEL_REVISION_COMMIT, "--", folder});
  ASSERT_TRUE(std::regex_match(revision, std::regex("[1-9][0-9]*"))) << revision;
  ASSERT_FALSE(date.empty());
  EXPECT_EQ(revision, lib.revision());
  EXPECT_EQ(date, lib.date());
  testutil::ScratchDir dir;
  const std::string text = VersionLogText(dir.file("version.log"));
  const std::string line = std::string(lib.name) + ":\tRevision: " + revision + "\tDate:" + date + "\n";
  EXPECT_NE(std::string::npos, text.find("\n" + line)) << line << " in\n" << text;
}

INSTANTIATE_TEST_SUITE_P(InHouse, LibraryRevisions, ::testing::ValuesIn(kLibraries));

// A library folder that the version log lists but that offers no revision
// functions of its own.
TEST(LibraryRevisionsTable, EveryLibraryFolderInTheLogOffersItsRevision) {
  int count = 0;
  const qnVersionInfo::Row* rows = qnVersionInfo::GetRows(&count);
  int folders = 0;
  for (int i = 0; i < count; ++i) {
    struct stat st;
    std::string dir = std::string(ZEL_SOURCE_DIR) + "/Libraries/" + rows[i].name;
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
    ++folders;
    bool found = false;
    for (const LibraryRevision& lib : kLibraries) found = found || std::string(lib.name) == rows[i].name;
    EXPECT_TRUE(found) << rows[i].name;
  }
  EXPECT_EQ(folders, static_cast<int>(sizeof kLibraries / sizeof kLibraries[0]));
}
}  // namespace
