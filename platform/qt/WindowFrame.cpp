// WindowFrame.cpp - top-level windows that draw their own frame in the Qt
// backend: the toolkit window is frameless and the non-client area is
// emulated as Windows has it (WM_NCCALCSIZE, WM_NCPAINT through
// GetWindowDC, WM_NCHITTEST, the WM_NC* mouse messages, WM_NCACTIVATE),
// moving and sizing by the hit-test code, HWND_TOPMOST, and the built-in
// "USER32.DLL" entry point "DrawMenuBarTemp".
//
// In platform/qt. A window gets its own frame from SetWindowOwnFrame and
// can give it back. Sections (after the helpers): taking over, giving back
// and layout; the
// frame picture, window DCs and painting; the mouse (non-client messages,
// move and size tracking); default processing; top-most; the menu bar entry
// point. Invariants: what WM_NCPAINT draws goes into the window's frame
// picture, which the outer widget shows under the client widget, so a
// window DC released outside WM_PAINT reaches the screen at the next paint;
// the picture is only replaced while no window DC of the window is open.
#include "LiveHandles_p.h"
#include "WindowImpl_p.h"

#include <QApplication>
#include <QCursor>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cassert>
#include <memory>
#include <unordered_map>

namespace zel {

namespace {

// A window counts as having its own frame only while it is live, has OwnFrame state and still has
// an outer widget, so destruction during a sent message is caught.
bool HasOwnFrame(HWND h) { return IsLive(h) && h->ownFrame != nullptr && h->outer != nullptr; }

// ---- frame geometry ----------------------------------------------------------------
struct Insets {
  // border is the frame width alone, while top adds the caption height, so a caption window's top
  // inset is larger than its border.
  int left = 0, top = 0, right = 0, bottom = 0, border = 0;
};

// The frame the system would give the window's style.
Insets SystemInsets(HWND h) {
  // Thick frames use SM_CXFRAME; dialog frames and plain borders use SM_CXDLGFRAME. With a frame
  // metric of 4 and a caption of 18, left, right and bottom are 4 and top is 22.
  Insets in;
  DWORD st = h->style;
  int b = 0;
  if (st & WS_THICKFRAME) {
    b = GetSystemMetrics(SM_CXFRAME);
  } else if (st & (WS_DLGFRAME | WS_BORDER)) {
    b = GetSystemMetrics(SM_CXDLGFRAME);
  }
  in.border = b;
  in.left = in.right = in.bottom = b;
  in.top = b + ((st & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) : 0);
  return in;
}

// ---- window DCs ----------------------------------------------------------------------
struct WindowDc {
  // The window that the DC draws the frame picture of.
  HWND hWnd;
  // Owned here; its paint device is the window's frame picture, so the picture must not be
  // replaced while the painter is alive.
  std::unique_ptr<QPainter> painter;
};
// One entry for each open window DC, keyed by its HDC, until ReleaseWindowDC removes it.
NeverDestroyed<std::unordered_map<HDC, WindowDc>> s_windowDcs;
// A linear count of the entries that belong to h; both picture replacement and giving back the
// frame depend on it being zero.
int OpenDcs(HWND h) {
  int n = 0;
  for (const auto& e : *s_windowDcs) n += e.second.hWnd == h ? 1 : 0;
  return n;
}
// Set while the paint event sends WM_NCPAINT; ReleaseWindowDC then skips scheduling an extra
// update, because the picture is drawn right afterwards.
HWND s_inNcPaint = nullptr;

// The frame picture of a window with its own frame matches the window's size
// (while no DC draws on it).
void FitImage(HWND h) {
  // The size is at least 1 x 1, and an open DC keeps the old picture, since its painter still
  // draws on it.
  assert(HasOwnFrame(h));
  OwnFrame& f = *h->ownFrame;
  QSize size = h->outer->size().expandedTo(QSize(1, 1));
  if (f.image.size() == size || OpenDcs(h) != 0) return;
  f.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
  COLORREF c = GetSysColor(COLOR_BTNFACE);
  f.image.fill(QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
  // A new picture holds only button face, so it is marked dirty and the next paint sends
  // WM_NCPAINT to fill it.
  f.dirty = true;
}

// The frame is not redrawn at once; the next paint event sends WM_NCPAINT because dirty is set.
void MarkDirty(HWND h) {
  if (!HasOwnFrame(h)) return;
  h->ownFrame->dirty = true;
  h->outer->update();
}

// ---- move and size tracking --------------------------------------------------------------
struct Tracking {
  // Null while no move or size is in progress; only one window tracks at a time.
  HWND hWnd = nullptr;
  int code = 0;  // HTCAPTION or HTLEFT..HTBOTTOMRIGHT
  QPoint start;
  // The outer geometry when tracking began, which every mouse offset is applied to.
  QRect startRect;
  // Taken from the window's MINMAXINFO and never below 1 x 1, so a resize cannot invert the
  // rectangle.
  QSize minSize;
};
Tracking s_track;
// A frame's WM_SETCURSOR answer set the cursor: it lasts while the mouse is
// on a frame that answers, as Windows asks again on every move.
bool s_frameCursor = false;

// Clears the cursor only if a frame set it, so a cursor set by the client is left alone.
void ForgetFrameCursor() {
  if (!s_frameCursor) return;
  s_frameCursor = false;
  SetCursor(nullptr);
}

// A zero lParam means the command carried no position, so the current cursor position is used.
// QueryMinMaxInfo may send messages that destroy the window, so liveness is checked again before
// anything is recorded.
void StartTracking(HWND h, int code, LPARAM lParam) {
  QPoint start = lParam != 0 ? QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)) : QCursor::pos();
  MINMAXINFO mmi = QueryMinMaxInfo(h);
  if (!IsLive(h)) return;
  s_track.hWnd = h;
  s_track.code = code;
  s_track.start = start;
  s_track.startRect = h->outer->geometry();
  s_track.minSize =
      QSize(std::max(1, static_cast<int>(mmi.ptMinTrackSize.x)), std::max(1, static_cast<int>(mmi.ptMinTrackSize.y)));
}

void Track(QPoint global, bool finish) {
  HWND h = s_track.hWnd;
  // Finishing clears the tracking state but keeps h locally, and code becomes 0, so the release
  // itself moves nothing; the last mouse move has already been applied.
  if (finish) s_track = Tracking();
  if (!HasOwnFrame(h)) return;
  QPoint d = global - s_track.start;
  QRect r = s_track.startRect;
  int code = finish ? 0 : s_track.code;
  if (code == HTCAPTION) {
    r.translate(d);
  } else if (code != 0) {
    bool left = code == HTLEFT || code == HTTOPLEFT || code == HTBOTTOMLEFT;
    bool right = code == HTRIGHT || code == HTTOPRIGHT || code == HTBOTTOMRIGHT;
    bool top = code == HTTOP || code == HTTOPLEFT || code == HTTOPRIGHT;
    bool bottom = code == HTBOTTOM || code == HTBOTTOMLEFT || code == HTBOTTOMRIGHT;
    // Each moved edge follows the mouse but stops where the size would fall below the minimum.
    // With left 100, width 300 (right 399) and a minimum width of 200, dragging the left edge by
    // +150 gives min(250, 200) = 200, leaving a width of 200.
    if (left) r.setLeft(std::min(r.left() + d.x(), r.right() + 1 - s_track.minSize.width()));
    if (right) r.setRight(std::max(r.right() + d.x(), r.left() + s_track.minSize.width() - 1));
    if (top) r.setTop(std::min(r.top() + d.y(), r.bottom() + 1 - s_track.minSize.height()));
    if (bottom) r.setBottom(std::max(r.bottom() + d.y(), r.top() + s_track.minSize.height() - 1));
  }
  if (code != 0) SetWindowPos(h, nullptr, r.x(), r.y(), r.width(), r.height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// The non-client mouse messages of a press, release or move on the frame.
bool FrameMouse(HWND h, QMouseEvent* me) {
  QPoint g = me->globalPosition().toPoint();
  // The coordinates are packed as 16-bit words, and GET_X_LPARAM / GET_Y_LPARAM sign-extend them
  // again, so negative screen positions survive.
  LPARAM lp = MAKELPARAM(static_cast<WORD>(g.x()), static_cast<WORD>(g.y()));
  LRESULT code = SendMessage(h, WM_NCHITTEST, 0, lp);
  // The hit-test message may have destroyed the window; the event is then consumed.
  if (!IsLive(h)) return true;
  if (code == HTCLIENT) return false;  // the client's messages, as usual
  WPARAM wp = static_cast<WPARAM>(code);
  switch (me->type()) {
    case QEvent::MouseMove:
      // A TRUE answer to WM_SETCURSOR means the frame chose the cursor, and s_frameCursor keeps it
      // in force. Otherwise the outer widget's cursor is reset.
      if (SendMessage(h, WM_SETCURSOR, reinterpret_cast<WPARAM>(h),
                      MAKELPARAM(static_cast<WORD>(code), WM_MOUSEMOVE))) {
        s_frameCursor = true;
      } else {
        ForgetFrameCursor();
        if (IsLive(h)) h->outer->unsetCursor();
      }
      if (IsLive(h)) SendMessage(h, WM_NCMOUSEMOVE, wp, lp);
      break;
    case QEvent::MouseButtonPress:
      if (me->button() == Qt::LeftButton) SendMessage(h, WM_NCLBUTTONDOWN, wp, lp);
      break;
    case QEvent::MouseButtonRelease:
      if (me->button() == Qt::LeftButton) SendMessage(h, WM_NCLBUTTONUP, wp, lp);
      break;
    case QEvent::MouseButtonDblClick:
      if (me->button() == Qt::LeftButton) SendMessage(h, WM_NCLBUTTONDBLCLK, wp, lp);
      break;
    default: return false;
  }
  // Every handled frame event is consumed, so the toolkit does no processing of its own for it.
  return true;
}

// The system's own frame: borders, caption bar and caption text.
void PaintDefaultFrame(HWND h) {
  // The default frame is drawn through a window DC, the same way an application's WM_NCPAINT would
  // draw it.
  HDC hdc = GetWindowDC(h);
  QPainter* p = PainterOfDC(hdc);
  if (p != nullptr) {
    const OwnFrame& f = *h->ownFrame;
    Insets in = SystemInsets(h);
    QRect all(QPoint(0, 0), f.image.size());
    auto colour = [](int index) {
      COLORREF c = GetSysColor(index);
      return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
    };
    // The clip excludes the client rectangle, so the pixels of the frame picture under the client
    // stay untouched.
    QRegion frame = QRegion(all).subtracted(QRegion(f.client));
    p->setClipRegion(frame);
    p->fillRect(all, colour(COLOR_BTNFACE));
    p->setPen(colour(COLOR_3DDKSHADOW));
    // The outline rectangle is shrunk by one pixel so the one-pixel pen stays inside the picture.
    p->drawRect(all.adjusted(0, 0, -1, -1));
    if ((h->style & WS_CAPTION) == WS_CAPTION) {
      // The caption bar lies inside the border and runs down to the top inset, so it is
      // SM_CYCAPTION high.
      QRect bar(in.border, in.border, all.width() - 2 * in.border, in.top - in.border);
      p->fillRect(bar, colour(f.active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
      p->setPen(colour(f.active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
      QFont font = QtFontOf(nullptr);
      font.setBold(true);
      p->setFont(font);
      p->drawText(bar.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, ToQt(h->text));
    }
  }
  ReleaseDC(h, hdc);
}

LRESULT DefaultHitTest(HWND h, LPARAM lParam) {
  const OwnFrame& f = *h->ownFrame;
  // The screen point is made relative to the outer widget. The checks then run in order: outside,
  // client, menu bar, sizing edges, caption, and border last.
  QPoint pt = QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)) - h->outer->geometry().topLeft();
  QSize size = h->outer->size();
  if (!QRect(QPoint(0, 0), size).contains(pt)) return HTNOWHERE;
  if (f.client.contains(pt)) return HTCLIENT;
  if (h->menuBar != nullptr && h->menuBar->isVisible() && h->menuBar->geometry().contains(pt)) return HTMENU;
  Insets in = SystemInsets(h);
  if (h->style & WS_THICKFRAME) {
    int b = in.border;
    // A point within b of two edges is a corner. At size 400 x 300 with b = 4, the point (2, 298)
    // is both bottom and left, giving HTBOTTOMLEFT.
    bool left = pt.x() < b, right = pt.x() >= size.width() - b;
    bool top = pt.y() < b, bottom = pt.y() >= size.height() - b;
    if (top) return left ? HTTOPLEFT : (right ? HTTOPRIGHT : HTTOP);
    if (bottom) return left ? HTBOTTOMLEFT : (right ? HTBOTTOMRIGHT : HTBOTTOM);
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
  }
  // Without a thick frame, sizing codes are never returned, so such a window can only be moved by
  // its caption.
  if ((h->style & WS_CAPTION) == WS_CAPTION && pt.y() < in.top) return HTCAPTION;
  return HTBORDER;
}

// Maps the sizing codes to resize cursors; every other code gets the arrow.
Qt::CursorShape CursorOfHitTest(int code) {
  switch (code) {
    case HTLEFT:
    case HTRIGHT: return Qt::SizeHorCursor;
    case HTTOP:
    case HTBOTTOM: return Qt::SizeVerCursor;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return Qt::SizeFDiagCursor;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return Qt::SizeBDiagCursor;
    default: return Qt::ArrowCursor;
  }
}

// ---- "USER32.DLL" ------------------------------------------------------------------------
// Draws the window's menu bar (or the given menu's, when it is the
// window's) into the rectangle; the result is the menu bar's height.
DWORD WINAPI DrawMenuBarTempImpl(HWND hWnd, HDC hdc, LPRECT lprect, HMENU hMenu, HFONT) {
  if (!IsLive(hWnd) || hWnd->menuBar == nullptr || lprect == nullptr) return 0;
  // Any menu other than the window's own draws nothing and returns 0.
  if (hMenu != nullptr && hMenu != hWnd->hMenu) return 0;
  QPainter* p = PainterOfDC(hdc);
  if (p == nullptr) return 0;
  QRect r(lprect->left, lprect->top, lprect->right - lprect->left, lprect->bottom - lprect->top);
  if (r.isEmpty()) return 0;
  p->save();
  p->setClipRect(r);
  // The region is given in menu-bar coordinates and placed at the rectangle's corner; the clip
  // keeps the drawing inside the rectangle.
  hWnd->menuBar->render(p, r.topLeft(), QRegion(QRect(QPoint(0, 0), r.size())), QWidget::DrawWindowBackground);
  p->restore();
  // The menu bar's height is returned whatever the rectangle's height is.
  return static_cast<DWORD>(MenuBarHeight());
}

// The built-in module is registered during static initialisation; SetWindowOwnFrame refers to this
// flag so the initialiser is not discarded.
const bool s_user32Registered = [] {
  const BuiltinProc procs[] = {
      {"DrawMenuBarTemp", reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&DrawMenuBarTempImpl))}};
  return RegisterBuiltinModule("USER32.DLL", procs, 1) != FALSE;
}();

}  // namespace

}  // namespace zel

using namespace zel;

// ---- taking over, giving back and layout ----------------------------------------------------
BOOL SetWindowOwnFrame(HWND h, BOOL bOwnFrame) {
  (void)s_user32Registered;
  if (!IsLive(h) || h->IsChild() || h->outer == nullptr || !h->outer->isWindow()) return FALSE;
  // Asking for the state the window is already in succeeds without doing anything.
  if ((h->ownFrame != nullptr) == (bOwnFrame != FALSE)) return TRUE;
  // Giving the frame back while a window DC is open is refused, because that DC's painter draws on
  // the frame picture.
  if (!bOwnFrame && OpenDcs(h) != 0) return FALSE;
  QWidget* w = h->outer;
  // Changing the window flags makes the toolkit hide the widget, so geometry and visibility are
  // saved here and restored afterwards.
  bool visible = w->isVisible();
  QRect g = w->geometry();
  if (bOwnFrame) {
    h->ownFrame = std::make_unique<OwnFrame>();
    // The flags before taking over are kept so that giving the frame back restores the window
    // manager's frame unchanged.
    h->ownFrame->managerFlags = w->windowFlags();
    w->setWindowFlags(h->ownFrame->managerFlags | Qt::FramelessWindowHint);
  } else {
    // Tracking stops when the frame is given back, so Track never acts on a window that no longer
    // has its own frame.
    if (s_track.hWnd == h) s_track = Tracking();
    Qt::WindowFlags flags = h->ownFrame->managerFlags;
    h->ownFrame.reset();
    w->setWindowFlags(flags);
  }
  SetWidgetGeometry(w, g);
  if (visible) w->show();
  // Activity is read after the show, so a window that was active starts with an active caption.
  if (h->ownFrame != nullptr) h->ownFrame->active = visible && QApplication::activeWindow() == w;
  LayoutFrame(h);
  w->update();
  return TRUE;
}

namespace zel {

QRect LayoutOwnFrame(HWND h) {
  assert(HasOwnFrame(h));
  QWidget* outer = h->outer;
  QRect wr = outer->geometry();
  NCCALCSIZE_PARAMS params = {};
  // All three rectangles start as the outer geometry in screen coordinates, as WM_NCCALCSIZE
  // expects.
  SetRect(&params.rgrc[0], wr.left(), wr.top(), wr.left() + wr.width(), wr.top() + wr.height());
  params.rgrc[1] = params.rgrc[0];
  params.rgrc[2] = params.rgrc[0];
  SendMessage(h, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
  // The window may drop its own frame, or be destroyed, during WM_NCCALCSIZE; an empty rectangle
  // is returned then.
  if (!HasOwnFrame(h)) return QRect();
  const RECT& c = params.rgrc[0];
  // The result is converted to outer-widget coordinates. An outer rectangle at (100, 50), 400 x
  // 300, with insets of 4 and 22 and a 20-pixel menu bar, gives a client of (4, 42, 392, 254).
  QRect client(c.left - wr.left(), c.top - wr.top(), std::max(0, static_cast<int>(c.right - c.left)),
               std::max(0, static_cast<int>(c.bottom - c.top)));
  if (h->menuBar != nullptr) {
    int mh = MenuBarHeight();
    // The menu bar sits directly above the client and is hidden when that would place it above the
    // widget's top.
    h->menuBar->setGeometry(client.left(), client.top() - mh, client.width(), mh);
    h->menuBar->setVisible(client.top() - mh >= 0);
  }
  if (client != h->ownFrame->client) {
    h->ownFrame->client = client;
    h->ownFrame->dirty = true;
  }
  if (outer->size() != h->ownFrame->image.size()) h->ownFrame->dirty = true;
  // A changed client rectangle or window size leads to a repaint, which sends WM_NCPAINT because
  // dirty is set.
  if (h->ownFrame->dirty) outer->update();
  return client;
}

// ---- window DCs -------------------------------------------------------------------------------
HDC CreateWindowDC(HWND h) {
  if (!HasOwnFrame(h)) return nullptr;
  // The picture is fitted before the painter opens, because it cannot be replaced while this DC is
  // open.
  FitImage(h);
  auto painter = std::make_unique<QPainter>(&h->ownFrame->image);
  HDC hdc = CreatePainterDC(painter.get(), h, h->ownFrame->image.size(), false);
  (*s_windowDcs)[hdc] = WindowDc{h, std::move(painter)};
  return hdc;
}

bool ReleaseWindowDC(HDC hdc) {
  auto it = s_windowDcs->find(hdc);
  // False tells the caller that the HDC is not a window DC of this file.
  if (it == s_windowDcs->end()) return false;
  HWND h = it->second.hWnd;
  ReleaseDCObject(hdc);
  it->second.painter->end();
  s_windowDcs->erase(it);
  // Drawn outside the frame's paint: show it.
  if (HasOwnFrame(h) && s_inNcPaint != h) h->outer->update();
  return true;
}

// ---- the toolkit's events ---------------------------------------------------------------------
bool OwnFrameEvent(QWidget* w, QEvent* ev) {
  // While a move or size is tracked, every mouse event is consumed, and only moves and releases
  // drive Track.
  switch (ev->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
      auto* me = static_cast<QMouseEvent*>(ev);
      if (s_track.hWnd != nullptr) {
        if (ev->type() == QEvent::MouseMove || ev->type() == QEvent::MouseButtonRelease) {
          Track(me->globalPosition().toPoint(), ev->type() == QEvent::MouseButtonRelease);
        }
        return true;
      }
      HWND h = HwndOfWidget(w);
      // The frame handles mouse events only on the outer widget and only while no window holds the
      // capture.
      bool onFrame = HasOwnFrame(h) && w == h->outer.data() && GetCapture() == nullptr;
      bool handled = onFrame && FrameMouse(h, me);
      if (!handled && ev->type() == QEvent::MouseMove) ForgetFrameCursor();
      return handled;
    }
    case QEvent::Paint: {
      HWND h = HwndOfWidget(w);
      if (!HasOwnFrame(h) || w != h->outer.data()) return false;
      FitImage(h);
      OwnFrame& f = *h->ownFrame;
      if (f.dirty) {
        f.dirty = false;
        // s_inNcPaint is saved and restored so that nested paints keep their own value.
        HWND previous = s_inNcPaint;
        s_inNcPaint = h;
        SendMessage(h, WM_NCPAINT, 1, 0);
        s_inNcPaint = previous;
        // WM_NCPAINT may have removed the frame; the event is then consumed without drawing.
        if (!HasOwnFrame(h)) return true;
      }
      QPainter p(w);
      p.drawImage(0, 0, h->ownFrame->image);
      return true;
    }
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate: {
      HWND h = HwndOfWidget(w);
      if (!HasOwnFrame(h) || w != h->outer.data()) return false;
      BOOL active = ev->type() == QEvent::WindowActivate;
      SendMessage(h, WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE, 0);
      if (IsLive(h)) SendMessage(h, WM_NCACTIVATE, active, 0);
      // The toolkit still processes activation after the messages are sent.
      return false;
    }
    default: return false;
  }
}

// ---- default processing ---------------------------------------------------------------------------
bool OwnFrameProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // A false return lets the caller go on with its own default processing for the message.
  if (!HasOwnFrame(h)) return false;
  LRESULT r = 0;
  switch (message) {
    case WM_NCCALCSIZE: {
      // The rectangle is changed only for the TRUE form with parameters, and it is clamped so it
      // never turns inside out.
      if (wParam == 0 || lParam == 0) break;
      RECT& rc = reinterpret_cast<LPNCCALCSIZE_PARAMS>(lParam)->rgrc[0];
      Insets in = SystemInsets(h);
      rc.left += in.left;
      rc.top += in.top + (h->menuBar != nullptr ? MenuBarHeight() : 0);
      rc.right = std::max(rc.left, rc.right - in.right);
      rc.bottom = std::max(rc.top, rc.bottom - in.bottom);
      break;
    }
    case WM_NCPAINT: PaintDefaultFrame(h); break;
    case WM_NCACTIVATE:
      h->ownFrame->active = wParam != 0;
      MarkDirty(h);
      r = TRUE;
      break;
    case WM_NCHITTEST: r = DefaultHitTest(h, lParam); break;
    case WM_NCLBUTTONDOWN:
      if (wParam == HTCAPTION) {
        SendMessage(h, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
      } else if (wParam >= HTLEFT && wParam <= HTBOTTOMRIGHT) {
        // The sizing hit codes HTLEFT..HTBOTTOMRIGHT and WMSZ_LEFT..WMSZ_BOTTOMRIGHT are in the
        // same order, so the offset maps one to the other; WM_SYSCOMMAND below maps it back.
        SendMessage(h, WM_SYSCOMMAND, SC_SIZE + (wParam - HTLEFT + WMSZ_LEFT), lParam);
      }
      break;
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONUP:
    case WM_NCLBUTTONDBLCLK: break;
    case WM_SETCURSOR: {
      // Only the frame's own sizing edges set the cursor here; everything else falls through to
      // WindowBehaviour::Proc, which asks the parent.
      int code = static_cast<short>(LOWORD(lParam));
      if (code < HTLEFT || code > HTBOTTOMRIGHT || reinterpret_cast<HWND>(wParam) != h) return false;
      h->outer->setCursor(CursorOfHitTest(code));
      r = TRUE;
      break;
    }
    case WM_SYSCOMMAND: {
      UINT cmd = static_cast<UINT>(wParam & 0xFFF0);
      if (cmd == SC_MOVE) {
        StartTracking(h, HTCAPTION, lParam);
      } else if (cmd == SC_SIZE && (wParam & 0x0F) >= WMSZ_LEFT && (wParam & 0x0F) <= WMSZ_BOTTOMRIGHT) {
        StartTracking(h, static_cast<int>(wParam & 0x0F) - WMSZ_LEFT + HTLEFT, lParam);
      } else {
        return false;
      }
      break;
    }
    case WM_SETTEXT:
      MarkDirty(h);  // the caption shows the new text
      return false;
    default: return false;
  }
  *pResult = r;
  return true;
}

// Lets a window with its own frame change the proposed position and size; negative sizes come back
// as zero.
void SendPosChanging(HWND h, HWND hWndInsertAfter, QRect* pRect, UINT flags) {
  if (!HasOwnFrame(h)) return;
  WINDOWPOS wp = {h, hWndInsertAfter, pRect->x(), pRect->y(), pRect->width(), pRect->height(), flags};
  SendMessage(h, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
  *pRect = QRect(wp.x, wp.y, std::max(0, wp.cx), std::max(0, wp.cy));
}

// ---- top-most ------------------------------------------------------------------------------------
void SetTopMost(HWND h, bool topMost) {
  if (!IsLive(h) || h->IsChild()) return;
  if (topMost) {
    // The extended style is updated even when no toolkit window exists to follow it.
    h->exStyle |= WS_EX_TOPMOST;
  } else {
    h->exStyle &= ~WS_EX_TOPMOST;
  }
  QWidget* w = h->outer;
  if (w == nullptr || !w->isWindow() || w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == topMost) return;
  bool visible = w->isVisible();
  QRect g = w->geometry();
  // Changing the flag hides the widget, so geometry and visibility are restored and the window is
  // raised.
  w->setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
  SetWidgetGeometry(w, g);
  if (visible) w->show();
  w->raise();
}

}  // namespace zel
