// UnitCombos.cpp - the unit, pressure-reference, flow-type and flow-norm
// combo boxes of CUnitManager (window side of the sizing core).
#include "StdAfx.h"

#include "TraceLog.h"
#include "UnitManager.h"

namespace {
// Empties the combo box and adds the translated names of both codes, each
// with its code as item data.
BOOL FillCodeCombo(CComboBox* pCombo, const int (&aCodes)[2], CString (*pfnName)(int)) {
  if (!pCombo) return FALSE;
  pCombo->ResetContent();
  for (int nCode : aCodes) pCombo->SetItemData(pCombo->AddString(pfnName(nCode)), static_cast<DWORD_PTR>(nCode));
  return TRUE;
}
}  // namespace

BOOL CUnitManager::FillComboBox(CComboBox* pCombo, int nType, int nSystem, BOOL bAppend, BOOL bExact) {
  if (!pCombo) return FALSE;
  if (!bAppend) pCombo->ResetContent();
  CUnitArray aUnits;
  GetUnits(aUnits, nType, nSystem, FALSE, bExact);
  for (INT_PTR i = 0; i < aUnits.GetSize(); ++i) {
    const CUnit& unit = aUnits[i];
    TRACE_LOCATION(m_log).Trace("name=%s id=%d", (LPCTSTR)unit.m_strName, unit.m_nDbIndex);
    pCombo->SetItemData(pCombo->AddString(unit.m_strName), static_cast<DWORD_PTR>(unit.m_nId));
  }
  return TRUE;
}

BOOL CUnitManager::FillPressureReferenceCombo(CComboBox* pCombo) {
  return FillCodeCombo(pCombo, {PRESSURE_REFERENCE_ABSOLUTE, PRESSURE_REFERENCE_GAUGE}, &GetPressureReferenceName);
}

BOOL CUnitManager::FillFlowTypeCombo(CComboBox* pCombo) {
  return FillCodeCombo(pCombo, {FLOW_TYPE_VOLUME, FLOW_TYPE_MASS}, &GetFlowTypeName);
}

BOOL CUnitManager::FillFlowNormCombo(CComboBox* pCombo) {
  return FillCodeCombo(pCombo, {FLOW_NORM_OPERATIONAL, FLOW_NORM_NORM}, &GetFlowNormName);
}
