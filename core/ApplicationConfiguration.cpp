// ApplicationConfiguration.cpp - the settings store and its file.
//
// In the data and sizing core. The file is read and written through
// XmlFile.h: read with a size and nesting limit and its texts kept as
// written; written into a temporary file beside it that replaces it only
// once complete (TinyXML's own SaveFile writes in place and ignores errors
// reported when the file is closed, so a full disk lost every setting). A
// save of the bytes the file holds already leaves it untouched.
#include "ApplicationConfiguration.h"

#include "ApplicationServices.h"
#include "NumberFormat.h"
#include "SystemMessage.h"
#include "TraceLog.h"
#include "XmlFile.h"
#include "XmlValues.h"

#include <tinyxml.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

const char kRootName[] = "application-settings";
const char kSectionName[] = "section";
const char kValueName[] = "value";
const char kNameAttribute[] = "name";

BOOL HasNonEmptyValue(const CConfigurationSection& section) {
  for (const auto* p = section.m_mapValues.PGetFirstAssoc(); p; p = section.m_mapValues.PGetNextAssoc(p))
    if (!p->value.IsEmpty()) return TRUE;
  return FALSE;
}

}  // namespace

CApplicationConfiguration::CApplicationConfiguration()
    : m_Log(CTraceLog::GetInstance()->GetLogger("CApplicationConfiguration", TRACELEVEL_PARENT)) {}

CApplicationConfiguration::~CApplicationConfiguration() = default;

CString CApplicationConfiguration::GetDefaultPath() {
  return CApplicationServices::ProgramDirectory() + "ZEL EMF" + ".cfg";
}

// ---- file ---------------------------------------------------------------------------------

BOOL CApplicationConfiguration::Load(const CString& strPath) {
  const CString path = strPath.IsEmpty() ? GetDefaultPath() : strPath;
  TiXmlDocument doc;
  CString error;
  if (!XmlLoadFile(doc, path, &error)) {
    m_Log.Error("Failed loading XML (%s) error=%s", path.GetString(), error.GetString());
    return FALSE;
  }
  return ReadXml(doc.RootElement());
}

CApplicationConfiguration::AsideResult CApplicationConfiguration::SetAsideUnreadableFile(const CString& strPath,
                                                                                         CString* pAside) {
  const CString path = strPath.IsEmpty() ? GetDefaultPath() : strPath;
  if (GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) return ASIDE_NOTHING;
  DWORD dwError = ERROR_SUCCESS;
  for (int n = 1; n <= 99; ++n) {
    CString aside = path + ".damaged";
    if (n > 1) aside.AppendFormat(".%d", n);
    if (MoveFile(path, aside)) {
      m_Log.Warn("Unreadable settings file (%s) kept as (%s)", path.GetString(), aside.GetString());
      if (pAside) *pAside = aside;
      return ASIDE_MOVED;
    }
    dwError = GetLastError();
    if (dwError != ERROR_ALREADY_EXISTS) break;
  }
  const CString reason = SystemErrorText(dwError);
  m_Log.Error("Unreadable settings file (%s) could not be set aside: %s; it is not saved over", path.GetString(),
              reason.GetString());
  m_strKeptUnreadable = path;
  if (pAside) *pAside = reason;
  return ASIDE_KEPT;
}

BOOL CApplicationConfiguration::Save(const CString& strPath) {
  const CString path = strPath.IsEmpty() ? GetDefaultPath() : strPath;
  if (!m_strKeptUnreadable.IsEmpty() && path == m_strKeptUnreadable) {
    m_Log.Error("Failed saving XML (%s) error=%s", path.GetString(),
                "the file could not be read at start and is kept as it is");
    return FALSE;
  }
  TiXmlDocument doc;
  TiXmlElement* pRoot = new TiXmlElement(kRootName);
  doc.LinkEndChild(pRoot);
  if (doc.Error()) {
    m_Log.Error("Failed saving XML (%s) error=%s", path.GetString(), doc.ErrorDesc());
    return FALSE;
  }
  WriteXml(pRoot);

  // Saved at every exit, and then mostly as read: an unchanged file is kept.
  CString error;
  if (!XmlSaveFile(doc, path, &error, TRUE)) {
    m_Log.Error("Failed saving XML (%s) error=%s", path.GetString(), error.GetString());
    return FALSE;
  }
  return TRUE;
}

BOOL CApplicationConfiguration::ReadXml(const TiXmlElement* pRoot) {
  if (pRoot == nullptr) return FALSE;
  for (const TiXmlElement* pSection = pRoot->FirstChildElement(); pSection; pSection = pSection->NextSiblingElement()) {
    const char* section = pSection->Attribute(kNameAttribute);
    const CString strSection(section);
    for (const TiXmlElement* pValue = pSection->FirstChildElement(kValueName); pValue;
         pValue = pValue->NextSiblingElement(kValueName)) {
      const CString strName(pValue->Attribute(kNameAttribute));
      CString strText;
      XmlGetElementText(pValue, strText);  // anything but a text node reads as empty
      if (!strName.IsEmpty() && !strText.IsEmpty()) SetString(strSection, strName, strText);
    }
  }
  return TRUE;
}

