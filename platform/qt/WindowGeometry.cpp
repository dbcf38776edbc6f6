// WindowGeometry.cpp - a window's state (shown, enabled, maximised,
// minimised, active) and geometry in the Qt backend: positions and sizes,
// placement, the frame layout of containers (menu bar, own scroll bars,
// client area) and coordinate mapping.
//
// In platform/qt. Invariants: a window's rectangle is its outer widget's
// geometry (the window manager's decorations lie outside it); WM_SIZE is sent
// only when the client size or the size type changed; a programmatic move is
// not limited by the tracking size.
#include "WindowImpl_p.h"

#include <QApplication>
#include <QMenuBar>
#include <QScrollBar>

#include <algorithm>

using namespace zel;

// ---- state ------------------------------------------------------------------------------
namespace zel {
namespace {
// Only a top-level widget can count as maximised; a child widget's maximised state is never
// consulted.
bool s_zoomed(HWND h) { return h->outer != nullptr && h->outer->isWindow() && h->outer->isMaximized(); }
}  // namespace

// Child windows, dead handles and windows without a widget always report SIZE_RESTORED. Minimised
// is tested before maximised, so a minimised window that was maximised reports SIZE_MINIMIZED.
int SizeTypeOf(HWND hWnd) {
  if (!IsLive(hWnd) || hWnd->outer == nullptr || !hWnd->outer->isWindow()) return SIZE_RESTORED;
  if (hWnd->outer->isMinimized()) return SIZE_MINIMIZED;
  if (s_zoomed(hWnd)) return SIZE_MAXIMIZED;
  return SIZE_RESTORED;
}
}  // namespace zel

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
  if (!IsLive(hWnd) || hWnd->outer == nullptr) return FALSE;
  // The WS_VISIBLE style bit, not the widget's visibility, is the previous state returned to the
  // caller.
  BOOL wasVisible = (hWnd->style & WS_VISIBLE) != 0;
  bool show = nCmdShow != SW_HIDE;
  // WM_SHOWWINDOW goes out only when visibility actually flips. If its handler destroys the
  // window, the call stops there and returns the old state.
  if (show != (wasVisible != FALSE)) {
    SendMessage(hWnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if (!IsLive(hWnd)) return wasVisible;
  }
  QWidget* w = hWnd->outer;
  if (show) {
    hWnd->style |= WS_VISIBLE;
  } else {
    hWnd->style &= ~WS_VISIBLE;
  }
  int oldType = SizeTypeOf(hWnd);
  switch (nCmdShow) {
    case SW_HIDE: w->hide(); break;
    case SW_SHOWMAXIMIZED:
      if (w->isWindow()) {
        w->showMaximized();
      } else {
        w->show();
      }
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      if (w->isWindow()) {
        w->showMinimized();
      } else {
        w->show();
      }
      break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
      // showNormal is used only to leave a maximised or minimised state; otherwise a plain show
      // keeps the current geometry.
      if (w->isWindow() && (w->isMaximized() || w->isMinimized())) {
        w->showNormal();
      } else {
        w->show();
      }
      break;
    default: w->show(); break;
  }
  // Only top-level widgets are activated. The three no-activate commands and the WS_EX_NOACTIVATE
  // style each leave the active window as it is.
  if (show && w->isWindow() && nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE &&
      nCmdShow != SW_SHOWMINNOACTIVE && (hWnd->exStyle & WS_EX_NOACTIVATE) == 0) {
    w->raise();
    w->activateWindow();
  }
  // Tracking limits are asked for on every show, because the window procedure may only be ready to
  // answer WM_GETMINMAXINFO then.
  if (show) ApplyMinMaxInfo(hWnd);
  if (SizeTypeOf(hWnd) != oldType || show) LayoutFrame(hWnd);
  return wasVisible;
}

