// qnBaseDialog.cpp - the paged base dialog: creation (resizable frame, size
// grip, designed size), resizing and scrolling, the page switch, command
// routing of the page buttons, the keyboard rules, the host layout, the
// toolbar and the command states.
//
// In Libraries/Dialogs.
#include "qnBaseDialog.h"

#include "qnToolBar.h"

#include <algorithm>

namespace {
// The update question for a toolbar button: its enabled state, written only
// when it changes.
class CToolBarCmdUI : public CCmdUI {
 public:
  explicit CToolBarCmdUI(qnBaseDialog* pDialog) : m_pDialog(pDialog) {}
  void Enable(BOOL bOn) override {
    qnToolBar* pToolBar = m_pDialog->GetToolBar();
    if (pToolBar == nullptr || !::IsWindow(pToolBar->m_hWnd)) return;
    // Both sides are negated so that any nonzero BOOL counts as enabled: with IsButtonEnabled TRUE
    // and bOn 5, !TRUE and !5 are both 0, so nothing is written. Only a real change reaches
    // SetToolBarButtonState.
    if (!pToolBar->IsButtonEnabled(static_cast<int>(m_nID)) != !bOn) m_pDialog->SetToolBarButtonState(m_nID, bOn);
  }

 private:
  // The dialog whose toolbar is updated; this object does not delete it.
  qnBaseDialog* m_pDialog;
};
}  // namespace

PAGEBUTTONINFO::PAGEBUTTONINFO()
    : m_pPage(nullptr),
      m_nCommandId(0),
      m_hIcon(nullptr),
      m_bCheckGroup(FALSE),
      m_bDropDown(FALSE),
      m_bSeparatorBefore(FALSE) {}

IMPLEMENT_DYNAMIC(qnBaseDialog, CDialog)

BEGIN_MESSAGE_MAP(qnBaseDialog, CDialog)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_ERASEBKGND()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_MESSAGE(WM_KICKIDLE, &qnBaseDialog::OnKickIdle)
ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

qnBaseDialog::qnBaseDialog(UINT nIDTemplate, CWnd* pParent, BOOL bScrollable) : CDialog(nIDTemplate, pParent) {
  // Both constructors share Construct, so a dialog built from a template and one built without it
  // start from the same defaults.
  Construct(bScrollable);
}

qnBaseDialog::qnBaseDialog(BOOL bScrollable) : CDialog() { Construct(bScrollable); }

void qnBaseDialog::Construct(BOOL bScrollable) {
  m_bBlockEscape = TRUE;
  m_bEnterAsTab = TRUE;
  // PreTranslateMessage turns Enter into this key, so by default Enter moves the focus on like
  // Tab.
  m_nEnterKey = VK_TAB;
  m_bScrollable = bScrollable;
  // This value goes to HideSizeGrip and ShowSizeGrip, which keep it up to date as OnSize hides and
  // shows the grip.
  m_dwGripState = 1;
  m_sizeMin = CSize(0, 0);
  m_ptScroll = CPoint(0, 0);
  m_pToolBar = nullptr;
  m_pBottomBar = nullptr;
  m_bShowToolBar = FALSE;
  m_bShowBottomBar = FALSE;
  m_pActivePage = nullptr;
  // The dialog's own button entry names this dialog as its page, so a host can switch to it like
  // any other page.
  m_ButtonInfo.m_pPage = this;
  // Set by InitLayout; until then, CreatePageToolBar leaves the sizing of a new toolbar to
  // InitLayout.
  m_bLaidOut = FALSE;
  // Guards UpdateScrollBars against the WM_SIZE it causes itself.
  m_bUpdatingBars = FALSE;
}

qnBaseDialog::~qnBaseDialog() {
  // The window normally went first (WM_DESTROY deleted the bars); a dialog
  // object that outlives no window still frees them.
  delete m_pToolBar;
  m_pToolBar = nullptr;
  delete m_pBottomBar;
  m_pBottomBar = nullptr;
}

