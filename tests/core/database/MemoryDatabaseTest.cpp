// MemoryDatabaseTest.cpp - the in-memory reference database on small
// scripts made here: the single run and the statement-by-statement run,
// failures with their log lines and SQLite's error, the revisions, the name
// look-ups and the singleton with its holder.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "DynamicRecordSetSqlite.h"
#include "MemoryDatabase.h"
#include "MemoryDatabaseFixture.h"

namespace {

// The script's own form: every statement followed by the marker and CR LF.
CString Script(const std::vector<std::string>& statements) {
  std::string text;
  for (const std::string& s : statements) text += s + "|COMMAND-END|\r\n";
  return (text + "\r\n").c_str();
}

class MemoryDatabaseTest : public MemoryDatabaseFixture {
 protected:
  // The rows of a one-column query, as texts.
  std::vector<std::string> Column(const char* sql) {
    std::vector<std::string> values;
    CDynamicRecordSetSqlite rs;
    if (rs.Open(db_.GetHandle(), sql))
      while (rs.MoveNext()) values.push_back((LPCTSTR)rs.GetString(1, 1));
    return values;
  }
  void TearDown() override {
    db_.Close();
    // SQLite's heap cap is process-wide: a test's small budget ends with it.
    sqlite3_hard_heap_limit64(CMemoryDatabase::kDefaultScriptBudget.nHeapBytes);
    MemoryDatabaseFixture::TearDown();
  }
  // A budget with one bound made small, so that a hostile script meets it
  // soon.
  void SetBudget(long nSteps, long nMilliseconds, long long nHeapBytes) {
    db_.SetScriptBudget(CMemoryDatabase::ScriptBudget{nSteps, nMilliseconds, 0, nHeapBytes});
  }
  CMemoryDatabase db_;
};

TEST_F(MemoryDatabaseTest, NothingIsKnownBeforeOpen) {
  EXPECT_EQ(db_.GetHandle(), nullptr);
  ExpectVersions(db_, -1, -1, -1, -1, "");
  EXPECT_EQ(db_.m_nLastError, 0);
  EXPECT_STREQ(db_.m_strLastError, "");
  EXPECT_STREQ(db_.LookupName(1, "mid_sizes", "size"), "[1]");  // no connection: no row
}

TEST_F(MemoryDatabaseTest, EmptyScriptOpensWithZeroVersions) {
  ASSERT_TRUE(db_.Open(""));
  EXPECT_NE(db_.GetHandle(), nullptr);
  ExpectVersions(db_, 0, 0, 0, 0, "");
  EXPECT_EQ(db_.m_nLastError, 0);
  EXPECT_TRUE(Body().empty());
}

TEST_F(MemoryDatabaseTest, SingleRunReadsTheNewestRevisions) {
  ASSERT_TRUE(db_.Open(Script({
      "DROP TABLE IF EXISTS \"mid_revisions\"",
      "CREATE TABLE \"mid_revisions\" (\"author\" VARCHAR(50), \"build\" INT, \"comment\" VARCHAR, \"major\" INT, "
      "\"medium\" INT, \"minor\" INT, \"revision_date\" DATE)",
      "INSERT INTO \"mid_revisions\" (\"author\", \"build\", \"comment\", \"major\", \"medium\", \"minor\", "
      "\"revision_date\") VALUES ('a', 9, 'older\r\nsecond line', 1, 0, 0, '2010-01-01 00:00:00')",
      "INSERT INTO \"mid_revisions\" (\"author\", \"build\", \"comment\", \"major\", \"medium\", \"minor\", "
      "\"revision_date\") VALUES ('a', 3, 'newest', 1, 0, 1, '2011-07-20 00:00:00')",
      "INSERT INTO \"mid_revisions\" (\"author\", \"build\", \"comment\", \"major\", \"medium\", \"minor\", "
      "\"revision_date\") VALUES ('a', 2, 'older build', 1, 0, 1, '2012-01-01 00:00:00')",
      "DROP TABLE IF EXISTS \"MDB_REVISIONS\"",
      "CREATE TABLE \"MDB_REVISIONS\" (\"Author\" VARCHAR(80), \"Comments\" VARCHAR, \"Revision\" VARCHAR(16), "
      "\"RevisionDate\" DATE)",
      "INSERT INTO \"MDB_REVISIONS\" (\"Author\", \"Comments\", \"Revision\", \"RevisionDate\") VALUES ('b', 'x', "
      "'0.0.3.4', '2010-05-01 00:00:00')",
      "INSERT INTO \"MDB_REVISIONS\" (\"Author\", \"Comments\", \"Revision\", \"RevisionDate\") VALUES ('b', 'y', "
      "'0.0.3.5', '2011-03-01 00:00:00')",
  })));
  ExpectVersions(db_, 1, 0, 1, 3, "0.0.3.5");
  EXPECT_TRUE(Body().empty()) << "the single run needs no log line";
  // The text kept its line break as written (only the fallback drops CRs).
  EXPECT_EQ(Column("SELECT comment FROM mid_revisions WHERE build = 9"),
            std::vector<std::string>{"older\r\nsecond line"});
}

TEST_F(MemoryDatabaseTest, DeviceVersionsWithoutFluidRevision) {
  ASSERT_TRUE(db_.Open(Script({
      "CREATE TABLE \"mid_revisions\" (\"build\" INT, \"major\" INT, \"medium\" INT, \"minor\" INT, "
      "\"revision_date\" DATE)",
      "INSERT INTO \"mid_revisions\" VALUES (4, 2, 3, 1, '2011-07-20 00:00:00')",
  })));
  EXPECT_FALSE(db_.ReadRevisions());
  ExpectVersions(db_, 2, 3, 1, 4, "");
}

TEST_F(MemoryDatabaseTest, ThirdStatementFailsInBothRuns) {
  const std::string insert = "INSERT INTO \"missing\" (\"x\") VALUES (1)";
  EXPECT_FALSE(db_.Open(Script({"DROP TABLE IF EXISTS \"a\"", "CREATE TABLE \"a\" (\"x\" INT)", insert})));
  EXPECT_EQ(db_.m_nLastError, SQLITE_ERROR);
  EXPECT_STREQ(db_.m_strLastError, "no such table: missing");
  EXPECT_EQ(Body(), (std::vector<std::string>{"error executing single sql. executing command by command...",
                                              "error executing '" + insert + "'"}));
  // The connection stays open with what ran before the failure.
  ASSERT_NE(db_.GetHandle(), nullptr);
  EXPECT_EQ(Column("SELECT name FROM sqlite_master WHERE type = 'table'"), std::vector<std::string>{"a"});
}

// A comment before a marker swallows the ';' of the single run, so only the
// statement-by-statement run can take this script.
TEST_F(MemoryDatabaseTest, FallbackRunsEmptyStatementsAndCollapsesLineFeeds) {
  std::string script =
      "DROP TABLE IF EXISTS \"a\"|COMMAND-END|\r\n"
      "CREATE TABLE \"a\" (\"x\" INT, \"t\" VARCHAR)|COMMAND-END|\r\n"
      "|COMMAND-END|\r\n"
      "\r\n"
      "INSERT INTO \"a\" VALUES (1, 'p\r\n\r\n\r\nq') -- first row|COMMAND-END|\r\n"
      "INSERT INTO \"a\" VALUES (2, 'r')|COMMAND-END|\r\n"
      "  \r\n";
  ASSERT_TRUE(db_.Open(script.c_str()));
  EXPECT_EQ(Body(), std::vector<std::string>{"error executing single sql. executing command by command..."});
  EXPECT_EQ(db_.m_nLastError, 0);
  // CRs removed, then one pass over pairs of line feeds: three become two.
  EXPECT_EQ(Column("SELECT t FROM a ORDER BY x"), (std::vector<std::string>{"p\n\nq", "r"}));
  ExpectVersions(db_, 0, 0, 0, 0, "");  // the revisions were read all the same
}

// The fallback used to re-run on the database the single run had half
// filled, so a CREATE without DROP was blamed ("table a already exists")
// rather than the statement that failed.
TEST_F(MemoryDatabaseTest, FallbackBlamesTheFailingStatementNotAnEarlierCreate) {
  const std::string insert = "INSERT INTO \"missing\" (\"x\") VALUES (1)";
  EXPECT_FALSE(db_.Open(Script({"CREATE TABLE \"a\" (\"x\" INT)", "CREATE INDEX \"ia\" ON \"a\" (\"x\")", insert})));
  EXPECT_EQ(Body(), (std::vector<std::string>{"error executing single sql. executing command by command...",
                                              "error executing '" + insert + "'"}));
  EXPECT_STREQ(db_.m_strLastError, "no such table: missing");
  EXPECT_EQ(Column("SELECT name FROM sqlite_master ORDER BY name"), (std::vector<std::string>{"a", "ia"}));
}

// The fallback dropped the character after every marker, whatever it was.
// (The comment swallows the next statement in the single run, so the
// fallback has to take the script.)
TEST_F(MemoryDatabaseTest, FallbackKeepsTheCharacterAfterAMarkerThatIsNoLineFeed) {
  ASSERT_TRUE(
      db_.Open("CREATE TABLE \"a\" (\"x\" INT) -- note|COMMAND-END|CREATE TABLE \"b\" (\"y\" INT)|COMMAND-END|\r\n"
               "INSERT INTO \"b\" VALUES (2)|COMMAND-END|\r\n"));
  EXPECT_EQ(Body(), std::vector<std::string>{"error executing single sql. executing command by command..."});
  EXPECT_EQ(Column("SELECT y FROM b"), std::vector<std::string>{"2"});
}

// The single run rewrites the script in place (every marker one ';'): what
// follows a marker moves up, a marker inside a text value becomes ';' there
// too, and the statement-by-statement run still gets the text as it was.
TEST_F(MemoryDatabaseTest, TheSingleRunsMarkersBecomeSemicolonsInPlace) {
  ASSERT_TRUE(db_.Open(Script({"CREATE TABLE \"a\" (\"t\" VARCHAR)", "INSERT INTO \"a\" VALUES ('p|COMMAND-END|q')",
                               "INSERT INTO \"a\" VALUES ('r|COMMAND-END||COMMAND-END|s')"})));
  EXPECT_TRUE(Body().empty());
  EXPECT_EQ(Column("SELECT t FROM a ORDER BY t"), (std::vector<std::string>{"p;q", "r;;s"}));
  // A failing script: the fallback splits the text it was given.
  EXPECT_FALSE(db_.Open(Script({"CREATE TABLE \"b\" (\"t\" VARCHAR)", "INSERT INTO \"b\" VALUES ('u|COMMAND-END|v')",
                                "INSERT INTO \"missing\" VALUES (1)"})));
  EXPECT_EQ(Body().back(), "error executing 'INSERT INTO \"b\" VALUES ('u'");
}

// A recursive query without end used to make Open hang; both runs stop it.
TEST_F(MemoryDatabaseTest, RunawayScriptFailsInsteadOfHanging) {
  SetBudget(100000, CMemoryDatabase::kDefaultScriptBudget.nMilliseconds,
            CMemoryDatabase::kDefaultScriptBudget.nHeapBytes);
  const char* runaway = "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c) SELECT count(*) FROM c";
  for (const std::string& script : {std::string(runaway), std::string(runaway) + " -- |COMMAND-END|\r\n"}) {
    EXPECT_FALSE(db_.Open(script.c_str())) << script;
    EXPECT_EQ(db_.m_nLastError, SQLITE_INTERRUPT) << script;
    // The budget was the script's only: queries on the database run freely,
    // far beyond it.
    CDynamicRecordSetSqlite rs;
    EXPECT_TRUE(rs.Open(db_.GetHandle(),
                        "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 300000) "
                        "SELECT count(*) FROM c"));
    ASSERT_TRUE(rs.MoveNext());
    EXPECT_EQ(rs.GetLong(1, 0), 300000);
  }
  // A value beyond the bound fails rather than taking all memory.
  EXPECT_FALSE(db_.Open("CREATE TABLE t (b BLOB); INSERT INTO t VALUES (randomblob(100000000))"));
  EXPECT_EQ(db_.m_nLastError, SQLITE_TOOBIG);
}

// The data script (the program's, or one of a language pack beside it) could
// ATTACH a database file and write anywhere the user may write. While it
// runs it may only make and fill tables in memory; each refusal is logged,
// and Open fails with SQLite's "not authorized".
struct RefusedScript {
  const char* name;
  std::string script;
  const char* logged;  // the refusal's log line
  int error;
  const char* message;
};
class DataScriptConfinement : public MemoryDatabaseTest, public ::testing::WithParamInterface<RefusedScript> {};
TEST_P(DataScriptConfinement, RefusesWhatIsNoTableInMemory) {
  const std::string file = dir_.file("written.db");
  std::string script = GetParam().script;
  for (size_t at; (at = script.find("FILE")) != std::string::npos;) script.replace(at, 4, file);
  EXPECT_FALSE(db_.Open(script.c_str())) << GetParam().name;
  EXPECT_EQ(db_.m_nLastError, GetParam().error) << GetParam().name;
  EXPECT_STREQ(db_.m_strLastError, GetParam().message) << GetParam().name;
  EXPECT_FALSE(testutil::FileExists(file)) << GetParam().name;
  std::string refusal = GetParam().logged;
  for (size_t at; (at = refusal.find("FILE")) != std::string::npos;) refusal.replace(at, 4, file);
  const std::vector<std::string> body = Body();
  EXPECT_NE(std::find(body.begin(), body.end(),
                      "data script refused: " + refusal + " (a data script only makes and fills tables in memory)"),
            body.end())
      << GetParam().name << "\n"
      << testutil::ReadFile(LogPath());
}
INSTANTIATE_TEST_SUITE_P(
    Scripts, DataScriptConfinement,
    ::testing::Values(
        RefusedScript{"Attach",
                      "CREATE TABLE \"a\" (\"x\" INT)|COMMAND-END|\r\nATTACH DATABASE 'FILE' AS other|COMMAND-END|\r\n"
                      "CREATE TABLE other.t (x INT)|COMMAND-END|\r\n",
                      "ATTACH 'FILE'", SQLITE_AUTH, "not authorized"},
        // VACUUM INTO attaches its file.
        RefusedScript{"VacuumInto",
                      "CREATE TABLE \"a\" (\"x\" INT)|COMMAND-END|\r\nVACUUM INTO 'FILE'|COMMAND-END|\r\n",
                      "ATTACH 'FILE'", SQLITE_AUTH, "authorization denied"},
        RefusedScript{"Detach", "DETACH DATABASE temp|COMMAND-END|\r\n", "DETACH 'temp'", SQLITE_AUTH,
                      "not authorized"},
        RefusedScript{"Pragma", "PRAGMA temp_store_directory = '/tmp'|COMMAND-END|\r\n",
                      "PRAGMA 'temp_store_directory'", SQLITE_AUTH, "not authorized"},
        RefusedScript{"Trigger",
                      "CREATE TABLE \"a\" (\"x\" INT)|COMMAND-END|\r\n"
                      "CREATE TRIGGER t AFTER INSERT ON a BEGIN SELECT 1; END|COMMAND-END|\r\n",
                      "CREATE TRIGGER 't'", SQLITE_AUTH, "not authorized"},
        RefusedScript{"LoadExtension", "SELECT load_extension('FILE')|COMMAND-END|\r\n", "function 'load_extension'",
                      SQLITE_ERROR, "not authorized to use function: load_extension"}),
    [](const ::testing::TestParamInfo<RefusedScript>& info) { return std::string(info.param.name); });

// Sixty blobs of 16 MB took a gigabyte in nine seconds: SQLite's heap is
// capped, and such a script fails with "out of memory".
TEST_F(MemoryDatabaseTest, ScriptBuildingHugeTablesRunsOutOfItsHeap) {
  SetBudget(CMemoryDatabase::kDefaultScriptBudget.nSteps, CMemoryDatabase::kDefaultScriptBudget.nMilliseconds,
            40LL << 20);
  std::string script = "CREATE TABLE t (b BLOB)|COMMAND-END|\r\n";
  for (int i = 0; i < 60; ++i) script += "INSERT INTO t VALUES (zeroblob(16000000))|COMMAND-END|\r\n";
  EXPECT_FALSE(db_.Open(script.c_str()));
  EXPECT_EQ(db_.m_nLastError, SQLITE_NOMEM);
  db_.Close();
}

// Hostile scripts that one bound of a small budget stops, in both runs (the
// single one and, with a marker, the statement-by-statement one).
//  - A sort of huge rows spilled into files of the temporary folder, beyond
//    the heap cap (3,000 rows of 1 MB filled a 64 MB tmpfs): temporary
//    storage stays in the heap, and a sort of 30 MB fails with "out of
//    memory" at a cap of 24 MB (it went through, in files, before).
//  - Cheap steps each making a huge value stayed within the step budget: 100
//    rows of randomblob(15000000) took 17 s, and the program's Open did not
//    return. The script is bounded by processor time as well (here 2e6 rows
//    of 1.5 MB, hours of work, against 200 ms).
struct HostileScript {
  const char* name;
  long nMilliseconds;
  long long nHeapBytes;
  const char* script;
  int error;
};
class ScriptBudgetTest : public MemoryDatabaseTest, public ::testing::WithParamInterface<HostileScript> {};
TEST_P(ScriptBudgetTest, StopsTheScriptInBothRuns) {
  SetBudget(CMemoryDatabase::kDefaultScriptBudget.nSteps, GetParam().nMilliseconds, GetParam().nHeapBytes);
  const std::string hostile = GetParam().script;
  for (const std::string& script : {hostile, hostile + "|COMMAND-END|\r\n"}) {
    EXPECT_FALSE(db_.Open(script.c_str())) << script;
    EXPECT_EQ(db_.m_nLastError, GetParam().error) << script;
  }
}
INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptBudgetTest,
    ::testing::Values(HostileScript{"SortOfHugeRowsStaysUnderTheHeapCap",
                                    CMemoryDatabase::kDefaultScriptBudget.nMilliseconds, 24LL << 20,
                                    "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 300) "
                                    "SELECT randomblob(100000) FROM c ORDER BY 1",
                                    SQLITE_NOMEM},
                      HostileScript{"CheapStepsMakingHugeValuesAreStoppedByTime", 200,
                                    CMemoryDatabase::kDefaultScriptBudget.nHeapBytes,
                                    "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 2000000) "
                                    "SELECT length(randomblob(1500000)) FROM c",
                                    SQLITE_INTERRUPT}),
    [](const ::testing::TestParamInfo<HostileScript>& info) { return std::string(info.param.name); });

