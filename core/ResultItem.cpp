// ResultItem.cpp - the result item: copying, its XML element, labels, the
// filter test and the device text.
#include "ResultItem.h"

#include "ApplicationConfiguration.h"
#include "ApplicationServices.h"
#include "MemoryDatabase.h"
#include "PhysicalData.h"
#include "ResultFilter.h"
#include "UnitManager.h"
#include "XmlValues.h"

#include <tinyxml.h>

#include <cmath>

namespace {
// The value labels in English, by value index.
const char* const kValueLabels[RESULT_VALUE_COUNT] = {"Flow", "Velocity", "Pressure loss", "Accuracy",
                                                      "Reynolds number"};
// The element names of a point's values in the data file: the English
// labels with underscores. They are a file format, so they are fixed here
// rather than taken from the translator.
const char* const kPointElements[RESULT_VALUE_COUNT] = {"Flow", "Velocity", "Pressure_loss", "Accuracy",
                                                        "Reynolds_number"};

// The optimal velocities of a meter, in m/s.
const double kOptimalVelocityMin = 1.0;
const double kOptimalVelocityMax = 3.0;

// FALSE, with nothing appended, when a value is not finite.
BOOL WritePoint(TiXmlElement* pParent, const char* pszName, const CResultPoint& point) {
  TiXmlElement element(pszName);
  for (int i = 0; i < RESULT_VALUE_COUNT; ++i)
    if (!XmlAddDoubleElement(&element, kPointElements[i], point.GetValue(i))) return FALSE;
  pParent->InsertEndChild(element);
  return TRUE;
}

// The element name of the point's first value that is not finite, after
// strWhere and "/"; empty when all five are.
CString FindNonFiniteInPoint(const CResultPoint& point, const CString& strWhere) {
  for (int i = 0; i < RESULT_VALUE_COUNT; ++i)
    if (!std::isfinite(point.GetValue(i))) return strWhere + "/" + kPointElements[i];
  return CString();
}

// A missing value keeps 0.
void ReadPoint(TiXmlElement* pElement, CResultPoint& point) {
  point = CResultPoint();
  for (int i = 0; i < RESULT_VALUE_COUNT; ++i) {
    double dValue = 0.0;
    if (XmlGetChildDouble(pElement, kPointElements[i], &dValue)) point.SetValue(i, dValue);
  }
}

void WriteCodes(TiXmlElement* pParent, const char* pszList, const char* pszCode, const CCodeArray& codes) {
  TiXmlElement list(pszList);
  for (INT_PTR i = 0; i < codes.GetSize(); ++i) XmlAddIntElement(&list, pszCode, codes[i]);
  pParent->InsertEndChild(list);
}

void ReadCodes(TiXmlElement* pParent, const char* pszList, const char* pszCode, CCodeArray& codes) {
  TiXmlElement* pList = pParent->FirstChildElement(pszList);
  if (!pList) return;
  for (TiXmlElement* p = pList->FirstChildElement(pszCode); p; p = p->NextSiblingElement(pszCode)) {
    int nCode = 0;
    if (XmlGetElementInt(p, &nCode)) codes.Add(nCode);
  }
}

void ReadId(TiXmlElement* pElement, const char* pszName, int& nId) {
  long lValue = 0;
  if (XmlGetChildLong(pElement, pszName, &lValue)) nId = static_cast<int>(lValue);
}
}  // namespace

CResultItem::CResultItem() { Reset(); }

CResultItem::CResultItem(const CResultItem& other) = default;

CResultItem& CResultItem::operator=(const CResultItem& other) = default;

CResultItem::~CResultItem() = default;

void CResultItem::Reset() {
  m_nDeviceId = m_nConverterId = m_nSensorId = m_nSizeId = m_nDesignId = 0;
  m_dApplicationTurndown = 0.0;
  m_arrErrors.RemoveAll();
  m_arrWarnings.RemoveAll();
  m_arrPoints.RemoveAll();
  m_flowUnit.Reset();
  m_velocityUnit.Reset();
  m_pressureUnit.Reset();
  m_minValues = m_maxValues = m_userValues = CResultPoint();
  m_optimalFlowRange = CFlowRange();
}

// ---------------------------------------------------------------------------
// XML
// ---------------------------------------------------------------------------

