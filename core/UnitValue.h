// UnitValue.h - CUnitValue, a value with its unit.
//
// In the data and sizing core. The process conditions of a case
// (CPhysicalData), the pressure-loss calculator and the select-fluid dialog
// hold their values this way: the value as entered in its unit, the same
// value in the base unit of the unit's type, and, for pressures, whether it
// is absolute or gauge. Owners reset their values before use.
//
// Invariant: m_dBaseValue is the value of m_dValue in the base unit as the
// owner last converted it; nothing here converts on its own.
#pragma once

#include "Unit.h"

class CUnitValue : public CUnit {
 public:
  // A reset unit, reference 0, both values 0.
  CUnitValue();
  CUnitValue(const CUnitValue& other);
  CUnitValue& operator=(const CUnitValue& other);
  ~CUnitValue() override;

  // The unit part reset (CUnit::Reset), reference and both values 0.
  void Reset();
  // TRUE when the value as entered and its base value are both finite
  // numbers. A value typed within the range of a double can still leave it
  // in its conversion (1e308 kg/l times a volume flow, in kg/h): such a
  // value computes nothing and no file can hold it.
  BOOL IsFinite() const;

  // PRESSURE_REFERENCE_NONE, _ABSOLUTE or _GAUGE.
  int m_nReference;
  double m_dValue;
  double m_dBaseValue;
};
