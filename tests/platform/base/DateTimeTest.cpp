// Tests of COleDateTime: the OLE day numbering (negative values included),
// field validation, parsing of good and malformed texts, formatting and
// span arithmetic.
#include "win/DateTime.h"

#include "win/Locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(COleDateTime, KnownDayNumbers) {
  EXPECT_DOUBLE_EQ(COleDateTime(1899, 12, 30, 0, 0, 0).m_dt, 0.0);
  EXPECT_DOUBLE_EQ(COleDateTime(1900, 1, 1, 0, 0, 0).m_dt, 2.0);
  EXPECT_DOUBLE_EQ(COleDateTime(2000, 1, 1, 12, 0, 0).m_dt, 36526.5);
  EXPECT_DOUBLE_EQ(COleDateTime(1899, 12, 29, 6, 0, 0).m_dt, -1.25);  // fraction counts forward below zero

  COleDateTime before(-1.25);
  EXPECT_EQ(before.GetYear(), 1899);
  EXPECT_EQ(before.GetMonth(), 12);
  EXPECT_EQ(before.GetDay(), 29);
  EXPECT_EQ(before.GetHour(), 6);

  COleDateTime d(2024, 2, 29, 23, 59, 58);
  EXPECT_EQ(d.GetStatus(), COleDateTime::valid);
  EXPECT_EQ(d.GetYear(), 2024);
  EXPECT_EQ(d.GetMonth(), 2);
  EXPECT_EQ(d.GetDay(), 29);
  EXPECT_EQ(d.GetHour(), 23);
  EXPECT_EQ(d.GetMinute(), 59);
  EXPECT_EQ(d.GetSecond(), 58);
  EXPECT_EQ(d.GetDayOfWeek(), 5);  // Thursday
  EXPECT_EQ(d.GetDayOfYear(), 60);
  EXPECT_EQ(COleDateTime(2023, 12, 31, 0, 0, 0).GetDayOfYear(), 365);
  EXPECT_EQ(COleDateTime(1970, 1, 1, 0, 0, 0).GetDayOfWeek(), 5);
}

