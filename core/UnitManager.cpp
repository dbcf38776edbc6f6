// UnitManager.cpp - the unit list: the start-up load from the reference
// database, the user-units file, listing, look-up and the conversions.
#include "UnitManager.h"

#include "ApplicationServices.h"
#include "DynamicRecordSetSqlite.h"
#include "MemoryDatabase.h"
#include "SingletonDestroyer.h"
#include "TraceLog.h"
#include "XmlFile.h"
#include "win/NumberText.h"

#include <tinyxml.h>

namespace {
// Gauge to absolute pressure, in bar.
const double kGaugeOffsetBar = 1.013;
// The top bit that marks a user unit's database index.
const unsigned int kUserUnitIndexBit = 0x80000000u;

// The shortest "%.*g" text of 15 digits or more that reads back as the
// same double: "%f" kept six decimals, so 1e-9 was written as 0.000000.
CString RoundTripNumber(double dValue) {
  CString text;
  for (int nPrecision = 15; nPrecision <= 17; ++nPrecision) {
    text = FormatDouble(dValue, std::chars_format::general, nPrecision);
    if (ParseDouble(text) == dValue) break;
  }
  return text;
}

const char kUserUnitsFile[] = "UserUnits.xml";

// The seven unit queries of the start-up load, in their order.
struct UnitQuery {
  int nType;
  const char* pszFlowType;  // the %s of the flow queries; NULL for the others
  const char* pszSql;
  const char* pszError;
};

const char kFlowQuery[] =
    "SELECT ID as 'id', a AS offset, Factor_UFlowRate AS 'factor', Dimension AS 'name', %d AS 'type', %d AS "
    "'system', %d AS 'flags' FROM Key_MDB_Factor_UFlowRate WHERE ZelPrima!=0 AND (Aggregate='L' OR "
    "Aggregate='LG' ) AND FlowType='%s' ORDER BY ORDER_ID;";

const UnitQuery kUnitQueries[] = {
    {UNIT_TYPE_DENSITY, NULL,
     "SELECT ID as 'id', a AS offset, Factor_UDensity AS 'factor', Dimension AS 'name', %d AS 'type', %d AS "
     "'system', %d AS 'flags' FROM Key_MDB_Factor_UDensity WHERE ZelPrima!=0 AND (Aggregate='L' OR "
     "Aggregate='LG' ) ORDER BY ORDER_ID;",
     "error loading density units"},
    {UNIT_TYPE_TEMPERATURE, NULL,
     "SELECT Id as 'id', a AS 'offset', b AS 'factor', Dimension AS 'name', %d AS 'type', %d AS 'system', %d "
     "AS 'flags' FROM Key_MDB_Factor_UTemperature WHERE ZelPrima!=0 ORDER BY Order_ID;",
     "error loading temperature units"},
    {UNIT_TYPE_PRESSURE, NULL,
     "SELECT ID as 'id', a AS 'offset', Factor_UPress AS 'factor', Dimension AS 'name', %d AS 'type', %d AS "
     "'system', %d AS 'flags' FROM Key_MDB_Factor_UPressure WHERE ZelPrima!=0 ORDER BY Order_ID;",
     "error loading pressure units"},
    {UNIT_TYPE_VISCOSITY, NULL,
     "SELECT ID as 'id', a AS 'offset', Factor_UViscosity AS 'factor', Dimension AS 'name', %d AS 'type', %d "
     "AS 'system', %d AS 'flags' FROM Key_MDB_Factor_UViscosity WHERE ZelPrima!=0 AND MultiDensity=0 ORDER BY "
     "Order_ID;",
     "error loading viscosity units"},
    {UNIT_TYPE_VOLUME_FLOW, "V", kFlowQuery, "error loading volume flow units"},
    {UNIT_TYPE_MASS_FLOW, "M", kFlowQuery, "error loading mass flow units"},
};

const char kMidUnitsQuery[] =
    "SELECT id, conversion_offset AS offset, conversion_factor AS 'factor', unit_name AS 'name', type_id AS "
    "'type', %d AS 'system', conversion_flags AS 'flags' FROM mid_units ORDER BY type_id, sort_order;";

// The log channel of the conversions, taken only when one of them logs
// (they run thousands of times per sizing run).
CTraceLogger ConversionLog() { return CTraceLog::GetInstance()->GetLogger("CUnitManager", TRACELEVEL_PARENT); }

// The conversion flags check shared by ConvertToBase and ConvertFromBase.
BOOL HasSupportedFlags(const CUnit& unit) {
  if (unit.m_nFlags == 0) return TRUE;
  CTraceLogger log = ConversionLog();
  TRACE_LOCATION(log).Error("conversionFlag [%d] not yet supported!", unit.m_nFlags);
  return FALSE;
}

BOOL IsGauge(const CUnit& unit, int nReference) {
  return unit.m_nType == UNIT_TYPE_PRESSURE && nReference == PRESSURE_REFERENCE_GAUGE;
}

// The translated text of a code; "" for a code outside the list.
CString CodeName(const CUnitManager::CodeTexts& texts, int nCode) {
  for (const CUnitManager::CodeText& text : texts)
    if (text.nCode == nCode) return text.Translated();
  return CString();
}

CString UserUnitsPath(const CString& strPath) {
  return strPath.IsEmpty() ? CApplicationServices::ProgramDirectory() + kUserUnitsFile : strPath;
}
}  // namespace