// ---- the page operations ---------------------------------------------------------------------
BOOL qnBaseDialog::OnEnterPage() { return TRUE; }
BOOL qnBaseDialog::OnLeavePage() { return TRUE; }

// The default allows the switch and clears the error. A page that refuses sets *pError, and that
// number reaches OnPageChangeFailed.
BOOL qnBaseDialog::CanEnterPage(int* pError) {
  if (pError != nullptr) *pError = 0;
  return TRUE;
}

BOOL qnBaseDialog::CanLeavePage(int* pError) {
  if (pError != nullptr) *pError = 0;
  return TRUE;
}

void qnBaseDialog::OnPageChanged() {}
void qnBaseDialog::OnPageChangeFailed(int) {}

BOOL qnBaseDialog::SetActivePage(qnBaseDialog* pPage) {
  // Switching to the page that is already active runs no checks or hooks.
  if (pPage == m_pActivePage) return TRUE;
  int nError = 0;
  if (m_pActivePage != nullptr && !m_pActivePage->CanLeavePage(&nError)) {
    // On a refusal nothing has changed yet, and the toolbar's check marks go back to the page that
    // is still active.
    UpdatePageButtons();
    OnPageChangeFailed(nError);
    return FALSE;
  }
  // Cleared again so that the enter check does not see a code written by a leave check that
  // succeeded.
  nError = 0;
  if (pPage != nullptr && !pPage->CanEnterPage(&nError)) {
    UpdatePageButtons();
    OnPageChangeFailed(nError);
    return FALSE;
  }
  qnBaseDialog* pOld = m_pActivePage;
  // The new page is recorded before the hooks run, so OnLeavePage and OnEnterPage already see it
  // as active. A page without a window is still switched; only the show and hide steps are
  // skipped.
  m_pActivePage = pPage;
  if (pOld != nullptr) {
    pOld->OnLeavePage();
    if (pOld->m_hWnd != nullptr) pOld->ShowWindow(SW_HIDE);
  }
  if (pPage != nullptr) {
    pPage->OnEnterPage();
    if (pPage->m_hWnd != nullptr) {
      pPage->ShowWindow(SW_SHOW);
      pPage->SetFocus();
    }
    // Runs only when a page becomes active; switching to no page (as OnDestroy does) skips it.
    OnPageChanged();
  }
  UpdatePageButtons();
  return TRUE;
}

void qnBaseDialog::UpdatePageButtons() {
  if (m_pToolBar == nullptr || m_pToolBar->m_hWnd == nullptr) return;
  for (INT_PTR i = 0; i < m_arrPages.GetSize(); ++i) {
    qnBaseDialog* pPage = m_arrPages[i];
    // Exactly the active page's command button ends up checked; every other page button is
    // unchecked.
    m_pToolBar->CheckButton(static_cast<int>(pPage->m_ButtonInfo.m_nCommandId), pPage == m_pActivePage);
  }
}

