// ReportFont.cpp - named report fonts and their device fonts. In the report
// library.
#include "StdAfx.h"

#include "ReportFont.h"

#include "ReportObject.h"

#include "ReportXml_p.h"

#include <cmath>
#include <cstdlib>

CReportFont::CReportFont()
    : m_fontsize(0),
      m_bSizeInPoints(FALSE),
      m_bBold(FALSE),
      m_bItalic(FALSE),
      m_bUnderline(FALSE),
      m_bStrikethrough(FALSE) {}

BOOL CReportFont::Load(TiXmlElement* pElement) {
  if (pElement == nullptr) return FALSE;
  m_fontname = reportxml::Text(pElement, "fontname");
  m_typeface = reportxml::Text(pElement, "typeface");
  // fontsize is either a number with a "pt" suffix for points or a bare number in report units.
  CString size = reportxml::Text(pElement, "fontsize");
  size.MakeLower();
  // Lowercased first so "17PT" also counts as points.
  m_bSizeInPoints = size.GetLength() >= 2 && size.Right(2) == "pt";
  // TrimRight drops any trailing p and t characters, leaving "17" to parse.
  if (m_bSizeInPoints) size.TrimRight("pt");
  m_fontsize = ParseLeadingInt(size);
  // A flag is set only when reportxml::Upper of its attribute equals "TRUE"; anything else, or a
  // missing attribute, leaves it FALSE.
  m_bBold = reportxml::Upper(pElement, "isbold") == "TRUE";
  m_bItalic = reportxml::Upper(pElement, "isitalic") == "TRUE";
  m_bUnderline = reportxml::Upper(pElement, "isunderline") == "TRUE";
  m_bStrikethrough = reportxml::Upper(pElement, "isstrikethrough") == "TRUE";
  return TRUE;
}

BOOL CReportFont::Save(TiXmlElement* pElement) {
  if (pElement == nullptr) return FALSE;
  pElement->SetAttribute("fontname", static_cast<LPCTSTR>(m_fontname));
  pElement->SetAttribute("typeface", static_cast<LPCTSTR>(m_typeface));
  CString size;
  // The "pt" suffix is written back only for sizes in points, so Load reads the same form again.
  size.Format(m_bSizeInPoints ? "%dpt" : "%d", m_fontsize);
  pElement->SetAttribute("fontsize", static_cast<LPCTSTR>(size));
  pElement->SetAttribute("isbold", m_bBold ? "TRUE" : "FALSE");
  pElement->SetAttribute("isitalic", m_bItalic ? "TRUE" : "FALSE");
  pElement->SetAttribute("isunderline", m_bUnderline ? "TRUE" : "FALSE");
  pElement->SetAttribute("isstrikethrough", m_bStrikethrough ? "TRUE" : "FALSE");
  return TRUE;
}

namespace {
// A height in device pixels held to the coordinates' range: a template's
// font size may be any int, and scaled or taken through the device's
// resolution it may lie beyond int.
int HeldHeight(double pixels) {
  // Written as negated comparisons so NaN fails both and lands at the upper limit.
  if (!(pixels < REPORT_MAX_COORDINATE)) return REPORT_MAX_COORDINATE;
  if (!(pixels > -REPORT_MAX_COORDINATE)) return -REPORT_MAX_COORDINATE;
  return static_cast<int>(pixels);
}
}  // namespace

int CReportFont::CreateGdiFont(CDC* pDC, CFont* pFont, int angle, double scale) const {
  if (pFont == nullptr) return 0;
  // The old font is deleted first, so pFont holds no font after any return of 0.
  pFont->DeleteObject();
  if (pDC == nullptr || m_fontsize == 0) return 0;
  // The size times the scale, rounded by adding 0.5 before truncation.
  int h = HeldHeight(m_fontsize * scale + 0.5);
  int height = h;
  if (m_bSizeInPoints) {
    // Points through the device's physical resolution, as the printer and
    // the view agree on it.
    int vertSize = pDC->GetDeviceCaps(VERTSIZE);
    int vertRes = pDC->GetDeviceCaps(VERTRES);
    // VERTSIZE is in millimetres, and times 0.1/2.54 gives inches: 3508 pixels over 297 mm is
    // about 300 dpi. Without a physical size the logical dpi is used.
    double dpiY = vertSize > 0 ? vertRes / (vertSize * 0.1 / 2.54) : pDC->GetDeviceCaps(LOGPIXELSY);
    // Points to pixels is dpi times h over 72: 12 points at 300 dpi give 50 pixels.
    int pixels = HeldHeight(std::trunc(dpiY * 10.0 * h) / 720);
    CPoint pts[2] = {CPoint(0, pixels), CPoint(0, 0)};
    // The pixel height becomes a distance in the DC's logical units, measured between two
    // converted points.
    pDC->DPtoLP(pts, 2);
    // A negative height asks GDI for a character height, which matches the point size without
    // internal leading.
    height = -std::abs(pts[0].y - pts[1].y);
  }
  // A height of 0 would let GDI choose a default size, so no font is made.
  if (height == 0) return 0;
  if (!pFont->CreateFont(height, 0, angle, angle, m_bBold ? FW_BOLD : FW_NORMAL, static_cast<BYTE>(m_bItalic),
                         static_cast<BYTE>(m_bUnderline), static_cast<BYTE>(m_bStrikethrough), DEFAULT_CHARSET,
                         OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, m_typeface))
    return 0;
  return height;
}
