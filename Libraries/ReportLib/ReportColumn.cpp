// ReportColumn.cpp - table columns: cell templates cloned into each cell
// with the cell's variable, and the cell borders. In the report library.
#include "StdAfx.h"

#include "ReportColumn.h"

#include "ReportHtmlText.h"
#include "ReportPage.h"
#include "ReportText.h"
#include "ReportXml_p.h"

#include <cstdlib>

CReportColumn::CReportColumn()
    : m_width(0),
      m_height(0),
      m_borderthickness(1, 1, 1, 1),
      m_bordercolor(0),
      m_showborderalways(FALSE),
      m_cellspacing(0, 0, 0, 0),
      m_row(0) {
  m_typename = "column";
}

CReportColumn::~CReportColumn() { RemoveAllItems(); }

void CReportColumn::RemoveAllItems() {
  for (INT_PTR i = 0; i < m_items.GetSize(); ++i) delete m_items[i];
  m_items.RemoveAll();
}

void CReportColumn::SetPage(CReportPage* pPage) {
  m_pParent = pPage;
  for (INT_PTR i = 0; i < m_items.GetSize(); ++i) m_items[i]->m_pParent = pPage;
}

BOOL CReportColumn::Save(TiXmlElement* pElement) { return CReportItem::Save(pElement); }

void ParseSideList(LPCTSTR text, CRect& sides) {
  // top;left;bottom;right: a value counts once the ';' after it is seen; the
  // fourth is everything after the third ';'.
  CString s(text != nullptr ? text : "");
  int* order[4] = {&sides.top, &sides.left, &sides.bottom, &sides.right};
  int start = 0;
  for (int i = 0; i < 3; ++i) {
    int semi = s.Find(';', start);
    if (semi < 0) return;
    *order[i] = ClampCoordinate(std::atoll(s.Mid(start, semi - start)));
    start = semi + 1;
  }
  *order[3] = ClampCoordinate(std::atoll(s.Mid(start)));
}

BOOL CReportColumn::Load(TiXmlElement* pElement) {
  if (!HasElementName(pElement) || !CReportItem::Load(pElement)) return FALSE;
  m_width = ParseIntExpression(pElement->Attribute("width"));
  m_name = reportxml::Text(pElement, "name");
  m_borderthickness.SetRect(0, 0, 0, 0);
  ParseSideList(pElement->Attribute("borderthickness"), m_borderthickness);
  m_bordercolor = ParseColor(pElement->Attribute("bordercolor"));
  m_showborderalways = reportxml::Upper(pElement, "showborderalways") == "TRUE";
  m_cellspacing.SetRect(0, 0, 0, 0);
  ParseSideList(pElement->Attribute("cellspacing"), m_cellspacing);
  RemoveAllItems();
  for (TiXmlElement* child = pElement->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
    if (CReportItem* item = CreateReportItem(child, m_pParent)) m_items.Add(item);
  }
  UpdateGeometry();
  return TRUE;
}

void CReportColumn::CopyTo(CReportObject* pTarget) {
  auto* t = static_cast<CReportColumn*>(pTarget);
  if (t == nullptr || t == this) return;
  t->m_width = m_width;
  t->m_height = m_height;
  t->m_name = m_name;
  t->m_borderthickness = m_borderthickness;
  t->m_bordercolor = m_bordercolor;
  t->m_showborderalways = m_showborderalways;
  t->m_cellspacing = m_cellspacing;
  t->RemoveAllItems();
  for (INT_PTR i = 0; i < m_items.GetSize(); ++i) t->m_items.Add(static_cast<CReportItem*>(m_items[i]->Clone()));
  CReportItem::CopyTo(pTarget);
}

CReportObject* CReportColumn::Clone() {
  auto* p = new CReportColumn;
  CopyTo(p);
  return p;
}

void CReportColumn::UpdateRegion(double scale) { SetBoxRegion(m_width, m_height, scale); }

void CReportColumn::ClampTo(int left, int top, int right, int bottom) {
  ClampBoxTo(m_width, m_height, left, top, right, bottom);
}

CString CReportColumn::CellVariableName(const CString& tableName, const CString& columnName, int row) {
  CString name;
  if (tableName.IsEmpty())
    name.Format("%s.%d", static_cast<LPCTSTR>(columnName), row);
  else
    name.Format("%s.%s.%d", static_cast<LPCTSTR>(tableName), static_cast<LPCTSTR>(columnName), row);
  return name;
}