// ---- commands and keys -------------------------------------------------------------------------
BOOL qnBaseDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The first button with this command id decides. Only a button that has no command text and does
  // have a page switches pages; any other command goes to CDialog.
  for (INT_PTR i = 0; i < m_arrButtons.GetSize(); ++i) {
    const PAGEBUTTONINFO& b = m_arrButtons[i];
    if (b.m_nCommandId != wParam) continue;
    if (b.m_strCommand.IsEmpty() && b.m_pPage != nullptr) {
      // Copied first: the switch may rebuild the button array.
      qnBaseDialog* pPage = b.m_pPage;
      SetActivePage(pPage);
      return TRUE;
    }
    break;
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL qnBaseDialog::PreTranslateMessage(MSG* pMsg) {
  // Enter is replaced unless the focus is a combo box whose list is dropped down or a window with
  // ES_WANTRETURN. Escape is swallowed, so it never closes the dialog.
  if ((m_bBlockEscape || m_bEnterAsTab) && pMsg->message == WM_KEYDOWN) {
    if (pMsg->wParam == VK_RETURN && m_bEnterAsTab) {
      CWnd* pFocus = GetFocus();
      BOOL bKeep = FALSE;
      if (pFocus != nullptr) {
        if (pFocus->IsKindOf(RUNTIME_CLASS(CComboBox)) && static_cast<CComboBox*>(pFocus)->GetDroppedState()) {
          bKeep = TRUE;
        } else if (pFocus->GetStyle() & ES_WANTRETURN) {
          bKeep = TRUE;
        }
      }
      if (!bKeep) pMsg->wParam = m_nEnterKey;
    } else if (pMsg->wParam == VK_ESCAPE && m_bBlockEscape) {
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(pMsg);
}

// ---- creation, size, scrolling -------------------------------------------------------------------
int qnBaseDialog::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // As on Windows, styles added to the creation structure here do not give
  // the window scroll bars; UpdateScrollBars shows them when they are needed.
  if (m_bScrollable) lpCreateStruct->style |= WS_HSCROLL | WS_VSCROLL;
  // Returning -1 makes the window's creation fail.
  if (CDialog::OnCreate(lpCreateStruct) == -1) return -1;
  CRect rc;
  GetClientRect(&rc);
  // A top-level dialog becomes a resizable popup. Its window is then grown by the frame, so the
  // client area keeps the size it was designed with.
  if (!(GetStyle() & WS_CHILD)) {
    ModifyStyle(DS_MODALFRAME, WS_POPUP | WS_THICKFRAME);
    CRect rw = rc;
    ::AdjustWindowRectEx(&rw, GetStyle(), ::GetMenu(m_hWnd) != nullptr, GetExStyle());
    SetWindowPos(nullptr, 0, 0, rw.Width(), rw.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    SetMinTrackSize(rc.Size());
  }
  // The designed client size: scrolling, the scroll bars and GetTotalClientRect all measure
  // against it.
  m_sizeMin = rc.Size();
  // Failing to create the size grip fails the whole creation. A child dialog gets a grip that is
  // not shown.
  if (!CreateSizeGrip(!(GetStyle() & WS_CHILD), TRUE, FALSE)) return -1;
  return 0;
}

void qnBaseDialog::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  if (m_bScrollable) {
    // The scroll position shrinks to how far the design still overhangs the window. With a design
    // height of 600, a new height of 500 and a position of 150, y becomes 100, and the content
    // moves by dy = 50.
    int x = std::min(static_cast<int>(m_ptScroll.x), std::max(0, static_cast<int>(m_sizeMin.cx) - cx));
    int y = std::min(static_cast<int>(m_ptScroll.y), std::max(0, static_cast<int>(m_sizeMin.cy) - cy));
    if (x != m_ptScroll.x || y != m_ptScroll.y) {
      int dx = m_ptScroll.x - x;
      int dy = m_ptScroll.y - y;
      m_ptScroll = CPoint(x, y);
      ScrollWindow(dx, dy);
    }
    UpdateScrollBars();
  }
  // SIZE_MAXSHOW and SIZE_MAXHIDE report changes to other windows, so nothing is laid out for
  // them.
  if (nType == SIZE_MAXSHOW || nType == SIZE_MAXHIDE) return;
  if (nType == SIZE_MAXIMIZED) {
    HideSizeGrip(&m_dwGripState);
  } else {
    ShowSizeGrip(&m_dwGripState);
  }
  // A child dialog never shows the grip, whatever its size type.
  if (GetStyle() & WS_CHILD) HideSizeGrip(&m_dwGripState);
  UpdateSizeGrip();
  ArrangeLayout();
}

void qnBaseDialog::UpdateScrollBars() {
  if (!m_bScrollable || m_hWnd == nullptr || m_bUpdatingBars) return;
  // Showing or hiding a bar resizes the client area and sends WM_SIZE at
  // once; that inner OnSize lays the children out but leaves the bars to
  // this call, which decides them once for the area as it is now.
  m_bUpdatingBars = TRUE;
  CRect rc;
  GetClientRect(&rc);
  const int cxBar = GetSystemMetrics(SM_CXVSCROLL);
  const int cyBar = GetSystemMetrics(SM_CYHSCROLL);
  // The area without the bars that show now; a bar is needed when the
  // design does not fit, and the other one then too when the room the
  // first takes makes it not fit. Fewest bars, the same for every size.
  const int cxFull = rc.Width() + ((GetStyle() & WS_VSCROLL) ? cxBar : 0);
  const int cyFull = rc.Height() + ((GetStyle() & WS_HSCROLL) ? cyBar : 0);
  // Worked case with a design of 800x600, a 790x600 client without bars and 17-pixel bars: horz is
  // true because 790 < 800. Then vert becomes true too, because 600 - 17 < 600.
  bool horz = cxFull < m_sizeMin.cx;
  bool vert = cyFull < m_sizeMin.cy;
  if (horz && !vert) vert = cyFull - cyBar < m_sizeMin.cy;
  if (vert && !horz) horz = cxFull - cxBar < m_sizeMin.cx;
  ShowScrollBar(SB_HORZ, horz);
  ShowScrollBar(SB_VERT, vert);
  // Read again, because showing or hiding a bar has changed the client area.
  GetClientRect(&rc);
  struct Bar {
    int nBar;
    bool shown;
    int client;
    LONG design;
    LONG* pos;
  };
  Bar bars[2] = {{SB_HORZ, horz, rc.Width(), m_sizeMin.cx, &m_ptScroll.x},
                 {SB_VERT, vert, rc.Height(), m_sizeMin.cy, &m_ptScroll.y}};
  // A shown bar ranges from 0 to the design size, with the client size as its page. A hidden bar
  // sets its scroll position back to 0.
  for (const Bar& b : bars) {
    if (b.shown) {
      SCROLLINFO si = {sizeof(si),
                       SIF_RANGE | SIF_PAGE | SIF_POS,
                       0,
                       static_cast<int>(b.design),
                       static_cast<UINT>(b.client),
                       static_cast<int>(*b.pos),
                       0};
      SetScrollInfo(b.nBar, &si, TRUE);
    } else {
      *b.pos = 0;
    }
  }
  m_bUpdatingBars = FALSE;
}

void qnBaseDialog::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  // Scroll bar controls (pScrollBar not null) and dialogs that do not scroll go to CDialog; only
  // the window's own bars scroll the content.
  if (pScrollBar != nullptr || !m_bScrollable) {
    CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
    return;
  }
  ScrollRequest(SB_HORZ, nSBCode, nPos);
}

void qnBaseDialog::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (pScrollBar != nullptr || !m_bScrollable) {
    CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
    return;
  }
  ScrollRequest(SB_VERT, nSBCode, nPos);
}

