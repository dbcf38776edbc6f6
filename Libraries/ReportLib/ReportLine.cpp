// ReportLine.cpp - straight lines. In the report library.
#include "StdAfx.h"

#include "ReportLine.h"

#include "ReportXml_p.h"

CReportLine::CReportLine() : m_x2(0), m_y2(0), m_penwidth(1), m_color(0) { m_typename = "line"; }

CReportLine::~CReportLine() = default;

BOOL CReportLine::Save(TiXmlElement* pElement) {
  if (!CReportItem::Save(pElement)) return FALSE;
  pElement->SetAttribute("x2", m_x2);
  pElement->SetAttribute("y2", m_y2);
  pElement->SetAttribute("penwidth", m_penwidth);
  pElement->SetAttribute("color", static_cast<LPCTSTR>(reportxml::Colour(m_color)));
  return TRUE;
}

BOOL CReportLine::Load(TiXmlElement* pElement) {
  if (!HasElementName(pElement) || !CReportItem::Load(pElement)) return FALSE;
  m_x2 = ParseIntExpression(pElement->Attribute("x2"));
  m_y2 = ParseIntExpression(pElement->Attribute("y2"));
  m_penwidth = ClampCoordinate(ParseLeadingInt(pElement->Attribute("penwidth")));
  m_color = ParseColor(pElement->Attribute("color"));
  UpdateGeometry();
  return TRUE;
}

void CReportLine::CopyTo(CReportObject* pTarget) {
  auto* t = static_cast<CReportLine*>(pTarget);
  if (t == nullptr) return;
  t->m_x2 = m_x2;
  t->m_y2 = m_y2;
  t->m_penwidth = m_penwidth;
  t->m_color = m_color;
  CReportItem::CopyTo(pTarget);
}

CReportObject* CReportLine::Clone() {
  auto* p = new CReportLine;
  CopyTo(p);
  return p;
}

void CReportLine::UpdateRegion(double scale) { BuildLineRegion(m_region, m_x, m_y, m_x2, m_y2, m_penwidth, scale); }

CReportItem* CReportLine::MoveBy(int dx, int dy) {
  CReportItem::MoveBy(dx, dy);
  m_x2 = ClampCoordinate(static_cast<long long>(m_x2) + dx);
  m_y2 = ClampCoordinate(static_cast<long long>(m_y2) + dy);
  return this;
}

void CReportLine::ClampTo(int left, int top, int right, int bottom) {
  CReportItem::ClampTo(left, top, right, bottom);
  if (m_x2 < left) m_x2 = left;
  if (m_x2 > right) m_x2 = right;
  if (m_y2 < top) m_y2 = top;
  if (m_y2 > bottom) m_y2 = bottom;
}

void CReportLine::Draw(CDC* pDC, double scale, BOOL bShowHandles, BOOL bSelected) {
  if (pDC == nullptr || !CheckDisplayCondition()) return;
  int penWidth = static_cast<int>(m_penwidth * scale);
  if (penWidth < 1) penWidth = 1;
  CPen pen(PS_SOLID, penWidth, m_color);
  CPen* oldPen = pDC->SelectObject(&pen);
  CPoint a(ToDeviceX(m_x, scale), ToDeviceY(m_y, scale));
  CPoint b(ToDeviceX(m_x2, scale), ToDeviceY(m_y2, scale));
  pDC->MoveTo(a);
  pDC->LineTo(b);
  pDC->SelectObject(oldPen);
  if (bShowHandles) {
    DrawHandle(pDC, a.x, a.y);
    DrawHandle(pDC, b.x, b.y);
  }
  if (bSelected) FrameSelection(pDC, scale);
}