// What the product's script does, in a transaction as well, is allowed; and
// after the script the program's own queries run without the confinement.
TEST_F(MemoryDatabaseTest, TablesIndexesAndTransactionsAreAllowed) {
  ASSERT_TRUE(
      db_.Open("BEGIN|COMMAND-END|\r\nDROP TABLE IF EXISTS \"a\"|COMMAND-END|\r\n"
               "CREATE TABLE \"a\" (\"x\" INT)|COMMAND-END|\r\nDROP INDEX IF EXISTS \"i\"|COMMAND-END|\r\n"
               "CREATE UNIQUE INDEX \"i\" ON \"a\" (\"x\")|COMMAND-END|\r\n"
               "INSERT INTO \"a\" (\"x\") VALUES (1)|COMMAND-END|\r\nCOMMIT|COMMAND-END|\r\n"))
      << testutil::ReadFile(LogPath());
  EXPECT_EQ(Column("SELECT x FROM a"), std::vector<std::string>{"1"});
  EXPECT_TRUE(Body().empty()) << testutil::ReadFile(LogPath());
  CDynamicRecordSetSqlite rs;
  EXPECT_TRUE(rs.Open(db_.GetHandle(), "PRAGMA table_info(a)"));
}

TEST_F(MemoryDatabaseTest, OpenDiscardsTheEarlierDatabase) {
  ASSERT_TRUE(db_.Open(Script({"CREATE TABLE \"a\" (\"x\" INT)"})));
  ASSERT_TRUE(db_.Open(Script({"CREATE TABLE \"b\" (\"x\" INT)"})));
  EXPECT_EQ(Column("SELECT name FROM sqlite_master WHERE type = 'table'"), std::vector<std::string>{"b"});
  db_.Close();
  EXPECT_EQ(db_.GetHandle(), nullptr);
}