TEST(COleDateTime, ImpossibleFieldsGiveInvalid) {
  const int bad[][6] = {{2023, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0},  {2024, 4, 31, 0, 0, 0},
                        {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, 60}, {99, 1, 1, 0, 0, 0},
                        {10000, 1, 1, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}};
  for (const auto& f : bad) {
    COleDateTime d;
    EXPECT_NE(d.SetDateTime(f[0], f[1], f[2], f[3], f[4], f[5]), 0) << f[0] << "-" << f[1] << "-" << f[2];
    EXPECT_EQ(d.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(d.GetYear(), AFX_OLE_DATETIME_ERROR);
  }
  COleDateTime d;
  EXPECT_EQ(d.SetDate(2000, 2, 29), 0);
  EXPECT_EQ(d.GetStatus(), COleDateTime::valid);
  EXPECT_EQ(d.SetTime(12, 30, 15), 0);
  EXPECT_EQ(d.GetYear(), 1899);
  EXPECT_EQ(d.GetMinute(), 30);
}

struct ParseRow {
  const char* text;
  int y, mo, d, h, mi, s;
};

class ParseGood : public ::testing::TestWithParam<ParseRow> {};

TEST_P(ParseGood, GivesTheFields) {
  const ParseRow& r = GetParam();
  COleDateTime dt;
  ASSERT_TRUE(dt.ParseDateTime(r.text)) << r.text;
  EXPECT_EQ(dt.GetStatus(), COleDateTime::valid);
  EXPECT_EQ(dt, COleDateTime(r.y, r.mo, r.d, r.h, r.mi, r.s)) << r.text;
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseGood,
                         ::testing::Values(ParseRow{"2024-03-15", 2024, 3, 15, 0, 0, 0},
                                           ParseRow{"2024-03-15 08:09:10", 2024, 3, 15, 8, 9, 10},
                                           ParseRow{"2024-03-15T08:09:10", 2024, 3, 15, 8, 9, 10},
                                           ParseRow{"  2024/3/5 8:09  ", 2024, 3, 5, 8, 9, 0},
                                           ParseRow{"15.03.2024", 2024, 3, 15, 0, 0, 0},
                                           ParseRow{"15.03.2024 23:59", 2024, 3, 15, 23, 59, 0},
                                           ParseRow{"1.1.1900 00:00:01", 1900, 1, 1, 0, 0, 1},
                                           ParseRow{"12:34:56", 1899, 12, 30, 12, 34, 56}));

class ParseBad : public ::testing::TestWithParam<const char*> {};

TEST_P(ParseBad, IsFalseAndInvalidNeverAZeroDate) {
  COleDateTime dt(2020, 1, 1, 0, 0, 0);
  EXPECT_FALSE(dt.ParseDateTime(GetParam())) << GetParam();
  EXPECT_EQ(dt.GetStatus(), COleDateTime::invalid) << GetParam();
  EXPECT_EQ(dt.GetYear(), AFX_OLE_DATETIME_ERROR);
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseBad,
                         ::testing::Values("", "   ", "garbage", "2024-13-01", "2024-02-30", "2024-03-15 25:00:00",
                                           "2024-03-15 12:60", "2024-03-15 12:00:00 extra", "2024-03-15x", "2024-03",
                                           "24-03-15", "2024-03-15T", "2024-03-15 12", "12:3", "2024-03/15", "15.03.24",
                                           "2024--03-15", "12:00:00:00"));

TEST(COleDateTime, ParseFlagsDropOnePart) {
  COleDateTime dt;
  ASSERT_TRUE(dt.ParseDateTime("2024-03-15 08:09:10", VAR_DATEVALUEONLY));
  EXPECT_EQ(dt, COleDateTime(2024, 3, 15, 0, 0, 0));
  ASSERT_TRUE(dt.ParseDateTime("2024-03-15 08:09:10", VAR_TIMEVALUEONLY));
  EXPECT_EQ(dt, COleDateTime(1899, 12, 30, 8, 9, 10));
}

TEST(COleDateTime, FormatUsesStrftimeAndMarksInvalid) {
  COleDateTime d(2024, 3, 5, 7, 8, 9);
  EXPECT_STREQ(d.Format("%Y-%m-%d %H:%M:%S"), "2024-03-05 07:08:09");
  EXPECT_STREQ(d.Format("%d.%m.%Y"), "05.03.2024");
  EXPECT_STREQ(COleDateTime(1650, 6, 1, 0, 0, 0).Format("%Y/%j/%a"), "1650/152/Wed");
  COleDateTime bad;
  bad.SetDate(2023, 2, 30);
  EXPECT_STREQ(bad.Format("%Y"), "Invalid DateTime");
  bad.SetStatus(COleDateTime::null);
  EXPECT_STREQ(bad.Format("%Y"), "");
  EXPECT_FALSE(d.Format().IsEmpty());
}

// The environment's locale variables and the C locale, restored at the end.
class UserLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    m_cLocale = std::setlocale(LC_ALL, nullptr);
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      m_saved.emplace_back(value != nullptr, value != nullptr ? value : "");
      unsetenv(name);
    }
  }
  void TearDown() override {
    for (size_t i = 0; i < m_saved.size(); ++i) {
      if (m_saved[i].first) {
        setenv(kVariables[i], m_saved[i].second.c_str(), 1);
      } else {
        unsetenv(kVariables[i]);
      }
    }
    std::setlocale(LC_ALL, m_cLocale.c_str());
  }
  static constexpr const char* kVariables[] = {"LC_ALL", "LC_TIME", "LANG"};
  std::string m_cLocale;
  std::vector<std::pair<bool, std::string>> m_saved;
};

struct UserLocaleCase {
  const char* programLanguage;  // the C locale the program has set
  const char* variable;         // the environment variable naming the user's locale
  const char* userLocale;
  const char* dateAndTime;
  const char* date;
};
class UserLocaleFormatTest : public UserLocale, public ::testing::WithParamInterface<UserLocaleCase> {};