// ---------------------------------------------------------------------------
// Singleton
// ---------------------------------------------------------------------------

CUnitManager* CUnitManager::GetInstance() { return CSingletonSlot<CUnitManager>::Get(); }

void CUnitManager::SetDestroyer(CSingletonDestroyer<CUnitManager>* pDestroyer) {
  CSingletonSlot<CUnitManager>::SetDestroyer(pDestroyer);
}

CUnitManager::CUnitManager()
    : m_log(CTraceLog::GetInstance()->GetLogger("CUnitManager", TRACELEVEL_PARENT)), m_nNextId(1) {}

CUnitManager::~CUnitManager() { CSingletonSlot<CUnitManager>::Release(this); }

// ---------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------

BOOL CUnitManager::LoadUnits() {
  m_aUnits.RemoveAll();
  CString strSql;
  for (const UnitQuery& query : kUnitQueries) {
    if (query.pszFlowType)
      strSql.Format(query.pszSql, query.nType, 0, 0, query.pszFlowType);
    else
      strSql.Format(query.pszSql, query.nType, 0, 0);
    if (!LoadUnitTable(strSql)) {
      TRACE_LOCATION(m_log).Error("%s", query.pszError);
      return FALSE;
    }
  }
  strSql.Format(kMidUnitsQuery, 0);
  if (!LoadUnitTable(strSql)) {
    TRACE_LOCATION(m_log).Error("%s", "error loading velocity, length and angle units");
    return FALSE;
  }
  // The user-units file is optional.
  ReadUserUnits("");
  return TRUE;
}

BOOL CUnitManager::LoadUnitTable(const CString& strSql) {
  CMemoryDatabase* pDb = CMemoryDatabase::GetInstance();
  CDynamicRecordSetSqlite rs;
  if (!rs.Open(pDb->GetHandle(), strSql)) {
    TRACE_LOCATION(m_log).Error("could not open table '%s' reason '%s'", (LPCTSTR)strSql,
                                (LPCTSTR)pDb->GetLastErrorText());
    return FALSE;
  }
  const int nId = rs.FindColumn("id");
  const int nName = rs.FindColumn("name");
  const int nType = rs.FindColumn("type");
  const int nSystem = rs.FindColumn("system");
  const int nOffset = rs.FindColumn("offset");
  const int nFactor = rs.FindColumn("factor");
  const int nFlags = rs.FindColumn("flags");
  CUnit unit;
  while (rs.MoveNext()) {
    unit.Reset();
    // A missing column reads as the getter's default, as by name.
    unit.m_nDbIndex = nId > 0 ? rs.GetLong(nId) : 0;
    // Every row uses up an identifier, also one that is then dropped.
    unit.m_nId = m_nNextId++;
    unit.m_strName = nName > 0 ? rs.GetString(nName) : CString();
    unit.m_nType = nType > 0 ? rs.GetLong(nType) : 0;
    unit.m_nSystem = nSystem > 0 ? rs.GetLong(nSystem) : 0;
    unit.m_dOffset = nOffset > 0 ? rs.GetDouble(nOffset) : 0.0;
    unit.m_dFactor = nFactor > 0 ? rs.GetDouble(nFactor) : 0.0;
    unit.m_nFlags = nFlags > 0 ? rs.GetLong(nFlags) : 0;
    if (unit.IsValid(FALSE)) m_aUnits.Add(unit);
  }
  rs.Close();
  return TRUE;
}

