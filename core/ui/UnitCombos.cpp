// UnitCombos.cpp - the unit, pressure-reference, flow-type and flow-norm
// combo boxes of CUnitManager (window side of the sizing core).
#include "StdAfx.h"

#include "TraceLog.h"
#include "UnitManager.h"

namespace {
// Empties the combo box and adds the translated names of the list's codes in
// its order, each with its code as item data.
BOOL FillCodeCombo(CComboBox* pCombo, const CUnitManager::CodeTexts& codes) {
  if (!pCombo) return FALSE;
  pCombo->ResetContent();
  for (const CUnitManager::CodeText& code : codes)
    pCombo->SetItemData(pCombo->AddString(code.Translated()), static_cast<DWORD_PTR>(code.nCode));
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

BOOL CUnitManager::FillPressureReferenceCombo(CComboBox* pCombo) { return FillCodeCombo(pCombo, kPressureReferences); }

BOOL CUnitManager::FillFlowTypeCombo(CComboBox* pCombo) { return FillCodeCombo(pCombo, kFlowTypes); }

BOOL CUnitManager::FillFlowNormCombo(CComboBox* pCombo) { return FillCodeCombo(pCombo, kFlowNorms); }
