// ReportPage.cpp - template pages and page instances: loading, copying,
// drawing and the instance count of multipage tables. In the report library.
#include "StdAfx.h"

#include "ReportPage.h"

#include "Report.h"
#include "ReportColumn.h"
#include "ReportItem.h"
#include "ReportTable.h"

#include <tinyxml.h>

#include <cstdio>

CReportPage::CReportPage()
    : m_pOwner(nullptr),
      m_width(2100),
      m_height(2970),
      m_orientation(PORTRAIT),
      m_leftborder(0),
      m_topborder(0),
      m_backgroundcolor(RGB(255, 255, 255)) {
  m_typename = "page";
}

CReportPage::~CReportPage() { Reset(); }

void CReportPage::Reset() {
  for (INT_PTR i = 0; i < m_items.GetSize(); ++i) delete m_items[i];
  m_items.RemoveAll();
  m_width = 2100;
  m_height = 2970;
  m_orientation = PORTRAIT;
  m_leftborder = 0;
  m_topborder = 0;
}

BOOL CReportPage::Save(TiXmlElement* pElement) {
  if (!CReportObject::Save(pElement)) return FALSE;
  pElement->SetAttribute("width", m_width);
  pElement->SetAttribute("height", m_height);
  pElement->SetAttribute("orientation", m_orientation == LANDSCAPE ? "LANDSCAPE" : "PORTRAIT");
  char colour[16];
  std::snprintf(colour, sizeof colour, "#%02X%02X%02X", GetRValue(m_backgroundcolor), GetGValue(m_backgroundcolor),
                GetBValue(m_backgroundcolor));
  pElement->SetAttribute("backgroundcolor", colour);
  pElement->SetAttribute("leftborder", m_leftborder);
  pElement->SetAttribute("topborder", m_topborder);
  for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
    TiXmlElement child(static_cast<LPCTSTR>(m_items[i]->GetTypeName()));
    m_items[i]->Save(&child);
    pElement->InsertEndChild(child);
  }
  return TRUE;
}

BOOL CReportPage::Load(TiXmlElement* pElement) {
  Reset();
  if (pElement == nullptr || m_typename != pElement->Value()) return FALSE;
  if (!CReportObject::Load(pElement)) return FALSE;
  m_width = ParseIntExpression(pElement->Attribute("width"));
  m_height = ParseIntExpression(pElement->Attribute("height"));
  m_leftborder = ParseIntExpression(pElement->Attribute("leftborder"));
  m_topborder = ParseIntExpression(pElement->Attribute("topborder"));
  // A page larger than the largest sane one is refused.
  if (m_width > REPORT_MAX_PAGE_SIZE || m_height > REPORT_MAX_PAGE_SIZE || m_width < -REPORT_MAX_PAGE_SIZE ||
      m_height < -REPORT_MAX_PAGE_SIZE)
    return FALSE;
  CString orientation = pElement->Attribute("orientation") != nullptr ? pElement->Attribute("orientation") : "";
  orientation.MakeUpper();
  m_orientation = orientation == "LANDSCAPE" ? LANDSCAPE : PORTRAIT;
  const char* bg = pElement->Attribute("backgroundcolor");
  m_backgroundcolor = (bg == nullptr || *bg == '\0') ? RGB(255, 255, 255) : ParseColor(bg);
  for (TiXmlElement* child = pElement->FirstChildElement(); child != nullptr; child = child->NextSiblingElement())
    AddItem(child);
  return TRUE;
}

BOOL CReportPage::AddItem(TiXmlElement* pElement) {
  CReportItem* item = CreateReportItem(pElement, this);
  if (item == nullptr) return FALSE;
  m_items.Add(item);
  return TRUE;
}

void CReportPage::CopyTo(CReportObject* pTarget) {
  CReportObject::CopyTo(pTarget);
  auto* t = static_cast<CReportPage*>(pTarget);
  if (t == nullptr || t == this) return;
  t->Reset();
  t->m_pOwner = m_pOwner;
  t->m_width = m_width;
  t->m_height = m_height;
  t->m_orientation = m_orientation;
  t->m_backgroundcolor = m_backgroundcolor;
  t->m_leftborder = m_leftborder;
  t->m_topborder = m_topborder;
  for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
    auto* clone = static_cast<CReportItem*>(m_items[i]->Clone());
    clone->m_pParent = t;
    // Columns and cell templates reach the page through the table.
    if (auto* table = dynamic_cast<CReportTable*>(clone)) {
      table->SetPage(t);
    } else if (auto* column = dynamic_cast<CReportColumn*>(clone)) {
      column->SetPage(t);
    }
    t->m_items.Add(clone);
  }
}

CReportObject* CReportPage::Clone() {
  auto* p = new CReportPage;
  CopyTo(p);
  return p;
}

void CReportPage::Draw(CDC* pDC, double scale, BOOL, BOOL bSelected) {
  if (pDC == nullptr) return;
  CRect r(0, 0, static_cast<int>(m_width * scale + 0.5), static_cast<int>(-m_height * scale + 0.5));
  pDC->FillSolidRect(&r, m_backgroundcolor);
  for (INT_PTR i = 0; i < m_items.GetSize(); ++i) m_items[i]->Draw(pDC, scale, FALSE, bSelected);
}

namespace {
// The multipage tables of a page that spread rows over instances.
template <class F>
void ForEachMultipageTable(CReportPage& page, F f) {
  for (INT_PTR i = 0; i < page.m_items.GetSize(); ++i) {
    CReportItem* item = page.m_items[i];
    if (item->GetTypeName() != "table") continue;
    auto* table = static_cast<CReportTable*>(item);
    if (table->m_multipage && table->m_rowheight > 0) f(*table);
  }
}
}  // namespace

int CReportPage::GetInstanceCount() {
  if (m_pOwner == nullptr) return 1;
  int count = 1;
  ForEachMultipageTable(*this, [&](CReportTable& table) {
    // A table lower than one row shows no rows and asks for no pages.
    int perPage = table.GetRowsPerPage();
    if (perPage <= 0) return;
    for (INT_PTR c = 0; c < table.m_columns.GetSize(); ++c) {
      const CString& col = table.m_columns[c]->m_name;
      CString base = table.m_name.IsEmpty() ? col : table.m_name + "." + col;
      int n = m_pOwner->GetVariableArraySize(base);
      if (n > 0) {
        int pages = n / perPage + (n % perPage != 0 ? 1 : 0);
        if (pages > count) count = pages;
      }
    }
  });
  return count;
}

void CReportPage::SetInstanceIndex(int index) {
  ForEachMultipageTable(*this, [&](CReportTable& table) { table.m_firstrow = index * table.GetRowsPerPage(); });
}
