// ResultData.cpp - the result list: reset, the maximum velocity, its XML
// element and the count of visible items.
#include "ResultData.h"

#include "ApplicationServices.h"
#include "MemoryDatabase.h"
#include "XmlValues.h"

#include <tinyxml.h>

namespace {
const double kMaxVelocityLimit = 12.0;  // m/s
}  // namespace

CResultData::CResultData() { Reset(); }

CString CResultData::CurrentProgramVersion() { return CApplicationServices::ProgramVersion(); }

CString CResultData::CurrentDbVersion() {
  const CMemoryDatabase* pDb = CMemoryDatabase::GetInstance();
  CString strVersion;
  strVersion.Format("%d.%d.%d.%d", pDb->m_nMajor, pDb->m_nMedium, pDb->m_nMinor, pDb->m_nBuild);
  return strVersion;
}

CResultData::~CResultData() = default;

void CResultData::Reset() {
  RemoveAll();
  m_nSelectedItem = -1;
  m_strDbVersion.Empty();
  m_strProgramVersion.Empty();
  m_dMaxVelocity = kMaxVelocityLimit;
}

void CResultData::SetMaxVelocity(double dVelocity) {
  // Written so that NaN is refused as well.
  m_dMaxVelocity = dVelocity > 0.0 && dVelocity <= kMaxVelocityLimit ? dVelocity : kMaxVelocityLimit;
}

BOOL CResultData::WriteXml(TiXmlElement* pElement, BOOL bSelectedOnly) const {
  // The list's invariants (both members are public): what is written is read
  // back as it was.
  ASSERT(m_nSelectedItem >= -1 && m_nSelectedItem < GetSize());
  ASSERT(m_dMaxVelocity > 0.0 && m_dMaxVelocity <= kMaxVelocityLimit);
  if (!pElement) return FALSE;
  XmlAddIntElement(pElement, "selected_item_idx", bSelectedOnly ? 0 : m_nSelectedItem);
  XmlAddTextElement(pElement, "db_version", m_strDbVersion);
  XmlAddTextElement(pElement, "program_version", m_strProgramVersion);
  if (!XmlAddDoubleElement(pElement, "max_velocity", m_dMaxVelocity)) return FALSE;
  TiXmlElement items("result_items");
  for (INT_PTR i = 0; i < GetSize(); ++i) {
    if (bSelectedOnly && i != m_nSelectedItem) continue;
    TiXmlElement item("result_item");
    if (!GetAt(i).WriteXml(&item)) return FALSE;
    items.InsertEndChild(item);
  }
  pElement->InsertEndChild(items);
  return TRUE;
}

BOOL CResultData::ReadXml(TiXmlElement* pElement) {
  if (!pElement) return FALSE;
  Reset();
  TiXmlElement* pItems = pElement->FirstChildElement("result_items");
  if (!pItems) return FALSE;
  XmlGetChildInt(pElement, "selected_item_idx", &m_nSelectedItem);
  XmlGetChildText(pElement, "db_version", m_strDbVersion);
  XmlGetChildText(pElement, "program_version", m_strProgramVersion);
  double dMaxVelocity = m_dMaxVelocity;
  XmlGetChildDouble(pElement, "max_velocity", &dMaxVelocity);
  SetMaxVelocity(dMaxVelocity);

  BOOL bResult = TRUE;
  CResultItem item;
  for (TiXmlElement* p = pItems->FirstChildElement("result_item"); p; p = p->NextSiblingElement("result_item")) {
    if (!item.ReadXml(p)) {
      bResult = FALSE;
      break;
    }
    Add(item);
  }
  // The windows and reports index the list with the selection: it must name
  // an item that is there (a file saved without a selection stores 0).
  if (m_nSelectedItem < 0 || m_nSelectedItem >= GetSize()) m_nSelectedItem = -1;
  return bResult;
}

int CResultData::CountVisibleItems(const CResultFilter& filter, const CPhysicalData& data) const {
  int nCount = 0;
  for (INT_PTR i = 0; i < GetSize(); ++i)
    if (!GetAt(i).IsFilteredOut(filter, data)) ++nCount;
  return nCount;
}
