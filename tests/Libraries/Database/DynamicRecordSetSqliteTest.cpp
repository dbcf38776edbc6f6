// DynamicRecordSetSqliteTest.cpp - the SQLite record set on a small
// in-memory database: opening and failing, walking rows, the getters by
// number and by name, statements that are not queries, DoubleSqlChar.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <ostream>
#include <string>
#include <vector>

#include "DynamicRecordSetSqlite.h"

namespace {

class RecordSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
    Exec(
        "CREATE TABLE t (id INT, name VARCHAR(20), stamp DATE, data BLOB);"
        "INSERT INTO t VALUES (1, 'one', '2011-07-20 00:00:00', x'00ff10');"
        "INSERT INTO t VALUES (2, NULL, NULL, x'');"
        "INSERT INTO t VALUES (3, 'three', NULL, NULL);");
  }
  void TearDown() override { sqlite3_close(db_); }

  void Exec(const char* sql) { ASSERT_EQ(sqlite3_exec(db_, sql, NULL, NULL, NULL), SQLITE_OK) << sqlite3_errmsg(db_); }
  int Count(const char* table) {
    sqlite3_stmt* stmt = NULL;
    std::string sql = std::string("SELECT COUNT(*) FROM ") + table;
    sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, NULL);
    int n = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return n;
  }
  int OpenStatements() {
    int n = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db_, NULL); s; s = sqlite3_next_stmt(db_, s)) ++n;
    return n;
  }
  // Opens "SELECT <expr> AS v" and steps onto its one row.
  void OpenValue(CDynamicRecordSetSqlite& rs, const std::string& expr) {
    ASSERT_TRUE(rs.Open(db_, ("SELECT " + expr + " AS v").c_str()));
    ASSERT_TRUE(rs.MoveNext());
  }

  sqlite3* db_ = NULL;
};

TEST_F(RecordSetTest, WalksRowsInOrderAndStaysAtTheEnd) {
  CDynamicRecordSetSqlite rs;
  ASSERT_TRUE(rs.Open(db_, "SELECT id, name FROM t ORDER BY id"));
  EXPECT_TRUE(rs.IsOpen());
  EXPECT_STREQ(rs.GetSql(), "SELECT id, name FROM t ORDER BY id");
  for (int id = 1; id <= 3; ++id) {
    ASSERT_TRUE(rs.MoveNext());
    EXPECT_EQ(rs.GetLong(1, 1), id);
  }
  EXPECT_FALSE(rs.MoveNext());
  EXPECT_FALSE(rs.MoveNext());  // no silent restart after the end
  rs.Close();
  EXPECT_FALSE(rs.IsOpen());
  EXPECT_STREQ(rs.GetSql(), "");
  EXPECT_EQ(OpenStatements(), 0);
}

TEST_F(RecordSetTest, QueryWithoutRowsOpens) {
  CDynamicRecordSetSqlite rs;
  ASSERT_TRUE(rs.Open(db_, "SELECT * FROM t WHERE id < 0"));
  EXPECT_FALSE(rs.MoveNext());
}

TEST_F(RecordSetTest, MoveFirstRewindsAQuery) {
  CDynamicRecordSetSqlite rs;
  ASSERT_TRUE(rs.Open(db_, "SELECT id FROM t ORDER BY id"));
  ASSERT_TRUE(rs.MoveNext());
  ASSERT_TRUE(rs.MoveNext());
  EXPECT_EQ(rs.GetLong(1, 1), 2);
  EXPECT_TRUE(rs.MoveFirst());
  ASSERT_TRUE(rs.MoveNext());
  EXPECT_EQ(rs.GetLong(1, 1), 1);
}

TEST_F(RecordSetTest, ReopeningFinalizesTheFirstStatement) {
  CDynamicRecordSetSqlite rs;
  ASSERT_TRUE(rs.Open(db_, "SELECT id FROM t"));
  ASSERT_TRUE(rs.Open(db_, "SELECT name FROM t"));
  EXPECT_EQ(OpenStatements(), 1);
  EXPECT_STREQ(rs.GetSql(), "SELECT name FROM t");
  EXPECT_EQ(rs.FindColumn("id"), -1);
  EXPECT_EQ(rs.FindColumn("name"), 1);
}

