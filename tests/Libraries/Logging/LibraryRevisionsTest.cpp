// The revision functions of the in-house libraries against the version log's
// table: each library offers the revision and date the log writes for it.
#include "CommonRevision.h"
#include "DynamicRecordSetSqlite.h"
#include "HtmlRenderer.h"
#include "Report.h"
#include "SimpleMapiSession.h"
#include "Translator.h"
#include "VersionInfo.h"
#include "WinAppEx.h"
#include "qnBaseDialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>
#include <string>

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

const qnVersionInfo::Row* FindRow(const std::string& name) {
  int count = 0;
  const qnVersionInfo::Row* rows = qnVersionInfo::GetRows(&count);
  for (int i = 0; i < count; ++i)
    if (name == rows[i].name) return &rows[i];
  return nullptr;
}

class LibraryRevisions : public ::testing::TestWithParam<LibraryRevision> {};

TEST_P(LibraryRevisions, MatchTheVersionLogRow) {
  const LibraryRevision& lib = GetParam();
  const qnVersionInfo::Row* row = FindRow(lib.name);
  ASSERT_NE(row, nullptr) << lib.name << " is not in the version log";
  EXPECT_STREQ(lib.revision(), row->revision);
  EXPECT_STREQ(lib.date(), row->date);
  EXPECT_TRUE(std::regex_match(lib.revision(), std::regex("[0-9]+"))) << lib.revision();
  EXPECT_TRUE(std::regex_match(lib.date(), std::regex(R"(\d\d/\d\d/\d\d \d\d:\d\d:\d\d)"))) << lib.date();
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
