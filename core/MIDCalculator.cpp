// MIDCalculator.cpp - the sizing calculator: the sizing run over all device
// combinations, one item, one point, an added point and the formulas.
//
// The figures the product is checked against were computed with pi as
// 3.14159265 and with the curve's x grown by the step each time (so that
// rounding can leave a seventeenth point just short of the limit); both are
// kept as they are. The per-combination questions to the database (names,
// parameters, size, device) are prepared statements of CSizingQueries, made
// once per run and asked again with new values: the same queries as the
// record-set texts, at a fraction of the cost of compiling them for each of
// the 520 combinations. A combination whose figures are not all finite for
// the case is left out of the run's results, with a warning line.
#include "MIDCalculator.h"

#include "DynamicRecordSetSqlite.h"
#include "MemoryDatabase.h"
#include "PhysicalData.h"
#include "ResultData.h"
#include "TraceLog.h"
#include "UnitManager.h"

#include <cmath>
#include <initializer_list>

namespace {
const double kPi = 3.14159265;
const double kSecondsPerHourTimesLitresPerCubicMetre = 3600000.0;  // m3/s -> L/h
const double kLaminarLimit = 2320.0;
const double kBlasiusLimit = 100000.0;
const double kFullScaleVelocity = 12.0;  // m/s: the graph ends at the maximum flow
const double kOptimalVelocityMin = 1.0;  // m/s
const double kOptimalVelocityMax = 3.0;  // m/s
const int kCurveSteps = 15;
// An added point must be at least this fraction of its flow away from every
// curve point.
const double kMinPointDistanceDivisor = 250.0;

CTraceLogger CalculatorLog() { return CTraceLog::GetInstance()->GetLogger("CMIDCalculator", TRACELEVEL_PARENT); }

// The unit manager's L/h, the unit of flows inside the calculation.
CUnit LitresPerHour() {
  CUnit unit;
  CUnitManager::GetInstance()->GetUnit(unit, UNIT_DB_VOLUME_FLOW_L_H, UNIT_TYPE_VOLUME_FLOW);
  return unit;
}

// A flow in L/h in the item's flow unit (a mass flow through the density).
double FromLitresPerHour(double dFlow, const CUnit& litresPerHour, const CResultItem& item, const CPhysicalData& data) {
  double dOut = 0.0;
  CUnitManager::Convert(dFlow, &dOut, litresPerHour, item.m_flowUnit, data.m_density.m_dBaseValue);
  return dOut;
}

// A velocity in m/s in the item's velocity unit.
double InVelocityUnit(double v, const CResultItem& item) {
  if (item.m_velocityUnit.m_nDbIndex == UNIT_DB_VELOCITY_M_S) return v;
  double dOut = 0.0;
  CUnitManager::ConvertFromBase(&dOut, v, item.m_velocityUnit, PRESSURE_REFERENCE_NONE);
  return dOut;
}

// Runs a query of the sizing run again with new values and steps to its
// first row; FALSE when the query could not be prepared or yields no row.
// A run asks the same few questions for every combination; compiling each
// of them once instead of once per combination is most of what makes a run
// fast.
BOOL First(CDynamicRecordSetSqlite& query, std::initializer_list<LONG> values) {
  return query.Requery(values) && query.MoveNext();
}

}  // namespace

// The questions a sizing calculation asks the reference database, each
// prepared once for the life of the object (one run, or one call).
class CSizingQueries {
 public:
  CSizingQueries() {
    sqlite3* pDb = CMemoryDatabase::GetInstance()->GetHandle();
    m_deviceName.Open(pDb, "SELECT zelmar FROM mid_devices WHERE id=?");
    m_sensorName.Open(pDb, "SELECT zelmar FROM mid_sensors WHERE id=?");
    m_converterName.Open(pDb, "SELECT zelmar FROM mid_converters WHERE id=?");
    m_combination.Open(pDb,
                       "SELECT * FROM mid_device_combinations WHERE device_id=? AND sensor_id=? AND converter_id=? "
                       "AND size_id=? ");
    m_combinationWithDesign.Open(pDb,
                                 "SELECT * FROM mid_device_combinations WHERE device_id=? AND sensor_id=? AND "
                                 "converter_id=? AND size_id=? AND design_id=? ");
    m_size.Open(pDb, "SELECT * FROM mid_sizes WHERE id=?");
    m_deviceVelocities.Open(pDb, "SELECT min_velocity, max_velocity FROM mid_devices WHERE id=?");
  }

