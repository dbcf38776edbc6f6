// Fluid.cpp - the fluid records and their XML attributes.
#include "Fluid.h"

#include "XmlValues.h"

#include <tinyxml.h>

CFluid::CFluid() { CFluid::Reset(); }

CFluid::~CFluid() = default;

CFluid& CFluid::operator=(const CFluid& other) = default;

void CFluid::Reset() {
  m_nState = -1;
  m_nType = -1;
  m_strName.Empty();
  m_strFormula.Empty();
  m_nDbIndex = -1;
  m_bHideInGui = FALSE;
}

BOOL CFluid::IsValid() const { return m_nState >= 1 && m_nType >= 1; }

BOOL CFluid::WriteXml(TiXmlElement* pElement) const {
  if (!pElement) return FALSE;
  pElement->SetAttribute("State", m_nState);
  pElement->SetAttribute("Type", m_nType);
  pElement->SetAttribute("Name", m_strName);
  pElement->SetAttribute("Formula", m_strFormula);
  pElement->SetAttribute("DbIndex", m_nDbIndex);
  pElement->SetAttribute("HideInGui", m_bHideInGui ? 1 : 0);
  return TRUE;
}

BOOL CFluid::ReadXml(TiXmlElement* pElement) {
  if (!pElement) return FALSE;
  Reset();
  pElement->QueryIntAttribute("State", &m_nState);
  pElement->QueryIntAttribute("Type", &m_nType);
  pElement->QueryIntAttribute("DbIndex", &m_nDbIndex);
  if (const char* psz = pElement->Attribute("Name")) m_strName = psz;
  if (const char* psz = pElement->Attribute("Formula")) m_strFormula = psz;
  int nHide = 0;
  if (pElement->QueryIntAttribute("HideInGui", &nHide) == TIXML_SUCCESS) m_bHideInGui = nHide != 0;
  return TRUE;
}

CLiquid::CLiquid() { CLiquid::Reset(); }

void CLiquid::Reset() {
  CFluid::Reset();
  m_nState = FLUID_STATE_LIQUID;
  m_nType = FLUID_TYPE_LIQUID;
}

CGas::CGas() : m_dMolWeight(0.0) { CGas::Reset(); }

CGas& CGas::operator=(const CGas& other) = default;

void CGas::Reset() {
  CFluid::Reset();
  m_nState = FLUID_STATE_GAS;
  m_nType = FLUID_TYPE_GAS;
  m_dMolWeight = 0.0;
}

BOOL CGas::IsValid() const { return CFluid::IsValid() && m_dMolWeight > 0.0; }

// A molecular weight that is not finite is refused before anything is set:
// no reader could take "inf" or "nan" back.
BOOL CGas::WriteXml(TiXmlElement* pElement) const {
  CString molWeight;
  if (!XmlDoubleToString(m_dMolWeight, molWeight) || !CFluid::WriteXml(pElement)) return FALSE;
  pElement->SetAttribute("MolWeight", molWeight);
  return TRUE;
}

BOOL CGas::ReadXml(TiXmlElement* pElement) {
  if (!CFluid::ReadXml(pElement)) return FALSE;
  if (const char* psz = pElement->Attribute("MolWeight")) m_dMolWeight = XmlStringToDouble(psz);
  return TRUE;
}