// A query asked again with other values: one compiled statement, the rows
// of the new values each time.
TEST_F(RecordSetTest, RequeryRebindsTheOneStatement) {
  CDynamicRecordSetSqlite rs;
  ASSERT_TRUE(rs.Open(db_, "SELECT name FROM t WHERE id=? OR id=? ORDER BY id"));
  struct Case {
    std::initializer_list<LONG> values;
    std::vector<std::string> names;
  };
  const Case cases[] = {{{1, 3}, {"one", "three"}}, {{3}, {"three"}}, {{2, 1}, {"one", ""}}, {{}, {}}, {{9, 9}, {}}};
  for (const Case& c : cases) {
    ASSERT_TRUE(rs.Requery(c.values));
    std::vector<std::string> names;
    while (rs.MoveNext()) names.push_back(std::string(rs.GetString("name")));
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(OpenStatements(), 1);
  }
  EXPECT_FALSE(rs.Requery({1, 2, 3}));  // more values than parameters
}

TEST_F(RecordSetTest, RequeryRefusesWhatIsNotAQuery) {
  CDynamicRecordSetSqlite rs;
  EXPECT_FALSE(rs.Requery({1}));  // closed
  ASSERT_TRUE(rs.Open(db_, "INSERT INTO t (id) VALUES (4)"));
  EXPECT_FALSE(rs.Requery({}));
  EXPECT_EQ(Count("t"), 4);  // not run a second time
}

class RecordSetOpenFailure : public RecordSetTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RecordSetOpenFailure, LeavesItClosed) {
  {
    CDynamicRecordSetSqlite rs;
    ASSERT_TRUE(rs.Open(db_, "SELECT id FROM t"));
    EXPECT_FALSE(rs.Open(db_, GetParam()));
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_STREQ(rs.GetSql(), "");
    EXPECT_EQ(OpenStatements(), 0);
    EXPECT_FALSE(rs.MoveNext());
    EXPECT_EQ(rs.FindColumn("id"), -1);
    EXPECT_EQ(rs.GetLong(1, 1), 0);
    EXPECT_STREQ(rs.GetString("id", 1), "");
    rs.Close();  // nothing left to close
  }
  EXPECT_EQ(OpenStatements(), 0);
}

INSTANTIATE_TEST_SUITE_P(Texts, RecordSetOpenFailure,
                         ::testing::Values("SELEC id FROM t",                   // syntax error
                                           "SELECT * FROM missing",             // no such table
                                           "INSERT INTO t VALUES (1)",          // too few values
                                           "SELECT abs(-9223372036854775808)",  // fails only when run
                                           "", "   ", "-- only a comment"));

TEST_F(RecordSetTest, NullConnectionDoesNotOpen) {
  CDynamicRecordSetSqlite rs;
  EXPECT_FALSE(rs.Open(NULL, "SELECT 1"));
  EXPECT_FALSE(rs.IsOpen());
}

// A statement that is not a query is executed exactly once, by the trial step.
TEST_F(RecordSetTest, InsertRunsOnce) {
  CDynamicRecordSetSqlite rs;
  ASSERT_TRUE(rs.Open(db_, "INSERT INTO t (id) VALUES (4)"));
  EXPECT_EQ(Count("t"), 4);
  EXPECT_FALSE(rs.MoveNext());
  EXPECT_TRUE(rs.MoveFirst());
  EXPECT_FALSE(rs.MoveNext());
  EXPECT_FALSE(rs.MoveNext());
  rs.Close();
  EXPECT_EQ(Count("t"), 4);
}

TEST_F(RecordSetTest, CreateTableRunsOnce) {
  CDynamicRecordSetSqlite rs;
  ASSERT_TRUE(rs.Open(db_, "CREATE TABLE u (a INT)"));
  EXPECT_FALSE(rs.MoveNext());  // a second run would fail: table u already exists
  EXPECT_EQ(Count("u"), 0);
}

TEST_F(RecordSetTest, InsertReturningHandsOutItsRowsOnce) {
  CDynamicRecordSetSqlite rs;
  ASSERT_TRUE(rs.Open(db_, "INSERT INTO t (id, name) VALUES (5, 'five'), (6, 'six') RETURNING id, name"));
  EXPECT_EQ(Count("t"), 5);
  ASSERT_TRUE(rs.MoveNext());
  EXPECT_EQ(rs.GetLong("id", 1), 5);
  ASSERT_TRUE(rs.MoveNext());
  EXPECT_STREQ(rs.GetString("name", 1), "six");
  EXPECT_FALSE(rs.MoveNext());
  EXPECT_FALSE(rs.MoveNext());
  EXPECT_EQ(Count("t"), 5);
}

struct LongCase {
  const char* expr;
  LONG expected;
};
void PrintTo(const LongCase& c, std::ostream* os) { *os << c.expr; }

