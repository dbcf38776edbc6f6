// Tests of the locale-neutral number texts: the shortest text reads back as
// the same double, the precision forms write what printf writes in the "C"
// locale, the reader reads what strtod reads there (value and end), the
// clamped integer reader's edges; each also under the German locale, whose
// decimal comma must not leak into them. printf, strtod and strtol in the
// "C" locale are the oracles.
#include "win/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Runs each test once under "C" and once with the German decimal comma.
class NumberTextLocale : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    m_saved = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(nullptr, std::setlocale(LC_NUMERIC, GetParam())) << GetParam() << " is not installed";
  }
  void TearDown() override { std::setlocale(LC_NUMERIC, m_saved.c_str()); }

  // The oracles, always in the "C" locale.
  template <class F>
  static auto InCLocale(F f) {
    const std::string current = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "C");
    auto result = f();
    std::setlocale(LC_NUMERIC, current.c_str());
    return result;
  }
  std::string m_saved;
};

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

const double kRoundTripValues[] = {0.0,
                                   -0.0,
                                   0.1,
                                   1.0 / 3.0,
                                   1e-9,
                                   1.3888888888888889e-05,  // 0.05 m3/h in m3/s
                                   1234567.891,
                                   -273.15,
                                   123456789012345678.0,
                                   DBL_MAX,
                                   -DBL_MAX,
                                   DBL_MIN,
                                   std::numeric_limits<double>::denorm_min(),
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity()};

TEST_P(NumberTextLocale, ShortestTextReadsBackAsTheSameDouble) {
  for (double d : kRoundTripValues) {
    const CString text = FormatDouble(d);
    EXPECT_EQ(-1, text.Find(',')) << text;
    EXPECT_TRUE(SameBits(d, ParseDouble(text))) << text;
    const double dOracle = InCLocale([&] { return std::strtod(text, nullptr); });
    EXPECT_TRUE(SameBits(d, dOracle)) << text;
    // No shorter %.*g text reads back as d.
    const int nDigits = InCLocale([&] {
      for (int n = 1; n <= 17; ++n) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*g", n, d);
        if (std::strtod(buffer, nullptr) == d) return n;
      }
      return 17;
    });
    // The significant digits of the text: its mantissa's digits without
    // the leading and trailing zeros.
    std::string digits;
    for (const char* p = text; *p != '\0' && *p != 'e'; ++p)
      if (*p >= '0' && *p <= '9') digits += *p;
    digits.erase(0, digits.find_first_not_of('0'));
    digits.erase(digits.find_last_not_of('0') + 1);
    const int nTextDigits = static_cast<int>(digits.size());
    if (std::isfinite(d) && d != 0.0) {
      EXPECT_LE(nTextDigits, nDigits) << text;
    }
  }
  EXPECT_STREQ("0.1", FormatDouble(0.1));
  EXPECT_STREQ("1e-09", FormatDouble(1e-9));
  EXPECT_STREQ("-273.15", FormatDouble(-273.15));
  EXPECT_TRUE(std::isnan(ParseDouble(FormatDouble(std::nan("")))));
}

struct FormatCase {
  double value;
  std::chars_format format;
  const char* conversion;  // the printf form of the same
  int precision;
};

TEST_P(NumberTextLocale, PrecisionFormsWriteWhatPrintfWritesInTheCLocale) {
  const FormatCase cases[] = {
      {1.5, std::chars_format::fixed, "%.*f", 6},
      {-0.0, std::chars_format::fixed, "%.*f", 6},
      {2.5, std::chars_format::fixed, "%.*f", 0},
      {1234.56789, std::chars_format::fixed, "%.*f", 8},
      {1.3888888888888889e-05, std::chars_format::fixed, "%.*f", 20},
      {DBL_MAX, std::chars_format::fixed, "%.*f", 3},
      {std::numeric_limits<double>::denorm_min(), std::chars_format::fixed, "%.*f", 1074},
      {1e-9, std::chars_format::general, "%.*g", 15},
      {0.1, std::chars_format::general, "%.*g", 17},
      {123456.0, std::chars_format::general, "%.*g", 3},
      {6.02214076e23, std::chars_format::scientific, "%.*e", 4},
      {std::numeric_limits<double>::infinity(), std::chars_format::fixed, "%.*f", 6},
      {-std::numeric_limits<double>::infinity(), std::chars_format::general, "%.*g", 6},
  };
  for (const FormatCase& c : cases) {
    const std::string expected = InCLocale([&] {
      std::string buffer(2000, '\0');
      buffer.resize(std::snprintf(&buffer[0], buffer.size(), c.conversion, c.precision, c.value));
      return buffer;
    });
    EXPECT_EQ(expected, std::string(FormatDouble(c.value, c.format, c.precision)))
        << c.conversion << " " << c.precision;
    // The shown form is printf's under the locale in force, decimal comma
    // and all.
    std::string inLocale(2000, '\0');
    inLocale.resize(std::snprintf(&inLocale[0], inLocale.size(), c.conversion, c.precision, c.value));
    EXPECT_EQ(inLocale, std::string(FormatDoubleInLocale(c.value, c.format, c.precision)))
        << c.conversion << " " << c.precision << " under " << GetParam();
  }
}

