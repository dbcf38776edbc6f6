// ReportRectangle.cpp - filled, bordered, optionally rotated boxes. In the
// report library.
#include "StdAfx.h"

#include "ReportRectangle.h"

#include "ReportXml_p.h"

// A new rectangle has a 1-unit black border and a transparent fill.
CReportRectangle::CReportRectangle()
    : m_width(0),
      m_height(0),
      m_borderwidth(1),
      m_bordercolor(0),
      m_fillcolor(static_cast<COLORREF>(TRANSPARENT_FILL)),
      m_angle(0.0) {
  m_typename = "rectangle";
}

CReportRectangle::~CReportRectangle() = default;

BOOL CReportRectangle::Save(TiXmlElement* pElement) {
  if (!CReportItem::Save(pElement)) return FALSE;
  pElement->SetAttribute("width", m_width);
  pElement->SetAttribute("height", m_height);
  pElement->SetAttribute("borderwidth", m_borderwidth);
  pElement->SetAttribute("bordercolor", static_cast<LPCTSTR>(reportxml::Colour(m_bordercolor)));
  // The transparent marker (COLORREF)-1 is written as the word "TRANSPARENT", never as a colour
  // value, and Load maps that word back to the marker.
  pElement->SetAttribute("fillcolor", m_fillcolor == static_cast<COLORREF>(TRANSPARENT_FILL)
                                          ? CString("TRANSPARENT")
                                          : reportxml::Colour(m_fillcolor));
  pElement->SetAttribute("angle", reportxml::AngleTenths(m_angle));
  return TRUE;
}

BOOL CReportRectangle::Load(TiXmlElement* pElement) {
  if (!HasElementName(pElement) || !CReportItem::Load(pElement)) return FALSE;
  m_width = ParseIntExpression(pElement->Attribute("width"));
  m_height = ParseIntExpression(pElement->Attribute("height"));
  // The border width is read as a leading integer and clamped like a coordinate. It is not parsed
  // as an expression, unlike width and height.
  m_borderwidth = ClampCoordinate(ParseLeadingInt(pElement->Attribute("borderwidth")));
  m_bordercolor = ParseColor(pElement->Attribute("bordercolor"));
  m_fillcolor = reportxml::Upper(pElement, "fillcolor") == "TRANSPARENT" ? static_cast<COLORREF>(TRANSPARENT_FILL)
                                                                         : ParseColor(pElement->Attribute("fillcolor"));
  // The angle is stored in tenths of a degree: "450" loads as 45.0, and Save writes it back
  // through AngleTenths.
  m_angle = ParseLeadingInt(pElement->Attribute("angle")) / 10.0;
  UpdateGeometry();
  return TRUE;
}

void CReportRectangle::CopyTo(CReportObject* pTarget) {
  auto* t = static_cast<CReportRectangle*>(pTarget);
  if (t == nullptr) return;
  t->m_width = m_width;
  t->m_height = m_height;
  t->m_borderwidth = m_borderwidth;
  t->m_bordercolor = m_bordercolor;
  t->m_fillcolor = m_fillcolor;
  t->m_angle = m_angle;
  CReportItem::CopyTo(pTarget);
}

CReportObject* CReportRectangle::Clone() {
  auto* p = new CReportRectangle;
  CopyTo(p);
  return p;
}

void CReportRectangle::ComputeCorners() {
  // Corner 0 is the pivot (m_x, m_y), so only corners 1 to 3 need rotating. The order runs around
  // the box: origin, +width, +width+height, +height.
  m_corners[0] = CPoint(m_x, m_y);
  m_corners[1] = CPoint(m_x + m_width, m_y);
  m_corners[2] = CPoint(m_x + m_width, m_y + m_height);
  m_corners[3] = CPoint(m_x, m_y + m_height);
  if (m_angle != 0.0) {
    for (int i = 1; i < 4; ++i) RotatePoint(m_x, m_y, m_corners[i], m_angle);
  }
}

void CReportRectangle::UpdateGeometry() { ComputeCorners(); }

void CReportRectangle::UpdateRegion(double scale) {
  m_region.DeleteObject();
  ComputeCorners();
  // A transparent rectangle's region is the union of its four border strips, each as wide as the
  // border, so its interior is not part of the region. A filled rectangle's region is the whole
  // rotated polygon.
  if (m_fillcolor == static_cast<COLORREF>(TRANSPARENT_FILL)) {
    m_region.CreateRectRgn(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
      const CPoint& a = m_corners[i];
      const CPoint& b = m_corners[(i + 1) % 4];
      CRgn edge;
      BuildLineRegion(edge, a.x, a.y, b.x, b.y, m_borderwidth, scale);
      m_region.CombineRgn(&m_region, &edge, RGN_OR);
    }
  } else {
    CPoint p[4];
    for (int i = 0; i < 4; ++i) p[i] = CPoint(ToDeviceX(m_corners[i].x, scale), ToDeviceY(m_corners[i].y, scale));
    CreatePageRegion(m_region, p, 4, scale);
  }
}

void CReportRectangle::ClampTo(int left, int top, int right, int bottom) {
  ClampBoxTo(m_width, m_height, left, top, right, bottom);
}

void CReportRectangle::Draw(CDC* pDC, double scale, BOOL bShowHandles, BOOL bSelected) {
  if (pDC == nullptr || !CheckDisplayCondition() || m_width < 1 || m_height < 1) return;
  // The pen width scales with the view but never drops below 1. Example: border 3 at scale 0.25
  // gives 0, which is raised to 1.
  int penWidth = static_cast<int>(m_borderwidth * scale);
  if (penWidth < 1) penWidth = 1;
  CPen pen(PS_SOLID, penWidth, m_bordercolor);
  CPen* oldPen = pDC->SelectObject(&pen);
  CPoint p[4];
  for (int i = 0; i < 4; ++i) p[i] = CPoint(ToDeviceX(m_corners[i].x, scale), ToDeviceY(m_corners[i].y, scale));
  if (m_fillcolor != static_cast<COLORREF>(TRANSPARENT_FILL)) {
    // The fill alone: the outline follows with the border pen.
    CBrush brush(m_fillcolor);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    HGDIOBJ borderPen = pDC->SelectObject(GetStockObject(NULL_PEN));
    pDC->Polygon(p, 4);
    pDC->SelectObject(borderPen);
    pDC->SelectObject(oldBrush);
  }
  // The five points start and end at p[3], so the outline closes on itself. Drawing it after the
  // fill keeps the border on top of the fill.
  const CPoint outline[5] = {p[3], p[0], p[1], p[2], p[3]};
  pDC->Polyline(outline, 5);
  pDC->SelectObject(oldPen);
  if (bShowHandles) {
    for (const CPoint& c : p) DrawHandle(pDC, c.x, c.y);
  }
  if (bSelected) FrameSelection(pDC, scale);
}