BOOL CResultItem::WriteXml(TiXmlElement* pElement) const {
  if (!pElement) return FALSE;
  XmlAddLongElement(pElement, "device_id", m_nDeviceId);
  XmlAddLongElement(pElement, "converter_id", m_nConverterId);
  XmlAddLongElement(pElement, "sensor_id", m_nSensorId);
  XmlAddLongElement(pElement, "size_id", m_nSizeId);
  XmlAddLongElement(pElement, "design_id", m_nDesignId);
  if (!XmlAddDoubleElement(pElement, "application_turndown", m_dApplicationTurndown)) return FALSE;
  WriteCodes(pElement, "errors", "error", m_arrErrors);
  WriteCodes(pElement, "warnings", "warning", m_arrWarnings);

  TiXmlElement data("data");
  const struct {
    const char* pszName;
    const CUnit* pUnit;
  } units[] = {{"flow_unit", &m_flowUnit}, {"velocity_unit", &m_velocityUnit}, {"pressure_unit", &m_pressureUnit}};
  for (const auto& unit : units) {
    TiXmlElement element(unit.pszName);
    if (!unit.pUnit->WriteXml(&element)) return FALSE;
    data.InsertEndChild(element);
  }
  for (INT_PTR i = 0; i < m_arrPoints.GetSize(); ++i)
    if (!WritePoint(&data, "point", m_arrPoints[i])) return FALSE;
  if (!WritePoint(&data, "min_values", m_minValues) || !WritePoint(&data, "max_values", m_maxValues) ||
      !WritePoint(&data, "user_values", m_userValues))
    return FALSE;
  TiXmlElement range("optimal_flow_range");
  const double pair[2] = {m_optimalFlowRange.m_dMin, m_optimalFlowRange.m_dMax};
  if (!WriteRangeXml(pair, &range)) return FALSE;
  data.InsertEndChild(range);
  pElement->InsertEndChild(data);
  return TRUE;
}

BOOL CResultItem::ReadXml(TiXmlElement* pElement) {
  if (!pElement) return FALSE;
  Reset();
  ReadId(pElement, "device_id", m_nDeviceId);
  ReadId(pElement, "converter_id", m_nConverterId);
  ReadId(pElement, "sensor_id", m_nSensorId);
  ReadId(pElement, "size_id", m_nSizeId);
  ReadId(pElement, "design_id", m_nDesignId);
  XmlGetChildDouble(pElement, "application_turndown", &m_dApplicationTurndown);
  ReadCodes(pElement, "errors", "error", m_arrErrors);
  ReadCodes(pElement, "warnings", "warning", m_arrWarnings);

  TiXmlElement* pData = pElement->FirstChildElement("data");
  if (!pData) return FALSE;
  if (!m_flowUnit.ReadXml(pData->FirstChildElement("flow_unit"))) return FALSE;
  if (!m_velocityUnit.ReadXml(pData->FirstChildElement("velocity_unit"))) return FALSE;
  if (!m_pressureUnit.ReadXml(pData->FirstChildElement("pressure_unit"))) return FALSE;
  CResultPoint point;
  for (TiXmlElement* p = pData->FirstChildElement("point"); p; p = p->NextSiblingElement("point")) {
    ReadPoint(p, point);
    m_arrPoints.Add(point);
  }
  const struct {
    const char* pszName;
    CResultPoint* pPoint;
  } points[] = {{"min_values", &m_minValues}, {"max_values", &m_maxValues}, {"user_values", &m_userValues}};
  for (const auto& named : points) {
    TiXmlElement* p = pData->FirstChildElement(named.pszName);
    if (!p) return FALSE;
    ReadPoint(p, *named.pPoint);
  }
  TiXmlElement* pRange = pData->FirstChildElement("optimal_flow_range");
  double pair[2] = {0.0, 0.0};
  if (!pRange || !ReadRangeXml(pair, pRange)) return FALSE;
  m_optimalFlowRange.m_dMin = pair[0];
  m_optimalFlowRange.m_dMax = pair[1];
  return TRUE;
}