TEST_F(MemoryDatabaseTest, SetLastErrorTakesTheConnectionsMessage) {
  ASSERT_TRUE(db_.Open(""));
  CDynamicRecordSetSqlite rs;
  EXPECT_FALSE(rs.Open(db_.GetHandle(), "SELECT * FROM nowhere"));
  EXPECT_STREQ(db_.GetLastErrorText(), "no such table: nowhere");
  db_.SetLastError(SQLITE_ERROR);
  EXPECT_EQ(db_.m_nLastError, SQLITE_ERROR);
  EXPECT_STREQ(db_.m_strLastError, "no such table: nowhere");
}

// ---- LookupName and IsDnSize --------------------------------------------------

class MemoryDatabaseLookupTest : public MemoryDatabaseTest {
 protected:
  void SetUp() override {
    MemoryDatabaseTest::SetUp();
    ASSERT_TRUE(db_.Open(Script({
        "CREATE TABLE \"mid_sizes\" (\"diameter\" DOUBLE, \"id\" INT NOT NULL, \"size\" VARCHAR(20), "
        "\"sort_order\" INT)",
        "INSERT INTO \"mid_sizes\" VALUES (10.000000, 1, 'DN 10', 1)",
        "INSERT INTO \"mid_sizes\" VALUES (15.000000, 2, '1/2\"', 2)",
        "INSERT INTO \"mid_sizes\" VALUES (10.000000, 3, 'dn 10', 3)",
        "INSERT INTO \"mid_sizes\" VALUES (10.000000, 4, 'D', 4)",
        "INSERT INTO \"mid_sizes\" VALUES (10.000000, 5, NULL, 5)",
        "INSERT INTO \"mid_sizes\" VALUES (3000.000000, 6, 'DN 3000', 6)",
    })));
  }
};

