// Tests of CDecimalTracker: counting decimals, keeping the maximum, printing
// with it in the current locale.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "DecimalTracker.h"

namespace {

// Measure returns the decimals of the value printed with 3 digits. With the fourth argument TRUE a
// trailing ".0" is dropped (12 gives 0); with FALSE it is kept (12 gives 1, "12.0"). NaN and
// -infinity count 0, and the maximum ends at 1.
TEST(DecimalTracker, CountsTheDecimalsOfTheFormattedValue) {
  CDecimalTracker tracker;
  EXPECT_EQ(tracker.GetMaxDecimals(), 0);
  EXPECT_EQ(tracker.Measure(12.5, 3, FALSE, TRUE), 1);
  EXPECT_EQ(tracker.Measure(12.0, 3, FALSE, TRUE), 0);
  EXPECT_EQ(tracker.Measure(-12.0, 3, FALSE, TRUE), 0);
  EXPECT_EQ(tracker.Measure(12.0, 3, FALSE, FALSE), 1);  // "12.0"
  EXPECT_EQ(tracker.Measure(std::numeric_limits<double>::quiet_NaN(), 3, FALSE, FALSE), 0);
  EXPECT_EQ(tracker.Measure(-std::numeric_limits<double>::infinity(), 3, FALSE, FALSE), 0);
  EXPECT_EQ(tracker.GetMaxDecimals(), 1);
}

// The third argument TRUE sets the maximum to this measurement even when it is smaller: 3 drops to
// 1.
TEST(DecimalTracker, KeepsTheMaximumUnlessForced) {
  CDecimalTracker tracker;
  EXPECT_EQ(tracker.Measure(0.125, 3, FALSE, TRUE), 3);
  EXPECT_EQ(tracker.Measure(1.5, 3, FALSE, TRUE), 1);
  EXPECT_EQ(tracker.GetMaxDecimals(), 3);
  EXPECT_EQ(tracker.Measure(1.5, 3, TRUE, TRUE), 1);
  EXPECT_EQ(tracker.GetMaxDecimals(), 1);
}

// Format uses the maximum decimals and the current locale's separator. -1.005 with 2 decimals
// prints "-1.00". A tracker that measured nothing prints 2.6 with no decimals, as "3".
TEST(DecimalTracker, FormatsWithTheMaximumInTheCurrentLocale) {
  const std::string saved = _tsetlocale(LC_ALL, nullptr);
  CDecimalTracker tracker;
  tracker.Measure(0.25, 3, FALSE, TRUE);
  ASSERT_EQ(tracker.GetMaxDecimals(), 2);
  ASSERT_NE(_tsetlocale(LC_ALL, "english"), nullptr);
  EXPECT_STREQ(tracker.Format(2.0), "2.00");
  EXPECT_STREQ(tracker.Format(-1.005), "-1.00");
  ASSERT_NE(_tsetlocale(LC_ALL, "german"), nullptr);
  // Measured under German too: the separator is the locale's.
  EXPECT_EQ(tracker.Measure(0.125, 3, FALSE, TRUE), 3);
  EXPECT_STREQ(tracker.Format(2.0), "2,000");
  _tsetlocale(LC_ALL, saved.c_str());

  CDecimalTracker none;
  EXPECT_STREQ(none.Format(2.6), "3");
}

}  // namespace