  // CMIDCalculator::IsCombinationAvailable for the column "zelmar": a name
  // that is there and reads "N.A." (a missing row reads as "[id]").
  BOOL IsCombinationAvailable(const CResultItem& item) {
    return !IsNotOffered(m_deviceName, item.m_nDeviceId) && !IsNotOffered(m_sensorName, item.m_nSensorId) &&
           !IsNotOffered(m_converterName, item.m_nConverterId);
  }
  int ReadCombinationParameters(const CResultItem& item, CCombinationParameters* pParameters) {
    ASSERT(pParameters != nullptr);
    pParameters->Clear();
    const BOOL bFound =
        item.m_nDesignId > 0
            ? First(m_combinationWithDesign,
                    {item.m_nDeviceId, item.m_nSensorId, item.m_nConverterId, item.m_nSizeId, item.m_nDesignId})
            : First(m_combination, {item.m_nDeviceId, item.m_nSensorId, item.m_nConverterId, item.m_nSizeId});
    if (!bFound) return MID_ERROR_DATA_MISSING;
    const CDynamicRecordSetSqlite& row = item.m_nDesignId > 0 ? m_combinationWithDesign : m_combination;
    pParameters->m_dErrorBase = row.GetDouble("error_base");
    pParameters->m_dErrorTolerance = row.GetDouble("error_tolerance");
    pParameters->m_dLength = row.GetDouble("length");
    pParameters->m_nPressureLossAlgo = row.GetLong("pressure_loss_algo");
    pParameters->m_dPressureLossFactor = row.GetDouble("pressure_loss_factor");
    if (!First(m_size, {item.m_nSizeId})) return MID_ERROR_DATA_MISSING;
    pParameters->m_dDiameter = m_size.GetDouble("diameter");
    return MID_SUCCESS;
  }
  // The device's velocity range in m/s; FALSE when its row is missing.
  BOOL ReadDeviceVelocities(int nDeviceId, double* pMin, double* pMax) {
    if (!First(m_deviceVelocities, {nDeviceId})) return FALSE;
    *pMin = m_deviceVelocities.GetDouble("min_velocity");
    *pMax = m_deviceVelocities.GetDouble("max_velocity");
    return TRUE;
  }

 private:
  // As CMemoryDatabase::LookupName: no query for an id of 0 or less.
  static BOOL IsNotOffered(CDynamicRecordSetSqlite& name, int nId) {
    return nId > 0 && First(name, {nId}) && name.GetString("zelmar") == "N.A.";
  }

  CDynamicRecordSetSqlite m_deviceName;
  CDynamicRecordSetSqlite m_sensorName;
  CDynamicRecordSetSqlite m_converterName;
  CDynamicRecordSetSqlite m_combination;
  CDynamicRecordSetSqlite m_combinationWithDesign;
  CDynamicRecordSetSqlite m_size;
  CDynamicRecordSetSqlite m_deviceVelocities;
};

void CCombinationParameters::Clear() {
  m_dDiameter = 0.0;
  m_dLength = 0.0;
  m_dErrorBase = 0.0;
  m_dErrorTolerance = 0.0;
  m_nPressureLossAlgo = 0;
  m_dPressureLossFactor = 0.0;
}

// ---------------------------------------------------------------------------
// The sizing run
// ---------------------------------------------------------------------------

