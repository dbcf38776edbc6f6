// UnitValue.cpp - the value-with-unit record.
#include "UnitValue.h"

#include <cmath>

CUnitValue::CUnitValue() : m_nReference(0), m_dValue(0.0), m_dBaseValue(0.0) {}

CUnitValue::CUnitValue(const CUnitValue& other) = default;

CUnitValue& CUnitValue::operator=(const CUnitValue& other) = default;

CUnitValue::~CUnitValue() = default;

void CUnitValue::Reset() {
  CUnit::Reset();
  m_nReference = PRESSURE_REFERENCE_NONE;
  m_dValue = 0.0;
  m_dBaseValue = 0.0;
}

// Both values are tested, since an entry that is finite can still overflow to infinity in the
// owner's conversion; XmlAddDoubleElement refuses either, so such a record cannot be saved.
BOOL CUnitValue::IsFinite() const { return std::isfinite(m_dValue) && std::isfinite(m_dBaseValue); }