BOOL IsWindowVisible(HWND hWnd) {
  // Walks from the window up through its child chain. Each level up to and including the first
  // non-child must carry WS_VISIBLE, and a dead ancestor makes the result FALSE.
  for (HWND h = hWnd; IsLive(h); h = h->IsChild() ? h->parent : nullptr) {
    if ((h->style & WS_VISIBLE) == 0) return FALSE;
    if (!h->IsChild()) return TRUE;
  }
  return FALSE;
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
  if (!IsLive(hWnd)) return FALSE;
  BOOL wasDisabled = (hWnd->style & WS_DISABLED) != 0;
  // A request for the state the window already has returns at once, with no WM_ENABLE. Example:
  // bEnable TRUE on an enabled window gives TRUE == TRUE and returns FALSE.
  if ((bEnable != FALSE) == (wasDisabled == FALSE)) return wasDisabled;
  if (bEnable) {
    hWnd->style &= ~WS_DISABLED;
  } else {
    hWnd->style |= WS_DISABLED;
    // A disabled window loses the focus (and the capture).
    if (GetCapture() == hWnd) ReleaseCapture();
  }
  // The style bit is set before WM_ENABLE is sent, so a handler calling IsWindowEnabled already
  // sees the new state.
  if (hWnd->outer != nullptr) hWnd->outer->setEnabled(bEnable != FALSE);
  SendMessage(hWnd, WM_ENABLE, bEnable, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hWnd) { return IsLive(hWnd) && (hWnd->style & WS_DISABLED) == 0; }
BOOL IsZoomed(HWND hWnd) { return IsLive(hWnd) && SizeTypeOf(hWnd) == SIZE_MAXIMIZED; }
BOOL IsIconic(HWND hWnd) { return IsLive(hWnd) && SizeTypeOf(hWnd) == SIZE_MINIMIZED; }

// Raises the widget without activating it, unlike SetForegroundWindow.
BOOL BringWindowToTop(HWND hWnd) {
  if (!IsLive(hWnd) || hWnd->outer == nullptr) return FALSE;
  hWnd->outer->raise();
  return TRUE;
}

// Works on the top-level ancestor, so passing a child raises and activates its containing window.
BOOL SetForegroundWindow(HWND hWnd) {
  HWND top = TopLevelOf(hWnd);
  if (top == nullptr || top->outer == nullptr) return FALSE;
  top->outer->raise();
  top->outer->activateWindow();
  return TRUE;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }

HWND GetActiveWindow() {
  // Qt's active window is mapped to the handle owning that widget, then reduced to its top-level.
  QWidget* w = QApplication::activeWindow();
  HWND h = OwnerHwndOfWidget(w);
  return TopLevelOf(h);
}

HWND SetActiveWindow(HWND hWnd) {
  // The previous active window is read before activation so that it can be returned.
  HWND old = GetActiveWindow();
  SetForegroundWindow(hWnd);
  return old;
}

// ---- geometry and frame layout --------------------------------------------------------
namespace zel {

void SetWidgetGeometry(QWidget* widget, const QRect& rect) {
  // A programmatic move is not limited by the tracking size (Windows limits
  // only the user's sizing); the limit is put back afterwards.
  QSize minSize = widget->minimumSize();
  QSize maxSize = widget->maximumSize();
  // Limits are cleared first, because otherwise setGeometry would clamp the rectangle to the old
  // minimum and maximum.
  widget->setMinimumSize(0, 0);
  widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  widget->setGeometry(rect);
  // Child widgets keep the cleared limits; only top-level widgets get limits back.
  if (!widget->isWindow()) return;
  if (HasFixedFrame(HwndOfWidget(widget))) {
    widget->setFixedSize(widget->size());
    return;
  }
  // The restored limits are widened to admit the new size. Example: min 200x150 with a 100x300
  // rectangle becomes 100x150, so a later user resize does not snap back.
  widget->setMinimumSize(minSize.boundedTo(rect.size()));
  widget->setMaximumSize(maxSize.expandedTo(rect.size()));
}

bool HasFixedFrame(HWND hWnd) {
  // A top-level window without WS_THICKFRAME has a fixed frame; its size is pinned with
  // setFixedSize wherever this is checked.
  return IsLive(hWnd) && !hWnd->IsChild() && (hWnd->style & WS_THICKFRAME) == 0 && hWnd->outer != nullptr &&
         hWnd->outer->isWindow();
}

MINMAXINFO QueryMinMaxInfo(HWND hWnd) {
  MINMAXINFO mmi = {};
  QSize desk = DesktopSize();
  // Defaults are the desktop size for the maximised size, 20 pixels more for maximum tracking, and
  // the system minimum track size. The window procedure may overwrite any of them through
  // WM_GETMINMAXINFO.
  mmi.ptMaxSize = {desk.width(), desk.height()};
  mmi.ptMaxTrackSize = {desk.width() + 20, desk.height() + 20};
  mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  SendMessage(hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  return mmi;
}

void ApplyMinMaxInfo(HWND hWnd) {
  if (!IsLive(hWnd) || hWnd->IsChild() || hWnd->outer == nullptr) return;
  MINMAXINFO mmi = QueryMinMaxInfo(hWnd);
  // The WM_GETMINMAXINFO handler may have destroyed the window.
  if (!IsLive(hWnd)) return;
  QWidget* w = hWnd->outer;
  if (HasFixedFrame(hWnd)) {
    w->setFixedSize(w->size());
    return;
  }
  // Only the minimum tracking size is applied, with negative answers clamped to 0.
  QSize minSize(std::max(0, static_cast<int>(mmi.ptMinTrackSize.x)),
                std::max(0, static_cast<int>(mmi.ptMinTrackSize.y)));
  // The limit never moves the window: it applies from the current size on.
  w->setMinimumSize(minSize.boundedTo(w->size()));
}

void SizingBorderChanged(HWND hWnd) {
  if (!IsLive(hWnd) || hWnd->IsChild() || hWnd->outer == nullptr || !hWnd->outer->isWindow()) return;
  QWidget* w = hWnd->outer;
  if (HasFixedFrame(hWnd)) {
    w->setFixedSize(w->size());
    return;
  }
  // Sizable now: the tracking limit comes when the window is shown.
  w->setMinimumSize(0, 0);
  w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // A hidden window gets its limit from ShowWindow instead.
  if (w->isVisible()) ApplyMinMaxInfo(hWnd);
}

void LayoutFrame(HWND hWnd) {
  if (!IsLive(hWnd) || hWnd->outer == nullptr) return;
  // Frame layout is needed only when the client is a separate widget inside the outer one;
  // otherwise only the size report at the end applies.
  if (hWnd->client != nullptr && hWnd->client != hWnd->outer) {
    QWidget* outer = hWnd->outer;
    // The area of the client and the own scroll bars.
    QRect area;
    if (hWnd->ownFrame != nullptr) {
      // An own frame computes the area itself and may run code that destroys the window.
      area = LayoutOwnFrame(hWnd);
      if (!IsLive(hWnd)) return;
    } else {
      int top = 0;
      if (hWnd->menuBar != nullptr) {
        int mh = MenuBarHeight();
        hWnd->menuBar->setGeometry(0, 0, outer->width(), mh);
        top = mh;
      }
      // A bordered child's client area and scroll bars sit inside its border.
      int inset = FrameInset(hWnd);
      // Example: an outer widget of 300x200 with a menu bar of height 24 and an inset of 3 gives
      // an area of (3, 27, 294, 170).
      area = QRect(inset, top + inset, std::max(0, outer->width() - 2 * inset),
                   std::max(0, outer->height() - top - 2 * inset));
    }
    int left = area.left();
    int top = area.top();
    // Both bars use the vertical bar's width as their thickness.
    int sb = GetSystemMetrics(SM_CXVSCROLL);
    bool hs = hWnd->bars[SB_HORZ].shown;
    bool vs = hWnd->bars[SB_VERT].shown;
    // The client gives up a strip for each shown bar. The horizontal bar spans only the client's
    // width, so the corner below the vertical bar stays uncovered.
    int cw = std::max(0, area.width() - (vs ? sb : 0));
    int ch = std::max(0, area.height() - (hs ? sb : 0));
    hWnd->client->setGeometry(left, top, cw, ch);
    for (int bar = SB_HORZ; bar <= SB_VERT; ++bar) {
      QScrollBar* w = hWnd->bars[bar].widget;
      if (w == nullptr) continue;
      if (!hWnd->bars[bar].shown) {
        w->hide();
        continue;
      }
      if (bar == SB_HORZ) {
        w->setGeometry(left, top + ch, cw, sb);
      } else {
        w->setGeometry(left + cw, top, sb, ch);
      }
      w->show();
      // Raised so the bars stay above the client widget, which shares the same parent area.
      w->raise();
    }
  }
  // Runs even when no layout was needed, so every caller of LayoutFrame gets WM_SIZE on a change.
  SendSizeIfChanged(hWnd);
}

int FrameInset(HWND hWnd) {
  // Only a child whose client is a separate widget gets an inset; top-level windows and
  // single-widget windows return 0.
  if (!IsLive(hWnd) || !hWnd->IsChild() || hWnd->outer == nullptr || hWnd->client == nullptr ||
      hWnd->client == hWnd->outer || hWnd->outer->isWindow())
    return 0;
  // WS_BORDER adds 1 and WS_EX_CLIENTEDGE adds 2, so the inset ranges from 0 to 3.
  return ((hWnd->style & WS_BORDER) ? 1 : 0) + ((hWnd->exStyle & WS_EX_CLIENTEDGE) ? 2 : 0);
}

int MenuBarHeight() {
  static int s_height = 0;
  // Measured once from a probe bar with a single menu and then cached. If the hint height were 0,
  // the probe would run again on every call.
  if (s_height == 0) {
    // The application object must exist before the probe widget is constructed.
    EnsureGuiApplication();
    QMenuBar probe;
    probe.addMenu(QStringLiteral("&File"));
    s_height = probe.sizeHint().height();
  }
  return s_height;
}

void SendSizeIfChanged(HWND hWnd) {
  // No WM_SIZE is sent while the window is being created.
  if (!IsLive(hWnd) || hWnd->client == nullptr || hWnd->creating) return;
  QSize size = hWnd->client->size();
  int type = SizeTypeOf(hWnd);
  // Both the size and the type are compared. Maximising a window that already has the desktop's
  // client size changes only the type and still sends WM_SIZE.
  if (size == hWnd->lastClientSize && type == hWnd->lastSizeType) return;
  hWnd->lastClientSize = size;
  hWnd->lastSizeType = type;
  SendMessage(hWnd, WM_SIZE, static_cast<WPARAM>(type), MAKELPARAM(size.width(), size.height()));
}

}  // namespace zel

BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint) {
  return SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight,
                      SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags) {
  if (!IsLive(hWnd) || hWnd->outer == nullptr) return FALSE;
  // The own frame is marked dirty before the LayoutFrame call at the end.
  if ((uFlags & SWP_FRAMECHANGED) != 0 && hWnd->ownFrame != nullptr) hWnd->ownFrame->dirty = true;
  QWidget* w = hWnd->outer;
  bool noSizeMessage = (uFlags & 0x8000) != 0;
  // A window's rectangle is its widget's geometry: the decorations a window
  // manager adds lie outside it (they are unknown before the window is
  // shown, and the offscreen platform has none of its own).
  QRect frame = w->geometry();
  // NOMOVE and NOSIZE fill in the missing values from the current geometry, so later steps always
  // work with a complete rectangle.
  if (uFlags & SWP_NOMOVE) {
    X = frame.x();
    Y = frame.y();
  }
  if (uFlags & SWP_NOSIZE) {
    cx = frame.width();
    cy = frame.height();
  }
  cx = std::max(0, cx);
  cy = std::max(0, cy);
  if (hWnd->ownFrame != nullptr && (uFlags & SWP_NOSENDCHANGING) == 0) {
    QRect wanted(X, Y, cx, cy);
    // Only windows with an own frame get WM_WINDOWPOSCHANGING. Its handler can rewrite the wanted
    // rectangle or destroy the window.
    SendPosChanging(hWnd, hWndInsertAfter, &wanted, uFlags);
    if (!IsLive(hWnd)) return FALSE;
    X = wanted.x();
    Y = wanted.y();
    cx = wanted.width();
    cy = wanted.height();
  }
  // A move only keeps the size as it is (a combo box's dropped height too).
  QSize size = (uFlags & SWP_NOSIZE) ? QSize(cx, cy) : hWnd->behaviour->AdjustSize(hWnd, QSize(cx, cy));
  if (w->isWindow()) {
    // A maximised window is restored before resizing, so that the new size is not applied to the
    // maximised state.
    if (w->isMaximized() && !(uFlags & (SWP_NOSIZE))) w->showNormal();
    SetWidgetGeometry(w, QRect(X, Y, size.width(), size.height()));
  } else {
    SetWidgetGeometry(w, QRect(X, Y, size.width(), size.height()));
  }
  if (!(uFlags & SWP_NOZORDER)) {
    if (hWndInsertAfter == HWND_TOPMOST || hWndInsertAfter == HWND_NOTOPMOST) {
      SetTopMost(hWnd, hWndInsertAfter == HWND_TOPMOST);
    } else if (hWndInsertAfter == HWND_TOP) {
      w->raise();
    } else if (hWndInsertAfter == HWND_BOTTOM) {
      w->lower();
    } else if (IsLive(hWndInsertAfter) && hWndInsertAfter->outer != nullptr &&
               hWndInsertAfter->outer->parentWidget() == w->parentWidget()) {
      w->stackUnder(hWndInsertAfter->outer);
    }
  }
  // Showing or hiding follows the geometry change. With SWP_NOACTIVATE, SW_SHOWNA keeps activation
  // where it is.
  if (uFlags & SWP_SHOWWINDOW) ShowWindow(hWnd, (uFlags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  if (uFlags & SWP_HIDEWINDOW) ShowWindow(hWnd, SW_HIDE);
  // A window destroyed by a show handler still counts as success.
  if (!IsLive(hWnd)) return TRUE;
  if (noSizeMessage) {
    // Creation: lay out the frame without reporting a size yet.
    bool creating = hWnd->creating;
    hWnd->creating = true;
    LayoutFrame(hWnd);
    // The previous flag is restored rather than cleared, so a call made during real creation keeps
    // suppressing WM_SIZE.
    hWnd->creating = creating;
  } else {
    LayoutFrame(hWnd);
  }
  return TRUE;
}

BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl) {
  if (!IsLive(hWnd) || lpwndpl == nullptr) return FALSE;
  RECT r;
  GetWindowRect(hWnd, &r);
  lpwndpl->length = sizeof(WINDOWPLACEMENT);
  lpwndpl->flags = 0;
  // Maximised is checked before minimised, matching SizeTypeOf.
  lpwndpl->showCmd = IsZoomed(hWnd) ? SW_SHOWMAXIMIZED : (IsIconic(hWnd) ? SW_SHOWMINIMIZED : SW_SHOWNORMAL);
  // Minimised and maximised positions are not tracked and are reported as -1.
  lpwndpl->ptMinPosition = {-1, -1};
  lpwndpl->ptMaxPosition = {-1, -1};
  if (hWnd->outer != nullptr && hWnd->outer->isWindow()) {
    QRect n = hWnd->outer->normalGeometry();
    // The restore geometry replaces the current rectangle for top-level windows. QRect's right()
    // and bottom() are inclusive, so +1 gives RECT's exclusive edges. Example: QRect(10, 20, 100,
    // 50) gives right 110 and bottom 70.
    if (n.isValid()) SetRect(&r, n.left(), n.top(), n.right() + 1, n.bottom() + 1);
  }
  lpwndpl->rcNormalPosition = r;
  return TRUE;
}

BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* lpwndpl) {
  if (!IsLive(hWnd) || lpwndpl == nullptr) return FALSE;
  const RECT& r = lpwndpl->rcNormalPosition;
  // The normal rectangle is set first. A maximised window is restored by SetWindowPos, and showCmd
  // then maximises or minimises it again.
  SetWindowPos(hWnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(hWnd, static_cast<int>(lpwndpl->showCmd));
  return TRUE;
}

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect) {
  if (lpRect == nullptr) return FALSE;
  if (hWnd == GetDesktopWindow()) {
    QSize d = DesktopSize();
    SetRect(lpRect, 0, 0, d.width(), d.height());
    return TRUE;
  }
  if (!IsLive(hWnd) || hWnd->outer == nullptr) {
    SetRectEmpty(lpRect);
    return FALSE;
  }
  QWidget* w = hWnd->outer;
  QRect r;
  if (w->isWindow()) {
    // Top-level geometry is already in screen coordinates and excludes the window manager's
    // decorations.
    r = w->geometry();
  } else {
    // A child's rectangle is its widget's origin mapped to screen coordinates.
    r = QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
  }
  SetRect(lpRect, r.x(), r.y(), r.x() + r.width(), r.y() + r.height());
  return TRUE;
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect) {
  if (lpRect == nullptr) return FALSE;
  if (hWnd == GetDesktopWindow()) {
    QSize d = DesktopSize();
    SetRect(lpRect, 0, 0, d.width(), d.height());
    return TRUE;
  }
  if (!IsLive(hWnd) || hWnd->client == nullptr) {
    SetRectEmpty(lpRect);
    return FALSE;
  }
  // Client coordinates always start at 0,0, so only the client widget's size matters.
  SetRect(lpRect, 0, 0, hWnd->client->width(), hWnd->client->height());
  return TRUE;
}

namespace {
QPoint ClientOrigin(HWND hWnd) {
  // Null, desktop, dead or client-less handles yield (0,0), so mapping against them treats points
  // as screen coordinates.
  if (hWnd == nullptr || hWnd == GetDesktopWindow() || !IsLive(hWnd) || hWnd->client == nullptr) return QPoint(0, 0);
  return hWnd->client->mapToGlobal(QPoint(0, 0));
}
}  // namespace

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
  if (lpPoint == nullptr || !IsLive(hWnd)) return FALSE;
  QPoint o = ClientOrigin(hWnd);
  lpPoint->x += o.x();
  lpPoint->y += o.y();
  return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
  if (lpPoint == nullptr || !IsLive(hWnd)) return FALSE;
  QPoint o = ClientOrigin(hWnd);
  lpPoint->x -= o.x();
  lpPoint->y -= o.y();
  return TRUE;
}

