// FiniteFiguresTest.cpp - a sizing run offers only meters whose figures are
// all finite: a case that validates but whose figures leave the range of a
// double in the calculation (a viscosity near zero, the largest values of
// the inputs in their largest units, the smallest in their smallest) has its
// other meters refused with a warning line each, and what is offered saves,
// reads back and takes an added point.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "NonFinite.h"
#include "SizingEdges.h"
#include "SizingFixture.h"

namespace {

// The lines of refused meters among the log lines.
int RefusedLines(const std::vector<std::string>& lines) {
  int n = 0;
  for (const std::string& line : lines)
    if (line.find(" refused for this case: ") != std::string::npos) ++n;
  return n;
}

// ---- the small database ------------------------------------------------------------------

class FiniteFiguresTest : public SizingFixture {
 protected:
  CResultData results_;
};

// A viscosity of 1e-306 mPa.s made every Reynolds number infinite: the run
// listed the meters with it, and no file could hold one of them.
TEST_F(FiniteFiguresTest, AViscosityNearZeroRefusesEveryMeterWithALineEach) {
  SetUnit(data_.m_viscosity, UNIT_DB_VISCOSITY_MPAS, UNIT_TYPE_VISCOSITY, 1e-306);
  ASSERT_EQ(CMIDCalculator::CalculateAll(data_, results_, &velocity_), MID_SUCCESS);
  EXPECT_EQ(results_.GetSize(), 0);
  EXPECT_EQ(RefusedLines(Body()), 7) << "the seven offered combinations";
  EXPECT_TRUE(
      Logged("combination [1/1/1/1/0] ZEL-MAG 300 ZS 100ZC 310 DN 50 refused for this case: "
             "point[1]/Reynolds_number is not finite"));
  EXPECT_FALSE(results_.m_strDbVersion.IsEmpty()) << "the run itself succeeds";
}

// 1e-321 mPa.s is above 0, but its thousandth, the viscosity the Reynolds
// number divides by, is 0 as a double: the number was 0, as for a fluid
// without viscosity, and the meters with a factor loss were listed with it.
TEST_F(FiniteFiguresTest, AViscosityWhoseThousandthUnderflowsHasAnInfiniteReynoldsNumber) {
  SetUnit(data_.m_viscosity, UNIT_DB_VISCOSITY_MPAS, UNIT_TYPE_VISCOSITY, 1e-321);
  ASSERT_GT(data_.m_viscosity.m_dBaseValue, 0.0);
  CResultItem item = Dn50();
  ASSERT_EQ(CMIDCalculator::CalculateItem(data_, item, 12.0), MID_SUCCESS);
  EXPECT_EQ(item.m_userValues.m_dReynolds, testutil::kInf);
  EXPECT_EQ(item.m_minValues.m_dReynolds, testutil::kInf);
  ASSERT_EQ(CMIDCalculator::CalculateAll(data_, results_, &velocity_), MID_SUCCESS);
  EXPECT_EQ(results_.GetSize(), 0);
}

// The largest viscosity makes the Reynolds number 0 or nearly so: the
// friction loss (64 / Re) is infinite, the loss of the factor algorithm and
// of the unknown one (0) are not.
TEST_F(FiniteFiguresTest, TheLargestViscosityRefusesOnlyTheMetersWithAFrictionLoss) {
  SetUnit(data_.m_viscosity, UNIT_DB_VISCOSITY_MPAS, UNIT_TYPE_VISCOSITY, DBL_MAX);
  ASSERT_EQ(CMIDCalculator::CalculateAll(data_, results_, &velocity_), MID_SUCCESS);
  // The two designs of DN 50 with the factor algorithm and the 2" size
  // with the unknown one.
  const std::vector<CString> expected = {"ZEL-MAG 300 ZS 100ZC 310-SH DN 50", "ZEL-MAG 300 ZS 100ZC 310-FL DN 50",
                                         "ZEL-MAG 300 ZS 100ZC 310 2\""};
  std::vector<CString> listed;
  for (INT_PTR i = 0; i < results_.GetSize(); ++i) listed.push_back(results_[i].GetDeviceString(TRUE));
  EXPECT_EQ(listed, expected);
  for (INT_PTR i = 0; i < results_.GetSize(); ++i) {
    const CResultItem& item = results_[i];
    EXPECT_EQ(item.FindNonFiniteValue(), CString());
    EXPECT_GE(item.m_userValues.m_dReynolds, 0.0);
    EXPECT_LT(item.m_userValues.m_dReynolds, 1e-300);
  }
  EXPECT_EQ(RefusedLines(Body()), 4);
  EXPECT_TRUE(
      Logged("combination [1/1/1/1/0] ZEL-MAG 300 ZS 100ZC 310 DN 50 refused for this case: "
             "point[0]/Pressure_loss is not finite"));
}

TEST_F(FiniteFiguresTest, TheFirstValueThatIsNotFiniteIsNamedAsTheFileNamesIt) {
  CResultItem item = Dn50();
  ASSERT_EQ(CMIDCalculator::CalculateItem(data_, item, 12.0), MID_SUCCESS);
  EXPECT_EQ(item.FindNonFiniteValue(), CString());
  const double inf = testutil::kInf;
  const struct {
    std::function<void(CResultItem&)> spoil;
    const char* name;
  } cases[] = {
      {[=](CResultItem& i) { i.m_dApplicationTurndown = inf; }, "application_turndown"},
      {[=](CResultItem& i) { i.m_arrPoints[3].m_dAccuracy = testutil::kNaN; }, "point[3]/Accuracy"},
      {[=](CResultItem& i) { i.m_minValues.m_dFlow = -inf; }, "min_values/Flow"},
      {[=](CResultItem& i) { i.m_maxValues.m_dVelocity = inf; }, "max_values/Velocity"},
      {[=](CResultItem& i) { i.m_userValues.m_dReynolds = inf; }, "user_values/Reynolds_number"},
      {[=](CResultItem& i) { i.m_optimalFlowRange.m_dMin = inf; }, "optimal_flow_range/min"},
      {[=](CResultItem& i) { i.m_optimalFlowRange.m_dMax = testutil::kNaN; }, "optimal_flow_range/max"},
  };
  for (const auto& c : cases) {
    CResultItem spoilt = item;
    c.spoil(spoilt);
    EXPECT_EQ(spoilt.FindNonFiniteValue(), CString(c.name));
    TiXmlElement element("result_item");
    EXPECT_FALSE(spoilt.WriteXml(&element)) << c.name << ": no file holds it";
  }
  // The first in the file's order is named.
  CResultItem twice = item;
  twice.m_userValues.m_dPressureLoss = inf;
  twice.m_arrPoints[15].m_dPressureLoss = inf;
  EXPECT_EQ(twice.FindNonFiniteValue(), CString("point[15]/Pressure_loss"));
}

// ---- the product's data at the edges of each input -----------------------------------------

class EdgeSizingTest : public ProductSizingFixture, public ::testing::WithParamInterface<testutil::SizingEdge> {
 protected:
  CResultData results_;
};

TEST_P(EdgeSizingTest, OffersOnlyMetersWhoseFiguresAreFiniteAndTheyReadBackAndTakeAPoint) {
  const testutil::SizingEdge& edge = GetParam();
  const CUnit unit = testutil::EdgeUnit(edge);
  ASSERT_GT(unit.m_nDbIndex, 0);
  const double dValue = testutil::EdgeValue(data_, edge, unit);
  testutil::SetTyped(data_, edge.nType, unit, dValue);
  ASSERT_TRUE(testutil::FluidPageTakes(data_));
  SCOPED_TRACE(std::string(unit.m_strName.GetString()) + " " + std::to_string(dValue));

  ASSERT_EQ(CMIDCalculator::CalculateAll(data_, results_, &velocity_), MID_SUCCESS);
  const int nOffered = static_cast<int>(results_.GetSize()) + RefusedLines(Body());
  EXPECT_EQ(nOffered, 512) << "every offered combination is listed or refused";
  EXPECT_EQ(edge.offer, results_.GetSize() == 0          ? testutil::kOffersNone
                        : results_.GetSize() == nOffered ? testutil::kOffersAll
                                                         : testutil::kOffersSome)
      << results_.GetSize() << " listed";
  for (INT_PTR i = 0; i < results_.GetSize(); ++i) {
    CResultItem& item = results_[i];
    SCOPED_TRACE(item.GetDeviceString(TRUE).GetString());
    ASSERT_EQ(item.FindNonFiniteValue(), CString());
    // The file holds it, and gives it back.
    TiXmlElement element("result_item");
    ASSERT_TRUE(item.WriteXml(&element));
    CResultItem read;
    ASSERT_TRUE(read.ReadXml(&element));
    EXPECT_EQ(read.m_arrPoints.GetSize(), item.m_arrPoints.GetSize());
    EXPECT_EQ(read.m_userValues.m_dReynolds, item.m_userValues.m_dReynolds);
    // A point added between the first two of the curve, where the error is
    // largest, has finite figures too.
    ASSERT_GE(item.m_arrPoints.GetSize(), 2);
    const double dFlow = item.m_arrPoints[0].m_dFlow / 2 + item.m_arrPoints[1].m_dFlow / 2;
    ASSERT_EQ(CMIDCalculator::AddDataPoint(data_, item, dFlow), MID_SUCCESS);
    EXPECT_EQ(item.FindNonFiniteValue(), CString());
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, EdgeSizingTest, ::testing::ValuesIn(testutil::kSizingEdges),
                         [](const ::testing::TestParamInfo<testutil::SizingEdge>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
