// ReportTable.cpp - tables of report variables. In the report library.
#include "StdAfx.h"

#include "ReportTable.h"

#include "ReportColumn.h"
#include "ReportPage.h"
#include "ReportXml_p.h"

CReportTable::CReportTable() : m_width(0), m_height(0), m_rowheight(0), m_multipage(FALSE), m_firstrow(0) {
  m_typename = "table";
}

// The table owns its columns and deletes them here.
CReportTable::~CReportTable() { RemoveAllColumns(); }

void CReportTable::RemoveAllColumns() {
  for (INT_PTR i = 0; i < m_columns.GetSize(); ++i) delete m_columns[i];
  m_columns.RemoveAll();
}

void CReportTable::SetPage(CReportPage* pPage) {
  m_pParent = pPage;
  for (INT_PTR i = 0; i < m_columns.GetSize(); ++i) m_columns[i]->SetPage(pPage);
}

// Example: height 500 and row height 40 give 12 rows. The integer division drops the partial row,
// and Load keeps the row height at least 1.
int CReportTable::GetRowsPerPage() const { return m_rowheight > 0 ? m_height / m_rowheight : 0; }

BOOL CReportTable::Save(TiXmlElement* pElement) {
  if (!CReportItem::Save(pElement)) return FALSE;
  pElement->SetAttribute("width", m_width);
  pElement->SetAttribute("height", m_height);
  pElement->SetAttribute("rowheight", m_rowheight);
  pElement->SetAttribute("multipage", m_multipage ? "TRUE" : "FALSE");
  pElement->SetAttribute("name", static_cast<LPCTSTR>(m_name));
  return TRUE;
}

BOOL CReportTable::Load(TiXmlElement* pElement) {
  // Old columns are deleted first, so loading into an existing table replaces its columns instead
  // of adding to them, even when the load then fails.
  RemoveAllColumns();
  if (!HasElementName(pElement) || !CReportItem::Load(pElement)) return FALSE;
  m_width = ParseIntExpression(pElement->Attribute("width"));
  m_height = ParseIntExpression(pElement->Attribute("height"));
  m_rowheight = ParseIntExpression(pElement->Attribute("rowheight"));
  if (m_rowheight < 1) m_rowheight = 1;
  m_multipage = reportxml::Upper(pElement, "multipage") == "TRUE";
  for (TiXmlElement* child = pElement->FirstChildElement("column"); child != nullptr;
       child = child->NextSiblingElement("column")) {
    auto* column = new CReportColumn;
    // Each column gets the page before its own Load, so the column already knows its page while
    // loading.
    column->m_pParent = m_pParent;
    // A column whose Load fails is deleted and left out, and the rest still load.
    if (column->Load(child))
      m_columns.Add(column);
    else
      delete column;
  }
  m_name = reportxml::Text(pElement, "name");
  UpdateGeometry();
  return TRUE;
}

void CReportTable::CopyTo(CReportObject* pTarget) {
  auto* t = static_cast<CReportTable*>(pTarget);
  // The self check matters: RemoveAllColumns on the target would otherwise delete the very columns
  // about to be cloned.
  if (t == nullptr || t == this) return;
  t->m_width = m_width;
  t->m_height = m_height;
  t->m_rowheight = m_rowheight;
  t->m_multipage = m_multipage;
  t->m_firstrow = m_firstrow;
  t->m_name = m_name;
  t->RemoveAllColumns();
  // Columns are deep-copied, so each table owns its own column objects.
  for (INT_PTR i = 0; i < m_columns.GetSize(); ++i)
    t->m_columns.Add(static_cast<CReportColumn*>(m_columns[i]->Clone()));
  CReportItem::CopyTo(pTarget);
  // SetPage runs after the base copy so the cloned columns point at whatever page the target has
  // once CReportItem::CopyTo is done.
  t->SetPage(t->m_pParent);
}

CReportObject* CReportTable::Clone() {
  auto* p = new CReportTable;
  CopyTo(p);
  return p;
}

void CReportTable::UpdateRegion(double scale) { SetBoxRegion(m_width, m_height, scale); }

void CReportTable::ClampTo(int left, int top, int right, int bottom) {
  ClampBoxTo(m_width, m_height, left, top, right, bottom);
}

void CReportTable::Draw(CDC* pDC, double scale, BOOL bShowHandles, BOOL bSelected) {
  if (pDC == nullptr || !CheckDisplayCondition() || m_width < 1 || m_height < 1) return;
  int rows = GetRowsPerPage();
  // Rows are drawn from m_firstrow, which SetInstanceIndex moves for each page instance. Example:
  // first row 24 with 12 rows per page draws rows 24 to 35, and DrawCell receives them as the
  // 1-based numbers 25 to 36.
  for (int s = m_firstrow; s < m_firstrow + rows; ++s) {
    int top = m_y + (s - m_firstrow) * m_rowheight;
    // Rows below the page's bottom edge cannot be seen (each element is
    // clipped to the page), as the PDF writer leaves them out: a table
    // 100 m high draws one page of rows, not twenty thousand.
    if (m_pParent != nullptr && top > m_pParent->m_height) break;
    long long x = m_x;  // the sum of any number of column widths
    for (INT_PTR c = 0; c < m_columns.GetSize(); ++c) {
      CReportColumn* column = m_columns[c];
      // Each cell edge is clamped to the coordinate range, because the summed widths of many
      // columns can exceed an int.
      CRect cell(ClampCoordinate(x), top, ClampCoordinate(x + column->m_width), top + m_rowheight);
      column->DrawCell(cell, m_name, s + 1, pDC, scale, bShowHandles, bSelected);
      x += column->m_width;
    }
  }
  if (bShowHandles) {
    CPoint c[4] = {{ToDeviceX(m_x, scale), ToDeviceY(m_y, scale)},
                   {ToDeviceX(m_x + m_width, scale), ToDeviceY(m_y, scale)},
                   {ToDeviceX(m_x + m_width, scale), ToDeviceY(m_y + m_height, scale)},
                   {ToDeviceX(m_x, scale), ToDeviceY(m_y + m_height, scale)}};
    for (const CPoint& p : c) DrawHandle(pDC, p.x, p.y);
  }
  if (bSelected) FrameSelection(pDC, scale);
}