struct LookupCase {
  int id;
  const char* table;
  const char* column;
  const char* expected;
};
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.id << " " << c.table << "." << c.column; }

class LookupNameTest : public MemoryDatabaseLookupTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(LookupNameTest, GivesTheTextOrTheBracketedId) {
  const LookupCase& c = GetParam();
  EXPECT_STREQ(db_.LookupName(c.id, c.table, c.column), c.expected);
  EXPECT_EQ(Column("SELECT COUNT(*) FROM mid_sizes"), std::vector<std::string>{"6"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LookupNameTest,
    ::testing::Values(LookupCase{1, "mid_sizes", "size", "DN 10"}, LookupCase{2, "mid_sizes", "size", "1/2\""},
                      LookupCase{0, "mid_sizes", "size", ""}, LookupCase{-4, "mid_sizes", "size", ""},
                      LookupCase{999, "mid_sizes", "size", "[999]"}, LookupCase{7, "mid_sizes", "size", "[7]"},
                      LookupCase{5, "mid_sizes", "size", ""},          // NULL value
                      LookupCase{1, "mid_sizes", "diameter", "10.0"},  // SQLite's text of a real
                      LookupCase{1, "no_table", "size", "[1]"},        // failing query
                      LookupCase{1, "mid_sizes", "no_column", "[1]"},
                      // Not plain names: refused, never spliced into the query.
                      LookupCase{1, "mid_sizes; DROP TABLE mid_sizes; --", "size", "[1]"},
                      LookupCase{1, "mid_sizes", "size FROM mid_sizes UNION SELECT sql", "[1]"},
                      LookupCase{1, "mid_sizes", "", "[1]"}));

struct DnCase {
  int id;
  BOOL expected;
};
void PrintTo(const DnCase& c, std::ostream* os) { *os << c.id; }

class IsDnSizeTest : public MemoryDatabaseLookupTest, public ::testing::WithParamInterface<DnCase> {};

TEST_P(IsDnSizeTest, MetricSizesBeginWithDN) { EXPECT_EQ(db_.IsDnSize(GetParam().id), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Sizes, IsDnSizeTest,
                         ::testing::Values(DnCase{1, TRUE}, DnCase{6, TRUE}, DnCase{2, FALSE},  // inch size
                                           DnCase{3, FALSE},                                    // lower case
                                           DnCase{4, FALSE}, DnCase{5, FALSE},                  // short, NULL
                                           DnCase{999, FALSE}, DnCase{0, FALSE}));

// ---- the singleton -------------------------------------------------------------

TEST(MemoryDatabaseSingletonTest, OneInstanceHeldByItsHolder) {
  CMemoryDatabase* p = CMemoryDatabase::GetInstance();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(CMemoryDatabase::GetInstance(), p);
  EXPECT_EQ(g_MemoryDatabaseDestroyer.GetInstance(), p);
  // An instance of its own (as tests make) is not the singleton.
  {
    CMemoryDatabase other;
    EXPECT_EQ(CMemoryDatabase::GetInstance(), p);
  }
  EXPECT_EQ(g_MemoryDatabaseDestroyer.GetInstance(), p);
  // Deleting the singleton lets the holder forget it; the next request
  // makes a new one that the holder takes.
  delete p;
  EXPECT_EQ(g_MemoryDatabaseDestroyer.GetInstance(), nullptr);
  CMemoryDatabase* q = CMemoryDatabase::GetInstance();
  EXPECT_EQ(g_MemoryDatabaseDestroyer.GetInstance(), q);
  EXPECT_EQ(q->m_nMajor, -1);
}

}  // namespace