int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints) {
  QPoint from = ClientOrigin(hWndFrom);
  QPoint to = ClientOrigin(hWndTo);
  // Example: from origin (100,50) to origin (30,20) gives dx 70 and dy 30, which are added to
  // every point.
  int dx = from.x() - to.x();
  int dy = from.y() - to.y();
  for (UINT i = 0; lpPoints != nullptr && i < cPoints; ++i) {
    lpPoints[i].x += dx;
    lpPoints[i].y += dy;
  }
  // The offsets are returned truncated to 16 bits and packed into the low and high words.
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

// The extended style is ignored.
BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD) {
  if (lpRect == nullptr) return FALSE;
  // The toolkit's frame belongs to the window manager; our frame adds only
  // the menu bar and the own scroll bars.
  if (bMenu) lpRect->top -= MenuBarHeight();
  // The rectangle grows only by the menu bar and the own scroll bars.
  if (dwStyle & WS_VSCROLL) lpRect->right += GetSystemMetrics(SM_CXVSCROLL);
  if (dwStyle & WS_HSCROLL) lpRect->bottom += GetSystemMetrics(SM_CYHSCROLL);
  return TRUE;
}

HWND WindowFromPoint(POINT Point) {
  QWidget* w = QApplication::widgetAt(Point.x, Point.y);
  // The widget under the screen point is mapped back to its window handle.
  return HwndFromWidget(w);
}

HWND ChildWindowFromPoint(HWND hWndParent, POINT Point) {
  if (!IsLive(hWndParent)) return nullptr;
  // Children are searched from the end of the list, so a later child wins where two overlap. Each
  // child's outer geometry is compared in its parent widget's coordinates.
  for (auto it = hWndParent->children.rbegin(); it != hWndParent->children.rend(); ++it) {
    HWND c = *it;
    if (!IsLive(c) || c->outer == nullptr) continue;
    if (c->outer->geometry().contains(Point.x, Point.y)) return c;
  }
  RECT r;
  GetClientRect(hWndParent, &r);
  // A point outside every child still returns the parent when it lies inside the parent's client
  // rectangle, and nullptr otherwise.
  return PtInRect(&r, Point) ? hWndParent : nullptr;
}
