// WindowBehaviour.cpp - what the default procedures of all window classes
// share (text, font, icons, erasing, painting, closing, cursors, control
// colours, system commands, the focus cues' state) and the container class
// of dialogs and plain windows.
//
// In platform/qt. Invariant: what a class does not handle itself falls to
// WindowBehaviour::Proc, so every window answers the messages Windows's
// DefWindowProc answers; a container with a registered procedure of its own
// sends its messages there.
#include "WindowImpl_p.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

using namespace zel;

namespace zel {

// A plain window paints on its outer widget; ContainerBehaviour overrides this to paint on the
// client widget inside the frame.
QWidget* WindowBehaviour::PaintWidget(HWND hWnd) const { return hWnd->outer; }

void WindowBehaviour::ShowText(HWND) {}
// Setting the font on the outer widget lets the toolkit's own drawing of the control use it;
// containers override this to do nothing.
void WindowBehaviour::ShowFont(HWND hWnd) {
  if (hWnd->outer != nullptr) hWnd->outer->setFont(WindowFont(hWnd));
}
void WindowBehaviour::StyleChanged(HWND, DWORD) {}
UINT WindowBehaviour::DialogCode(HWND, WPARAM, LPARAM) const { return 0; }

// The window's own frame (OwnFrameProc) gets the first say and then the focus-cue messages
// (UiStateProc); only when neither claims the message does the switch below answer it. WM_SETTEXT
// is an example: OwnFrameProc marks the caption dirty and declines, so the text is still stored
// here.
LRESULT WindowBehaviour::Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT frameResult = 0;
  if (OwnFrameProc(hWnd, message, wParam, lParam, &frameResult)) return frameResult;
  LRESULT uiStateResult = 0;
  if (UiStateProc(hWnd, message, wParam, lParam, &uiStateResult)) return uiStateResult;
  switch (message) {
    case WM_NCCREATE: return TRUE;
    case WM_CREATE: return 0;
    case WM_SETTEXT: {
      LPCSTR text = reinterpret_cast<LPCSTR>(lParam);
      // A null text is stored as an empty string, so WM_GETTEXT and WM_GETTEXTLENGTH never see a
      // null.
      hWnd->text = text != nullptr ? text : "";
      ShowText(hWnd);
      return TRUE;
    }
    case WM_GETTEXT: {
      LPSTR buf = reinterpret_cast<LPSTR>(lParam);
      int n = static_cast<int>(wParam);
      if (buf == nullptr || n <= 0) return 0;
      // lstrcpyn writes at most n - 1 characters plus the terminator, so text "Hello" with n = 3
      // leaves "He" in buf and returns 2.
      lstrcpyn(buf, hWnd->text.c_str(), n);
      return lstrlen(buf);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(hWnd->text.size());
    case WM_SETFONT:
      hWnd->hFont = reinterpret_cast<HFONT>(wParam);
      ShowFont(hWnd);
      // The low word of lParam is the redraw flag; without it the new font shows only at the next
      // repaint.
      if (LOWORD(lParam) && hWnd->outer != nullptr) hWnd->outer->update();
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(hWnd->hFont);
    case WM_SETREDRAW:
      // Suspends painting of the window and its children (no WM_PAINT, the
      // screen keeps what it shows); turning it back on repaints.
      if (hWnd->outer != nullptr) hWnd->outer->setUpdatesEnabled(wParam != FALSE);
      return 0;
    case WM_SETICON: {
      // Any wParam other than ICON_BIG reads and replaces the small icon; the previous handle of
      // that slot is returned.
      HICON old = wParam == ICON_BIG ? hWnd->hIconBig : hWnd->hIconSmall;
      if (wParam == ICON_BIG) {
        hWnd->hIconBig = reinterpret_cast<HICON>(lParam);
      } else {
        hWnd->hIconSmall = reinterpret_cast<HICON>(lParam);
      }
      // Only a top-level toolkit window shows an icon, and only a handle that ImageOfIcon resolves
      // to an image changes it; the handle is stored either way.
      if (const QImage* img = ImageOfIcon(reinterpret_cast<HICON>(lParam))) {
        if (hWnd->outer != nullptr && hWnd->outer->isWindow())
          hWnd->outer->setWindowIcon(QIcon(QPixmap::fromImage(*img)));
      }
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON: return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? hWnd->hIconBig : hWnd->hIconSmall);
    case WM_CLOSE: DestroyWindow(hWnd); return 0;
    case WM_ERASEBKGND: {
      QPainter* p = PainterOfDC(reinterpret_cast<HDC>(wParam));
      // Without a painter or a client widget nothing is drawn, but 1 is still returned, so the
      // background counts as erased.
      if (p == nullptr || hWnd->client == nullptr) return 1;
      // The class background brush is used when the class has one; otherwise the button-face brush
      // fills the client rectangle from (0, 0).
      HBRUSH br = hWnd->hClassBackground != nullptr ? hWnd->hClassBackground : GetSysColorBrush(COLOR_BTNFACE);
      FillRectWithBrush(p, QRect(QPoint(0, 0), hWnd->client->size()), br);
      return 1;
    }
    case WM_PAINT: {
      if (PaintContext* ctx = CurrentPaint(hWnd)) {
        // A control only flags the paint context so its default painting is done. Other windows
        // run an empty BeginPaint / EndPaint pair. Either case happens only while a paint is in
        // progress (CurrentPaint non-null).
        if (IsControl()) {
          ctx->defaultPaint = true;
        } else {
          PAINTSTRUCT ps;
          BeginPaint(hWnd, &ps);
          EndPaint(hWnd, &ps);
        }
      }
      return 0;
    }
    case WM_GETDLGCODE: return DialogCode(hWnd, wParam, lParam);
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
      // Unhandled keyboard and mouse input is marked so that the original toolkit event is passed
      // on to the widget.
      if (KeyContext* k = CurrentKey()) k->passOriginal = true;
      return 0;
    case WM_SETCURSOR:
      // Windows asks the parent first; a child without its own cursor takes
      // its class cursor (the arrow).
      if (hWnd->IsChild() && IsLive(hWnd->parent)) {
        if (SendMessage(hWnd->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
      }
      return FALSE;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      // Edits and list boxes get the window colour brush; every other control type and dialogs get
      // the button-face brush.
      return reinterpret_cast<LRESULT>(
          GetSysColorBrush(message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX ? COLOR_WINDOW : COLOR_BTNFACE));
    case WM_MOUSEACTIVATE: return 1;  // MA_ACTIVATE
    // Windows with their own frame never get here, because OwnFrameProc answers WM_NCHITTEST with
    // a real hit test.
    case WM_NCHITTEST: return HTCLIENT;
    case WM_QUERYDRAGICON: return 0;
    case WM_SYSCOMMAND:
      // The low four bits of a system command carry extra data (WindowFrame sends SC_MOVE |
      // HTCAPTION), so they are masked off before the command is matched.
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessage(hWnd, WM_CLOSE, 0, 0); break;
        case SC_MAXIMIZE: ShowWindow(hWnd, SW_SHOWMAXIMIZED); break;
        case SC_MINIMIZE: ShowWindow(hWnd, SW_SHOWMINIMIZED); break;
        case SC_RESTORE: ShowWindow(hWnd, SW_RESTORE); break;
        default: break;
      }
      return 0;
    default: return 0;
  }
}

namespace {

// Dialogs and plain windows: an outer widget with a client widget inside.
// The outer widget of a plain child window: draws its border (WS_BORDER,
// WS_EX_CLIENTEDGE) around the client area, which LayoutFrame insets.
class ChildFrame : public QWidget {
 public:
  // m_hWnd is only dereferenced after IsLive confirms it, so the widget can outlive its window
  // safely.
  ChildFrame(QWidget* parent, HWND hWnd) : QWidget(parent), m_hWnd(hWnd) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    // A zero FrameInset means neither border style is set, so nothing is painted and the client
    // widget covers the frame.
    if (!IsLive(m_hWnd) || FrameInset(m_hWnd) == 0) return;
    QPainter p(this);
    QRect r = rect();
    // Each call draws a one-pixel ring, top and left in one colour and bottom and right in the
    // other, then shrinks the box by one pixel on every side. On a 100 x 50 widget with both
    // styles, three rings leave a 94 x 44 box.
    auto frame = [&p](QRect& box, COLORREF topLeft, COLORREF bottomRight) {
      p.fillRect(QRect(box.left(), box.top(), box.width(), 1), ToQColor(topLeft));
      p.fillRect(QRect(box.left(), box.top(), 1, box.height()), ToQColor(topLeft));
      p.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), ToQColor(bottomRight));
      p.fillRect(QRect(box.right(), box.top(), 1, box.height()), ToQColor(bottomRight));
      box.adjust(1, 1, -1, -1);
    };
    if (m_hWnd->style & WS_BORDER) frame(r, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
    if (m_hWnd->exStyle & WS_EX_CLIENTEDGE) {
      frame(r, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHILIGHT));
      frame(r, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
    }
  }

 private:
  HWND m_hWnd;
};

class ContainerBehaviour : public WindowBehaviour {
 public:
  explicit ContainerBehaviour(bool bDialog) : m_bDialog(bDialog) {}