TEST_P(NumberTextLocale, ReaderReadsWhatStrtodReadsInTheCLocale) {
  const char* const texts[] = {"1.5",   "  -2.25e3xyz", "+7",     ".5",      "5.",      "1e",    "1e+",      "-1E-3",
                               "0x1A",  "0x1.8p1",      "-0x",    "0x.",     "INF",     "-inf",  "Infinity", "nan",
                               "1e400", "-1e400",       "1e-400", "-1e-400", "0.0e999", "",      "abc",      "--1",
                               "+-1",   "-+1",          ".",      "1,5",     "1.5.2",   "\t\n3", "00012.50", "1e-320"};
  for (const char* text : texts) {
    char* pOracleEnd = nullptr;
    const double dOracle = InCLocale([&] { return std::strtod(text, &pOracleEnd); });
    LPCTSTR pEnd = nullptr;
    const double d = ParseDouble(text, '.', &pEnd);
    if (std::isnan(dOracle))
      EXPECT_TRUE(std::isnan(d)) << text;
    else
      EXPECT_TRUE(SameBits(dOracle, d)) << "'" << text << "': " << d << " instead of " << dOracle;
    EXPECT_EQ(pOracleEnd - text, pEnd - text) << text;
  }
  EXPECT_EQ(0.0, ParseDouble(nullptr));
}

TEST_P(NumberTextLocale, ReaderTakesTheGivenSeparatorBesideThePoint) {
  struct Case {
    const char* text;
    char separator;
    double value;
    int end;
  };
  const Case cases[] = {{"1,5", ',', 1.5, 3}, {"1.5", ',', 1.5, 3},   {"-0,25 bar", ',', -0.25, 5},
                        {"1,5", '.', 1.0, 1}, {"1,5.2", ',', 1.5, 3}, {"", ',', 0.0, 0}};
  for (const Case& c : cases) {
    LPCTSTR pEnd = nullptr;
    EXPECT_EQ(c.value, ParseDouble(c.text, c.separator, &pEnd)) << c.text;
    EXPECT_EQ(c.end, pEnd - c.text) << c.text;
  }
}

// Typed decimals: the whole text is a number or it is none; where strtod
// reads a prefix ("1.3888889-5" as 1.3888889), this reads nothing.
TEST_P(NumberTextLocale, TypedDecimalIsTheWholeTextOrNoNumber) {
  struct Case {
    const char* text;
    char separator;
    BOOL number;
    double value;
  };
  // Digits a double holds (1e308) and too many for it (they would read as infinity).
  const std::string e308 = "1" + std::string(308, '0');
  const std::string e308Fraction = e308 + ",5";
  const std::string tooMany = "1" + std::string(399, '0');
  const std::string tooManyNegative = "-" + tooMany + ".25";
  const Case cases[] = {
      {e308.c_str(), '.', TRUE, 1e308},
      {e308Fraction.c_str(), ',', TRUE, 1e308},
      {tooMany.c_str(), '.', FALSE, 0},
      {tooManyNegative.c_str(), '.', FALSE, 0},
      {"12", '.', TRUE, 12.0},
      {"  12 ", '.', TRUE, 12.0},
      {"\t-0.25\n", '.', TRUE, -0.25},
      {"+7", '.', TRUE, 7.0},
      {".5", '.', TRUE, 0.5},
      {"5.", '.', TRUE, 5.0},
      {"1,5", ',', TRUE, 1.5},
      {"1.5", ',', TRUE, 1.5},
      {"-0,000013888889", ',', TRUE, -0.000013888889},
      {"00012.50", '.', TRUE, 12.5},
      {"1.3888889-5", '.', FALSE, 0},
      {"1,3888889-5", ',', FALSE, 0},
      {"1.3888889e-5", '.', FALSE, 0},
      {"1e-9", '.', FALSE, 0},
      {"e5", '.', FALSE, 0},
      {"-", '.', FALSE, 0},
      {"+", '.', FALSE, 0},
      {"1-", '.', FALSE, 0},
      {"12-", ',', FALSE, 0},
      {"--1", '.', FALSE, 0},
      {"- 1", '.', FALSE, 0},
      {"1 2", '.', FALSE, 0},
      {"1,5,", ',', FALSE, 0},
      {"1.5,", ',', FALSE, 0},
      {"1,5", '.', FALSE, 0},
      {".", '.', FALSE, 0},
      {",", ',', FALSE, 0},
      {"", '.', FALSE, 0},
      {"   ", '.', FALSE, 0},
      {"inf", '.', FALSE, 0},
      {"NaN", '.', FALSE, 0},
      {"0x1A", '.', FALSE, 0},
      {"12a", '.', FALSE, 0},
  };
  for (const Case& c : cases) {
    double d = -1.0;
    EXPECT_EQ(c.number, ParseDecimal(c.text, c.separator, &d)) << "'" << c.text << "' with '" << c.separator << "'";
    EXPECT_EQ(c.value, d) << "'" << c.text << "'";
    // A number reads as strtod reads the same digits in the "C" locale.
    if (c.number) {
      std::string dotted = c.text;
      for (char& ch : dotted)
        if (ch == ',') ch = '.';
      EXPECT_TRUE(SameBits(InCLocale([&] { return std::strtod(dotted.c_str(), nullptr); }), d)) << c.text;
    }
  }
  double d = -1.0;
  EXPECT_FALSE(ParseDecimal(nullptr, '.', &d));
  EXPECT_EQ(0.0, d);
}