int CMIDCalculator::CalculateAll(const CPhysicalData& data, CResultData& results, const CUnit* pVelocityUnit) {
  const double dMaxVelocity = results.m_dMaxVelocity;
  results.Reset();
  results.SetMaxVelocity(dMaxVelocity);

  CMemoryDatabase* pDb = CMemoryDatabase::GetInstance();
  results.m_strDbVersion = CResultData::CurrentDbVersion();
  results.m_strProgramVersion = CResultData::CurrentProgramVersion();

  CDynamicRecordSetSqlite rs;
  if (!rs.Open(pDb->GetHandle(), GetCombinationQuery())) return MID_ERROR_DATA_MISSING;

  CSizingQueries queries;
  CResultItem item;
  CUnit millibar;
  const BOOL bBar = data.m_pressure.m_nDbIndex == UNIT_DB_PRESSURE_BAR;
  if (bBar) CUnitManager::GetInstance()->GetUnit(millibar, UNIT_DB_PRESSURE_MBAR, UNIT_TYPE_PRESSURE);
  while (rs.MoveNext()) {
    item.Reset();
    item.m_nDeviceId = rs.GetLong("device_id");
    item.m_nConverterId = rs.GetLong("converter_id");
    item.m_nSensorId = rs.GetLong("sensor_id");
    item.m_nSizeId = rs.GetLong("size_id");
    item.m_nDesignId = rs.GetLong("design_id");
    item.m_flowUnit = data.m_flow;
    // A bar-based case shows its pressure losses in mbar.
    item.m_pressureUnit = bBar ? millibar : static_cast<const CUnit&>(data.m_pressure);
    if (pVelocityUnit) item.m_velocityUnit = *pVelocityUnit;
    if (!queries.IsCombinationAvailable(item)) continue;
    CalculateItem(data, item, results.m_dMaxVelocity, queries);
    // A meter whose figures leave the range of a double for this case (a
    // viscosity near zero makes the Reynolds number infinite, one near the
    // largest double makes it 0 and the friction loss infinite) is not
    // offered: nothing could show, report or save such figures.
    const CString strNonFinite = item.FindNonFiniteValue();
    if (!strNonFinite.IsEmpty()) {
      CTraceLogger log = CalculatorLog();
      TRACE_LOCATION(log).Warn("combination [%d/%d/%d/%d/%d] %s refused for this case: %s is not finite",
                               item.m_nDeviceId, item.m_nConverterId, item.m_nSensorId, item.m_nSizeId,
                               item.m_nDesignId, item.GetDeviceString(TRUE).GetString(), strNonFinite.GetString());
      continue;
    }
    results.Add(item);  // also a failed one: its error code is in the item
  }
  return MID_SUCCESS;
}

LPCTSTR CMIDCalculator::GetCombinationQuery() {
  // The rowid last: the design variants of one size keep the database's
  // order, which a sort on the four keys alone does not promise.
  return "SELECT mid_device_combinations.* FROM mid_device_combinations "
         "JOIN mid_devices ON mid_device_combinations.device_id=mid_devices.id "
         "JOIN mid_converters ON mid_device_combinations.converter_id=mid_converters.id "
         "JOIN mid_sensors ON mid_device_combinations.sensor_id=mid_sensors.id "
         "JOIN mid_sizes ON mid_device_combinations.size_id=mid_sizes.id "
         "ORDER BY mid_devices.sort_order, mid_converters.sort_order, mid_sensors.sort_order, "
         "mid_sizes.sort_order, mid_device_combinations.rowid";
}

BOOL CMIDCalculator::IsCombinationAvailable(const CResultItem& item, const CString& strColumn) {
  CMemoryDatabase* pDb = CMemoryDatabase::GetInstance();
  if (pDb->LookupName(item.m_nDeviceId, "mid_devices", strColumn) == "N.A.") return FALSE;
  if (pDb->LookupName(item.m_nSensorId, "mid_sensors", strColumn) == "N.A.") return FALSE;
  if (pDb->LookupName(item.m_nConverterId, "mid_converters", strColumn) == "N.A.") return FALSE;
  return TRUE;
}

int CMIDCalculator::ReadCombinationParameters(const CResultItem& item, CCombinationParameters* pParameters) {
  CSizingQueries queries;
  return queries.ReadCombinationParameters(item, pParameters);
}

int CMIDCalculator::CalculateItem(const CPhysicalData& data, CResultItem& item, double dMaxVelocity) {
  CSizingQueries queries;
  return CalculateItem(data, item, dMaxVelocity, queries);
}