  // With no parent widget the window becomes a toolkit top-level window; otherwise it becomes a
  // ChildFrame inside the parent. A client widget is placed inside either kind.
  void Create(HWND hWnd, QWidget* parentWidget, const CREATESTRUCT&) override {
    QWidget* outer;
    if (parentWidget == nullptr) {
      Qt::WindowFlags flags = Qt::Window;
      DWORD st = hWnd->style;
      // WS_CAPTION is two bits, so a popup that lacks either bit gets no title bar.
      // CustomizeWindowHint in the other branch makes the toolkit show only the buttons whose
      // style bits are set.
      if ((st & WS_CAPTION) != WS_CAPTION && (st & WS_POPUP) != 0) {
        flags = Qt::Window | Qt::FramelessWindowHint;
      } else {
        flags = (m_bDialog ? Qt::Dialog : Qt::Window) | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
        if (st & WS_SYSMENU) flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
        if (st & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
        if (st & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
      }
      if (hWnd->exStyle & WS_EX_TOOLWINDOW) flags |= Qt::Tool;
      if (hWnd->exStyle & WS_EX_TOPMOST) flags |= Qt::WindowStaysOnTopHint;
      // Passing the owner's outer widget as the parent ties the new window to its owner.
      QWidget* ownerWidget = hWnd->owner != nullptr ? hWnd->owner->outer.data() : nullptr;
      outer = new QWidget(ownerWidget, flags);
      outer->setWindowTitle(ToQt(hWnd->text));
      // Closing from the toolkit never deletes the widget that the window's outer pointer refers
      // to.
      outer->setAttribute(Qt::WA_DeleteOnClose, false);
    } else {
      outer = new ChildFrame(parentWidget, hWnd);
    }
    outer->setAutoFillBackground(false);
    QWidget* client = new QWidget(outer);
    client->setAutoFillBackground(false);
    // Opaque painting stops the toolkit from clearing the client widget before each paint; erasing
    // is left to WM_ERASEBKGND.
    client->setAttribute(Qt::WA_OpaquePaintEvent, true);
    client->setFocusPolicy(Qt::NoFocus);
    // Neither widget takes focus by itself; SetFocus assigns a focus policy when it focuses a
    // window.
    outer->setFocusPolicy(Qt::NoFocus);
    hWnd->outer = outer;
    hWnd->client = client;
    hWnd->bars[SB_HORZ].shown = (hWnd->style & WS_HSCROLL) != 0;
    hWnd->bars[SB_VERT].shown = (hWnd->style & WS_VSCROLL) != 0;
    if (m_bDialog) hWnd->dialog = std::make_unique<DialogInfo>();
  }

  bool IsControl() const override { return false; }
  QWidget* PaintWidget(HWND hWnd) const override { return hWnd->client; }

  void ShowText(HWND hWnd) override {
    if (hWnd->outer != nullptr && hWnd->outer->isWindow()) hWnd->outer->setWindowTitle(ToQt(hWnd->text));
  }
  void ShowFont(HWND) override {}  // a container's font is what it hands to its controls

  LRESULT Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    // A procedure registered for the class receives every message, and the dialog or default
    // processing runs only if that procedure calls it.
    if (hWnd->classProc != nullptr) return hWnd->classProc(hWnd, message, wParam, lParam);
    if (m_bDialog) return DefDlgProc(hWnd, message, wParam, lParam);
    return WindowBehaviour::Proc(hWnd, message, wParam, lParam);
  }

 private:
  bool m_bDialog;
};

}  // namespace

std::unique_ptr<WindowBehaviour> MakeContainerBehaviour(bool bDialog) {
  return std::make_unique<ContainerBehaviour>(bDialog);
}

// Messages for handles that IsRegistered rejects are answered with 0 and reach no behaviour.
LRESULT ClassWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsRegistered(hWnd)) return 0;
  return hWnd->behaviour->Proc(hWnd, message, wParam, lParam);
}

}  // namespace zel
