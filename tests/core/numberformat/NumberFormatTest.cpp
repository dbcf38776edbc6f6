// Tests of the significant-digit rounding and formatting (NumberFormat.h):
// the rounding table, the text forms under English and German, the non-finite
// values and texts of any length.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "NumberFormat.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Runs the test body under one C run-time locale and restores the previous one.
class LocaleTest : public ::testing::Test {
 protected:
  void SetUp() override { m_saved = _tsetlocale(LC_ALL, nullptr); }
  void TearDown() override { _tsetlocale(LC_ALL, m_saved.c_str()); }
  void Use(const char* name) { ASSERT_NE(_tsetlocale(LC_ALL, name), nullptr) << name; }
  std::string m_saved;
};

struct FormatCase {
  double value;
  int digits;
  BOOL dropPoint;
  const char* english;
  const char* german;
};

class FormatSignificantTest : public LocaleTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(FormatSignificantTest, GivesTheTextInEnglishAndGerman) {
  const FormatCase& c = GetParam();
  Use("english");
  EXPECT_STREQ(FormatSignificant(c.value, c.digits, c.dropPoint), c.english);
  Use("german");
  EXPECT_STREQ(FormatSignificant(c.value, c.digits, c.dropPoint), c.german);
  // The dot form is the English text in every locale.
  EXPECT_STREQ(FormatSignificantDot(c.value, c.digits, c.dropPoint), c.english);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormatSignificantTest,
    ::testing::Values(FormatCase{0.0, 6, TRUE, "0", "0"}, FormatCase{0.0, 6, FALSE, "0.0", "0,0"},
                      FormatCase{100.0, 3, TRUE, "100", "100"}, FormatCase{1234.5678, 3, TRUE, "1230", "1230"},
                      FormatCase{1234.5678, 3, FALSE, "1230.0", "1230,0"},
                      FormatCase{0.0012345, 2, TRUE, "0.0012", "0,0012"}, FormatCase{1.25, 3, TRUE, "1.25", "1,25"},
                      FormatCase{2.5, 1, TRUE, "3", "3"}, FormatCase{-2.5, 1, TRUE, "-3", "-3"},
                      // rounding up to a new digit
                      FormatCase{999.96, 3, TRUE, "1000", "1000"}, FormatCase{9.96, 2, FALSE, "10.0", "10,0"},
                      // no rounding: ten decimals, zeros stripped
                      FormatCase{12.5, -1, FALSE, "12.5", "12,5"}, FormatCase{4.0, -1, FALSE, "4.0", "4,0"},
                      FormatCase{1.0 / 3.0, 0, TRUE, "0.3333333333", "0,3333333333"},
                      // below half of the tenth decimal: zero, with the sign
                      FormatCase{4e-11, -1, TRUE, "0", "0"}, FormatCase{-4e-11, 3, TRUE, "-0", "-0"},
                      FormatCase{-4e-11, 3, FALSE, "-0.0", "-0,0"},
                      // -0 rounds to +0; unrounded it keeps its sign
                      FormatCase{-0.0, 3, TRUE, "0", "0"}, FormatCase{-0.0, -1, TRUE, "-0", "-0"},
                      // infinities and NaN, whatever the digits
                      FormatCase{kInf, 3, TRUE, "INF", "INF"}, FormatCase{-kInf, -1, FALSE, "-INF", "-INF"},
                      FormatCase{kNaN, 3, TRUE, "NaN", "NaN"}, FormatCase{kNaN, 0, FALSE, "NaN", "NaN"}));

TEST(FormatSignificant, PrintsHugeValuesCompletely) {
  const CString text = FormatSignificant(1e300, 3, TRUE);
  ASSERT_GT(text.GetLength(), 300);
  EXPECT_EQ(text.Find('.'), -1);
  EXPECT_EQ(text[0], '1');
  const CString negative = FormatSignificant(std::numeric_limits<double>::lowest(), -1, FALSE);
  EXPECT_EQ(negative.Left(3), CString("-17"));
  EXPECT_EQ(negative.Right(2), CString(".0"));
}

