// Layout.cpp - the dialog-layout kit: anchored child windows, the size grip
// and the tracking-size limits.
//
// In platform/afx (toolkit-neutral, over the window calls). The
// background is erased whole: the toolkit paints double-buffered, so leaving
// the anchored children out (a flicker cure on Windows) gains nothing, and
// transparent children (texts, group boxes) need the background behind them.
#include "WndBackend_p.h"

#include <algorithm>

namespace {
POINT AnchorPoint(const RECT& total, ANCHOR a) {
  return POINT{total.left + MulDiv(total.right - total.left, a.cx, 100),
               total.top + MulDiv(total.bottom - total.top, a.cy, 100)};
}
}  // namespace

// ---- anchors ---------------------------------------------------------------------------------
void CResizableLayout::GetTotalClientRect(LPRECT lpRect) const {
  CWnd* w = GetResizableWnd();
  if (w != nullptr && w->m_hWnd != nullptr) {
    ::GetClientRect(w->m_hWnd, lpRect);
  } else {
    // With no window or no handle the rect is empty, so every anchor point falls at (0,0).
    SetRectEmpty(lpRect);
  }
}

// Records the child's offset from each of its two anchor points as measured now, so ArrangeLayout
// can keep those offsets when the client area changes size. Example: in a 400-wide client, a child
// spanning 10..390 with anchors cx 0 and cx 100 gets marginTL.cx 10 and marginBR.cx -10. At a
// width of 600 it then spans 10..590.
void CResizableLayout::AddAnchor(HWND hWnd, ANCHOR anchorTopLeft, ANCHOR anchorBottomRight) {
  CWnd* parent = GetResizableWnd();
  // An invalid child handle, or no parent window, records nothing.
  if (parent == nullptr || !::IsWindow(hWnd)) return;
  // With no second anchor, both corners follow the same point, so the child moves but keeps its
  // size.
  if (anchorBottomRight == NOANCHOR) anchorBottomRight = anchorTopLeft;
  RECT rc;
  ::GetWindowRect(hWnd, &rc);
  ::MapWindowPoints(nullptr, parent->m_hWnd, reinterpret_cast<LPPOINT>(&rc), 2);
  RECT total;
  GetTotalClientRect(&total);
  POINT tl = AnchorPoint(total, anchorTopLeft);
  POINT br = AnchorPoint(total, anchorBottomRight);
  AnchorInfo info = {
      hWnd, anchorTopLeft, anchorBottomRight, {rc.left - tl.x, rc.top - tl.y}, {rc.right - br.x, rc.bottom - br.y}};
  // Dropping any earlier entry first keeps one entry per window when a window is anchored again.
  RemoveAnchor(hWnd);
  m_anchors.push_back(info);
}

void CResizableLayout::AddAnchor(UINT nID, ANCHOR anchorTopLeft, ANCHOR anchorBottomRight) {
  CWnd* parent = GetResizableWnd();
  if (parent == nullptr) return;
  // A missing ID gives a null handle, which the HWND overload rejects through IsWindow.
  AddAnchor(::GetDlgItem(parent->m_hWnd, static_cast<int>(nID)), anchorTopLeft, anchorBottomRight);
}

// Erases the first entry for the handle. Returns FALSE when the window was not anchored.
BOOL CResizableLayout::RemoveAnchor(HWND hWnd) {
  auto it = std::find_if(m_anchors.begin(), m_anchors.end(), [hWnd](const AnchorInfo& a) { return a.hWnd == hWnd; });
  if (it == m_anchors.end()) return FALSE;
  m_anchors.erase(it);
  return TRUE;
}

BOOL CResizableLayout::RemoveAnchor(UINT nID) {
  CWnd* parent = GetResizableWnd();
  // Also FALSE when there is no parent window.
  return parent != nullptr && RemoveAnchor(::GetDlgItem(parent->m_hWnd, static_cast<int>(nID)));
}

void CResizableLayout::RemoveAllAnchors() { m_anchors.clear(); }

BOOL CResizableLayout::IsAnchored(HWND hWnd) const {
  return std::any_of(m_anchors.begin(), m_anchors.end(), [hWnd](const AnchorInfo& a) { return a.hWnd == hWnd; });
}