BOOL CUnitManager::ReadUserUnits(const CString& strPath) {
  const CString strFile = UserUnitsPath(strPath);
  TiXmlDocument doc;
  if (!XmlLoadFile(doc, strFile)) return FALSE;

  TiXmlElement* pRoot = doc.RootElement();
  if (!pRoot || CString(pRoot->Value()) != "user-units") return TRUE;
  for (TiXmlElement* pUnit = pRoot->FirstChildElement("unit"); pUnit; pUnit = pUnit->NextSiblingElement("unit")) {
    auto attribute = [pUnit](const char* pszName) -> const char* {
      const char* psz = pUnit->Attribute(pszName);
      return psz ? psz : "";
    };
    CUnit unit;
    unit.m_strName = CString("* ") + attribute("unit_name");
    unit.m_nType = ParseInt(attribute("type"));
    unit.m_nSystem = ParseInt(attribute("unit_system"));
    unit.m_dOffset = ParseDouble(attribute("conversion_offset"));
    unit.m_dFactor = ParseDouble(attribute("conversion_factor"));
    unit.m_nFlags = ParseInt(attribute("conversion_flags"));
    AddUserUnit(unit);  // a refused unit is skipped without a message
  }
  return TRUE;
}

BOOL CUnitManager::WriteUserUnits(const CString& strPath) {
  const CString strFile = UserUnitsPath(strPath);
  TiXmlDocument doc;
  TiXmlElement root("user-units");
  for (INT_PTR i = 0; i < m_aUnits.GetSize(); ++i) {
    const CUnit& unit = m_aUnits[i];
    if (unit.m_nDbIndex >= 0) continue;
    TiXmlElement element("unit");
    // Only the "* " that reading put before the name goes: a name the user
    // typed as "*x" stays "*x".
    CString strName = unit.m_strName;
    if (strName.Left(2) == "* ") strName = strName.Mid(2);
    element.SetAttribute("unit_name", strName);
    element.SetAttribute("type", unit.m_nType);
    element.SetAttribute("unit_system", unit.m_nSystem);
    element.SetAttribute("conversion_offset", RoundTripNumber(unit.m_dOffset));
    element.SetAttribute("conversion_factor", RoundTripNumber(unit.m_dFactor));
    element.SetAttribute("conversion_flags", unit.m_nFlags);
    root.InsertEndChild(element);
  }
  doc.InsertEndChild(root);
  if (doc.Error()) return FALSE;
  // A file that cannot be written completely is a failure, not a success,
  // and leaves the old file as it was.
  CString strError;
  if (XmlSaveFile(doc, strFile, &strError)) return TRUE;
  m_log.Error("Failed saving XML (%s) error=%s", static_cast<LPCTSTR>(strFile), strError.GetString());
  return FALSE;
}

void CUnitManager::RemoveUserUnits() {
  for (INT_PTR i = m_aUnits.GetSize() - 1; i >= 0; --i)
    if (m_aUnits[i].m_nDbIndex < 0) m_aUnits.RemoveAt(i);
}

