// SizedCase.cpp - the remembered case of the results and its comparison
// with the current case.
//
// In the application (zelapp).
#include "SizedCase.h"

#include "ApplicationConfiguration.h"
#include "ResultData.h"

namespace {
// A unit is the same unit by its database index and quantity type; its
// other fields come from wherever the value was read (a data file keeps the
// factor to six decimals only).
BOOL SameUnit(const CUnit& a, const CUnit& b) { return a.m_nDbIndex == b.m_nDbIndex && a.m_nType == b.m_nType; }

// The base value follows from the value, its unit and reference (and, for a
// flow, the density, compared on its own); converted again, as reading a
// page or a file does, it may differ in its last bit without a change.
BOOL SameValue(const CUnitValue& a, const CUnitValue& b) {
  return SameUnit(a, b) && a.m_nReference == b.m_nReference && a.m_dValue == b.m_dValue;
}

int ConfiguredVelocityUnit() { return g_Configuration.GetInt("units", "velocity"); }
}  // namespace

CSizedCase::CSizedCase() : m_nVelocityUnit(0), m_dMaxVelocity(0.0) {}

void CSizedCase::Remember() {
  m_physicalData = g_PhysicalData;
  m_nVelocityUnit = ConfiguredVelocityUnit();
  m_dMaxVelocity = g_ResultData.m_dMaxVelocity;
}

BOOL CSizedCase::Fits() const {
  const CPhysicalData& now = g_PhysicalData;
  const CPhysicalData& sized = m_physicalData;
  return now.m_strFluidName == sized.m_strFluidName && now.m_strFluidFormula == sized.m_strFluidFormula &&
         now.m_dConcentration == sized.m_dConcentration && SameValue(now.m_temperature, sized.m_temperature) &&
         SameValue(now.m_pressure, sized.m_pressure) && SameValue(now.m_density, sized.m_density) &&
         SameValue(now.m_viscosity, sized.m_viscosity) && SameValue(now.m_flow, sized.m_flow) &&
         ConfiguredVelocityUnit() == m_nVelocityUnit && g_ResultData.m_dMaxVelocity == m_dMaxVelocity;
}
