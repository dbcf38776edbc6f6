// GraphTicksTest.cpp - the chart builder's number rules: the nice step, the
// label digits, and ticks made as minimum + i x step that keep every whole
// step and never repeat the maximum.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "GraphBuilder.h"
#include "NonFinite.h"

namespace {

struct StepCase {
  double min, max;
  int intervals;
  double step, newMin, newMax;
};
class NiceStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(NiceStepTest, PicksOneTwoOrFiveAndWidensTheRange) {
  const StepCase& c = GetParam();
  double lo = c.min, hi = c.max;
  EXPECT_DOUBLE_EQ(CGraphBuilder::CalcNiceStep(lo, hi, c.intervals, TRUE), c.step);
  EXPECT_DOUBLE_EQ(lo, c.newMin);
  EXPECT_DOUBLE_EQ(hi, c.newMax);
}

using testutil::kInf;
using testutil::kNaN;

INSTANTIATE_TEST_SUITE_P(Ranges, NiceStepTest,
                         ::testing::Values(StepCase{0, 100, 5, 20, 0, 100},       // m = 2
                                           StepCase{0, 7, 5, 1, 0, 7},            // m = 1.4 below the root of 2
                                           StepCase{0, 1.45, 5, 0.2, 0, 1.6},     // m = 2.9
                                           StepCase{0, 1.6, 5, 0.5, 0, 2.0},      // m = 3.2
                                           StepCase{0, 36.4, 10, 5, 0, 40},       // m = 3.64
                                           StepCase{0, 8000, 10, 1000, 0, 8000},  // m = 8 above the root of 50
                                           StepCase{-0.9, 0.3, 10, 0.1, -0.9, 0.3},
                                           // Empty, reversed and infinite ranges have no step and stay.
                                           StepCase{0, 0, 10, 0, 0, 0}, StepCase{5, 1, 10, 0, 5, 1},
                                           StepCase{0, kInf, 5, 0, 0, kInf}));

TEST(NiceStepTest, ANotANumberRangeHasNoStep) {
  double lo = 0, hi = kNaN;
  EXPECT_EQ(CGraphBuilder::CalcNiceStep(lo, hi, 5, TRUE), 0.0);
  EXPECT_TRUE(std::isnan(hi));
}

TEST(GetDecimalsTest, FollowsTheMagnitudeBands) {
  const struct {
    double v;
    int digits;
  } cases[] = {{12345678.0, 8},
               {2000000.0, 7},
               {100001.0, 6},
               {50000.0, 5},
               {1000.5, 4},
               {1000.0, 3},
               {84823.0, 5},
               {11.0, 3},
               {10.0, 2},
               {1.0, 2},
               {0.5, 2},
               {0.001, 2},
               {0.0009, 3},
               {0.00009, 4},
               {0.000009, 5},
               {0.0000009, 6},
               // Below 1e-7: the printed digits without the separator.
               {0.00000005, 9},
               {0.0, 2}};
  for (const auto& c : cases) EXPECT_EQ(CGraphBuilder::GetDecimals(c.v), c.digits) << c.v;
}

// Half steps of whole steps that the old running sum and the truncated
// fraction got wrong: 0.6 / 0.2 is 2.9999999999999996.
class TicksOnWholeStepsTest : public ::testing::TestWithParam<double> {};

TEST_P(TicksOnWholeStepsTest, HalfStepTicksKeepEveryWholeStepAndEndOnTheMaximum) {
  const double step = GetParam();
  const int wholeSteps = 10;
  CTickArray ticks;
  CGraphBuilder::MakeTicks(0.0, wholeSteps * step, step / 2.0, ticks);
  ASSERT_EQ(ticks.GetSize(), 2 * wholeSteps + 1);
  EXPECT_EQ(ticks[ticks.GetSize() - 1], wholeSteps * step);
  for (INT_PTR i = 0; i < ticks.GetSize(); ++i) {
    EXPECT_DOUBLE_EQ(ticks[i], i * step / 2.0) << i;
    if (i > 0) {
      EXPECT_GT(ticks[i] - ticks[i - 1], step / 4.0) << "no near-duplicate before " << i;
    }
    EXPECT_EQ(CGraphBuilder::IsOnWholeStep(ticks[i], step), i % 2 == 0 ? TRUE : FALSE)
        << "tick " << i << " = " << ticks[i] << " of step " << step;
  }

  // Whole steps (the y axis) from a range whose maximum is a hair above the
  // last multiple: no extra tick before the maximum.
  CGraphBuilder::MakeTicks(0.0, wholeSteps * step * (1.0 + 1e-12), step, ticks);
  EXPECT_EQ(ticks.GetSize(), wholeSteps + 1);
}

INSTANTIATE_TEST_SUITE_P(Steps, TicksOnWholeStepsTest, ::testing::Values(0.2, 0.3, 2.5, 25.0));

// The values a running sum of steps produces, and quotients just below a
// whole number: still on their whole step.
TEST(TicksOnWholeStepsTest, AQuotientJustBelowAWholeNumberIsOnTheStep) {
  const struct {
    double tick, step;
  } cases[] = {{0.6, 0.2}, {0.3, 0.1},  {0.7, 0.1}, {0.7999999999999999, 0.2}, {0.8999999999999999, 0.3},
               {7.5, 2.5}, {75.0, 25.0}};
  for (const auto& c : cases) EXPECT_TRUE(CGraphBuilder::IsOnWholeStep(c.tick, c.step)) << c.tick << " / " << c.step;
  EXPECT_FALSE(CGraphBuilder::IsOnWholeStep(0.7, 0.2));
}

TEST(TicksOnWholeStepsTest, TenStepsOfATenthEndOnTheMaximumOnce) {
  // Summed, the tenth step is 0.9999999999999999, which lies below 1.
  CTickArray ticks;
  CGraphBuilder::MakeTicks(0.0, 1.0, 0.1, ticks);
  ASSERT_EQ(ticks.GetSize(), 11);
  EXPECT_DOUBLE_EQ(ticks[9], 0.9);
  EXPECT_EQ(ticks[10], 1.0);
}

TEST(TicksOnWholeStepsTest, AboveFiftyEveryTickIsMajor) {
  EXPECT_TRUE(CGraphBuilder::IsOnWholeStep(50.0, 100.0));
  EXPECT_TRUE(CGraphBuilder::IsOnWholeStep(250.0, 100.0));
  EXPECT_FALSE(CGraphBuilder::IsOnWholeStep(25.0, 50.0));
  EXPECT_FALSE(CGraphBuilder::IsOnWholeStep(1.0, 0.0)) << "no whole step";
}

TEST(TicksOnWholeStepsTest, NoStepGivesTheMaximumAlone) {
  CTickArray ticks;
  for (double step : {0.0, -1.0, kNaN, kInf}) {
    CGraphBuilder::MakeTicks(0.0, 3.0, step, ticks);
    ASSERT_EQ(ticks.GetSize(), 1) << step;
    EXPECT_EQ(ticks[0], 3.0);
  }
}

}  // namespace