BOOL CUnitManager::AddUserUnit(CUnit& unit) {
  if (!unit.IsValid(TRUE)) return FALSE;
  const int nSame = IsSameUnit(unit);
  if (nSame != 0) {
    unit.m_nDbIndex = nSame;
    return TRUE;
  }
  unit.m_nDbIndex = static_cast<int>(static_cast<unsigned int>(m_aUnits.GetSize()) | kUserUnitIndexBit);
  unit.m_nId = m_nNextId++;
  m_aUnits.Add(unit);
  return TRUE;
}

int CUnitManager::IsSameUnit(const CUnit& unit) {
  for (INT_PTR i = 0; i < m_aUnits.GetSize(); ++i) {
    const CUnit& held = m_aUnits[i];
    TRACE_LOCATION(m_log).Trace("unit[%d]=%s", static_cast<int>(i), (LPCTSTR)held.m_strName);
    if (held.m_strName == unit.m_strName && held.m_nType == unit.m_nType && held.m_nSystem == unit.m_nSystem &&
        held.m_dOffset == unit.m_dOffset && held.m_dFactor == unit.m_dFactor && held.m_nFlags == unit.m_nFlags)
      return held.m_nDbIndex;
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Listing and look-up
// ---------------------------------------------------------------------------

BOOL CUnitManager::GetUnits(CUnitArray& aUnits, int nType, int nSystem, BOOL bAppend, BOOL bExact) const {
  if (!bAppend) aUnits.RemoveAll();
  for (INT_PTR i = 0; i < m_aUnits.GetSize(); ++i) {
    const CUnit& unit = m_aUnits[i];
    BOOL bMatch = unit.m_nType == nType && unit.m_nSystem == nSystem;
    if (!bMatch && !bExact)
      bMatch = (nType == UNIT_TYPE_ANY || unit.m_nType == nType) && (nSystem == 0 || unit.m_nSystem == nSystem);
    if (bMatch) aUnits.Add(unit);
  }
  return TRUE;
}

const CUnit* CUnitManager::FindUnit(int nDbIndex, int nType) const {
  for (INT_PTR i = 0; i < m_aUnits.GetSize(); ++i)
    if (m_aUnits[i].m_nDbIndex == nDbIndex && m_aUnits[i].m_nType == nType) return &m_aUnits[i];
  return NULL;
}

const CUnit* CUnitManager::FindUnitById(int nId) const {
  for (INT_PTR i = 0; i < m_aUnits.GetSize(); ++i)
    if (m_aUnits[i].m_nId == nId) return &m_aUnits[i];
  return NULL;
}

BOOL CUnitManager::GetUnit(CUnit& unit, int nDbIndex, int nType) const {
  const CUnit* pHeld = FindUnit(nDbIndex, nType);
  if (!pHeld) {
    unit.Reset();
    return FALSE;
  }
  unit = *pHeld;
  return TRUE;
}

BOOL CUnitManager::GetUnitById(CUnit& unit, int nId) const {
  const CUnit* pHeld = FindUnitById(nId);
  if (!pHeld) {
    unit.Reset();
    return FALSE;
  }
  unit = *pHeld;
  return TRUE;
}

CString CUnitManager::CodeText::Translated() const { return CApplicationServices::Translate(pszText, ""); }

const CUnitManager::CodeTexts CUnitManager::kPressureReferences = {{PRESSURE_REFERENCE_ABSOLUTE, "abs."},
                                                                   {PRESSURE_REFERENCE_GAUGE, "gauge"}};
const CUnitManager::CodeTexts CUnitManager::kFlowTypes = {{FLOW_TYPE_VOLUME, "volume"}, {FLOW_TYPE_MASS, "mass"}};
const CUnitManager::CodeTexts CUnitManager::kFlowNorms = {{FLOW_NORM_OPERATIONAL, "operational"},
                                                          {FLOW_NORM_NORM, "norm"}};

CString CUnitManager::GetPressureReferenceName(int nReference) { return CodeName(kPressureReferences, nReference); }

CString CUnitManager::GetFlowTypeName(int nFlowType) { return CodeName(kFlowTypes, nFlowType); }

CString CUnitManager::GetFlowNormName(int nFlowNorm) { return CodeName(kFlowNorms, nFlowNorm); }

// ---------------------------------------------------------------------------
// Conversions
// ---------------------------------------------------------------------------

BOOL CUnitManager::ConvertToBase(double* pOut, double dValue, const CUnit& unit, int nReference) {
  ASSERT(pOut != nullptr);
  *pOut = 0.0;
  if (!HasSupportedFlags(unit)) return FALSE;
  *pOut = dValue * unit.m_dFactor + unit.m_dOffset;
  if (IsGauge(unit, nReference)) *pOut += kGaugeOffsetBar;
  return TRUE;
}

BOOL CUnitManager::ConvertFromBase(double* pOut, double dBaseValue, const CUnit& unit, int nReference) {
  ASSERT(pOut != nullptr);
  *pOut = 0.0;
  if (!HasSupportedFlags(unit)) return FALSE;
  if (unit.m_dFactor == 0.0) {
    CTraceLogger log = ConversionLog();
    TRACE_LOCATION(log).Error("conversionFactor==0.0!");
    return FALSE;
  }
  if (IsGauge(unit, nReference)) dBaseValue -= kGaugeOffsetBar;
  *pOut = (dBaseValue - unit.m_dOffset) / unit.m_dFactor;
  return TRUE;
}

BOOL CUnitManager::Convert(double dValue, double* pOut, const CUnit& from, const CUnit& to, double dDensity) {
  ASSERT(pOut != nullptr);
  *pOut = 0.0;
  if (from.m_nFlags != 0 || to.m_nFlags != 0) {
    CTraceLogger log = ConversionLog();
    TRACE_LOCATION(log).Error("conversionFlags not yet supported!");
    return FALSE;
  }
  double dBase = 0.0;
  if (!ConvertToBase(&dBase, dValue, from, PRESSURE_REFERENCE_NONE)) return FALSE;
  if (from.m_nType != to.m_nType) {
    if (from.m_nType == UNIT_TYPE_VOLUME_FLOW && to.m_nType == UNIT_TYPE_MASS_FLOW) {
      dBase *= dDensity;  // L/h x kg/l = kg/h
    } else if (from.m_nType == UNIT_TYPE_MASS_FLOW && to.m_nType == UNIT_TYPE_VOLUME_FLOW) {
      if (dDensity == 0.0) return FALSE;
      dBase /= dDensity;
    } else {
      *pOut = dBase;
      return FALSE;
    }
  }
  return ConvertFromBase(pOut, dBase, to, PRESSURE_REFERENCE_NONE);
}

BOOL CUnitManager::ConvertToBaseById(double* pOut, double dValue, int nId, int nReference) {
  ASSERT(pOut != nullptr);
  *pOut = 0.0;
  const CUnit* pUnit = GetInstance()->FindUnitById(nId);
  return pUnit ? ConvertToBase(pOut, dValue, *pUnit, nReference) : FALSE;
}

BOOL CUnitManager::ConvertFromBaseById(double* pOut, double dBaseValue, int nId, int nReference) {
  ASSERT(pOut != nullptr);
  *pOut = 0.0;
  const CUnit* pUnit = GetInstance()->FindUnitById(nId);
  return pUnit ? ConvertFromBase(pOut, dBaseValue, *pUnit, nReference) : FALSE;
}

BOOL CUnitManager::ConvertById(double dValue, double* pOut, int nFromId, int nToId, double dDensity) {
  ASSERT(pOut != nullptr);
  *pOut = 0.0;
  const CUnitManager* pManager = GetInstance();
  const CUnit* pFrom = pManager->FindUnitById(nFromId);
  const CUnit* pTo = pManager->FindUnitById(nToId);
  return pFrom && pTo ? Convert(dValue, pOut, *pFrom, *pTo, dDensity) : FALSE;
}