void qnBaseDialog::ScrollRequest(int nBar, UINT nSBCode, UINT nPos) {
  CRect rc;
  GetClientRect(&rc);
  bool horz = nBar == SB_HORZ;
  int client = horz ? rc.Width() : rc.Height();
  // With a design of 600 and a client of 500, last is 101. A line moves 5 pixels, and a page moves
  // by last, so it lands on 0 or on last.
  int last = (horz ? m_sizeMin.cx : m_sizeMin.cy) - client + 1;
  int pos = horz ? m_ptScroll.x : m_ptScroll.y;
  int next = pos;
  switch (nSBCode) {
    case SB_LINEUP: next = std::max(0, pos - 5); break;
    case SB_LINEDOWN: next = std::min(last, pos + 5); break;
    case SB_PAGEUP: next = std::max(0, pos - last); break;
    case SB_PAGEDOWN: next = std::min(last, pos + last); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: next = static_cast<int>(nPos); break;
    case SB_TOP: next = 0; break;
    case SB_BOTTOM: next = last; break;
    default: break;
  }
  // An unchanged position neither updates the bar nor scrolls the window.
  if (next == pos) return;
  if (horz) {
    m_ptScroll.x = next;
  } else {
    m_ptScroll.y = next;
  }
  // The bar receives the new position before the content moves. ScrollWindow moves by old minus
  // new: going from 0 to 5 shifts the content by -5.
  UpdateScrollBars();
  ScrollWindow(horz ? pos - next : 0, horz ? 0 : pos - next);
}