int CMIDCalculator::CalculateItem(const CPhysicalData& data, CResultItem& item, double dMaxVelocity,
                                  CSizingQueries& queries) {
  CCombinationParameters parameters;
  const int nStatus = queries.ReadCombinationParameters(item, &parameters);
  if (nStatus != MID_SUCCESS) {
    item.m_arrErrors.Add(nStatus);
    return nStatus;
  }
  double dMinVelocity = 0.0;
  double dMaxDeviceVelocity = 0.0;
  if (!queries.ReadDeviceVelocities(item.m_nDeviceId, &dMinVelocity, &dMaxDeviceVelocity)) {
    item.m_arrErrors.Add(MID_ERROR_DATA_MISSING);
    return MID_ERROR_DATA_MISSING;
  }

  const double D = parameters.m_dDiameter;
  const CUnit litresPerHour = LitresPerHour();
  const double dMinFlow = FromLitresPerHour(CalcFlow(dMinVelocity, D), litresPerHour, item, data);
  const double dMaxFlow = FromLitresPerHour(CalcFlow(dMaxDeviceVelocity, D), litresPerHour, item, data);

  CResultPoint point;
  CalculatePoint(&point, dMinFlow, item, parameters, data);
  item.m_minValues = point;
  item.m_minValues.m_dVelocity = InVelocityUnit(dMinVelocity, item);
  CalculatePoint(&point, dMaxFlow, item, parameters, data);
  item.m_maxValues = point;
  item.m_maxValues.m_dVelocity = InVelocityUnit(dMaxDeviceVelocity, item);

  const double dUserFlow = data.m_flow.m_dValue;
  CalculatePoint(&item.m_userValues, dUserFlow, item, parameters, data);

  CFlowRange& range = item.m_optimalFlowRange;
  range.m_dMin = FromLitresPerHour(CalcFlow(kOptimalVelocityMin, D), litresPerHour, item, data);
  range.m_dMax = FromLitresPerHour(CalcFlow(kOptimalVelocityMax, D), litresPerHour, item, data);
  if (range.m_dMin < dMinFlow) range.m_dMin = dMinFlow;
  if (range.m_dMax > dMaxFlow) range.m_dMax = dMaxFlow;
  if (!(range.m_dMin < range.m_dMax)) range.m_dMin = range.m_dMax = 0.0;

  item.m_dApplicationTurndown = (dUserFlow > dMaxFlow ? dMaxFlow : dUserFlow) / dMinFlow;

  double dLimit = dMaxFlow;
  if (dMaxVelocity != kFullScaleVelocity) {
    dLimit = FromLitresPerHour(CalcFlow(dMaxVelocity, D), litresPerHour, item, data);
    const double dLeast = dMinFlow / 10.0 + dMinFlow;
    if (dLimit < dLeast) dLimit = dLeast;
  }

  const double dStep = (dLimit - dMinFlow) / kCurveSteps;
  double x = dMinFlow;
  while (x <= dLimit) {
    CalculatePoint(&point, x, item, parameters, data);
    item.m_arrPoints.Add(point);
    if (x == dLimit) break;
    const double dNext = x + dStep;
    // A step too small to move x (a limit within rounding of the minimum
    // flow) goes straight to the limit instead of looping for ever.
    x = dNext > dLimit || !(dNext > x) ? dLimit : dNext;
  }
  return MID_SUCCESS;
}

