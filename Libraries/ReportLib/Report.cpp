// Report.cpp - the report document: loading and saving templates, report
// variables and their expansion, building page instances, fonts. Drawing and
// printing pages are in ReportPrint.cpp. In the report library.
#include "StdAfx.h"

#include "Report.h"

#include "ReportFont.h"
#include "ReportPage.h"
#include "TraceLog.h"
#include "XmlFile.h"
#include "win/NumberText.h"

#include <tinyxml.h>

#include <string>

CReport::CReport() = default;

CReport::~CReport() { Clear(); }

void CReport::Clear() {
  RemoveAllPages();
  for (INT_PTR i = 0; i < m_templates.GetSize(); ++i) delete m_templates[i];
  m_templates.RemoveAll();
  for (INT_PTR i = 0; i < m_fonts.GetSize(); ++i) delete m_fonts[i];
  m_fonts.RemoveAll();
  m_variables.clear();
  m_arraysizes.clear();
}

void CReport::RemoveAllPages() {
  for (INT_PTR i = 0; i < m_pages.GetSize(); ++i) delete m_pages[i];
  m_pages.RemoveAll();
}

void CReport::RemovePage(int index) {
  if (index < 0 || index >= GetPageCount()) return;
  delete m_pages[index];
  m_pages.RemoveAt(index);
}

// ---- loading and saving ---------------------------------------------------------------------

BOOL CReport::Load(TiXmlElement* pReport) {
  if (pReport == nullptr) return FALSE;
  Clear();
  for (TiXmlElement* e = pReport->FirstChildElement("page"); e != nullptr; e = e->NextSiblingElement("page")) {
    auto* page = new CReportPage;
    page->m_pOwner = this;
    if (page->Load(e))
      m_templates.Add(page);
    else
      delete page;
  }
  for (TiXmlElement* e = pReport->FirstChildElement("font"); e != nullptr; e = e->NextSiblingElement("font")) {
    auto* font = new CReportFont;
    font->Load(e);
    m_fonts.Add(font);
  }
  return TRUE;
}

BOOL CReport::LoadFromFile(LPCTSTR path) {
  if (path == nullptr || *path == '\0') return FALSE;
  TiXmlDocument doc;
  if (!XmlLoadFile(doc, path, nullptr, TRUE)) return FALSE;
  CString p(path);
  int slash = p.ReverseFind('/');
  m_basedir = slash >= 0 ? p.Left(slash + 1) : CString();
  return Load(doc.FirstChildElement("report"));
}

BOOL CReport::LoadFromResource(UINT id, LPCTSTR baseDirectory) {
  CString name;
  name.Format("#%u", id);
  CString text;
  // Through AfxFindResourceHandle: the loaded language resource module's
  // template when the module carries one, otherwise the program's.
  if (!GetResourceText(AfxFindResourceHandle(name, RT_RCDATA), name, RT_RCDATA, text)) return FALSE;
  TiXmlDocument doc("InternalResource.xml");
  if (!XmlParseText(doc, text.GetString(), static_cast<size_t>(text.GetLength()), TIXML_DEFAULT_ENCODING, nullptr,
                    TRUE))
    return FALSE;
  CString dir(baseDirectory != nullptr ? baseDirectory : "");
  if (dir.IsEmpty()) {
    char module_path[MAX_PATH] = {0};
    GetModuleFileName(nullptr, module_path, MAX_PATH);
    CString p(module_path);
    int slash = p.ReverseFind('/');
    dir = slash >= 0 ? p.Left(slash + 1) : CString();
  }
  m_basedir = dir;
  return Load(doc.FirstChildElement("report"));
}

BOOL CReport::Save(TiXmlElement* pReport) {
  if (pReport == nullptr) return FALSE;
  for (INT_PTR i = 0; i < m_templates.GetSize(); ++i) {
    TiXmlElement page("page");
    m_templates[i]->Save(&page);
    pReport->InsertEndChild(page);
  }
  for (INT_PTR i = 0; i < m_fonts.GetSize(); ++i) {
    TiXmlElement font("font");
    m_fonts[i]->Save(&font);
    pReport->InsertEndChild(font);
  }
  return TRUE;
}

