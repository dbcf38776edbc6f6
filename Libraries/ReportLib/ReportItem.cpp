// ReportItem.cpp - placed report items: coordinates, display conditions,
// design handles and line regions. In the report library.
#include "StdAfx.h"

#include "ReportItem.h"

#include "Report.h"
#include "ReportPage.h"
#include "win/NumberText.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

CReportItem::CReportItem() : m_pParent(nullptr), m_x(0), m_y(0), m_designcolor(RGB(255, 153, 69)) {}

CReportItem::~CReportItem() = default;

BOOL CReportItem::Save(TiXmlElement* pElement) {
  if (!CReportObject::Save(pElement)) return FALSE;
  pElement->SetAttribute("x", m_x);
  pElement->SetAttribute("y", m_y);
  return TRUE;
}

BOOL CReportItem::Load(TiXmlElement* pElement) {
  if (!CReportObject::Load(pElement)) return FALSE;
  m_x = ParseIntExpression(pElement->Attribute("x"));
  m_y = ParseIntExpression(pElement->Attribute("y"));
  return TRUE;
}

BOOL CReportItem::HasElementName(TiXmlElement* pElement) const {
  return pElement != nullptr && m_typename == pElement->Value();
}

void CReportItem::Draw(CDC*, double, BOOL, BOOL) {}

void CReportItem::CopyTo(CReportObject* pTarget) {
  CReportObject::CopyTo(pTarget);
  auto* t = static_cast<CReportItem*>(pTarget);
  if (t == nullptr) return;
  t->m_pParent = m_pParent;
  t->m_x = m_x;
  t->m_y = m_y;
  t->UpdateGeometry();
}

CReportObject* CReportItem::Clone() {
  auto* p = new CReportItem;
  CopyTo(p);
  return p;
}

void CReportItem::UpdateRegion(double) {}

void CReportItem::UpdateGeometry() {}

CReportItem* CReportItem::MoveBy(int dx, int dy) {
  m_x = ClampCoordinate(static_cast<long long>(m_x) + dx);
  m_y = ClampCoordinate(static_cast<long long>(m_y) + dy);
  return this;
}

void CReportItem::ClampTo(int left, int top, int right, int bottom) {
  if (m_x < left) m_x = left;
  if (m_x > right) m_x = right;
  if (m_y < top) m_y = top;
  if (m_y > bottom) m_y = bottom;
}

void CReportItem::ClampBoxTo(int& width, int& height, int left, int top, int right, int bottom) {
  CReportItem::ClampTo(left, top, right, bottom);
  // In 64 bits, limited as coordinates: the bounds may be any ints.
  auto coordinate = [](long long v) { return ClampCoordinate(v); };
  if (width < 1) width = coordinate(static_cast<long long>(right) - left);
  if (height < 1) height = coordinate(static_cast<long long>(bottom) - top);
  if (static_cast<long long>(m_x) + width > right) width = coordinate(static_cast<long long>(right) - m_x);
  if (static_cast<long long>(m_y) + height > bottom) height = coordinate(static_cast<long long>(bottom) - m_y);
}

void CReportItem::SetBoxRegion(int width, int height, double scale) {
  m_region.DeleteObject();
  const int right = ClampCoordinate(static_cast<long long>(m_x) + width);
  const int bottom = ClampCoordinate(static_cast<long long>(m_y) + height);
  m_region.CreateRectRgn(ToDeviceX(m_x, scale), ToDeviceY(bottom, scale), ToDeviceX(right, scale),
                         ToDeviceY(m_y, scale));
}

namespace {
// A drawing coordinate from a double: truncated toward zero, saturated well
// inside int (drawing adds and subtracts such values), 0 for no number.
int DeviceInt(double v) {
  const double kLimit = 1 << 28;
  if (!(v == v)) return 0;
  return static_cast<int>(std::min(kLimit, std::max(-kLimit, v)));
}
}  // namespace

int CReportItem::ToDeviceX(int x, double scale) const {
  if (m_pParent == nullptr) return x;
  return DeviceInt((static_cast<double>(x) + m_pParent->m_leftborder) * scale + 0.5);
}

int CReportItem::ToDeviceY(int y, double scale) const {
  if (m_pParent == nullptr) return y;
  return DeviceInt(-(static_cast<double>(y) + m_pParent->m_topborder) * scale + 0.5);
}