CString CResultItem::FindNonFiniteValue() const {
  if (!std::isfinite(m_dApplicationTurndown)) return "application_turndown";
  CString strFound;
  for (INT_PTR i = 0; i < m_arrPoints.GetSize() && strFound.IsEmpty(); ++i) {
    CString strWhere;
    strWhere.Format("point[%d]", static_cast<int>(i));
    strFound = FindNonFiniteInPoint(m_arrPoints[i], strWhere);
  }
  if (strFound.IsEmpty()) strFound = FindNonFiniteInPoint(m_minValues, "min_values");
  if (strFound.IsEmpty()) strFound = FindNonFiniteInPoint(m_maxValues, "max_values");
  if (strFound.IsEmpty()) strFound = FindNonFiniteInPoint(m_userValues, "user_values");
  if (strFound.IsEmpty() && !std::isfinite(m_optimalFlowRange.m_dMin)) strFound = "optimal_flow_range/min";
  if (strFound.IsEmpty() && !std::isfinite(m_optimalFlowRange.m_dMax)) strFound = "optimal_flow_range/max";
  return strFound;
}

// ---------------------------------------------------------------------------
// Labels, filter and device text
// ---------------------------------------------------------------------------

CString CResultItem::GetValueLabel(int nIndex, const CString& strLanguage, BOOL bUnderscores, BOOL bLowerUnderscores) {
  if (nIndex < 0 || nIndex >= RESULT_VALUE_COUNT) return CString();
  CString strLabel = CApplicationServices::Translate(kValueLabels[nIndex], strLanguage);
  if (bUnderscores || bLowerUnderscores) strLabel.Replace(' ', '_');
  if (bLowerUnderscores) strLabel.MakeLower();
  return strLabel;
}

CString CResultItem::GetUnitLabel(int nIndex) const {
  switch (nIndex) {
    case RESULT_VALUE_FLOW: return m_flowUnit.m_strName;
    case RESULT_VALUE_VELOCITY: return m_velocityUnit.m_strName;
    case RESULT_VALUE_PRESSURE_LOSS: return m_pressureUnit.m_strName;
    case RESULT_VALUE_ACCURACY: return "%";
    default: return CString();
  }
}

BOOL CResultItem::IsFilteredOut(const CResultFilter& filter, const CPhysicalData& data) const {
  // The user's flow as entered; the item's flow unit is the case's.
  const double u = data.m_flow.m_dValue;
  if (filter.m_bHideErrors && m_arrErrors.GetSize() > 0) return TRUE;
  if (filter.m_bHideTooLargeFlowRange && u <= m_minValues.m_dFlow) return TRUE;
  if (filter.m_bHideLowTurndown && m_dApplicationTurndown < filter.m_dMinTurndown) return TRUE;
  // Too small: the user's flow exceeds the given percentage of the meter's
  // maximum flow. Compared as u x 100 > max x p, so that at 100 % a flow
  // equal to the maximum is never hidden by rounding.
  if (filter.m_bHideTooSmallFlowRange && u * 100.0 > m_maxValues.m_dFlow * filter.m_dMaxFlowPercent) return TRUE;
  if (filter.m_bShowOnlyOptimalVelocity && !IsVelocityOptimal()) return TRUE;
  // The size type is the setting in force, not the filter's copy of it.
  switch (g_Configuration.GetInt("filter", "size-type")) {
    case SIZE_TYPE_DN: return !CMemoryDatabase::GetInstance()->IsDnSize(m_nSizeId);
    case SIZE_TYPE_ASME: return CMemoryDatabase::GetInstance()->IsDnSize(m_nSizeId);
    default: return FALSE;
  }
}

CString CResultItem::GetDeviceString(BOOL bWithSize) const {
  CMemoryDatabase* pDb = CMemoryDatabase::GetInstance();
  CString strText = pDb->LookupName(m_nDeviceId, "mid_devices", "zelmar") + " " +
                    pDb->LookupName(m_nSensorId, "mid_sensors", "zelmar") +
                    pDb->LookupName(m_nConverterId, "mid_converters", "zelmar");
  if (m_nDesignId > 0) strText += "-" + pDb->LookupName(m_nDesignId, "mid_designs", "design");
  if (bWithSize) strText += " " + pDb->LookupName(m_nSizeId, "mid_sizes", "size");
  return strText;
}

BOOL CResultItem::IsVelocityOptimal() const {
  double v = m_userValues.m_dVelocity;
  if (m_velocityUnit.m_nDbIndex != UNIT_DB_VELOCITY_M_S)
    CUnitManager::ConvertToBase(&v, m_userValues.m_dVelocity, m_velocityUnit, PRESSURE_REFERENCE_NONE);
  return v >= kOptimalVelocityMin && v <= kOptimalVelocityMax;
}
