// ReportText.cpp - text boxes: loading, saving, corners, drawing clipped to
// the (rotated) box, unescaping. In the report library.
//
// Rotation: the corners turn counter-clockwise by the angle (as the PDF
// writer's text matrix does); the device font's escapement turns the glyphs
// the same way (angle x 10, counter-clockwise), so glyphs and clip agree.
#include "StdAfx.h"

#include "ReportText.h"

#include "Report.h"
#include "ReportPage.h"
#include "ReportXml_p.h"

#include <cmath>

CReportText::CReportText() : m_multiline(FALSE), m_align(LEFT), m_angle(0.0), m_width(0), m_height(0), m_color(0) {
  m_typename = "text";
}

CReportText::~CReportText() = default;

BOOL CReportText::Save(TiXmlElement* pElement) {
  if (!CReportItem::Save(pElement)) return FALSE;
  pElement->SetAttribute("width", m_width);
  pElement->SetAttribute("height", m_height);
  pElement->SetAttribute("fontname", static_cast<LPCTSTR>(m_fontname));
  pElement->SetAttribute("multiline", m_multiline ? "TRUE" : "FALSE");
  pElement->SetAttribute("color", static_cast<LPCTSTR>(reportxml::Colour(m_color)));
  pElement->SetAttribute("align", m_align == RIGHT ? "RIGHT" : m_align == CENTER ? "CENTER" : "LEFT");
  pElement->SetAttribute("angle", reportxml::AngleTenths(m_angle));
  // TinyXML escapes the text node's markup characters when it writes.
  TiXmlText text(static_cast<LPCTSTR>(m_text));
  pElement->InsertEndChild(text);
  return TRUE;
}

BOOL CReportText::Load(TiXmlElement* pElement) {
  if (!HasElementName(pElement) || !CReportItem::Load(pElement)) return FALSE;
  m_width = ParseIntExpression(pElement->Attribute("width"));
  m_height = ParseIntExpression(pElement->Attribute("height"));
  m_fontname = reportxml::Text(pElement, "fontname");
  m_color = ParseColor(pElement->Attribute("color"));
  m_multiline = reportxml::Upper(pElement, "multiline") == "TRUE";
  CString align = reportxml::Upper(pElement, "align");
  m_align = align == "RIGHT" ? RIGHT : align == "CENTER" ? CENTER : LEFT;
  m_angle = ParseLeadingInt(pElement->Attribute("angle")) / 10.0;
  m_text = reportxml::Content(pElement);
  UpdateGeometry();
  return TRUE;
}

void CReportText::CopyTo(CReportObject* pTarget) {
  auto* t = static_cast<CReportText*>(pTarget);
  if (t == nullptr) return;
  t->m_width = m_width;
  t->m_height = m_height;
  t->m_fontname = m_fontname;
  t->m_text = m_text;
  t->m_multiline = m_multiline;
  t->m_color = m_color;
  t->m_align = m_align;
  t->m_angle = m_angle;
  CReportItem::CopyTo(pTarget);  // the geometry with the fields above
}

CReportObject* CReportText::Clone() {
  auto* p = new CReportText;
  CopyTo(p);
  return p;
}

void CReportText::ComputeCorners(double scale) {
  m_corners[0] = CPoint(ToDeviceX(m_x, scale), ToDeviceY(m_y, scale));
  m_corners[1] = CPoint(ToDeviceX(m_x + m_width, scale), ToDeviceY(m_y, scale));
  m_corners[2] = CPoint(ToDeviceX(m_x + m_width, scale), ToDeviceY(m_y + m_height, scale));
  m_corners[3] = CPoint(ToDeviceX(m_x, scale), ToDeviceY(m_y + m_height, scale));
  for (int i = 3; i >= 1; --i) RotatePoint(m_corners[0].x, m_corners[0].y, m_corners[i], 360.0 - m_angle);
}

void CReportText::UpdateRegion(double scale) {
  ComputeCorners(scale);
  CreatePageRegion(m_region, m_corners, 4, scale);
}

int CReportText::GetAlignOffset(int lineWidth, int boxWidth) const {
  if (boxWidth < 0) boxWidth = m_width;
  switch (m_align) {
    case RIGHT: return boxWidth - lineWidth;
    case CENTER: return (boxWidth - lineWidth) / 2;
    default: return 0;
  }
}

void CReportText::ClampTo(int left, int top, int right, int bottom) {
  ClampBoxTo(m_width, m_height, left, top, right, bottom);
}

void CReportText::Draw(CDC* pDC, double scale, BOOL bShowHandles, BOOL bSelected) {
  if (pDC == nullptr || m_pParent == nullptr || m_pParent->m_pOwner == nullptr) return;
  if (!CheckDisplayCondition() || m_width < 1 || m_height < 1) return;
  CReport* report = m_pParent->m_pOwner;
  ComputeCorners(scale);

  CFont font;
  CFont* oldFont = nullptr;
  int escapement = static_cast<int>(std::floor(m_angle * 10 + 0.5)) % 3600;
  if (report->CreateGdiFont(pDC, m_fontname, &font, escapement, scale)) oldFont = pDC->SelectObject(&font);

  UINT format = DT_NOPREFIX | (m_align == RIGHT ? DT_RIGHT : m_align == CENTER ? DT_CENTER : DT_LEFT);
  if (m_multiline) format |= DT_WORDBREAK;

  CPoint device[4];
  for (int i = 0; i < 4; ++i) device[i] = m_corners[i];
  pDC->LPtoDP(device, 4);
  // The clip cut to the page, in device coordinates as well.
  CRect page = PageWindow(scale);
  pDC->LPtoDP(&page);
  page.NormalizeRect();
  std::vector<CPoint> visible = ClipPolygon(device, 4, page);
  CRgn clip;
  if (visible.size() >= 3)
    clip.CreatePolygonRgn(visible.data(), static_cast<int>(visible.size()), WINDING);
  else
    clip.CreateRectRgn(0, 0, 0, 0);
  pDC->SelectClipRgn(&clip);

  CRect box(ToDeviceX(m_x, scale), ToDeviceY(m_y, scale), ToDeviceX(m_x + m_width, scale),
            ToDeviceY(m_y + m_height, scale));
  CString text = UnescapeText(report->ExpandVariables(m_text));
  pDC->SetTextAlign(TA_LEFT);
  pDC->SetTextColor(m_color);
  pDC->DrawText(text, &box, format | DT_NOCLIP);

  pDC->SelectClipRgn(nullptr);
  if (oldFont != nullptr) pDC->SelectObject(oldFont);
  font.DeleteObject();

  if (bShowHandles) {
    for (const CPoint& c : m_corners) DrawHandle(pDC, c.x, c.y);
  }
  if (bSelected) FrameSelection(pDC, scale);
}

CString UnescapeText(const CString& text) {
  CString s = text;
  static const char* const kPairs[][2] = {{"\\n", "\n"}, {"\\t", "\t"}, {"\\r", "\r"},  {"\\b", "\b"}, {"\\f", "\f"},
                                          {"\\v", "\v"}, {"\\'", "'"},  {"\\\"", "\""}, {"\\?", "?"},  {"\\\\", "\\"}};
  for (const auto& p : kPairs) s.Replace(p[0], p[1]);
  return s;
}
