// ReportHtmlText.cpp - the HTML text element: loading, saving, drawing with
// the HTML renderer. In the report library.
#include "StdAfx.h"

#include "ReportHtmlText.h"

#include "HtmlRenderer.h"
#include "Report.h"
#include "ReportPage.h"
#include "ReportXml_p.h"

// "htmltext" is the type name the PDF writer dispatches on.
CReportHtmlText::CReportHtmlText() : m_width(0), m_height(0) { m_typename = "htmltext"; }

CReportHtmlText::~CReportHtmlText() = default;

BOOL CReportHtmlText::Save(TiXmlElement* pElement) {
  if (!CReportItem::Save(pElement)) return FALSE;
  pElement->SetAttribute("width", m_width);
  pElement->SetAttribute("height", m_height);
  pElement->SetAttribute("fontname", static_cast<LPCTSTR>(m_fontname));
  // The HTML is stored as the element's text content rather than as an attribute; Load reads it
  // back with reportxml::Content.
  TiXmlText text(static_cast<LPCTSTR>(m_htmltext));
  pElement->InsertEndChild(text);
  return TRUE;
}

BOOL CReportHtmlText::Load(TiXmlElement* pElement) {
  if (!HasElementName(pElement) || !CReportItem::Load(pElement)) return FALSE;
  // Width and height go through the expression parser, so the template may give them as
  // expressions.
  m_width = ParseIntExpression(pElement->Attribute("width"));
  m_height = ParseIntExpression(pElement->Attribute("height"));
  m_fontname = reportxml::Text(pElement, "fontname");
  m_htmltext = reportxml::Content(pElement);
  // The geometry is refreshed only after every field has been read.
  UpdateGeometry();
  return TRUE;
}

void CReportHtmlText::CopyTo(CReportObject* pTarget) {
  auto* t = static_cast<CReportHtmlText*>(pTarget);
  if (t == nullptr) return;
  t->m_width = m_width;
  t->m_height = m_height;
  t->m_fontname = m_fontname;
  // m_pHtmlText is not copied; the PDF writer creates one for a clone when it needs the runs.
  t->m_htmltext = m_htmltext;
  CReportItem::CopyTo(pTarget);
}

CReportObject* CReportHtmlText::Clone() {
  auto* p = new CReportHtmlText;
  CopyTo(p);
  return p;
}

void CReportHtmlText::UpdateRegion(double scale) { SetBoxRegion(m_width, m_height, scale); }

void CReportHtmlText::ClampTo(int left, int top, int right, int bottom) {
  ClampBoxTo(m_width, m_height, left, top, right, bottom);
}

void CReportHtmlText::Draw(CDC* pDC, double scale, BOOL bShowHandles, BOOL bSelected) {
  if (pDC == nullptr || m_pParent == nullptr || m_pParent->m_pOwner == nullptr) return;
  // A box narrower or lower than one unit draws nothing.
  if (!CheckDisplayCondition() || m_width < 1 || m_height < 1) return;
  CReport* report = m_pParent->m_pOwner;
  CFont font;
  CFont* oldFont = nullptr;
  // The report's named font is selected while the renderer draws, when it can be made, and the
  // previous font is restored after.
  if (report->CreateGdiFont(pDC, m_fontname, &font, 0, scale)) oldFont = pDC->SelectObject(&font);
  CHtmlRenderer renderer(report->ExpandVariables(m_htmltext));
  // The box in device pixels at the view's scale, also used for the handles.
  CRect rect(ToDeviceX(m_x, scale), ToDeviceY(m_y, scale), ToDeviceX(m_x + m_width, scale),
             ToDeviceY(m_y + m_height, scale));
  renderer.SetPhysicalResolution(TRUE);
  renderer.SetScale(scale);
  renderer.Draw(pDC, &rect);
  if (oldFont != nullptr) pDC->SelectObject(oldFont);
  font.DeleteObject();
  // Handles sit at the four corners of the box.
  if (bShowHandles) {
    DrawHandle(pDC, rect.left, rect.top);
    DrawHandle(pDC, rect.right, rect.top);
    DrawHandle(pDC, rect.right, rect.bottom);
    DrawHandle(pDC, rect.left, rect.bottom);
  }
  if (bSelected) FrameSelection(pDC, scale);
}