void CResizableLayout::ArrangeLayout() const {
  RECT total;
  GetTotalClientRect(&total);
  // A copy: moving a window may run code that changes the anchors.
  std::vector<AnchorInfo> anchors = m_anchors;
  for (const AnchorInfo& a : anchors) {
    // Destroyed children are skipped, but their entries stay in the list.
    if (!::IsWindow(a.hWnd)) continue;
    POINT tl = AnchorPoint(total, a.tl);
    POINT br = AnchorPoint(total, a.br);
    // When the client area shrinks below the margins this rect can be inverted. The width and
    // height passed to SetWindowPos are clamped at zero.
    RECT target = {tl.x + a.marginTL.cx, tl.y + a.marginTL.cy, br.x + a.marginBR.cx, br.y + a.marginBR.cy};
    CWnd* parent = GetResizableWnd();
    RECT cur;
    ::GetWindowRect(a.hWnd, &cur);
    if (parent != nullptr) ::MapWindowPoints(nullptr, parent->m_hWnd, reinterpret_cast<LPPOINT>(&cur), 2);
    // A child already at its target is not moved at all.
    if (EqualRect(&cur, &target)) continue;
    ::SetWindowPos(a.hWnd, nullptr, target.left, target.top,
                   std::max(0L, static_cast<long>(target.right - target.left)),
                   std::max(0L, static_cast<long>(target.bottom - target.top)), SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void CResizableLayout::EraseBackground(CDC* pDC) const {
  CWnd* w = GetResizableWnd();
  if (pDC == nullptr || w == nullptr) return;
  RECT rc;
  ::GetClientRect(w->m_hWnd, &rc);
  // Asks the window itself for its dialog brush, so a brush chosen by its own WM_CTLCOLORDLG
  // handler is used for the whole client area.
  HBRUSH br = reinterpret_cast<HBRUSH>(::SendMessage(w->m_hWnd, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(pDC->m_hDC),
                                                     reinterpret_cast<LPARAM>(w->m_hWnd)));
  // Without a brush from the handler, the button-face system colour is used.
  if (br == nullptr) br = ::GetSysColorBrush(COLOR_BTNFACE);
  ::FillRect(pDC->m_hDC, &rc, br);
}

// ---- size grip ---------------------------------------------------------------------------------
CResizableGrip::CResizableGrip() : m_hGrip(nullptr), m_nShowCount(0), m_bTriangular(TRUE), m_bTransparent(FALSE) {}
CResizableGrip::~CResizableGrip() = default;

BOOL CResizableGrip::CreateSizeGrip(BOOL bVisible, BOOL bTriangular, BOOL bTransparent) {
  CWnd* parent = GetResizableWnd();
  // The parent window must already exist.
  if (parent == nullptr || parent->m_hWnd == nullptr) return FALSE;
  m_bTriangular = bTriangular;
  m_bTransparent = bTransparent;
  // The show count starts at one or zero. Later Show/Hide calls add to or take from it.
  m_nShowCount = bVisible ? 1 : 0;
  int cx = ::GetSystemMetrics(SM_CXVSCROLL);
  int cy = ::GetSystemMetrics(SM_CYHSCROLL);
  // SBS_SIZEGRIP draws the triangular grip and SBS_SIZEBOX a plain box. The control is created
  // without WS_VISIBLE; UpdateSizeGrip places it and shows it.
  m_hGrip =
      ::CreateWindowEx(0, "ScrollBar", nullptr, WS_CHILD | WS_CLIPSIBLINGS | (bTriangular ? SBS_SIZEGRIP : SBS_SIZEBOX),
                       0, 0, cx, cy, parent->m_hWnd, nullptr, AfxGetInstanceHandle(), nullptr);
  if (m_hGrip == nullptr) return FALSE;
  UpdateSizeGrip();
  return TRUE;
}

void CResizableGrip::DestroySizeGrip() {
  if (m_hGrip != nullptr && ::IsWindow(m_hGrip)) ::DestroyWindow(m_hGrip);
  // The handle is cleared even when the window is already gone, so UpdateSizeGrip does nothing
  // afterwards.
  m_hGrip = nullptr;
}

// Each caller owns a bit in *pStatus, and the count rises only when that bit is newly set.
// Example: count 0, Show with mask 1 gives 1; a second Show with mask 1 leaves 1; Hide with mask 1
// gives 0.
void CResizableGrip::ShowSizeGrip(DWORD* pStatus, DWORD dwMask) {
  ASSERT(dwMask != 0);
  if (pStatus == nullptr) return;
  if (!(*pStatus & dwMask)) {
    *pStatus |= dwMask;
    ++m_nShowCount;
  }
}

void CResizableGrip::HideSizeGrip(DWORD* pStatus, DWORD dwMask) {
  ASSERT(dwMask != 0);
  if (pStatus == nullptr) return;
  if (*pStatus & dwMask) {
    *pStatus &= ~dwMask;
    --m_nShowCount;
  }
}

// The grip is visible while at least one show request is outstanding.
BOOL CResizableGrip::IsSizeGripVisible() const { return m_nShowCount > 0; }

// Overrides every outstanding request. The callers' status bits are left unchanged.
void CResizableGrip::SetSizeGripVisibility(BOOL bVisible) { m_nShowCount = bVisible ? 1 : 0; }

// Show, Hide and SetSizeGripVisibility only change the counter. This call applies it and pins the
// grip to the bottom-right corner at the top of the Z order, so it must follow parent resizes and
// visibility changes.
void CResizableGrip::UpdateSizeGrip() {
  CWnd* parent = GetResizableWnd();
  if (m_hGrip == nullptr || !::IsWindow(m_hGrip) || parent == nullptr) return;
  RECT rc;
  ::GetClientRect(parent->m_hWnd, &rc);
  int cx = ::GetSystemMetrics(SM_CXVSCROLL);
  int cy = ::GetSystemMetrics(SM_CYHSCROLL);
  ::SetWindowPos(m_hGrip, HWND_TOP, rc.right - cx, rc.bottom - cy, cx, cy, SWP_NOACTIVATE);
  ::ShowWindow(m_hGrip, IsSizeGripVisible() ? SW_SHOWNA : SW_HIDE);
}

// ---- tracking sizes ----------------------------------------------------------------------------
CResizableMinMax::CResizableMinMax() : m_bUseMinTrack(FALSE), m_bUseMaxTrack(FALSE), m_bUseMaxRect(FALSE) {}

void CResizableMinMax::MinMaxInfo(LPMINMAXINFO lpMMI) const {
  if (lpMMI == nullptr) return;
  // Only limits that have been set overwrite the structure. The other fields keep the values the
  // window system filled in.
  if (m_bUseMinTrack) lpMMI->ptMinTrackSize = {m_sizeMinTrack.cx, m_sizeMinTrack.cy};
  if (m_bUseMaxTrack) lpMMI->ptMaxTrackSize = {m_sizeMaxTrack.cx, m_sizeMaxTrack.cy};
  if (m_bUseMaxRect) {
    lpMMI->ptMaxPosition = {m_rcMaximized.left, m_rcMaximized.top};
    lpMMI->ptMaxSize = {m_rcMaximized.Width(), m_rcMaximized.Height()};
  }
}

void CResizableMinMax::SetMinTrackSize(const CSize& size) {
  m_bUseMinTrack = TRUE;
  m_sizeMinTrack = size;
}
// A reset clears only the flag. The stored size stays but is ignored by MinMaxInfo.
void CResizableMinMax::ResetMinTrackSize() { m_bUseMinTrack = FALSE; }
void CResizableMinMax::SetMaxTrackSize(const CSize& size) {
  m_bUseMaxTrack = TRUE;
  m_sizeMaxTrack = size;
}
void CResizableMinMax::ResetMaxTrackSize() { m_bUseMaxTrack = FALSE; }
void CResizableMinMax::SetMaximizedRect(const CRect& rc) {
  m_bUseMaxRect = TRUE;
  m_rcMaximized = rc;
}
void CResizableMinMax::ResetMaximizedRect() { m_bUseMaxRect = FALSE; }
