// MIDCalculator.h - CMIDCalculator, the sizing calculator, and
// CCombinationParameters, the data of one device combination.
//
// In the data and sizing core. For the measuring task of a
// CPhysicalData the calculator works out, for every device combination of
// the reference database, the meter's flow range, the values at its minimum,
// maximum and the user's flow (velocity, pressure loss, accuracy, Reynolds
// number), the optimal flow range, the application turndown and a curve
// over the flow. The results page runs CalculateAll; the add-point dialog
// adds one flow with AddDataPoint.
//
// Invariants: the calculator has no state; inside it flows are in L/h,
// velocities in m/s, diameters and lengths in mm, density in kg/l,
// viscosity in mPa.s and pressure losses in mbar; results are given in the
// item's units. Status codes: MID_SUCCESS (0x80000000, negative as an int,
// so callers test < 0 or the bits) or exactly one MID_ERROR_* code. pi is
// 3.14159265, the constant the published figures were computed with.
#pragma once

#include "StdAfx.h"

class CPhysicalData;
class CResultData;
class CResultItem;
class CResultPoint;
class CUnit;
class CSizingQueries;

// 0x80000000 held in an int.
#define MID_SUCCESS (static_cast<int>(0x80000000u))
// Data missing in the database (sizing) or a flow below the minimum flow
// (added point).
#define MID_ERROR_DATA_MISSING 256
#define MID_ERROR_BELOW_MIN_FLOW 256
// An added flow above the maximum flow.
#define MID_ERROR_ABOVE_MAX_FLOW 512
// An added flow too close to an existing curve point.
#define MID_ERROR_TOO_CLOSE 1024
// The combination's data cannot be read for an added point.
#define MID_ERROR_NO_COMBINATION 2048

class CCombinationParameters {
 public:
  // All zero.
  CCombinationParameters() { Clear(); }
  void Clear();

  double m_dDiameter;        // inside diameter, mm
  double m_dLength;          // mm
  double m_dErrorBase;       // percent
  double m_dErrorTolerance;  // mm/s
  int m_nPressureLossAlgo;   // 1 pipe friction, 2 factor
  double m_dPressureLossFactor;
};

class CMIDCalculator {
 public:
  // Empties results (keeping its maximum velocity), stamps the versions and
  // computes one item per offered combination, in the order of devices,
  // converters, sensors and sizes; items whose calculation failed are kept
  // with their error code, items with a figure that is not finite
  // (CResultItem::FindNonFiniteValue) are left out with a warning line in
  // the log, as the case makes them meters it cannot offer. pVelocityUnit
  // (may be NULL) becomes every item's velocity unit. MID_ERROR_DATA_MISSING
  // when the combinations cannot be queried.
  static int CalculateAll(const CPhysicalData& data, CResultData& results, const CUnit* pVelocityUnit);
  // The query of CalculateAll: every column of the combinations that have
  // their device, converter, sensor and size rows, in the run's order.
  static LPCTSTR GetCombinationQuery();
  // Computes one item whose identifiers and units are set; a failure is
  // recorded in m_arrErrors and returned.
  static int CalculateItem(const CPhysicalData& data, CResultItem& item, double dMaxVelocity);
  // Reads the item's combination and size rows into pParameters (not NULL;
  // cleared first); MID_ERROR_DATA_MISSING when one is missing.
  static int ReadCombinationParameters(const CResultItem& item, CCombinationParameters* pParameters);
  // The five values at dFlow (in the item's flow unit) into pOut (not
  // NULL); a viscosity above 0 whose thousandth is 0 as a double gives an
  // infinite Reynolds number. Always MID_SUCCESS.
  static int CalculatePoint(CResultPoint* pOut, double dFlow, const CResultItem& item,
                            const CCombinationParameters& parameters, const CPhysicalData& data);
  // FALSE when the device, sensor or converter name in strColumn is "N.A."
  // (the combination is not offered).
  static BOOL IsCombinationAvailable(const CResultItem& item, const CString& strColumn);
  // Inserts the point at dFlow (in the item's flow unit) into the item's
  // curve in flow order; MID_ERROR_BELOW_MIN_FLOW, _ABOVE_MAX_FLOW,
  // _TOO_CLOSE or _NO_COMBINATION (in this order of tests) leave the item
  // unchanged.
  static int AddDataPoint(const CPhysicalData& data, CResultItem& item, double dFlow);

  // Flow (L/h) at velocity v (m/s) in a pipe of inside diameter D (mm).
  static double CalcFlow(double v, double D);
  // Velocity (m/s) of flow Q (L/h) in a pipe of inside diameter D (mm).
  static double CalcVelocity(double Q, double D);
  // Reynolds number from the density (kg/l), velocity (m/s), viscosity
  // (mPa.s / 1000) and diameter (mm); 0 for a viscosity of 0.
  static double CalcReynolds(double rho, double v, double eta, double D);
  // Pressure loss (mbar) of pipe friction over length L (mm) with the
  // density in kg/m3: laminar, Blasius or Nikuradse friction factor.
  static double CalcPressureLossFriction(double Re, double v, double rho, double L, double D);
  // Friction factor of CalcPressureLossFriction.
  static double CalcFrictionFactor(double Re);
  // Pressure loss (mbar) as factor x v x v.
  static double CalcPressureLossFactor(double v, double dFactor);
  // Measuring error (%): the tolerance (mm/s) as a percentage of v, plus
  // the base error (%).
  static double CalcAccuracy(double v, double dErrorBase, double dErrorTolerance);

 private:
  // CalculateItem with the queries of a run, prepared once for all items.
  static int CalculateItem(const CPhysicalData& data, CResultItem& item, double dMaxVelocity, CSizingQueries& queries);
};