BOOL CReport::SaveToFile(LPCTSTR path) {
  if (path == nullptr || *path == '\0') return FALSE;
  TiXmlElement root("report");
  Save(&root);
  TiXmlDocument doc;
  // Texts are Windows-1252 bytes: the declaration says so, and reading the
  // file back keeps them as they are. Written as every XML file is (a
  // complete file replaces the old one; the name goes to the system
  // converted).
  doc.InsertEndChild(TiXmlDeclaration("1.0", "windows-1252", ""));
  doc.InsertEndChild(root);
  CString strError;
  if (XmlSaveFile(doc, path, &strError)) return TRUE;
  CTraceLog::GetInstance()
      ->GetLogger("CReport", TRACELEVEL_PARENT)
      .Error("Failed saving report (%s) error=%s", path, strError.GetString());
  return FALSE;
}

BOOL CReport::Append(CReport* pOther, BOOL bOverwrite) {
  if (pOther == nullptr || pOther == this) return FALSE;
  for (INT_PTR i = 0; i < pOther->m_templates.GetSize(); ++i) {
    auto* page = static_cast<CReportPage*>(pOther->m_templates[i]->Clone());
    page->m_pOwner = this;
    m_templates.Add(page);
  }
  for (INT_PTR i = 0; i < pOther->m_fonts.GetSize(); ++i) {
    if (FindFont(pOther->m_fonts[i]->m_fontname) == nullptr) m_fonts.Add(new CReportFont(*pOther->m_fonts[i]));
  }
  for (const auto& v : pOther->m_variables) {
    if (bOverwrite || m_variables.find(v.first) == m_variables.end()) m_variables[v.first] = v.second;
  }
  BuildPages();
  return TRUE;
}

// ---- variables ----------------------------------------------------------------------------------

void CReport::SetVariable(LPCTSTR name, LPCTSTR value) {
  if (name == nullptr || *name == '\0') return;
  if (value == nullptr || *value == '\0') {
    m_variables.erase(CString(name));
    return;
  }
  CString n(name);
  m_variables[n] = value;
  int dot = n.ReverseFind('.');
  if (dot > 0) {
    int index = ParseInt(n.Mid(dot + 1));
    // Only leading digits count: "x.3a" is 3, "x.a" is 0.
    CString digits = n.Mid(dot + 1);
    if (digits.IsEmpty() || digits[0] < '0' || digits[0] > '9') index = 0;
    if (index > 0) {
      int& size = m_arraysizes[n.Left(dot)];
      if (size < index) size = index;
    }
  }
}

CString CReport::GetVariable(LPCTSTR name) const {
  if (name == nullptr) return CString();
  auto it = m_variables.find(CString(name));
  return it != m_variables.end() ? it->second : CString();
}

int CReport::GetVariableArraySize(LPCTSTR baseName) const {
  if (baseName == nullptr) return 0;
  auto it = m_arraysizes.find(CString(baseName));
  return it != m_arraysizes.end() ? it->second : 0;
}

CString CReport::ExpandVariables(const CString& text) const {
  CString out;
  bool pending = false;
  CString name;
  auto isNameChar = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
  };
  for (int i = 0; i < text.GetLength(); ++i) {
    char c = text[i];
    if (!pending) {
      if (c == '$') {
        pending = true;
        name.Empty();
      } else {
        out += c;
      }
    } else if (isNameChar(c)) {
      name += c;
    } else {
      // The ending character is copied as it is, even a '$'.
      if (!name.IsEmpty()) out += GetVariable(name);
      out += c;
      pending = false;
    }
  }
  if (pending && !name.IsEmpty()) out += GetVariable(name);
  return out;
}

// ---- pages and fonts ----------------------------------------------------------------------------

void CReport::BuildPages() {
  RemoveAllPages();
  int n = 0;
  for (INT_PTR i = 0; i < m_templates.GetSize(); ++i) {
    CReportPage* tmpl = m_templates[i];
    int k = tmpl->GetInstanceCount();
    for (int j = 0; j < k; ++j) {
      auto* page = static_cast<CReportPage*>(tmpl->Clone());
      page->m_pOwner = this;
      ++n;
      page->m_number = n;
      page->m_sortorder = n;
      page->SetInstanceIndex(j);
      m_pages.Add(page);
    }
  }
}

CReportFont* CReport::FindFont(LPCTSTR name) const {
  if (name == nullptr) return nullptr;
  for (INT_PTR i = 0; i < m_fonts.GetSize(); ++i) {
    if (m_fonts[i]->m_fontname == name) return m_fonts[i];
  }
  return nullptr;
}

BOOL CReport::CreateGdiFont(CDC* pDC, LPCTSTR fontName, CFont* pFont, int angle, double scale) const {
  CReportFont* font = FindFont(fontName);
  if (font == nullptr) return FALSE;
  return font->CreateGdiFont(pDC, pFont, angle, scale) != 0;
}
