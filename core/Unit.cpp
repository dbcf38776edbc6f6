// Unit.cpp - the unit record: reset, validity, copying and its XML children.
#include "Unit.h"

#include "UnitManager.h"
#include "XmlValues.h"

#include <tinyxml.h>

#include <cmath>

CUnit::CUnit() : m_nId(0) { Reset(); }

CUnit::CUnit(const CUnit& other) = default;

CUnit& CUnit::operator=(const CUnit& other) = default;

CUnit::~CUnit() = default;

void CUnit::Reset() {
  m_dOffset = 0.0;
  m_dFactor = 1.0;
  m_nFlags = 0;
  m_strName.Empty();
  m_nDbIndex = -1;
  m_nType = -1;
  m_nSystem = -1;
}

BOOL CUnit::IsValid(BOOL bUserUnit) const {
  // A factor or offset that is not a finite number converts nothing, and a
  // NaN never compares equal, so such a unit would be taken as new each time.
  if (m_dFactor == 0.0 || !std::isfinite(m_dFactor) || !std::isfinite(m_dOffset)) return FALSE;
  if (m_nType < 1 || m_nSystem < 0) return FALSE;
  if (!bUserUnit && (m_nDbIndex < 1 || m_strName.IsEmpty())) return FALSE;
  return TRUE;
}

BOOL CUnit::WriteXml(TiXmlElement* pElement) const {
  if (!pElement) return FALSE;
  XmlAddTextElement(pElement, "name", m_strName);
  XmlAddIntElement(pElement, "type", m_nType);
  XmlAddIntElement(pElement, "system", m_nSystem);
  XmlAddLongElement(pElement, "db_index", m_nDbIndex);
  // A factor or offset that is no finite number (a unit read from a file)
  // is not written.
  if (!XmlAddDoubleElement(pElement, "conversion_factor", m_dFactor) ||
      !XmlAddDoubleElement(pElement, "conversion_offset", m_dOffset))
    return FALSE;
  XmlAddIntElement(pElement, "conversion_flags", m_nFlags);
  return TRUE;
}

BOOL CUnit::ReadXml(TiXmlElement* pElement) {
  if (!pElement) return FALSE;
  Reset();
  XmlGetChildText(pElement, "name", m_strName);
  XmlGetChildInt(pElement, "type", &m_nType);
  XmlGetChildInt(pElement, "system", &m_nSystem);
  long lDbIndex = m_nDbIndex;
  // A user unit's index (count | 0x80000000) is written as a negative int.
  if (XmlGetChildLong(pElement, "db_index", &lDbIndex)) m_nDbIndex = static_cast<int>(lDbIndex);
  XmlGetChildDouble(pElement, "conversion_factor", &m_dFactor);
  XmlGetChildDouble(pElement, "conversion_offset", &m_dOffset);
  XmlGetChildInt(pElement, "conversion_flags", &m_nFlags);

  // The stored factors stay as read, so a case keeps the conversion it was
  // saved with; only the run-time identifier comes from this run's list.
  CUnit held;
  m_nId = CUnitManager::GetInstance()->GetUnit(held, m_nDbIndex, m_nType) ? held.m_nId : 0;
  return TRUE;
}