BOOL CApplicationConfiguration::WriteXml(TiXmlElement* pRoot) const {
  if (pRoot == nullptr) return FALSE;
  for (INT_PTR i = 0; i < m_arrSections.GetSize(); ++i) {
    const CConfigurationSection& section = m_arrSections[i];
    // A section with nothing but empty texts would not be read back anyway.
    if (!HasNonEmptyValue(section)) continue;
    TiXmlElement* pSection = new TiXmlElement(kSectionName);
    pSection->SetAttribute(kNameAttribute, section.m_strName.GetString());
    for (const auto* p = section.m_mapValues.PGetFirstAssoc(); p; p = section.m_mapValues.PGetNextAssoc(p)) {
      TiXmlElement* pValue = XmlCreateTextElement(kValueName, p->value);
      pValue->SetAttribute(kNameAttribute, p->key.GetString());
      pSection->LinkEndChild(pValue);
    }
    pRoot->LinkEndChild(pSection);
  }
  return TRUE;
}

// ---- sections and texts ---------------------------------------------------------------------

void CApplicationConfiguration::Clear() { m_arrSections.RemoveAll(); }

CConfigurationSection* CApplicationConfiguration::FindSection(const CString& strSection) {
  for (INT_PTR i = 0; i < m_arrSections.GetSize(); ++i)
    if (m_arrSections[i].m_strName == strSection) return &m_arrSections[i];
  return nullptr;
}

const CConfigurationSection* CApplicationConfiguration::FindSection(const CString& strSection) const {
  return const_cast<CApplicationConfiguration*>(this)->FindSection(strSection);
}

BOOL CApplicationConfiguration::HasValue(const CString& strSection, const CString& strName) const {
  const CConfigurationSection* pSection = FindSection(strSection);
  return pSection != nullptr && pSection->m_mapValues.PLookup(strName) != nullptr;
}

CString CApplicationConfiguration::GetString(const CString& strSection, const CString& strName) const {
  const CConfigurationSection* pSection = FindSection(strSection);
  CString value;
  if (pSection != nullptr) pSection->m_mapValues.Lookup(strName, value);
  return value;
}

void CApplicationConfiguration::SetString(const CString& strSection, const CString& strName, const CString& strValue) {
  CConfigurationSection* pSection = FindSection(strSection);
  if (pSection == nullptr) {
    m_arrSections.Add(CConfigurationSection(strSection));
    pSection = &m_arrSections[m_arrSections.GetUpperBound()];
  }
  pSection->m_mapValues.SetAt(strName, strValue);
}

void CApplicationConfiguration::SetDefaultString(const CString& strSection, const CString& strName,
                                                 const CString& strValue) {
  if (!HasValue(strSection, strName)) SetString(strSection, strName, strValue);
}

// ---- typed values -----------------------------------------------------------------------------

int CApplicationConfiguration::GetInt(const CString& strSection, const CString& strName) const {
  return StringToInt(GetString(strSection, strName));
}

void CApplicationConfiguration::SetInt(const CString& strSection, const CString& strName, int nValue) {
  SetString(strSection, strName, IntToString(nValue));
}

void CApplicationConfiguration::SetDefaultInt(const CString& strSection, const CString& strName, int nValue) {
  SetDefaultString(strSection, strName, IntToString(nValue));
}

BOOL CApplicationConfiguration::GetBool(const CString& strSection, const CString& strName) const {
  return StringToBool(GetString(strSection, strName));
}

void CApplicationConfiguration::SetBool(const CString& strSection, const CString& strName, BOOL bValue) {
  SetString(strSection, strName, BoolToString(bValue));
}

void CApplicationConfiguration::SetDefaultBool(const CString& strSection, const CString& strName, BOOL bValue) {
  SetDefaultString(strSection, strName, BoolToString(bValue));
}

double CApplicationConfiguration::GetDouble(const CString& strSection, const CString& strName) const {
  return StringToDouble(GetString(strSection, strName));
}

void CApplicationConfiguration::SetDouble(const CString& strSection, const CString& strName, double dValue) {
  if (IsStorable(strSection, strName, dValue)) SetString(strSection, strName, DoubleToString(dValue));
}

void CApplicationConfiguration::SetDefaultDouble(const CString& strSection, const CString& strName, double dValue) {
  if (IsStorable(strSection, strName, dValue)) SetDefaultString(strSection, strName, DoubleToString(dValue));
}

BOOL CApplicationConfiguration::IsStorable(const CString& strSection, const CString& strName, double dValue) const {
  if (std::isfinite(dValue)) return TRUE;
  // "inf" or "nan" in the file would read back as a number nothing can use.
  CTraceLogger log = m_Log;
  log.Error("Not stored (%s/%s): %s is no finite number; the entry keeps its value", strSection.GetString(),
            strName.GetString(), FormatDouble(dValue, std::chars_format::general, 6).GetString());
  return FALSE;
}

// ---- text forms ---------------------------------------------------------------------------------

CString CApplicationConfiguration::IntToString(int nValue) const {
  CString text;
  text.Format("%ld", static_cast<long>(nValue));
  return text;
}

int CApplicationConfiguration::StringToInt(const CString& strText) const {
  // atol's reading, kept inside the int range.
  return XmlStringToInt(strText);
}

CString CApplicationConfiguration::BoolToString(BOOL bValue) const { return CString(bValue ? "TRUE" : "FALSE"); }

BOOL CApplicationConfiguration::StringToBool(const CString& strText) const {
  CString upper(strText);
  upper.MakeUpper();
  return upper == "TRUE" ? TRUE : FALSE;
}

CString CApplicationConfiguration::DoubleToString(double dValue) const {
  return FormatDouble(dValue, std::chars_format::fixed, 8);
}

double CApplicationConfiguration::StringToDouble(const CString& strText) const {
  return ParseDouble(strText, CurrentDecimalSeparator());
}