// The client rectangle is grown to the design size and shifted by the scroll offset. A 500x400
// client with a 600x500 design scrolled to (0,30) gives (0,-30,600,470).
void qnBaseDialog::GetTotalClientRect(LPRECT lpRect) const {
  GetClientRect(lpRect);
  if (!m_bScrollable) return;
  if (lpRect->right - lpRect->left < m_sizeMin.cx) lpRect->right = lpRect->left + m_sizeMin.cx;
  if (lpRect->bottom - lpRect->top < m_sizeMin.cy) lpRect->bottom = lpRect->top + m_sizeMin.cy;
  ::OffsetRect(lpRect, -m_ptScroll.x, -m_ptScroll.y);
}

CWnd* qnBaseDialog::GetResizableWnd() const { return const_cast<qnBaseDialog*>(this); }

void qnBaseDialog::OnGetMinMaxInfo(MINMAXINFO* lpMMI) { MinMaxInfo(lpMMI); }

BOOL qnBaseDialog::OnEraseBkgnd(CDC* pDC) {
  EraseBackground(pDC);
  return TRUE;
}

void qnBaseDialog::OnDestroy() {
  // The active page runs its leave check and hook before the anchors and the bars are removed.
  SetActivePage(nullptr);
  RemoveAllAnchors();
  if (m_pToolBar != nullptr) {
    m_pToolBar->DestroyWindow();
    delete m_pToolBar;
    m_pToolBar = nullptr;
  }
  if (m_pBottomBar != nullptr) {
    m_pBottomBar->DestroyWindow();
    delete m_pBottomBar;
    m_pBottomBar = nullptr;
  }
  CDialog::OnDestroy();
}

// ---- host layout and toolbar ------------------------------------------------------------------------
CSize qnBaseDialog::GetPagesSize(BOOL bWithToolBar) {
  // The largest design among this dialog and its pages. With a visible toolbar, the width also
  // grows to the right edge of the last button.
  CSize size = m_sizeMin;
  for (INT_PTR i = 0; i < m_arrPages.GetSize(); ++i) {
    size.cx = std::max(size.cx, m_arrPages[i]->m_sizeMin.cx);
    size.cy = std::max(size.cy, m_arrPages[i]->m_sizeMin.cy);
  }
  if (bWithToolBar && m_pToolBar != nullptr && m_bShowToolBar && m_pToolBar->GetButtonCount() > 0) {
    CRect r;
    m_pToolBar->GetItemRect(m_pToolBar->GetButtonCount() - 1, &r);
    size.cx = std::max(size.cx, r.right);
  }
  return size;
}

