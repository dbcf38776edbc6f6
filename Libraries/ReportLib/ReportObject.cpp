// ReportObject.cpp - the root of the report elements and the shared small
// languages (integer expressions, colours, rotation). In the report library.
#include "StdAfx.h"

#include "ReportObject.h"

#include "HtmlRenderer.h"
#include "win/NumberText.h"

#include <tinyxml.h>

#include <algorithm>
#include <climits>
#include <cmath>

CReportObject::CReportObject() : m_typename("base"), m_number(-1), m_sortorder(-1) {}

BOOL CReportObject::Save(TiXmlElement* pElement) {
  if (pElement == nullptr) return FALSE;
  pElement->SetAttribute("sortorder", m_sortorder);
  pElement->SetAttribute("displaycondition", static_cast<LPCTSTR>(m_displaycondition));
  return TRUE;
}

BOOL CReportObject::Load(TiXmlElement* pElement) {
  if (pElement == nullptr) return FALSE;
  m_sortorder = ParseLeadingInt(pElement->Attribute("sortorder"));
  const char* cond = pElement->Attribute("displaycondition");
  m_displaycondition = cond != nullptr ? cond : "";
  return TRUE;
}

void CReportObject::Draw(CDC*, double, BOOL, BOOL) {}

void CReportObject::CopyTo(CReportObject* pTarget) {
  if (pTarget == nullptr) return;
  pTarget->m_number = m_number;
  pTarget->m_sortorder = m_sortorder;
  pTarget->m_displaycondition = m_displaycondition;
}

CReportObject* CReportObject::Clone() {
  auto* p = new CReportObject;
  CopyTo(p);
  return p;
}

int ParseLeadingInt(LPCTSTR text) {
  // Reading stops at the first non-digit, as the templates' integers want;
  // values beyond 32 bits are cut to the range instead of wrapping.
  return ParseInt(text);
}

int ParseIntExpression(LPCTSTR text) {
  if (text == nullptr) return 0;
  long long sum = 0;
  CString acc;
  // Each term has at most 18 digits and the running sum is held within
  // 10^18, so no sum of any number of terms overflows.
  const long long kSumLimit = 1000000000000000000LL;
  auto add = [&](const CString& a) {
    sum += ParseClampedInteger(a, LONG_MIN, LONG_MAX);
    sum = std::min(kSumLimit, std::max(-kSumLimit, sum));
  };
  for (const char* p = text; *p != '\0'; ++p) {
    char c = *p;
    if (c >= '0' && c <= '9') {
      if (acc.GetLength() < 18) acc += c;  // beyond 18 digits the value is already out of range
    } else if (c == '+' || c == '-') {
      add(acc);
      acc = CString(c);
    }
  }
  add(acc);
  return ClampCoordinate(sum);
}

int ClampCoordinate(long long value) {
  if (value > REPORT_MAX_COORDINATE) return REPORT_MAX_COORDINATE;
  if (value < -REPORT_MAX_COORDINATE) return -REPORT_MAX_COORDINATE;
  return static_cast<int>(value);
}

// The report's colour syntax is the HTML renderer's: one reading for both.
COLORREF ParseColor(LPCTSTR text) { return CHtmlRenderer::ParseColor(text); }

void RotatePoint(int cx, int cy, CPoint& pt, double angle) {
  const double kPi = 3.14159265359;
  double dx = pt.x - cx;
  double dy = pt.y - cy;
  int r = static_cast<int>(std::floor(std::sqrt(dx * dx + dy * dy) + 0.5));
  if (r == 0) return;
  double e = dy / r;
  if (e < -1.0 || e > 1.0) return;
  double a0 = 90.0 - std::acos(e) * 180.0 / kPi;
  double theta = ((360.0 - angle) + a0) * kPi / 180.0;
  pt.x = cx + static_cast<int>(std::floor(std::cos(theta) * r + 0.5));
  pt.y = cy + static_cast<int>(std::floor(std::sin(theta) * r + 0.5));
}