TEST_P(UserLocaleFormatTest, TheUserDefaultLocaleIsTheEnvironmentsNotTheProgramsLanguage) {
  const UserLocaleCase& c = GetParam();
  ASSERT_NE(nullptr, _tsetlocale(LC_ALL, c.programLanguage));
  setenv("LANG", "C", 1);
  setenv(c.variable, c.userLocale, 1);
  const COleDateTime d(2026, 12, 16, 5, 1, 5);
  EXPECT_STREQ(d.Format(0, LOCALE_USER_DEFAULT), c.dateAndTime);
  EXPECT_STREQ(d.Format(VAR_DATEVALUEONLY, LOCALE_USER_DEFAULT), c.date);
  EXPECT_STREQ(d.Format(0, LOCALE_SYSTEM_DEFAULT), c.dateAndTime);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, UserLocaleFormatTest,
    ::testing::Values(UserLocaleCase{"english", "LC_ALL", "de_DE.UTF-8", "16.12.2026 05:01:05", "16.12.2026"},
                      UserLocaleCase{"english", "LC_TIME", "de_DE.UTF-8", "16.12.2026 05:01:05", "16.12.2026"},
                      UserLocaleCase{"english", "LANG", "de_DE", "16.12.2026 05:01:05", "16.12.2026"},
                      UserLocaleCase{"german", "LC_ALL", "en_US.UTF-8", "12/16/2026 05:01:05 AM", "12/16/2026"}));

TEST_F(UserLocale, AnotherLcidOrAnUninstalledUserLocaleFormatsInTheProgramsLocale) {
  ASSERT_NE(nullptr, _tsetlocale(LC_ALL, "german"));
  setenv("LC_ALL", "en_US.UTF-8", 1);
  const COleDateTime d(2026, 12, 16, 5, 1, 5);
  EXPECT_STREQ(d.Format(0, 0), "16.12.2026 05:01:05");
  setenv("LC_ALL", "xx_YY.UTF-8", 1);
  EXPECT_STREQ(d.Format(0, LOCALE_USER_DEFAULT), "16.12.2026 05:01:05");
}

TEST(COleDateTime, TimeTAndCurrentTimeAreLocal) {
  time_t t = 1700000000;
  struct tm local;
  localtime_r(&t, &local);
  COleDateTime d(t);
  EXPECT_EQ(d.GetYear(), local.tm_year + 1900);
  EXPECT_EQ(d.GetHour(), local.tm_hour);
  EXPECT_EQ(d.GetSecond(), local.tm_sec);
  COleDateTime now = COleDateTime::GetCurrentTime();
  EXPECT_EQ(now.GetStatus(), COleDateTime::valid);
  EXPECT_GE(now.GetYear(), 2024);
}

TEST(COleDateTimeSpan, ArithmeticAcrossDayZero) {
  COleDateTime a(1899, 12, 29, 18, 0, 0), b(1899, 12, 30, 6, 0, 0);
  COleDateTimeSpan diff = b - a;
  EXPECT_NEAR(diff.GetTotalHours(), 12.0, 1e-9);
  EXPECT_EQ(a + COleDateTimeSpan(0, 12, 0, 0), b);
  EXPECT_EQ(b - COleDateTimeSpan(0, 12, 0, 0), a);
  EXPECT_LT(a, b);

  COleDateTimeSpan s(2, 3, 4, 5);
  EXPECT_EQ(s.GetDays(), 2);
  EXPECT_EQ(s.GetHours(), 3);
  EXPECT_EQ(s.GetMinutes(), 4);
  EXPECT_EQ(s.GetSeconds(), 5);
  EXPECT_EQ((-s).GetHours(), -3);
  COleDateTime d(2024, 12, 31, 23, 0, 0);
  d += COleDateTimeSpan(0, 2, 0, 0);
  EXPECT_EQ(d, COleDateTime(2025, 1, 1, 1, 0, 0));
  COleDateTime invalid;
  invalid.SetDate(2024, 2, 30);
  EXPECT_EQ((invalid + s).GetStatus(), COleDateTime::invalid);
}

}  // namespace