void qnBaseDialog::InitLayout(int cx, int cy) {
  // Old anchors are removed first, so laying out again does not anchor a window twice.
  for (INT_PTR i = 0; i < m_arrPages.GetSize(); ++i) RemoveAnchor(m_arrPages[i]->m_hWnd);
  if (m_pToolBar != nullptr) RemoveAnchor(m_pToolBar->m_hWnd);
  if (m_pBottomBar != nullptr) RemoveAnchor(m_pBottomBar->m_hWnd);

  int T = 0;
  if (m_pToolBar != nullptr && m_bShowToolBar) {
    CRect r;
    m_pToolBar->GetWindowRect(&r);
    T = r.Height();
  }
  int B = 0;
  if (m_pBottomBar != nullptr && m_bShowBottomBar) {
    CRect r;
    m_pBottomBar->GetWindowRect(&r);
    B = r.Height();
  }
  CRect rw;
  CRect rc;
  GetWindowRect(&rw);
  GetClientRect(&rc);
  // FW and FH are the frame's thickness: window size minus client size.
  int FW = rw.Width() - rc.Width();
  int FH = rw.Height() - rc.Height();
  CRect desk;
  GetDesktopWindow()->GetWindowRect(&desk);

  // The page area sits below a toolbar of height T. It is cut down so that, together with the
  // frame, it fits on the desktop.
  CRect P(0, T, std::min(cx, desk.Width() - FW), std::min(cy + T, desk.Height() - FH));
  if (m_pToolBar != nullptr) {
    m_pToolBar->ShowWindow(m_bShowToolBar ? SW_SHOW : SW_HIDE);
    if (m_bShowToolBar) AddAnchor(m_pToolBar->m_hWnd, TOP_LEFT, TOP_RIGHT);
  }
  if (m_pBottomBar != nullptr) {
    m_pBottomBar->ShowWindow(m_bShowBottomBar ? SW_SHOW : SW_HIDE);
    if (m_bShowBottomBar) AddAnchor(m_pBottomBar->m_hWnd, BOTTOM_LEFT, BOTTOM_RIGHT);
  }
  CRect R(0, 0, std::min(desk.Width(), P.Width() + FW), std::min(desk.Height(), P.Height() + FH + B + T));
  // Cleared so that the old minimum track size cannot hold back the MoveWindow below.
  SetMinTrackSize(CSize(0, 0));
  MoveWindow(&R);
  CenterWindow();
  // The design now covers the pages plus both bars; UpdateScrollBars measures the client area
  // against it.
  m_sizeMin = CSize(P.Width(), P.Height() + B + T);
  UpdateScrollBars();
  for (INT_PTR i = 0; i < m_arrPages.GetSize(); ++i) {
    m_arrPages[i]->MoveWindow(&P);
    AddAnchor(m_arrPages[i]->m_hWnd, TOP_LEFT, BOTTOM_RIGHT);
  }
  // The window may later be shrunk to half this size, but never below the desktop's limit.
  SetMinTrackSize(CSize(std::min(desk.Width(), R.Width() / 2), std::min(desk.Height(), R.Height() / 2)));
  bool fits = cx + FW <= desk.Width() && cy + T + FH + B <= desk.Height();
  // A normal window is shown only when the requested size fits and the desktop is larger than
  // 1024x768. Otherwise the dialog opens maximised.
  if (fits && desk.Width() > 1024 && desk.Height() > 768) {
    ShowWindow(SW_SHOW);
  } else {
    ShowWindow(SW_SHOWMAXIMIZED);
  }
  m_bLaidOut = TRUE;
}

void qnBaseDialog::CreatePageToolBar() {
  // The old bar is removed from the anchors and destroyed first, because the layout must not keep
  // a handle to a window that is gone.
  if (m_pToolBar != nullptr) {
    RemoveAnchor(m_pToolBar->m_hWnd);
    m_pToolBar->DestroyWindow();
    delete m_pToolBar;
    m_pToolBar = nullptr;
  }
  m_pToolBar = new qnToolBar;
  CRect r(0, 0, 0, 0);
  // If creation fails, the dialog is left without a toolbar. GetToolBar then returns null.
  if (!m_pToolBar->Create(WS_CHILD | WS_VISIBLE, r, this, 0)) {
    delete m_pToolBar;
    m_pToolBar = nullptr;
    return;
  }
  m_pToolBar->SetButtons(m_arrButtons.GetData(), static_cast<int>(m_arrButtons.GetSize()), FALSE);
  // A toolbar made anew (a language change rebuilds it) shows the page that
  // is still active.
  UpdatePageButtons();
  // Before InitLayout has run, InitLayout itself sizes and anchors the bar.
  if (m_bLaidOut) FitNewToolBar();
}

