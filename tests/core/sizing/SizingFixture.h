// SizingFixture.h - the sizing tests' database (data/sizing.sql: DN 50 of
// exactly 50 mm, device velocities 0.001 to 12 m/s) and the case of the
// worked figures: water of 1.0 kg/l and 1.0 mPa.s at 10,000 L/h, pressure in
// mbar, velocities in m/s.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "CoreFixture.h"
#include "MIDCalculator.h"
#include "PhysicalData.h"
#include "ResultData.h"
#include "UnitManager.h"

// The value printed with nine significant digits, to compare with a
// published figure of that precision.
inline std::string NineDigits(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.8e", value);
  return text;
}
#define EXPECT_NINE_DIGITS(actual, figure) EXPECT_EQ(NineDigits(actual), NineDigits(figure)) << #actual

class SizingFixture : public coretest::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    ASSERT_TRUE(OpenDatabase(coretest::DataFile("sizing.sql")));
    ASSERT_TRUE(CUnitManager::GetInstance()->LoadUnits());
    SetUnit(data_.m_temperature, UNIT_DB_TEMPERATURE_CELSIUS, UNIT_TYPE_TEMPERATURE, 20.0);
    SetUnit(data_.m_pressure, UNIT_DB_PRESSURE_MBAR, UNIT_TYPE_PRESSURE, 1000.0);
    SetUnit(data_.m_density, UNIT_DB_DENSITY_KG_L, UNIT_TYPE_DENSITY, 1.0);
    SetUnit(data_.m_viscosity, UNIT_DB_VISCOSITY_MPAS, UNIT_TYPE_VISCOSITY, 1.0);
    SetUnit(data_.m_flow, UNIT_DB_VOLUME_FLOW_L_H, UNIT_TYPE_VOLUME_FLOW, 10000.0);
    ASSERT_TRUE(Unit(velocity_, UNIT_DB_VELOCITY_M_S, UNIT_TYPE_VELOCITY));
  }
  static BOOL Unit(CUnit& unit, int nDbIndex, int nType) {
    return CUnitManager::GetInstance()->GetUnit(unit, nDbIndex, nType);
  }
  // Gives the value a unit of the list and its value in both forms.
  static void SetUnit(CUnitValue& value, int nDbIndex, int nType, double dValue,
                      int nReference = PRESSURE_REFERENCE_NONE) {
    value.Reset();
    ASSERT_TRUE(Unit(value, nDbIndex, nType)) << nDbIndex << "/" << nType;
    value.m_dValue = dValue;
    value.m_nReference = nReference;
    ASSERT_TRUE(CUnitManager::ConvertToBase(&value.m_dBaseValue, dValue, value, nReference));
  }
  // An item of a combination of the fixture with the case's units, as the
  // sizing run makes it.
  CResultItem Item(int nDevice, int nConverter, int nSensor, int nSize, int nDesign = 0) const {
    CResultItem item;
    item.m_nDeviceId = nDevice;
    item.m_nConverterId = nConverter;
    item.m_nSensorId = nSensor;
    item.m_nSizeId = nSize;
    item.m_nDesignId = nDesign;
    item.m_flowUnit = data_.m_flow;
    item.m_pressureUnit = data_.m_pressure;
    item.m_velocityUnit = velocity_;
    return item;
  }
  // The worked combination: DN 50, error 0.3 % + 1 mm/s, 200 mm, pipe
  // friction.
  CResultItem Dn50() const { return Item(1, 1, 1, 1); }

  CPhysicalData data_;
  CUnit velocity_;
};

// The product's data script and the water case of the fluid page: 20 degC,
// 1 bar abs., 1 kg/l, 1 mPa.s, 10 m3/h, velocities in m/s.
class ProductSizingFixture : public SizingFixture {
 protected:
  void SetUp() override {
    SizingFixture::SetUp();
    OpenProductDatabase();
    if (IsSkipped() || HasFatalFailure()) return;
    SetUnit(data_.m_pressure, UNIT_DB_PRESSURE_BAR, UNIT_TYPE_PRESSURE, 1.0, PRESSURE_REFERENCE_ABSOLUTE);
    SetUnit(data_.m_density, UNIT_DB_DENSITY_KG_L, UNIT_TYPE_DENSITY, 1.0);
    SetUnit(data_.m_viscosity, UNIT_DB_VISCOSITY_MPAS, UNIT_TYPE_VISCOSITY, 1.0);
    SetUnit(data_.m_flow, UNIT_DB_VOLUME_FLOW_M3_H, UNIT_TYPE_VOLUME_FLOW, 10.0);
    ASSERT_TRUE(Unit(velocity_, UNIT_DB_VELOCITY_M_S, UNIT_TYPE_VELOCITY));
  }
};
