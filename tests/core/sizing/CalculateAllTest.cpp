// CalculateAllTest.cpp - the sizing run over all device combinations: order,
// the "N.A." rule, the items' units, versions, a missing table, and the
// product's own data.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "DynamicRecordSetSqlite.h"
#include "SizingFixture.h"

namespace {

// Each test gets a fresh fixture, so results_ starts empty and the data_, velocity_ and app_ from
// SizingFixture are set up again before every test.
class CalculateAllTest : public SizingFixture {
 protected:
  typedef std::tuple<int, int, int, int, int> Combination;  // device, converter, sensor, size, design
  // Reduces each result to its five ids in result order, so comparing with one vector checks both
  // which combinations were computed and the order they come in.
  static std::vector<Combination> Combinations(const CResultData& results) {
    std::vector<Combination> list;
    for (INT_PTR i = 0; i < results.GetSize(); ++i) {
      const CResultItem& item = results[i];
      list.emplace_back(item.m_nDeviceId, item.m_nConverterId, item.m_nSensorId, item.m_nSizeId, item.m_nDesignId);
    }
    return list;
  }
  // The item of the worked combination in the results.
  static const CResultItem* FindDn50(const CResultData& results) {
    for (INT_PTR i = 0; i < results.GetSize(); ++i)
      if (results[i].m_nSizeId == 1 && results[i].m_nDeviceId == 1 && results[i].m_nDesignId == 0) return &results[i];
    return nullptr;
  }
  CResultData results_;
};

TEST_F(CalculateAllTest, ComputesTheOfferedCombinationsInTheSortOrder) {
  results_.SetMaxVelocity(5.0);
  results_.m_nSelectedItem = 2;
  results_.Add(CResultItem());
  // The stale item, the selection of 2 and the maximum velocity are set beforehand to show which
  // parts of results_ CalculateAll resets.
  ASSERT_EQ(CMIDCalculator::CalculateAll(data_, results_, &velocity_), MID_SUCCESS);

  // Converter 2 sorts before converter 1; the design variants of one size
  // keep the database's order; the "N.A." sensor and the combination
  // without a size row are left out.
  const std::vector<Combination> expected = {{1, 2, 1, 3, 0}, {1, 1, 1, 1, 0}, {1, 1, 1, 1, 2}, {1, 1, 1, 1, 1},
                                             {1, 1, 1, 2, 0}, {2, 1, 3, 4, 0}, {3, 1, 1, 1, 0}};
  EXPECT_EQ(Combinations(results_), expected);
  // -1 means no item is selected after the run.
  EXPECT_EQ(results_.m_nSelectedItem, -1);
  EXPECT_EQ(results_.m_dMaxVelocity, 5.0) << "the maximum velocity survives the reset";
  EXPECT_STREQ(results_.m_strDbVersion, "2.3.4.5");
  EXPECT_STREQ(results_.m_strProgramVersion, app_->GetProgramVersion());
  EXPECT_FALSE(results_.m_strProgramVersion.IsEmpty());

  const CResultItem* pItem = FindDn50(results_);
  ASSERT_NE(pItem, nullptr);
  // The last point of the curve is in data_'s flow unit, as the flow unit check below confirms.
  EXPECT_NINE_DIGITS(pItem->m_arrPoints[pItem->m_arrPoints.GetSize() - 1].m_dFlow, 35342.9173);
  EXPECT_EQ(pItem->m_velocityUnit.m_nId, velocity_.m_nId);
  EXPECT_EQ(pItem->m_flowUnit.m_nId, data_.m_flow.m_nId);
  // Pressure losses are reported in mbar even though data_'s pressure unit is not changed here.
  EXPECT_EQ(pItem->m_pressureUnit.m_nDbIndex, UNIT_DB_PRESSURE_MBAR);
}

TEST_F(CalculateAllTest, ABarCaseShowsItsPressureLossesInMillibar) {
  // A bar input with the gauge reference still gives losses in mbar, not in the input's unit.
  SetUnit(data_.m_pressure, UNIT_DB_PRESSURE_BAR, UNIT_TYPE_PRESSURE, 2.0, PRESSURE_REFERENCE_GAUGE);
  ASSERT_EQ(CMIDCalculator::CalculateAll(data_, results_, &velocity_), MID_SUCCESS);
  const CResultItem* pItem = FindDn50(results_);
  ASSERT_NE(pItem, nullptr);
  EXPECT_EQ(pItem->m_pressureUnit.m_nDbIndex, UNIT_DB_PRESSURE_MBAR);
  EXPECT_EQ(pItem->m_pressureUnit.m_nType, UNIT_TYPE_PRESSURE);
  EXPECT_STREQ(pItem->GetUnitLabel(RESULT_VALUE_PRESSURE_LOSS), "mbar");
  EXPECT_NINE_DIGITS(pItem->m_userValues.m_dPressureLoss, 0.776590881);

  // Another unit converts from bar, without the gauge shift.
  SetUnit(data_.m_pressure, 7, UNIT_TYPE_PRESSURE, 30.0, PRESSURE_REFERENCE_GAUGE);
  // Unit 7 is labelled psi, so the loss is reported in that unit and no longer in mbar.
  ASSERT_EQ(CMIDCalculator::CalculateAll(data_, results_, &velocity_), MID_SUCCESS);
  pItem = FindDn50(results_);
  ASSERT_NE(pItem, nullptr);
  EXPECT_STREQ(pItem->GetUnitLabel(RESULT_VALUE_PRESSURE_LOSS), "psi");
  // The expected loss is rebuilt from the calculator's own velocity, Reynolds and friction
  // formulas. Only the conversion to the user's unit is under test here, not the physics.
  const double v = CMIDCalculator::CalcVelocity(10000.0, 50.0);
  const double dp = CMIDCalculator::CalcPressureLossFriction(CMIDCalculator::CalcReynolds(1.0, v, 0.001, 50.0), v,
                                                             1000.0, 200.0, 50.0);
  EXPECT_DOUBLE_EQ(pItem->m_userValues.m_dPressureLoss, dp / 1000.0 / 0.068948);
}

TEST_F(CalculateAllTest, VelocitiesAreGivenInTheVelocityUnit) {
  CUnit feetPerSecond;
  // Every displayed velocity is the m/s figure divided by 0.3048, including the fixed 0.001 and
  // 12.0 m/s limits.
  ASSERT_TRUE(Unit(feetPerSecond, 93, UNIT_TYPE_VELOCITY));
  ASSERT_EQ(CMIDCalculator::CalculateAll(data_, results_, &feetPerSecond), MID_SUCCESS);
  const CResultItem* pItem = FindDn50(results_);
  ASSERT_NE(pItem, nullptr);
  EXPECT_DOUBLE_EQ(pItem->m_userValues.m_dVelocity, CMIDCalculator::CalcVelocity(10000.0, 50.0) / 0.3048);
  EXPECT_DOUBLE_EQ(pItem->m_minValues.m_dVelocity, 0.001 / 0.3048);
  EXPECT_DOUBLE_EQ(pItem->m_maxValues.m_dVelocity, 12.0 / 0.3048);
  // The optimal check uses the m/s values, so a display unit cannot change the verdict.
  EXPECT_TRUE(pItem->IsVelocityOptimal()) << "judged in m/s";

  // Without a velocity unit the item's unit stays reset and the values are
  // in m/s.
  ASSERT_EQ(CMIDCalculator::CalculateAll(data_, results_, NULL), MID_SUCCESS);
  pItem = FindDn50(results_);
  ASSERT_NE(pItem, nullptr);
  EXPECT_EQ(pItem->m_velocityUnit.m_nDbIndex, -1);
  // 1.41471061 is CalcVelocity(10000.0, 50.0) in m/s, the same base value that was divided by
  // 0.3048 above.
  EXPECT_NINE_DIGITS(pItem->m_userValues.m_dVelocity, 1.41471061);
}

TEST_F(CalculateAllTest, AMassFlowGivesTheVelocitiesOfTheVolumeFlow) {
  SetUnit(data_.m_density, UNIT_DB_DENSITY_KG_L, UNIT_TYPE_DENSITY, 0.8);
  CResultItem volume = Dn50();
  ASSERT_EQ(CMIDCalculator::CalculateItem(data_, volume, 12.0), MID_SUCCESS);

  // With a density of 0.8 kg/L, 8000 kg/h is 8000 / 0.8 = 10000 in volume. That is the same volume
  // flow as before, so velocities, points and turndown match, while mass flows are the volume
  // flows times 0.8.
  SetUnit(data_.m_flow, UNIT_DB_MASS_FLOW_KG_H, UNIT_TYPE_MASS_FLOW, 8000.0);
  CResultItem mass = Dn50();
  ASSERT_EQ(CMIDCalculator::CalculateItem(data_, mass, 12.0), MID_SUCCESS);
  EXPECT_DOUBLE_EQ(mass.m_userValues.m_dVelocity, volume.m_userValues.m_dVelocity);
  EXPECT_DOUBLE_EQ(mass.m_minValues.m_dFlow, volume.m_minValues.m_dFlow * 0.8);
  EXPECT_DOUBLE_EQ(mass.m_optimalFlowRange.m_dMax, volume.m_optimalFlowRange.m_dMax * 0.8);
  ASSERT_EQ(mass.m_arrPoints.GetSize(), volume.m_arrPoints.GetSize());
  EXPECT_DOUBLE_EQ(mass.m_arrPoints[5].m_dVelocity, volume.m_arrPoints[5].m_dVelocity);
  EXPECT_DOUBLE_EQ(mass.m_dApplicationTurndown, volume.m_dApplicationTurndown);
}

TEST_F(CalculateAllTest, WithoutTheCombinationTableTheRunFailsWithItsVersionsSet) {
  ASSERT_TRUE(
      OpenDatabase("CREATE TABLE mid_revisions (build INT, major INT, medium INT, minor INT, revision_date DATE);"
                   "INSERT INTO mid_revisions VALUES (8, 1, 2, 3, '2020-01-01 00:00:00');"));
  results_.Add(CResultItem());
  EXPECT_EQ(CMIDCalculator::CalculateAll(data_, results_, &velocity_), MID_ERROR_DATA_MISSING);
  // The stale item is cleared even though the run fails, and the versions are still filled in.
  EXPECT_EQ(results_.GetSize(), 0);
  EXPECT_STREQ(results_.m_strDbVersion, "1.2.3.8");
  EXPECT_FALSE(results_.m_strProgramVersion.IsEmpty());
}

using ProductSizingTest = ProductSizingFixture;

TEST_F(ProductSizingTest, EveryOfferedCombinationIsComputed) {
  // The offered combinations, counted by SQL over the same joins.
  CDynamicRecordSetSqlite rs;
  // The count applies the same joins and the same "N.A." filter on device, converter and sensor
  // that CalculateAll is expected to use.
  ASSERT_TRUE(rs.Open(CMemoryDatabase::GetInstance()->GetHandle(),
                      "SELECT COUNT(*) FROM mid_device_combinations c JOIN mid_devices d ON c.device_id=d.id "
                      "JOIN mid_converters v ON c.converter_id=v.id JOIN mid_sensors s ON c.sensor_id=s.id "
                      "JOIN mid_sizes z ON c.size_id=z.id "
                      "WHERE d.zelmar!='N.A.' AND v.zelmar!='N.A.' AND s.zelmar!='N.A.'"));
  ASSERT_TRUE(rs.MoveNext());
  const int nOffered = rs.GetLong(1);
  rs.Close();
  EXPECT_GT(nOffered, 0);
  EXPECT_LT(nOffered, 520);

  CResultData results;
  ASSERT_EQ(CMIDCalculator::CalculateAll(data_, results, &velocity_), MID_SUCCESS);
  // Every offered combination appears exactly once and nothing else does.
  EXPECT_EQ(results.GetSize(), nOffered);
  EXPECT_STREQ(results.m_strDbVersion, "1.0.1.3");
  for (INT_PTR i = 0; i < results.GetSize(); ++i) {
    const CResultItem& item = results[i];
    EXPECT_EQ(item.m_arrErrors.GetSize(), 0) << i;
    // Each curve has 16 or 17 points.
    EXPECT_GE(item.m_arrPoints.GetSize(), 16) << i;
    EXPECT_LE(item.m_arrPoints.GetSize(), 17) << i;
    EXPECT_EQ(item.m_pressureUnit.m_nDbIndex, UNIT_DB_PRESSURE_MBAR) << i;
    EXPECT_GT(item.m_userValues.m_dPressureLoss, 0.0) << i;
    // The full device text never contains an excluded name.
    EXPECT_EQ(item.GetDeviceString(TRUE).Find("N.A."), -1) << i;
  }
}

TEST_F(ProductSizingTest, DeviceTextsKeepTheSensorApartFromTheConverter) {
  CResultData results;
  ASSERT_EQ(CMIDCalculator::CalculateAll(data_, results, &velocity_), MID_SUCCESS);
  ASSERT_GT(results.GetSize(), 0);
  // In this text a single space separates the sensor part from the converter name.
  EXPECT_STREQ(results[0].GetDeviceString(FALSE), "ZEL-MAG 300 ZS 100 flanged ZC 310 compact-ISO 13359");
  CMemoryDatabase* pDb = CMemoryDatabase::GetInstance();
  for (INT_PTR i = 0; i < results.GetSize(); ++i) {
    const CString strDevice = results[i].GetDeviceString(FALSE);
    const CString strConverter = pDb->LookupName(results[i].m_nConverterId, "mid_converters", "zelmar");
    const int nAt = strDevice.Find(strConverter);
    // nAt > 1 keeps nAt - 2 a valid index. The two checks after it require exactly one space, and
    // not two, before the converter name.
    ASSERT_GT(nAt, 1) << strDevice;
    EXPECT_EQ(' ', strDevice[nAt - 1]) << strDevice;
    EXPECT_NE(' ', strDevice[nAt - 2]) << strDevice;
  }
}

}  // namespace