void qnBaseDialog::FitNewToolBar() {
  if (!m_bShowToolBar || m_pToolBar->GetButtonCount() == 0) return;
  // The new bar sized itself to the client width (TB_AUTOSIZE): anchored
  // there, it follows the window as the old one did.
  AddAnchor(m_pToolBar->m_hWnd, TOP_LEFT, TOP_RIGHT);
  CRect rcLast;
  m_pToolBar->GetItemRect(m_pToolBar->GetButtonCount() - 1, &rcLast);
  // If the last button ends at 950 and the design width is 900, cxMore is 50. A 916-wide window
  // becomes 966 wide, and its left edge moves 25 pixels left, within the desktop.
  const int cxMore = rcLast.right - m_sizeMin.cx;
  if (cxMore > 0) {
    // Longer labels: the window's own size (the one it is restored to when
    // maximised) widens by what the buttons need more, within the desktop,
    // and keeps its centre where the desktop lets it.
    CRect desk;
    GetDesktopWindow()->GetWindowRect(&desk);
    WINDOWPLACEMENT wp = {};
    wp.length = sizeof(wp);
    GetWindowPlacement(&wp);
    CRect rcNormal(wp.rcNormalPosition);
    const int cx = std::min(desk.Width(), rcNormal.Width() + cxMore);
    int left = rcNormal.left - (cx - rcNormal.Width()) / 2;
    left = std::max(0, std::min(left, desk.Width() - cx));
    wp.rcNormalPosition = CRect(left, rcNormal.top, left + cx, rcNormal.bottom);
    m_sizeMin.cx = rcLast.right;
    // A maximised window takes the new size only as its restored rectangle; a normal window moves
    // now.
    if (IsZoomed()) {
      SetWindowPlacement(&wp);
    } else {
      MoveWindow(&wp.rcNormalPosition);
    }
    const CSize minTrack = GetMinTrackSize();
    SetMinTrackSize(CSize(std::max(minTrack.cx, std::min(desk.Width(), cx / 2)), minTrack.cy));
  }
  ArrangeLayout();
}

qnToolBar* qnBaseDialog::GetToolBar() { return m_pToolBar; }
CWnd* qnBaseDialog::GetBottomBar() { return m_pBottomBar; }

void qnBaseDialog::UpdateCommandStates() {
  for (INT_PTR i = 0; i < m_arrButtons.GetSize(); ++i) {
    // Each button gets a fresh update object. DoUpdate asks this dialog's update handlers, and
    // their Enable call reaches CToolBarCmdUI.
    CToolBarCmdUI state(this);
    state.m_nID = m_arrButtons[i].m_nCommandId;
    state.DoUpdate(this);
  }
  CMenu* pMenu = GetMenu();
  if (pMenu == nullptr) return;
  // Then every popup of the dialog's menu bar is updated the same way, if the dialog has a menu.
  for (UINT i = 0; i < pMenu->GetMenuItemCount(); ++i) CCmdUI::UpdateMenu(pMenu->GetSubMenu(static_cast<int>(i)), this);
}

LRESULT qnBaseDialog::OnKickIdle(WPARAM, LPARAM) {
  // The idle message keeps the button and menu states current between user actions.
  UpdateCommandStates();
  return 0;
}

void qnBaseDialog::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) {
  CDialog::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
  // The system menu is left to the system.
  if (!bSysMenu) CCmdUI::UpdateMenu(pPopupMenu, this);
}

void qnBaseDialog::SetToolBarButtonState(UINT nCommandId, BOOL bEnabled) {
  if (m_pToolBar == nullptr || !::IsWindow(m_pToolBar->m_hWnd)) return;
  int state = m_pToolBar->GetState(static_cast<int>(nCommandId));
  // -1 means the toolbar has no button with this command. Only the enabled bit is changed; the
  // other state bits are kept.
  if (state == -1) return;
  UINT s = static_cast<UINT>(state);
  m_pToolBar->SetState(static_cast<int>(nCommandId), bEnabled ? (s | TBSTATE_ENABLED) : (s & ~TBSTATE_ENABLED));
}
