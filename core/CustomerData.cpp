// CustomerData.cpp - the customer record and its XML element.
#include "CustomerData.h"

#include "TraceLog.h"
#include "XmlValues.h"

#include <tinyxml.h>

CCustomerData::CCustomerData() : m_log(CTraceLog::GetInstance()->GetLogger("CCustomerData", TRACELEVEL_PARENT)) {
  Reset();
}

void CCustomerData::Reset() {
  m_strDetails.Empty();
  m_strVkNo.Empty();
  m_strTagNo.Empty();
}

BOOL CCustomerData::WriteXml(TiXmlElement* pElement) const {
  if (!pElement) {
    CTraceLogger log = m_log;
    TRACE_LOCATION(log).Error("pXml==NULL");
    return FALSE;
  }
  TiXmlElement customer("customer");
  XmlAddTextElement(&customer, "details", m_strDetails);
  XmlAddTextElement(&customer, "vk-no", m_strVkNo);
  XmlAddTextElement(&customer, "tag-no", m_strTagNo);
  pElement->InsertEndChild(customer);
  return TRUE;
}

BOOL CCustomerData::ReadXml(TiXmlElement* pElement) {
  Reset();
  if (!pElement) {
    TRACE_LOCATION(m_log).Error("pXml==NULL");
    return FALSE;
  }
  TiXmlElement* pCustomer = pElement->FirstChildElement("customer");
  if (!pCustomer) {
    TRACE_LOCATION(m_log).Error("could not load <customer>");
    return FALSE;
  }
  const struct {
    const char* pszName;
    CString* pText;
  } texts[] = {{"details", &m_strDetails}, {"vk-no", &m_strVkNo}, {"tag-no", &m_strTagNo}};
  for (const auto& text : texts) {
    if (!XmlGetChildText(pCustomer, text.pszName, *text.pText)) {
      TRACE_LOCATION(m_log).Error("could not load <%s>", text.pszName);
      return FALSE;
    }
  }
  return TRUE;
}
