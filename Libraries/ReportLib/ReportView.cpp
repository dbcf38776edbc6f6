// ReportView.cpp - the report page view: painting through an off-screen
// bitmap, fit-to-window zoom, scroll bars, scrolling and the wheel. In the
// report library.
#include "StdAfx.h"

#include "ReportView.h"

#include "Report.h"
#include "ReportPage.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CReportView, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {
const int kLineStep = 50;

// 0.01 mm to pixels at the DC's resolution.
int HimetricToPixels(int himetric, int dpi) { return MulDiv(himetric, dpi, 2540); }
int PixelsToHimetric(int pixels, int dpi) { return dpi > 0 ? MulDiv(pixels, 2540, dpi) : 0; }
}  // namespace

CReportView::CReportView()
    : m_pReport(nullptr), m_pageSize(0, 0), m_scrollPos(0, 0), m_bFitToWindow(FALSE), m_nPage(0), m_dZoom(1.0) {}

CReportView::~CReportView() = default;

void CReportView::SetReport(CReport* pReport) {
  m_pReport = pReport;
  if (m_pReport == nullptr) return;
  if (m_pReport->GetPageCount() == 0) m_pReport->BuildPages();
  int count = m_pReport->GetPageCount();
  if (m_nPage < 0 && count > 0) m_nPage = 0;
  if (m_nPage >= count) m_nPage = count - 1;
}

int CReportView::GetPageCount() const { return m_pReport != nullptr ? m_pReport->GetPageCount() : 0; }

void CReportView::SetPage(int nPage) {
  if (nPage < 1) nPage = 1;
  if (m_pReport != nullptr && nPage > m_pReport->GetPageCount()) nPage = m_pReport->GetPageCount();
  if (nPage == GetPage()) return;
  m_nPage = nPage - 1;
  if (GetSafeHwnd() != nullptr) Invalidate(TRUE);
}

void CReportView::SetFitToWindow(BOOL bFit) {
  m_bFitToWindow = bFit;
  if (GetSafeHwnd() != nullptr) Invalidate(TRUE);
}

void CReportView::SetZoom(double zoom, BOOL bRedraw) {
  zoom = std::min(1000.0, std::max(0.001, zoom));
  if (zoom == m_dZoom) return;
  m_dZoom = zoom;
  if (bRedraw && GetSafeHwnd() != nullptr) Invalidate(TRUE);
}

BOOL CReportView::OnEraseBkgnd(CDC*) { return TRUE; }

CReportPage* CReportView::ShownPage() const {
  if (m_pReport == nullptr || m_nPage < 0 || m_nPage >= m_pReport->GetPageCount()) return nullptr;
  return m_pReport->m_pages[m_nPage];
}

CSize CReportView::WithoutBars(int cx, int cy) const {
  const DWORD style = GetStyle();
  return CSize(cx + ((style & WS_VSCROLL) ? GetSystemMetrics(SM_CXVSCROLL) : 0),
               cy + ((style & WS_HSCROLL) ? GetSystemMetrics(SM_CYHSCROLL) : 0));
}

void CReportView::UpdatePageSize() {
  const CReportPage* page = ShownPage();
  if (page == nullptr || GetSafeHwnd() == nullptr) return;
  CClientDC dc(this);
  const int dpiX = dc.GetDeviceCaps(LOGPIXELSX);
  const int dpiY = dc.GetDeviceCaps(LOGPIXELSY);
  auto sizeAt = [&](double zoom) {
    return CSize(HimetricToPixels(static_cast<int>(page->m_width * 10 * zoom), dpiX),
                 HimetricToPixels(static_cast<int>(page->m_height * 10 * zoom), dpiY));
  };
  // A page without width keeps the zoom rather than dividing by zero.
  if (m_bFitToWindow && page->m_width > 0) {
    // Fitted to the width the area has without bars; a page then taller
    // than the area is fitted to the width beside the vertical bar and
    // scrolls. One that would fit beside the bar but not without it is
    // fitted to the area's height, so that no bar shows for nothing.
    CRect client;
    GetClientRect(&client);
    const CSize full = WithoutBars(client.Width(), client.Height());
    auto zoomForWidth = [&](int cx) { return PixelsToHimetric(cx, dpiX) / (page->m_width * 10.0); };
    double zoom = zoomForWidth(full.cx);
    if (sizeAt(zoom).cy > full.cy) {
      const double besideBar = zoomForWidth(full.cx - GetSystemMetrics(SM_CXVSCROLL));
      if (sizeAt(besideBar).cy > full.cy) {
        zoom = besideBar;
      } else if (page->m_height > 0) {
        zoom = PixelsToHimetric(full.cy, dpiY) / (page->m_height * 10.0);
      }
    }
    m_dZoom = zoom;
  }
  m_pageSize = sizeAt(m_dZoom);
}

