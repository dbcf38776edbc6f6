// ResultItem.h - CResultItem, the sizing result for one device combination.
//
// In the data and sizing core. The sizing calculator fills one item
// per offered combination of the reference database: the combination's
// identifiers, the values at the meter's minimum flow, its maximum flow and
// the user's flow, the optimal flow range, the application turndown, a
// curve of points over the flow and the units of the values, with the error
// codes the calculation met. The results page lists the items its filter
// lets through (IsFilteredOut), the chart builder derives from this class,
// the reports read it and the data file stores it as "result_item".
//
// Invariants: the curve points are in ascending flow; flows are in
// m_flowUnit, velocities in m_velocityUnit and pressure losses in
// m_pressureUnit; the item writes no log lines (its XML operations report
// failure by their result only).
#pragma once

#include "StdAfx.h"

#include "FlowRange.h"
#include "ResultPoint.h"
#include "Unit.h"

class TiXmlElement;
class CPhysicalData;
class CResultFilter;

typedef CArray<int, int> CCodeArray;
typedef CArray<CResultPoint, const CResultPoint&> CResultPointArray;

class CResultItem {
 public:
  // An item in its reset state.
  CResultItem();
  CResultItem(const CResultItem& other);
  CResultItem& operator=(const CResultItem& other);
  ~CResultItem();

  // Identifiers and turndown 0, the lists empty, the units reset, the
  // three points and the range zero.
  void Reset();
  // Writes the item's children into pElement (a "result_item"); FALSE for a
  // null element, a unit that cannot write itself or a number that is not
  // finite (a turndown, a point's value, the optimal range).
  BOOL WriteXml(TiXmlElement* pElement) const;
  // Resets, then reads the children; FALSE for a null element or a missing
  // "data", unit, "min_values", "max_values", "user_values" or
  // "optimal_flow_range" (what was read before stays).
  BOOL ReadXml(TiXmlElement* pElement);
  // The first value that is not a finite number, in the order WriteXml
  // writes them, named as the data file names it ("application_turndown",
  // "point[3]/Reynolds_number", "user_values/Accuracy",
  // "optimal_flow_range/min"); empty when every value is finite, as an item
  // must be to be shown, reported and saved.
  CString FindNonFiniteValue() const;

  // "Flow", "Velocity", "Pressure loss", "Accuracy", "Reynolds number" for
  // the value indexes 0 to 4, translated into strLanguage; "" for another
  // index. bUnderscores turns blanks into "_"; bLowerUnderscores does that
  // and lower-cases the text.
  static CString GetValueLabel(int nIndex, const CString& strLanguage, BOOL bUnderscores, BOOL bLowerUnderscores);
  // The unit name of a value index: the flow, velocity or pressure unit's
  // name for 0 to 2, "%" for 3, "" otherwise.
  CString GetUnitLabel(int nIndex) const;
  // TRUE when filter hides the item for the case data (the tests in order:
  // errors, too large, low turndown, too small, optimal velocity, size type
  // from the settings).
  BOOL IsFilteredOut(const CResultFilter& filter, const CPhysicalData& data) const;
  // "device sensorconverter", then "-design" when there is one and " size"
  // with bWithSize, from the names of the reference database.
  CString GetDeviceString(BOOL bWithSize) const;
  // The velocity at the user's flow lies within [1, 3] m/s.
  BOOL IsVelocityOptimal() const;

  int m_nDeviceId;
  int m_nConverterId;
  int m_nSensorId;
  int m_nSizeId;
  int m_nDesignId;  // 0: none
  double m_dApplicationTurndown;
  CCodeArray m_arrErrors;
  CCodeArray m_arrWarnings;
  CResultPointArray m_arrPoints;
  CUnit m_flowUnit;
  CUnit m_velocityUnit;
  CUnit m_pressureUnit;
  CResultPoint m_minValues;
  CResultPoint m_maxValues;
  CResultPoint m_userValues;
  CFlowRange m_optimalFlowRange;
};