class RecordSetGetLong : public RecordSetTest, public ::testing::WithParamInterface<LongCase> {};

TEST_P(RecordSetGetLong, KeepsTheLow32Bits) {
  CDynamicRecordSetSqlite rs;
  OpenValue(rs, GetParam().expr);
  EXPECT_EQ(rs.GetLong(1, 1), GetParam().expected);
  EXPECT_EQ(rs.GetLong("v", 1), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, RecordSetGetLong,
                         ::testing::Values(LongCase{"4294967297", 1}, LongCase{"-1", -1},
                                           LongCase{"2147483648", INT32_MIN}, LongCase{"4294967295", -1},
                                           LongCase{"'12'", 12}, LongCase{"NULL", 0}, LongCase{"7.9", 7}));

TEST_F(RecordSetTest, NullValuesReadAsDefaults) {
  CDynamicRecordSetSqlite rs;
  ASSERT_TRUE(rs.Open(db_, "SELECT * FROM t WHERE id = 2"));
  ASSERT_TRUE(rs.MoveNext());
  EXPECT_STREQ(rs.GetString("name", 1), "");
  EXPECT_FALSE(rs.GetBool("name", 1));
  EXPECT_EQ(rs.GetDouble("name", 1), 0.0);
  EXPECT_TRUE(rs.GetBool("id", 1));
}

TEST_F(RecordSetTest, GetStringKeepsTheBytes) {
  CDynamicRecordSetSqlite rs;
  OpenValue(rs, "x'E4F6FC20B0'");  // Windows-1252 umlauts and the degree sign
  EXPECT_STREQ(rs.GetString(1, 1), "\xE4\xF6\xFC \xB0");
}

TEST_F(RecordSetTest, ColumnNamesAreCaseSensitive) {
  CDynamicRecordSetSqlite rs;
  ASSERT_TRUE(rs.Open(db_, "SELECT id, name AS Label, 2.5 AS ratio FROM t WHERE id = 1"));
  ASSERT_TRUE(rs.MoveNext());
  EXPECT_EQ(rs.FindColumn("id"), 1);
  EXPECT_EQ(rs.FindColumn("Label"), 2);
  EXPECT_EQ(rs.FindColumn("label"), -1);
  EXPECT_EQ(rs.FindColumn("name"), -1);
  EXPECT_EQ(rs.FindColumn(NULL), -1);
  EXPECT_EQ(rs.GetLong("Id", 1), 0);
  EXPECT_EQ(rs.GetLong("id", 1), 1);
  EXPECT_EQ(rs.GetDouble("Ratio", 1), 0.0);
  EXPECT_EQ(rs.GetDouble("ratio", 1), 2.5);
  EXPECT_FALSE(rs.GetBool("ID", 1));
  EXPECT_STREQ(rs.GetString("label", 1), "");
  EXPECT_STREQ(rs.GetString("Label", 1), "one");
  COleDateTime missing = rs.GetDateTime("Stamp", 1);
  EXPECT_EQ(missing.GetStatus(), COleDateTime::valid);
  EXPECT_EQ(static_cast<DATE>(missing), 0.0);
  // Column numbers outside the result read as defaults as well.
  EXPECT_EQ(rs.GetLong(0, 1), 0);
  EXPECT_EQ(rs.GetLong(4, 1), 0);
  EXPECT_STREQ(rs.GetString(-1, 1), "");
}

struct DateCase {
  const char* expr;
  COleDateTime::DateTimeStatus status;
  int y, mo, d, h, mi, s;
};
void PrintTo(const DateCase& c, std::ostream* os) { *os << c.expr; }

class RecordSetGetDateTime : public RecordSetTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(RecordSetGetDateTime, ReadsFixedPositions) {
  const DateCase& c = GetParam();
  CDynamicRecordSetSqlite rs;
  OpenValue(rs, c.expr);
  COleDateTime dt = rs.GetDateTime(1, 1);
  EXPECT_EQ(dt.GetStatus(), c.status);
  if (c.status == COleDateTime::valid) {
    EXPECT_EQ(dt.GetYear(), c.y);
    EXPECT_EQ(dt.GetMonth(), c.mo);
    EXPECT_EQ(dt.GetDay(), c.d);
    EXPECT_EQ(dt.GetHour(), c.h);
    EXPECT_EQ(dt.GetMinute(), c.mi);
    EXPECT_EQ(dt.GetSecond(), c.s);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RecordSetGetDateTime,
    ::testing::Values(DateCase{"'2011-07-20 00:00:00'", COleDateTime::valid, 2011, 7, 20, 0, 0, 0},
                      DateCase{"' 2011-07-20 00:00:00 '", COleDateTime::valid, 2011, 7, 20, 0, 0, 0},
                      DateCase{"'2012-02-29 23:59:58'", COleDateTime::valid, 2012, 2, 29, 23, 59, 58},
                      // The separators are not examined.
                      DateCase{"'2011/07/20T08.15.30'", COleDateTime::valid, 2011, 7, 20, 8, 15, 30},
                      // A text of another length is the zero date, with valid status.
                      DateCase{"'2011-07-20'", COleDateTime::valid, 1899, 12, 30, 0, 0, 0},
                      DateCase{"'2011-07-20 00:00'", COleDateTime::valid, 1899, 12, 30, 0, 0, 0},
                      DateCase{"'2011-07-20 00:00:00.5'", COleDateTime::valid, 1899, 12, 30, 0, 0, 0},
                      DateCase{"''", COleDateTime::valid, 1899, 12, 30, 0, 0, 0},
                      DateCase{"'   '", COleDateTime::valid, 1899, 12, 30, 0, 0, 0},
                      // A non-digit in a number field of a 19-character text.
                      DateCase{"'2011-07-2x 00:00:00'", COleDateTime::invalid, 0, 0, 0, 0, 0, 0},
                      DateCase{"'2011-07-20 0 :00:00'", COleDateTime::invalid, 0, 0, 0, 0, 0, 0},
                      // An impossible date.
                      DateCase{"'2011-02-30 00:00:00'", COleDateTime::invalid, 0, 0, 0, 0, 0, 0},
                      DateCase{"'2011-07-20 24:00:00'", COleDateTime::invalid, 0, 0, 0, 0, 0, 0},
                      DateCase{"NULL", COleDateTime::null, 0, 0, 0, 0, 0, 0}));

TEST_F(RecordSetTest, GetBlobCopiesBlobsOnly) {
  CDynamicRecordSetSqlite rs;
  ASSERT_TRUE(rs.Open(db_, "SELECT id, data FROM t ORDER BY id"));
  CByteArray out;
  out.Add(42);

  ASSERT_TRUE(rs.MoveNext());
  EXPECT_TRUE(rs.GetBlob(out, "data", 1));
  ASSERT_EQ(out.GetSize(), 3);
  EXPECT_EQ(out[0], 0x00);
  EXPECT_EQ(out[1], 0xff);
  EXPECT_EQ(out[2], 0x10);
  EXPECT_FALSE(rs.GetBlob(out, 1, 1));  // INTEGER
  EXPECT_EQ(out.GetSize(), 0);

  ASSERT_TRUE(rs.MoveNext());
  out.Add(42);
  EXPECT_TRUE(rs.GetBlob(out, 2, 1));  // zero-length BLOB
  EXPECT_EQ(out.GetSize(), 0);

  ASSERT_TRUE(rs.MoveNext());
  out.Add(42);
  EXPECT_FALSE(rs.GetBlob(out, 2, 1));  // NULL
  EXPECT_EQ(out.GetSize(), 0);
  out.Add(42);
  EXPECT_FALSE(rs.GetBlob(out, "Data", 1));  // unknown name: out untouched
  EXPECT_EQ(out.GetSize(), 1);
}

struct DoubleCase {
  const char* text;
  char ch;
  const char* expected;
};
void PrintTo(const DoubleCase& c, std::ostream* os) { *os << (c.text ? c.text : "(null)") << " " << c.ch; }

class DoubleSqlCharTest : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(DoubleSqlCharTest, DoublesEveryOccurrence) {
  EXPECT_STREQ(DoubleSqlChar(GetParam().text, GetParam().ch), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, DoubleSqlCharTest,
                         ::testing::Values(DoubleCase{"it's", '\'', "it''s"}, DoubleCase{"''", '\'', "''''"},
                                           DoubleCase{"'a'b'", '\'', "''a''b''"}, DoubleCase{"", '\'', ""},
                                           DoubleCase{"water", '\'', "water"}, DoubleCase{NULL, '\'', ""},
                                           DoubleCase{"say \"hi\"", '"', "say \"\"hi\"\""}));

// The doubled text really is one SQL literal of the original text.
TEST_F(RecordSetTest, DoubledApostropheRoundTripsThroughSql) {
  CDynamicRecordSetSqlite rs;
  CString name = "Baker's 'best' oil";
  OpenValue(rs, std::string("'") + (LPCTSTR)DoubleSqlChar(name, '\'') + "'");
  EXPECT_STREQ(rs.GetString(1, 1), name);
}

}  // namespace