int CMIDCalculator::CalculatePoint(CResultPoint* pOut, double dFlow, const CResultItem& item,
                                   const CCombinationParameters& parameters, const CPhysicalData& data) {
  ASSERT(pOut != nullptr);
  *pOut = CResultPoint();
  pOut->m_dFlow = dFlow;
  const double dDensity = data.m_density.m_dBaseValue;      // kg/l
  const double dViscosity = data.m_viscosity.m_dBaseValue;  // mPa.s
  const double D = parameters.m_dDiameter;

  double q = 0.0;
  CUnitManager::ConvertById(dFlow, &q, item.m_flowUnit.m_nId, LitresPerHour().m_nId, dDensity);
  const double v = CalcVelocity(q, D);
  pOut->m_dVelocity = InVelocityUnit(v, item);
  // A viscosity above 0 too small for its thousandth to be a double is the
  // limit of an ever thinner fluid, whose Reynolds number grows beyond every
  // bound: not the 0 that CalcReynolds gives a viscosity of 0.
  const double eta = dViscosity / 1000.0;
  pOut->m_dReynolds = eta == 0.0 && dViscosity > 0.0 ? HUGE_VAL : CalcReynolds(dDensity, v, eta, D);

  double dp = 0.0;  // mbar
  switch (parameters.m_nPressureLossAlgo) {
    case 1: dp = CalcPressureLossFriction(pOut->m_dReynolds, v, dDensity * 1000.0, parameters.m_dLength, D); break;
    case 2: dp = CalcPressureLossFactor(v, parameters.m_dPressureLossFactor); break;
    default: {
      CTraceLogger log = CalculatorLog();
      TRACE_LOCATION(log).Error("unknown pressure loss algorithm [%d]", parameters.m_nPressureLossAlgo);
      break;
    }
  }
  if (item.m_pressureUnit.m_nDbIndex == UNIT_DB_PRESSURE_MBAR)
    pOut->m_dPressureLoss = dp;
  else  // through bar, the base unit; no gauge shift for a difference
    CUnitManager::ConvertFromBase(&pOut->m_dPressureLoss, dp / 1000.0, item.m_pressureUnit, PRESSURE_REFERENCE_NONE);

  pOut->m_dAccuracy = CalcAccuracy(v, parameters.m_dErrorBase, parameters.m_dErrorTolerance);
  return MID_SUCCESS;
}

int CMIDCalculator::AddDataPoint(const CPhysicalData& data, CResultItem& item, double dFlow) {
  if (dFlow < item.m_minValues.m_dFlow) return MID_ERROR_BELOW_MIN_FLOW;
  if (dFlow > item.m_maxValues.m_dFlow) return MID_ERROR_ABOVE_MAX_FLOW;
  const double dMinDistance = dFlow / kMinPointDistanceDivisor;
  for (INT_PTR i = 0; i < item.m_arrPoints.GetSize(); ++i)
    if (std::fabs(item.m_arrPoints[i].m_dFlow - dFlow) < dMinDistance) return MID_ERROR_TOO_CLOSE;

  CCombinationParameters parameters;
  if (ReadCombinationParameters(item, &parameters) != MID_SUCCESS) return MID_ERROR_NO_COMBINATION;
  CResultPoint point;
  CalculatePoint(&point, dFlow, item, parameters, data);
  INT_PTR nAt = 0;
  while (nAt < item.m_arrPoints.GetSize() && !(item.m_arrPoints[nAt].m_dFlow > dFlow)) ++nAt;
  item.m_arrPoints.InsertAt(nAt, point);
  return MID_SUCCESS;
}

// ---------------------------------------------------------------------------
// Formulas
// ---------------------------------------------------------------------------

double CMIDCalculator::CalcFlow(double v, double D) {
  const double d = D / 1000.0;
  return kPi * d * d / 4.0 * v * kSecondsPerHourTimesLitresPerCubicMetre;
}

double CMIDCalculator::CalcVelocity(double Q, double D) {
  const double d = D / 1000.0;
  return 4.0 * (Q / kSecondsPerHourTimesLitresPerCubicMetre) / (kPi * d * d);
}

double CMIDCalculator::CalcReynolds(double rho, double v, double eta, double D) {
  if (eta == 0.0) return 0.0;
  return rho * v * D / eta;
}

double CMIDCalculator::CalcFrictionFactor(double Re) {
  if (Re <= kLaminarLimit) return 64.0 / Re;
  if (Re <= kBlasiusLimit) return 0.3164 * std::pow(Re, -0.25);
  return 0.0032 + 0.221 * std::pow(Re, -0.237);
}

double CMIDCalculator::CalcPressureLossFriction(double Re, double v, double rho, double L, double D) {
  return rho / 2.0 * CalcFrictionFactor(Re) * v * v * L / D / 100.0;
}

double CMIDCalculator::CalcPressureLossFactor(double v, double dFactor) { return dFactor * v * v; }

double CMIDCalculator::CalcAccuracy(double v, double dErrorBase, double dErrorTolerance) {
  return dErrorTolerance / v * 0.001 * 100.0 + dErrorBase;
}