CRect CReportItem::PageWindow(double scale) const {
  if (m_pParent == nullptr) return CRect(0, 0, 0, 0);
  // The page from its top-left corner (the borders are inside it), in
  // drawing coordinates where y grows upwards; a side below 1 (a template
  // without one) counts as the largest page's.
  auto side = [](int v) {
    return static_cast<double>(v >= 1 ? std::min(v, REPORT_MAX_PAGE_SIZE) : REPORT_MAX_PAGE_SIZE);
  };
  return CRect(-1, DeviceInt(-side(m_pParent->m_height) * scale - 1), DeviceInt(side(m_pParent->m_width) * scale + 1),
               1);
}

BOOL CReportItem::CreatePageRegion(CRgn& region, const CPoint* p, int count, double scale) const {
  region.DeleteObject();
  if (m_pParent == nullptr) return region.CreatePolygonRgn(p, count, WINDING);
  std::vector<CPoint> clipped = ClipPolygon(p, count, PageWindow(scale));
  if (clipped.size() < 3) return region.CreateRectRgn(0, 0, 0, 0);
  return region.CreatePolygonRgn(clipped.data(), static_cast<int>(clipped.size()), WINDING);
}

std::vector<CPoint> ClipPolygon(const CPoint* p, int count, const CRect& window) {
  // Sutherland-Hodgman: the polygon cut by each side of the window in turn.
  std::vector<std::pair<double, double>> poly;
  for (int i = 0; i < count; ++i) poly.emplace_back(p[i].x, p[i].y);
  const double bounds[4] = {static_cast<double>(window.left), static_cast<double>(window.top),
                            static_cast<double>(window.right), static_cast<double>(window.bottom)};
  for (int side = 0; side < 4 && !poly.empty(); ++side) {
    const bool lower = side < 2;  // left and top keep what lies above the bound
    const int axis = side % 2;    // 0: x, 1: y
    auto inside = [&](const std::pair<double, double>& q) {
      double v = axis == 0 ? q.first : q.second;
      return lower ? v >= bounds[side] : v <= bounds[side];
    };
    std::vector<std::pair<double, double>> out;
    for (size_t i = 0; i < poly.size(); ++i) {
      const auto& a = poly[i];
      const auto& b = poly[(i + 1) % poly.size()];
      if (inside(a)) out.push_back(a);
      if (inside(a) != inside(b)) {
        double av = axis == 0 ? a.first : a.second, bv = axis == 0 ? b.first : b.second;
        double t = (bounds[side] - av) / (bv - av);
        out.emplace_back(a.first + t * (b.first - a.first), a.second + t * (b.second - a.second));
      }
    }
    poly.swap(out);
  }
  std::vector<CPoint> result;
  for (const auto& q : poly)
    result.emplace_back(DeviceInt(std::floor(q.first + 0.5)), DeviceInt(std::floor(q.second + 0.5)));
  return result;
}

// ---- display conditions ---------------------------------------------------------------------

BOOL CReportItem::CheckDisplayCondition() {
  if (m_displaycondition.IsEmpty()) return TRUE;
  CString rest = m_displaycondition;
  BOOL result = TRUE;
  bool joinAnd = true;
  while (!rest.IsEmpty()) {
    int a = rest.Find(" AND ");
    int o = rest.Find(" OR ");
    CString term;
    bool nextAnd = joinAnd;
    if (a < 0 && o < 0) {
      term = rest;
      rest.Empty();
    } else if (o < 0 || (a >= 0 && a < o)) {
      term = rest.Left(a);
      rest = rest.Mid(a + 5);
      nextAnd = true;
    } else {
      term = rest.Left(o);
      rest = rest.Mid(o + 4);
      nextAnd = false;
    }
    if (joinAnd) {
      if (result) result = EvaluateConditionTerm(term);
    } else {
      if (!result) result = EvaluateConditionTerm(term);
    }
    joinAnd = nextAnd;
  }
  return result;
}

