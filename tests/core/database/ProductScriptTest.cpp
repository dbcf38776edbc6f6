// ProductScriptTest.cpp - the product's own data script (RCDATA 105, read
// here from its file in resources/data) run into the in-memory database.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "DynamicRecordSetSqlite.h"
#include "MemoryDatabase.h"
#include "MemoryDatabaseFixture.h"
#include "RunProgram.h"

namespace {

class ProductScriptTest : public MemoryDatabaseFixture {
 protected:
  void SetUp() override {
    MemoryDatabaseFixture::SetUp();
    script_ = testutil::ReadFile(ZEL_DATA_SCRIPT);
    ASSERT_FALSE(script_.empty()) << "the data script is missing: '" ZEL_DATA_SCRIPT "'";
  }
  // Every table and index of a connection, one "type name" per line.
  static std::string Schema(sqlite3* db) {
    std::string text;
    CDynamicRecordSetSqlite rs;
    if (rs.Open(db, "SELECT type, name FROM sqlite_master ORDER BY type, name"))
      while (rs.MoveNext()) text += std::string(rs.GetString(1, 1)) + " " + (LPCTSTR)rs.GetString(2, 1) + "\n";
    return text;
  }

  std::string script_;
};

TEST_F(ProductScriptTest, OpensInTheSingleRunWithItsVersions) {
  CMemoryDatabase db;
  ASSERT_TRUE(db.Open(script_.c_str()));
  EXPECT_TRUE(Body().empty()) << "the whole script must run in one sqlite3_exec";
  ExpectVersions(db, 1, 0, 1, 3, "0.0.3.5");
  EXPECT_EQ(db.m_nLastError, 0);

  // The sqlite3 shell, run over the same statements, builds the same schema.
  std::string converted = script_;
  for (size_t at; (at = converted.find("|COMMAND-END|")) != std::string::npos;) converted.replace(at, 13, ";");
  const std::string sqlFile = dir_.file("script.sql");
  testutil::WriteFile(sqlFile, converted);
  std::string shell;
  testutil::RunProgram(
      {"sqlite3", "-bail", ":memory:", ".read " + sqlFile, "SELECT type, name FROM sqlite_master ORDER BY type, name"},
      &shell);
  for (char& c : shell)
    if (c == '|') c = ' ';
  EXPECT_EQ(Schema(db.GetHandle()), shell);
}

// The statement-by-statement run takes the product script as well, so a
// script that once fails the single run is diagnosed statement by statement.
TEST_F(ProductScriptTest, RunsStatementByStatementAfterAFailingSingleRun) {
  CMemoryDatabase db;
  // A trailing comment swallows the ';' that the first marker becomes.
  ASSERT_TRUE(db.Open(("SELECT 1 -- lead" + script_).c_str()));
  EXPECT_EQ(Body(), std::vector<std::string>{"error executing single sql. executing command by command..."});
  ExpectVersions(db, 1, 0, 1, 3, "0.0.3.5");
}

}  // namespace