void CReportView::OnPaint() {
  CPaintDC dc(this);
  CReportPage* page = ShownPage();
  CRect client;
  if (page == nullptr) {
    GetClientRect(&client);
    dc.FillSolidRect(&client, RGB(255, 255, 255));
    return;
  }
  // The bars first, so that the page is drawn for the area they leave.
  UpdatePageSize();
  GetClientRect(&client);
  UpdateScrollBars(client.Width(), client.Height());
  GetClientRect(&client);
  CDC mem;
  mem.CreateCompatibleDC(&dc);

  // The bitmap covers the client area only: the page is drawn shifted by
  // the scroll position, so a high zoom needs no page-sized bitmap.
  CBitmap bitmap;
  CBitmap* old = nullptr;
  BOOL drawn =
      client.Width() > 0 && client.Height() > 0 && bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
  if (drawn) {
    old = mem.SelectObject(&bitmap);
    // Fitted to the window, the room beside or below the fitted page (the
    // window's shape is not the page's) shows the page's own background, so
    // that no band appears inside the view; at a set zoom the button face
    // shows where the page ends.
    mem.FillSolidRect(&client, m_bFitToWindow ? page->m_backgroundcolor : GetSysColor(COLOR_BTNFACE));
    mem.SetViewportOrg(-m_scrollPos.x, -m_scrollPos.y);
    m_pReport->DrawPage(&mem, m_nPage, nullptr, m_dZoom, FALSE);
    mem.SetMapMode(MM_TEXT);
    mem.SetViewportOrg(0, 0);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
    mem.SelectObject(old);
  } else {
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  }
  bitmap.DeleteObject();
  mem.DeleteDC();
}

void CReportView::UpdateScrollBar(int nBar, BOOL bShow, int clientExtent, int pageExtent, int& pos) {
  if (bShow) {
    ShowScrollBar(nBar, TRUE);
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = pageExtent;
    si.nPage = static_cast<UINT>(std::max(clientExtent, 0));
    si.nPos = pos;
    SetScrollInfo(nBar, &si, TRUE);
  } else {
    ShowScrollBar(nBar, FALSE);
    pos = 0;
  }
}

void CReportView::UpdateScrollBars(int cx, int cy) {
  if (GetSafeHwnd() == nullptr) return;
  // Decided for the area without bars, whichever show now: a bar needed
  // only because the other one takes room is added, and one that shows
  // only because the area was measured with a bar in it is not.
  const int cxBar = GetSystemMetrics(SM_CXVSCROLL);
  const int cyBar = GetSystemMetrics(SM_CYHSCROLL);
  const CSize full = WithoutBars(cx, cy);
  const int cxFull = full.cx;
  const int cyFull = full.cy;
  bool horz = m_pageSize.cx > cxFull;
  bool vert = m_pageSize.cy > cyFull;
  if (vert && !horz) horz = m_pageSize.cx > cxFull - cxBar;
  if (horz && !vert) vert = m_pageSize.cy > cyFull - cyBar;
  UpdateScrollBar(SB_HORZ, horz, cxFull - (vert ? cxBar : 0), m_pageSize.cx, m_scrollPos.x);
  UpdateScrollBar(SB_VERT, vert, cyFull - (horz ? cyBar : 0), m_pageSize.cy, m_scrollPos.y);
}

void CReportView::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A fitted page takes its new zoom at once, so the bars follow the size
  // the page will have, not the one it was last painted at.
  if (m_bFitToWindow) UpdatePageSize();
  int maxX = std::max(m_pageSize.cx - cx, 0);
  int maxY = std::max(m_pageSize.cy - cy, 0);
  if (m_scrollPos.x > maxX) {
    ScrollWindow(m_scrollPos.x - maxX, 0);
    m_scrollPos.x = maxX;
  }
  if (m_scrollPos.y > maxY) {
    ScrollWindow(0, m_scrollPos.y - maxY);
    m_scrollPos.y = maxY;
  }
  UpdateScrollBars(cx, cy);
}

int CReportView::ScrollTarget(UINT nSBCode, UINT nPos, int pos, int pageExtent, int clientExtent) {
  // The end position; never below 0 when the page fits.
  int end = std::max(pageExtent + 1 - clientExtent, 0);
  switch (nSBCode) {
    case SB_LINEUP: return std::max(pos - kLineStep, 0);
    case SB_LINEDOWN: return std::min(pos + kLineStep, end);
    case SB_PAGEUP: return std::max(pos - end, 0);
    case SB_PAGEDOWN: return end;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return std::min(static_cast<int>(nPos), end);
    case SB_TOP: return 0;
    case SB_BOTTOM: return end;
    default: return pos;
  }
}

void CReportView::ScrollAxis(bool bHorizontal, UINT nSBCode, UINT nPos) {
  CRect client;
  GetClientRect(&client);
  int& current = bHorizontal ? m_scrollPos.x : m_scrollPos.y;
  int pos = bHorizontal ? ScrollTarget(nSBCode, nPos, current, m_pageSize.cx, client.Width())
                        : ScrollTarget(nSBCode, nPos, current, m_pageSize.cy, client.Height());
  if (pos == current) return;
  int delta = pos - current;
  current = pos;
  UpdateScrollBars(client.Width(), client.Height());
  if (bHorizontal)
    ScrollWindow(-delta, 0);
  else
    ScrollWindow(0, -delta);
}

void CReportView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (pScrollBar == nullptr) ScrollAxis(true, nSBCode, nPos);
}

void CReportView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (pScrollBar == nullptr) ScrollAxis(false, nSBCode, nPos);
}

BOOL CReportView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  OnVScroll(zDelta < 0 ? SB_LINEDOWN : SB_LINEUP, 0, nullptr);
  return CWnd::OnMouseWheel(nFlags, zDelta, pt);
}

void CReportView::OnLButtonDown(UINT nFlags, CPoint point) {
  SetFocus();
  CWnd::OnLButtonDown(nFlags, point);
}
