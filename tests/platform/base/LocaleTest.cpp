// Tests of _tsetlocale: the Windows language names reach real glibc
// locales (the decimal comma appears under German), and a saved query
// string restores the locale exactly.
#include "win/Locale.h"
#include "win/String.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

std::string OnePointOne() {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", 1.1);
  return buf;
}

class LocaleTest : public ::testing::Test {
 protected:
  void SetUp() override { m_saved = _tsetlocale(LC_ALL, nullptr); }
  void TearDown() override { _tsetlocale(LC_ALL, m_saved); }
  CString m_saved;
};

TEST_F(LocaleTest, GermanGivesTheDecimalCommaEnglishThePoint) {
  ASSERT_NE(_tsetlocale(LC_ALL, "german"), nullptr);
  EXPECT_EQ(OnePointOne(), "1,1");
  ASSERT_NE(_tsetlocale(LC_ALL, "english"), nullptr);
  EXPECT_EQ(OnePointOne(), "1.1");
  ASSERT_NE(_tsetlocale(LC_ALL, "German_Germany.1252"), nullptr);
  EXPECT_EQ(OnePointOne(), "1,1");
  ASSERT_NE(_tsetlocale(LC_NUMERIC, "ENGLISH"), nullptr);
  EXPECT_EQ(OnePointOne(), "1.1");
}

TEST_F(LocaleTest, SavedCompositeStringRestoresExactly) {
  ASSERT_NE(_tsetlocale(LC_ALL, "english"), nullptr);
  ASSERT_NE(_tsetlocale(LC_NUMERIC, "german"), nullptr);  // a mixed locale: composite LC_ALL text
  CString old = _tsetlocale(LC_ALL, nullptr);
  EXPECT_NE(old.Find(';'), -1) << static_cast<LPCTSTR>(old);

  ASSERT_NE(_tsetlocale(LC_ALL, "english"), nullptr);
  EXPECT_EQ(OnePointOne(), "1.1");
  ASSERT_NE(_tsetlocale(LC_ALL, old), nullptr);
  EXPECT_STREQ(_tsetlocale(LC_ALL, nullptr), old);
  EXPECT_EQ(OnePointOne(), "1,1");
}

TEST_F(LocaleTest, PlainNamesPassThroughAndFailuresChangeNothing) {
  ASSERT_NE(_tsetlocale(LC_ALL, "C"), nullptr);
  EXPECT_STREQ(_tsetlocale(LC_ALL, nullptr), "C");
  CString before = _tsetlocale(LC_ALL, nullptr);
  EXPECT_EQ(_tsetlocale(LC_ALL, "no_such_locale_xyz"), nullptr);
  EXPECT_EQ(_tsetlocale(LC_ALL, "klingon"), nullptr);
  EXPECT_STREQ(_tsetlocale(LC_ALL, nullptr), before);
}

}  // namespace
