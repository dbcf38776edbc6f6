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

#include "EdgeValues.h"
#include "NonFinite.h"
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
  EXPECT_TRUE(Logged("combination [1/1/1/1/0] ZEL-MAG 300 ZS 100ZC 310 DN 50 refused for this case: "
                     "point[1]/Reynolds_number is not finite"));
  EXPECT_FALSE(results_.m_strDbVersion.IsEmpty()) << "the run itself succeeds";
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
  EXPECT_TRUE(Logged("combination [1/1/1/1/0] ZEL-MAG 300 ZS 100ZC 310 DN 50 refused for this case: "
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

// One input at an edge: the value that still validates (above zero and
// finite in its base unit, the flow also in kg/h) in the input's unit with
// the largest or the smallest factor, where the calculation leaves the
// range of a double soonest.
enum Offer { kNone, kSome, kAll };
struct EdgeCase {
  const char* name;
  int nType;
  bool bLargest;
  Offer offer;  // of the offered combinations
};
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

// Temperature and pressure do not enter the figures (the pressure unit
// does: losses in Pa); a Reynolds number of 0 or nearly so (the largest
// viscosity, the smallest density) leaves the meters whose loss does not
// divide by it.
const EdgeCase kEdges[] = {
    {"largest_temperature", UNIT_TYPE_TEMPERATURE, true, kAll},
    {"smallest_temperature", UNIT_TYPE_TEMPERATURE, false, kAll},
    {"largest_pressure", UNIT_TYPE_PRESSURE, true, kAll},
    {"smallest_pressure", UNIT_TYPE_PRESSURE, false, kAll},
    {"largest_density", UNIT_TYPE_DENSITY, true, kNone},
    {"smallest_density", UNIT_TYPE_DENSITY, false, kSome},
    {"largest_viscosity", UNIT_TYPE_VISCOSITY, true, kSome},
    {"smallest_viscosity", UNIT_TYPE_VISCOSITY, false, kNone},
    {"largest_volume_flow", UNIT_TYPE_VOLUME_FLOW, true, kNone},
    {"smallest_volume_flow", UNIT_TYPE_VOLUME_FLOW, false, kNone},
    {"largest_mass_flow", UNIT_TYPE_MASS_FLOW, true, kNone},
    {"smallest_mass_flow", UNIT_TYPE_MASS_FLOW, false, kNone},
};

class EdgeSizingTest : public ProductSizingFixture, public ::testing::WithParamInterface<EdgeCase> {
 protected:
  CUnitValue& Value(int nType) {
    switch (nType) {
      case UNIT_TYPE_TEMPERATURE: return data_.m_temperature;
      case UNIT_TYPE_PRESSURE: return data_.m_pressure;
      case UNIT_TYPE_DENSITY: return data_.m_density;
      case UNIT_TYPE_VISCOSITY: return data_.m_viscosity;
      default: return data_.m_flow;
    }
  }
  // The unit of the type with the largest or the smallest factor, as the
  // fluid page lists them (flows of the exact system 0).
  static CUnit EdgeUnit(int nType, bool bLargest) {
    const bool bFlow = nType == UNIT_TYPE_VOLUME_FLOW || nType == UNIT_TYPE_MASS_FLOW;
    CUnitArray units;
    CUnitManager::GetInstance()->GetUnits(units, nType, 0, FALSE, bFlow ? TRUE : FALSE);
    CUnit edge;
    for (INT_PTR i = 0; i < units.GetSize(); ++i)
      if (i == 0 || (bLargest ? units[i].m_dFactor > edge.m_dFactor : units[i].m_dFactor < edge.m_dFactor))
        edge = units[i];
    return edge;
  }
  // Whether the fluid page takes the value in that unit: above zero (the
  // flow as entered, the others in their base unit) and finite in the base
  // unit, the flow also in kg/h.
  bool Validates(int nType, const CUnit& unit, double dValue) const {
    const int nReference = nType == UNIT_TYPE_PRESSURE ? PRESSURE_REFERENCE_ABSOLUTE : PRESSURE_REFERENCE_NONE;
    double dBase = 0.0;
    CUnitManager::ConvertToBase(&dBase, dValue, unit, nReference);
    if (nType != UNIT_TYPE_VOLUME_FLOW && nType != UNIT_TYPE_MASS_FLOW) return std::isfinite(dBase) && dBase > 0.0;
    CUnit kgh;
    CUnitManager::GetInstance()->GetUnit(kgh, UNIT_DB_MASS_FLOW_KG_H, UNIT_TYPE_MASS_FLOW);
    double dMass = 0.0;
    CUnitManager::Convert(dValue, &dMass, unit, kgh, data_.m_density.m_dBaseValue);
    return dValue > 0.0 && std::isfinite(dBase) && std::isfinite(dMass);
  }
  CResultData results_;
};

TEST_P(EdgeSizingTest, OffersOnlyMetersWhoseFiguresAreFiniteAndTheyReadBackAndTakeAPoint) {
  const EdgeCase& c = GetParam();
  const CUnit unit = EdgeUnit(c.nType, c.bLargest);
  ASSERT_GT(unit.m_nDbIndex, 0);
  auto accepts = [&](double d) { return Validates(c.nType, unit, d); };
  const double dValue = testutil::EdgeAccepted(accepts, c.bLargest);
  ASSERT_TRUE(accepts(dValue));
  CUnitValue& value = Value(c.nType);
  SetUnit(value, unit.m_nDbIndex, unit.m_nType, dValue, value.m_nReference);
  SCOPED_TRACE(std::string(unit.m_strName.GetString()) + " " + std::to_string(dValue));

  ASSERT_EQ(CMIDCalculator::CalculateAll(data_, results_, &velocity_), MID_SUCCESS);
  const int nOffered = static_cast<int>(results_.GetSize()) + RefusedLines(Body());
  EXPECT_EQ(nOffered, 512) << "every offered combination is listed or refused";
  EXPECT_EQ(c.offer, results_.GetSize() == 0 ? kNone : results_.GetSize() == nOffered ? kAll : kSome)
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

INSTANTIATE_TEST_SUITE_P(Inputs, EdgeSizingTest, ::testing::ValuesIn(kEdges),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

}  // namespace