struct ExponentCase {
  double value;
  int digits;
  const char* english;
  const char* german;
};

class FormatSignificantExponentTest : public LocaleTest, public ::testing::WithParamInterface<ExponentCase> {};

TEST_P(FormatSignificantExponentTest, GivesTheRoundedDigitsWithAnExponentInEnglishAndGerman) {
  const ExponentCase& c = GetParam();
  Use("english");
  EXPECT_STREQ(FormatSignificantExponent(c.value, c.digits), c.english);
  Use("german");
  EXPECT_STREQ(FormatSignificantExponent(c.value, c.digits), c.german);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormatSignificantExponentTest,
    ::testing::Values(
        // 99999999999999999999999 m3/h of water in kg/h: 27 digits in fixed form
        ExponentCase{1e26, 6, "1e+26", "1e+26"}, ExponentCase{1.2345678e26, 6, "1.23457e+26", "1,23457e+26"},
        ExponentCase{-1234567.0, 3, "-1.23e+06", "-1,23e+06"}, ExponentCase{0.5, 6, "5e-01", "5e-01"},
        ExponentCase{2.5e-12, 1, "3e-12", "3e-12"}, ExponentCase{9.9999996e200, 6, "1e+201", "1e+201"},
        ExponentCase{DBL_MAX, 3, "1.8e+308", "1,8e+308"}, ExponentCase{DBL_MAX, 1, "2e+308", "2e+308"},
        // no rounding: every digit the double carries, zeros stripped
        ExponentCase{1e26, -1, "1e+26", "1e+26"}, ExponentCase{0.1, 0, "1e-01", "1e-01"},
        ExponentCase{0.0, 6, "0", "0"}, ExponentCase{kInf, 6, "INF", "INF"}, ExponentCase{-kInf, 6, "-INF", "-INF"},
        ExponentCase{kNaN, 6, "NaN", "NaN"}));

struct RoundCase {
  double value;
  int digits;
  double expected;
};

class RoundSignificantTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundSignificantTest, Rounds) {
  const RoundCase& c = GetParam();
  EXPECT_DOUBLE_EQ(RoundSignificant(c.value, c.digits), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, RoundSignificantTest,
                         ::testing::Values(RoundCase{999.96, 3, 1000.0}, RoundCase{1234.5678, 3, 1230.0},
                                           RoundCase{0.0012345, 2, 0.0012}, RoundCase{2.5, 1, 3.0},
                                           RoundCase{-2.5, 1, -3.0}, RoundCase{0.25, 1, 0.3},
                                           RoundCase{123.456, 0, 123.456}, RoundCase{123.456, -5, 123.456},
                                           RoundCase{0.0, 4, 0.0}, RoundCase{-0.000987654, 2, -0.00099}));

TEST(RoundSignificant, KeepsNonFiniteValues) {
  EXPECT_TRUE(std::isnan(RoundSignificant(kNaN, 3)));
  EXPECT_EQ(RoundSignificant(kInf, 3), kInf);
  EXPECT_EQ(RoundSignificant(-kInf, 3), -kInf);
  EXPECT_FALSE(std::signbit(RoundSignificant(-0.0, 3)));
}

TEST(RoundSignificant, EndsForExtremeMagnitudesAndDigitCounts) {
  // The scaling runs one step of ten at a time; these must still end.
  EXPECT_NEAR(RoundSignificant(1.234e-300, 2), 1.2e-300, 1e-310);
  EXPECT_LT(RoundSignificant(5e-324, 1), 1e-320);  // the scale underflows; the steps still end
  EXPECT_EQ(RoundSignificant(1.0, 1000000000), 1.0);
}

// Extreme magnitudes and digit counts used to give INF (400 digits), 0 (the
// scale underflowing below 1e-308) or INF (rounding up at the top of the
// range); every finite input now gives a finite result near the value.
struct ExtremeRoundCase {
  double value;
  int digits;
  double expected;
};
class RoundSignificantExtremeTest : public ::testing::TestWithParam<ExtremeRoundCase> {};

TEST_P(RoundSignificantExtremeTest, GivesAFiniteResultNearTheValue) {
  const ExtremeRoundCase& c = GetParam();
  const double r = RoundSignificant(c.value, c.digits);
  EXPECT_TRUE(std::isfinite(r)) << c.value << " " << c.digits;
  EXPECT_NEAR(r, c.expected, std::fabs(c.expected) * 1e-12) << c.value << " " << c.digits;
  EXPECT_EQ(std::signbit(r), std::signbit(c.value));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoundSignificantExtremeTest,
    ::testing::Values(ExtremeRoundCase{1.0, 400, 1.0}, ExtremeRoundCase{0.1, 18, 0.1},
                      ExtremeRoundCase{1e-300, 30, 1e-300}, ExtremeRoundCase{-1.234e-305, 17, -1.234e-305},
                      ExtremeRoundCase{5e-324, 1, 5e-324}, ExtremeRoundCase{1.7976931348623157e308, 1, DBL_MAX},
                      ExtremeRoundCase{-1.5e308, 1, -DBL_MAX}, ExtremeRoundCase{1.5e308, 2, 1.5e308}));

// The step used to underflow to 0 and the second loop never ended.
TEST(SignificantDigitStep, EndsWithAFiniteStepForTinyValuesAndManyDigits) {
  for (double value : {5e-324, 1e-310, 1.0, DBL_MAX})
    for (int digits : {1, 17, 400}) {
      const double step = SignificantDigitStep(value, digits);
      EXPECT_TRUE(std::isfinite(step) && step > 0.0) << value << " " << digits;
    }
}

TEST(SignificantDigitStep, GivesThePlaceOfTheLastDigit) {
  EXPECT_DOUBLE_EQ(SignificantDigitStep(1234.0, 2), 100.0);
  EXPECT_DOUBLE_EQ(SignificantDigitStep(-1234.0, 2), 100.0);
  EXPECT_DOUBLE_EQ(SignificantDigitStep(1234.0, 4), 1.0);
  EXPECT_NEAR(SignificantDigitStep(0.0123, 1), 0.01, 1e-15);
  EXPECT_EQ(SignificantDigitStep(0.0, 2), 0.0);
  EXPECT_EQ(SignificantDigitStep(1234.0, 0), 0.0);
  EXPECT_EQ(SignificantDigitStep(kInf, 2), 0.0);
  EXPECT_EQ(SignificantDigitStep(kNaN, 2), 0.0);
}

TEST(IsNearlyEqual, ComparesWithinTheTolerance) {
  EXPECT_TRUE(IsNearlyEqual(1.0, 1.0005, 0.001));
  EXPECT_TRUE(IsNearlyEqual(1.0, 2.0, 1.0));
  EXPECT_FALSE(IsNearlyEqual(1.0, 1.002, 0.001));
  EXPECT_FALSE(IsNearlyEqual(kNaN, 1.0, 1e300));
  EXPECT_FALSE(IsNearlyEqual(kInf, kInf, 1.0));  // inf - inf is not a number
  EXPECT_TRUE(IsNearlyEqualRelative(1000.0, 1000.9));
  EXPECT_FALSE(IsNearlyEqualRelative(1000.0, 1002.0));
  EXPECT_TRUE(IsNearlyEqualRelative(-5.0, -5.004));
  EXPECT_TRUE(IsNearlyEqualRelative(0.0, 0.0));
}

TEST_F(LocaleTest, DecimalSeparatorFollowsTheLocale) {
  Use("english");
  EXPECT_EQ(CurrentDecimalSeparator(), '.');
  Use("german");
  EXPECT_EQ(CurrentDecimalSeparator(), ',');
}

}  // namespace