struct IntegerCase {
  const char* text;
  long min;
  long max;
  long value;
  int end;  // characters read
};

TEST_P(NumberTextLocale, ClampedIntegerReaderEdges) {
  const IntegerCase cases[] = {
      {"42", LONG_MIN, LONG_MAX, 42, 2},
      {" \t-17px", LONG_MIN, LONG_MAX, -17, 5},  // junk after the digits ends the number
      {"+5", LONG_MIN, LONG_MAX, 5, 2},
      {"", LONG_MIN, LONG_MAX, 0, 0},
      {"abc", LONG_MIN, LONG_MAX, 0, 0},
      {"-", LONG_MIN, LONG_MAX, 0, 0},
      {"- 5", LONG_MIN, LONG_MAX, 0, 0},
      {"--5", LONG_MIN, LONG_MAX, 0, 0},
      {"0x1A", LONG_MIN, LONG_MAX, 0, 1},
      {"1.9", LONG_MIN, LONG_MAX, 1, 1},
      {"99999999999999999999", LONG_MIN, LONG_MAX, LONG_MAX, 20},  // beyond long: the limit
      {"-99999999999999999999", LONG_MIN, LONG_MAX, LONG_MIN, 21},
      {"9223372036854775807", LONG_MIN, LONG_MAX, LONG_MAX, 19},
      {"-9223372036854775808", LONG_MIN, LONG_MAX, LONG_MIN, 20},
      {"9223372036854775808", LONG_MIN, LONG_MAX, LONG_MAX, 19},
      {"2147483648", INT_MIN, INT_MAX, INT_MAX, 10},  // beyond the given range
      {"-2147483649", INT_MIN, INT_MAX, INT_MIN, 11},
      {"99999999999999999999", -5000, 5000, 5000, 20},
      {"-7", 0, 100, 0, 2},
      {"", 1, 10, 1, 0},  // no number is 0, clamped as well
  };
  for (const IntegerCase& c : cases) {
    LPCTSTR pEnd = nullptr;
    EXPECT_EQ(c.value, ParseClampedInteger(c.text, c.min, c.max, &pEnd)) << "'" << c.text << "'";
    EXPECT_EQ(c.end, pEnd - c.text) << "'" << c.text << "'";
    // Within the range of long, strtol is the oracle.
    if (c.min == LONG_MIN && c.max == LONG_MAX) {
      char* pOracleEnd = nullptr;
      EXPECT_EQ(std::strtol(c.text, &pOracleEnd, 10), c.value) << c.text;
      EXPECT_EQ(pOracleEnd - c.text, c.end) << c.text;
    }
  }
  EXPECT_EQ(0, ParseClampedInteger(nullptr, LONG_MIN, LONG_MAX));
}

INSTANTIATE_TEST_SUITE_P(Locales, NumberTextLocale, ::testing::Values("C", "de_DE.UTF-8"));

}  // namespace