BOOL CReportColumn::PrepareCellTemplate(CReportItem* pClone, const CString& variableName, int row) {
  BOOL content = FALSE;
  CString type = pClone->GetTypeName();
  type.MakeUpper();
  if (type == "LINE" || type == "RECTANGLE" || type == "PICTURE") {
    content = TRUE;
  } else if (type == "TEXT") {
    auto* text = static_cast<CReportText*>(pClone);
    text->m_text.Replace("COLUMN_VARIABLE", variableName);
    content = !text->m_text.IsEmpty();
  } else if (type == "HTMLTEXT") {
    auto* html = static_cast<CReportHtmlText*>(pClone);
    html->m_htmltext.Replace("COLUMN_VARIABLE", variableName);
    content = !html->m_htmltext.IsEmpty();
  }
  pClone->m_displaycondition.Replace("COLUMN_VARIABLE", variableName);
  if (pClone->m_displaycondition.Find("TABLE_ROW_IDX") >= 0) {
    CString number;
    number.Format("%d", row);
    pClone->m_displaycondition.Replace("TABLE_ROW_IDX", number);
  }
  return content;
}

void CReportColumn::Draw(CDC* pDC, double scale, BOOL bShowHandles, BOOL bSelected) {
  if (pDC == nullptr || !CheckDisplayCondition()) return;
  CString variable = CellVariableName(m_tablename, m_name, m_row);
  BOOL content = FALSE;
  for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
    auto* clone = static_cast<CReportItem*>(m_items[i]->Clone());
    clone->MoveBy(m_x, m_y);
    clone->ClampTo(m_x, m_y, m_x + m_width, m_y + m_height);
    // Each template overwrites the flag: the last one decides.
    content = PrepareCellTemplate(clone, variable, m_row);
    clone->UpdateGeometry();
    clone->Draw(pDC, scale, bShowHandles, bSelected);
    delete clone;
  }
  int left = ToDeviceX(m_x - m_cellspacing.left, scale);
  int top = ToDeviceY(m_y - m_cellspacing.top, scale);
  int right = ToDeviceX(m_x + m_width + m_cellspacing.right, scale);
  int bottom = ToDeviceY(m_y + m_height + m_cellspacing.bottom, scale);
  if (content || m_showborderalways) {
    struct Side {
      int thickness;
      CPoint from, to;
    } sides[4] = {{m_borderthickness.left, {left, bottom}, {left, top}},
                  {m_borderthickness.right, {right, bottom}, {right, top}},
                  {m_borderthickness.top, {left, top}, {right, top}},
                  {m_borderthickness.bottom, {left, bottom}, {right, bottom}}};
    for (const Side& side : sides) {
      if (side.thickness <= 0) continue;
      // The thickness is in logical units, not scaled.
      CPen pen(PS_SOLID, side.thickness, m_bordercolor);
      CPen* old = pDC->SelectObject(&pen);
      pDC->MoveTo(side.from);
      pDC->LineTo(side.to);
      pDC->SelectObject(old);
    }
  }
  if (bShowHandles) {
    DrawHandle(pDC, left, top);
    DrawHandle(pDC, right, top);
    DrawHandle(pDC, right, bottom);
    DrawHandle(pDC, left, bottom);
  }
  if (bSelected) FrameSelection(pDC, scale);
}

void CReportColumn::DrawCell(const CRect& rect, const CString& tableName, int row, CDC* pDC, double scale,
                             BOOL bShowHandles, BOOL bSelected) {
  ASSERT(row >= 1);
  int x = m_x, y = m_y, w = m_width, h = m_height;
  m_x = rect.left + m_cellspacing.left;
  m_y = rect.top + m_cellspacing.top;
  m_width = rect.Width() - m_cellspacing.left - m_cellspacing.right;
  m_height = rect.Height() - m_cellspacing.top - m_cellspacing.bottom;
  m_tablename = tableName;
  m_row = row;
  Draw(pDC, scale, bShowHandles, bSelected);
  m_x = x, m_y = y, m_width = w, m_height = h;
  m_tablename.Empty();
  m_row = 0;
}
