// FluidCombo.cpp - the fluid combo box of CFluidManager (window side of
// the sizing core).
#include "StdAfx.h"

#include "FluidManager.h"

BOOL CFluidManager::FillComboBox(CComboBox* pCombo, int nKind, BOOL bAppend) const {
  if (!pCombo) return FALSE;
  if (!bAppend) pCombo->ResetContent();
  for (INT_PTR i = 0; i < m_aFluids.GetSize(); ++i) {
    const CFluid* pFluid = m_aFluids[i];
    if (pFluid->m_nType != nKind || pFluid->m_bHideInGui) continue;
    pCombo->SetItemData(pCombo->AddString(pFluid->m_strName), static_cast<DWORD_PTR>(pFluid->m_nDbIndex));
  }
  return TRUE;
}