BOOL IsNumber(const CString& text) {
  const char sep = CurrentDecimalSeparator();
  bool seenSep = false;
  for (int i = 0; i < text.GetLength(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') continue;
    if (c == sep && !seenSep) {
      seenSep = true;
      continue;
    }
    if ((c == '+' || c == '-') && i == 0) continue;
    return FALSE;
  }
  return TRUE;
}

BOOL CReportItem::EvaluateConditionTerm(const CString& termIn) {
  if (termIn.IsEmpty()) return TRUE;
  if (m_pParent == nullptr || m_pParent->m_pOwner == nullptr) return TRUE;
  static const char* const kOps[] = {"!=", "==", ">=", ">", "<=", "<"};
  CString name = termIn;
  CString cmp;
  int op = -1;
  for (int i = 0; i < 6; ++i) {
    int at = termIn.Find(kOps[i]);
    if (at > 0) {
      op = i;
      name = termIn.Left(at);
      cmp = termIn.Mid(at + static_cast<int>(std::strlen(kOps[i])));
      break;
    }
  }
  bool invert = false;
  if (op < 0 && !name.IsEmpty() && name[0] == '!') {
    name.TrimLeft('!');
    invert = true;
  }
  CString value = m_pParent->m_pOwner->GetVariable(name);
  BOOL r;
  if (cmp.IsEmpty()) {
    r = !value.IsEmpty();
  } else if (IsNumber(value) && IsNumber(cmp)) {
    // Both are numbers in the locale's notation (IsNumber).
    const char sep = CurrentDecimalSeparator();
    double a = ParseDouble(value, sep);
    double b = ParseDouble(cmp, sep);
    switch (op) {
      case 0: r = a != b; break;
      case 1: r = a == b; break;
      case 2: r = a >= b; break;
      case 3: r = a > b; break;
      case 4: r = a <= b; break;
      default: r = a < b; break;
    }
  } else {
    int c = std::strcmp(value, cmp);
    switch (op) {
      case 0: r = c != 0; break;
      case 1: r = c == 0; break;
      case 2: r = c >= 0; break;
      case 3: r = c > 0; break;
      case 4: r = c <= 0; break;
      default: r = c < 0; break;
    }
  }
  return invert ? !r : r;
}

// ---- design aids ------------------------------------------------------------------------------

void CReportItem::DrawHandle(CDC* pDC, int x, int y) {
  if (pDC == nullptr) return;
  CPen pen(PS_SOLID, 0, RGB(200, 30, 30));
  CPen* old = pDC->SelectObject(&pen);
  pDC->SetPixel(x, y, RGB(200, 30, 30));
  pDC->Rectangle(x - 50, y - 50, x + 50, y + 50);
  pDC->SelectObject(old);
}

BOOL CReportItem::BuildLineRegion(CRgn& region, int x1, int y1, int x2, int y2, int width, double scale) {
  // The corners below are sums of coordinates and the half width.
  x1 = ClampCoordinate(x1), y1 = ClampCoordinate(y1), x2 = ClampCoordinate(x2), y2 = ClampCoordinate(y2);
  int h = ClampCoordinate(width) / 2;
  if (h < 5) h = 5;
  CPoint p[4];
  if (y1 == y2) {
    int s = x1 < x2 ? 1 : -1;
    p[0] = CPoint(x1 - s * h, y1 + h);
    p[1] = CPoint(x2 + s * h, y1 + h);
    p[2] = CPoint(x2 + s * h, y2 - h);
    p[3] = CPoint(x1 - s * h, y2 - h);
  } else {
    if (x1 < x2) {
      p[0].x = x1 - h, p[1].x = x1 + h, p[2].x = x2 + h, p[3].x = x2 - h;
    } else {
      p[0].x = x1 + h, p[1].x = x1 - h, p[2].x = x2 - h, p[3].x = x2 + h;
    }
    if (y1 < y2) {
      p[0].y = p[1].y = y1 - h;
      p[2].y = p[3].y = y2 + h;
    } else {
      p[0].y = p[1].y = y1 + h;
      p[2].y = p[3].y = y2 - h;
    }
  }
  for (CPoint& q : p) q = CPoint(ToDeviceX(q.x, scale), ToDeviceY(q.y, scale));
  if (x1 == x2 || y1 == y2) return CreateUprightRegion(region, p, scale);
  return CreatePageRegion(region, p, 4, scale);
}

BOOL CReportItem::CreateUprightRegion(CRgn& region, const CPoint* p, double scale) const {
  region.DeleteObject();
  CRect box(std::min({p[0].x, p[1].x, p[2].x, p[3].x}), std::min({p[0].y, p[1].y, p[2].y, p[3].y}),
            std::max({p[0].x, p[1].x, p[2].x, p[3].x}), std::max({p[0].y, p[1].y, p[2].y, p[3].y}));
  if (m_pParent != nullptr) {
    const CRect window = PageWindow(scale);
    box = CRect(std::max(box.left, window.left), std::max(box.top, window.top), std::min(box.right, window.right),
                std::min(box.bottom, window.bottom));
    if (box.left >= box.right || box.top >= box.bottom) return region.CreateRectRgn(0, 0, 0, 0);
  }
  return region.CreateRectRgn(box.left, box.top, box.right, box.bottom);
}

void CReportItem::FrameSelection(CDC* pDC, double scale) {
  if (pDC == nullptr) return;
  UpdateRegion(scale);
  if (m_region.GetSafeHandle() == nullptr) return;
  CBrush brush(m_designcolor);
  pDC->FrameRgn(&m_region, &brush, 5, 5);
}
