// EventFilter.cpp - the input side of the funnel: the toolkit's events for
// our windows become window messages (paint, keys, mouse, focus, size,
// close), run through the PreTranslateMessage chain and the window
// procedures, and reach the toolkit's own handling only when the window's
// default processing asks for it.
//
// In platform/qt. One application-wide event filter sees every event.
// Keys: WM_KEYDOWN (or the key the pre-translate chain changed it into),
// then WM_CHAR for a key that types a character, each offered to the
// pre-translate chain first; the toolkit sees the original key only when
// DefWindowProc passed it on. Focus: the toolkit's focus changes drive
// WM_KILLFOCUS / WM_SETFOCUS (the old window first), so an edit's
// EN_KILLFOCUS reaches the dialog before the BN_CLICKED of the button that
// took the focus with its mouse press. The kind of the last input (key or
// mouse button) and the navigation keys drive the focus cues
// (WindowFocus.cpp).
#include "WindowImpl_p.h"
#include "win/NeverDestroyed.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace zel {

namespace {
PaintContext* s_paint = nullptr;
KeyContext* s_key = nullptr;
int s_delivering = 0;
int s_popupKey = 0;
HWND s_popupCombo = nullptr;

bool IsNonClientWidget(const QWidget* w) {
  for (const QWidget* p = w; p != nullptr; p = p->parentWidget()) {
    if (qobject_cast<const QMenuBar*>(p) != nullptr || qobject_cast<const QMenu*>(p) != nullptr) return true;
    if (HwndOfWidget(p) != nullptr) {
      // The window's own scroll bars sit in its frame.
      HWND h = HwndOfWidget(p);
      return (h->bars[SB_HORZ].widget != nullptr && w == h->bars[SB_HORZ].widget) ||
             (h->bars[SB_VERT].widget != nullptr && w == h->bars[SB_VERT].widget);
    }
  }
  return false;
}

LPARAM KeyLParam(const QKeyEvent* ke, bool press) {
  DWORD lp = static_cast<DWORD>(std::max(1, ke->count())) & 0xFFFF;
  lp |= (static_cast<DWORD>(ke->nativeScanCode()) & 0xFF) << 16;
  if (ke->isAutoRepeat()) lp |= 1u << 30;
  if (!press) lp |= 0xC0000000u;
  return static_cast<LPARAM>(lp);
}

UINT MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  UINT k = 0;
  if (buttons & Qt::LeftButton) k |= MK_LBUTTON;
  if (buttons & Qt::RightButton) k |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) k |= MK_MBUTTON;
  if (mods & Qt::ShiftModifier) k |= MK_SHIFT;
  if (mods & Qt::ControlModifier) k |= MK_CONTROL;
  return k;
}

// A character that a virtual key stands for when the chain changed the key
// (Enter into Tab, for instance).
int CharOfVirtualKey(UINT vk) {
  switch (vk) {
    case VK_TAB: return 9;
    case VK_RETURN: return 13;
    case VK_ESCAPE: return 27;
    case VK_BACK: return 8;
    case VK_SPACE: return ' ';
    default: return 0;
  }
}

// The keys that move the focus in a dialog, and Alt: they show the window's
// focus cues.
bool IsNavigationKey(UINT vk) {
  return vk == VK_TAB || vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN || vk == VK_MENU;
}

bool HandleKey(QWidget* receiver, QKeyEvent* ke, bool press) {
  if (s_delivering > 0) return false;
  if (IsNonClientWidget(receiver)) return false;
  HWND h = HwndFromWidget(receiver);
  if (h == nullptr) return false;
  UINT vk = VirtualKeyOf(ke);
  if (vk == 0 && ke->text().isEmpty()) return false;
  bool alt = (ke->modifiers() & Qt::AltModifier) != 0;
  if (press && (alt || IsNavigationKey(vk))) ShowFocusCues(h);
  UINT message = press ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
  QPoint cur = QCursor::pos();
  MSG msg = {h, message, vk, KeyLParam(ke, press), GetTickCount(), {cur.x(), cur.y()}};
  // The key is current from here on (GetKeyState reads its modifiers).
  KeyContext ctx;
  ctx.event = ke;
  ctx.previous = s_key;
  s_key = &ctx;
  bool handled = PreTranslateInput(&msg);
  // A key the chain made a navigation key (Enter as Tab) moves the focus too.
  if (press && msg.wParam != vk && IsLive(msg.hwnd) && IsNavigationKey(static_cast<UINT>(msg.wParam))) {
    ShowFocusCues(msg.hwnd);
  }
  if (handled || !IsLive(msg.hwnd)) {
    s_key = ctx.previous;
    return true;
  }
  bool changed = msg.wParam != vk || msg.message != message;
  ctx.passOriginal = false;
  SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
  if (press && !alt && IsLive(msg.hwnd)) {
    int ch = changed ? CharOfVirtualKey(static_cast<UINT>(msg.wParam)) : CharOfKey(ke);
    if (ch != 0) {
      MSG cm = {msg.hwnd, WM_CHAR, static_cast<WPARAM>(static_cast<BYTE>(ch)), msg.lParam, msg.time, msg.pt};
      if (!PreTranslateInput(&cm) && IsLive(cm.hwnd)) SendMessage(cm.hwnd, cm.message, cm.wParam, cm.lParam);
    }
  }
  s_key = ctx.previous;
  if (changed) return true;
  return !ctx.passOriginal;
}

bool HandleMouse(QWidget* receiver, QEvent* ev) {
  if (IsNonClientWidget(receiver)) return false;
  HWND h = HwndFromWidget(receiver);
  if (h == nullptr || h->client == nullptr) return false;
  if (HWND cap = GetCapture()) h = cap;
  UINT message = 0;
  WPARAM wParam = 0;
  QPoint global;
  if (ev->type() == QEvent::Wheel) {
    auto* we = static_cast<QWheelEvent*>(ev);
    global = we->globalPosition().toPoint();
    message = WM_MOUSEWHEEL;
    wParam = MAKEWPARAM(MouseKeys(we->buttons(), we->modifiers()),
                        static_cast<WORD>(static_cast<short>(we->angleDelta().y())));
  } else {
    auto* me = static_cast<QMouseEvent*>(ev);
    global = me->globalPosition().toPoint();
    Qt::MouseButton b = me->button();
    switch (ev->type()) {
      case QEvent::MouseMove: message = WM_MOUSEMOVE; break;
      case QEvent::MouseButtonPress:
        message = b == Qt::LeftButton ? WM_LBUTTONDOWN : (b == Qt::RightButton ? WM_RBUTTONDOWN : WM_MBUTTONDOWN);
        break;
      case QEvent::MouseButtonRelease:
        message = b == Qt::LeftButton ? WM_LBUTTONUP : (b == Qt::RightButton ? WM_RBUTTONUP : WM_MBUTTONUP);
        break;
      case QEvent::MouseButtonDblClick:
        message = b == Qt::LeftButton ? WM_LBUTTONDBLCLK : (b == Qt::RightButton ? WM_RBUTTONDBLCLK : WM_MBUTTONDBLCLK);
        break;
      default: return false;
    }
    wParam = MouseKeys(me->buttons(), me->modifiers());
  }
  QPoint local = h->client->mapFromGlobal(global);
  LPARAM lParam = message == WM_MOUSEWHEEL ? MAKELPARAM(global.x(), global.y())
                                           : MAKELPARAM(static_cast<WORD>(local.x()), static_cast<WORD>(local.y()));
  MSG msg = {h, message, wParam, lParam, GetTickCount(), {global.x(), global.y()}};
  if (message != WM_MOUSEMOVE && PreTranslateInput(&msg)) return true;
  if (!IsLive(msg.hwnd)) return true;
  KeyContext ctx;  // the same pass-on flag serves the mouse
  ctx.previous = s_key;
  s_key = &ctx;
  if (message == WM_MOUSEMOVE) {
    // The cursor is asked for first, as on Windows.
    SendMessage(msg.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(msg.hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    ctx.passOriginal = false;
  }
  if (IsLive(msg.hwnd)) SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
  s_key = ctx.previous;
  return !ctx.passOriginal;
}

bool HandlePaint(QWidget* w, QPaintEvent* pe) {
  HWND h = HwndOfWidget(w);
  if (h == nullptr || w != h->behaviour->PaintWidget(h)) return false;
  PaintContext ctx;
  ctx.hWnd = h;
  ctx.widget = w;
  ctx.updateRect = pe->rect();
  ctx.previous = s_paint;
  s_paint = &ctx;
  SendMessage(h, WM_PAINT, 0, 0);
  s_paint = ctx.previous;
  if (ctx.painter) ctx.painter->end();
  if (!h->behaviour->IsControl()) return true;
  return !ctx.defaultPaint;
}

class EventFunnel : public QObject {
 public:
  bool eventFilter(QObject* obj, QEvent* ev) override {
    if (!obj->isWidgetType()) return false;
    QWidget* w = static_cast<QWidget*>(obj);
    if (OwnFrameEvent(w, ev)) return true;
    switch (ev->type()) {
      case QEvent::Paint: return HandlePaint(w, static_cast<QPaintEvent*>(ev));
      case QEvent::ShortcutOverride: {
        // A dropped combo list closes on Enter or Escape already here; the
        // key press that follows must then not reach the dialog.
        auto* ke = static_cast<QKeyEvent*>(ev);
        HWND h = HwndFromWidget(w);
        int k = ke->key();
        if (h != nullptr && h->kind == WindowKind::ComboBox &&
            (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape || k == Qt::Key_F4) &&
            SendMessage(h, CB_GETDROPPEDSTATE, 0, 0)) {
          s_popupKey = k;
          s_popupCombo = h;
        }
        return false;
      }
      case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(ev);
        if (!IsDelivering()) NoteUserInput(true);
        if (s_popupKey != 0 && ke->key() == s_popupKey) {
          HWND combo = s_popupCombo;
          s_popupKey = 0;
          s_popupCombo = nullptr;
          if (IsLive(combo) && !SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0)) return true;  // the list took it
        }
        return HandleKey(w, ke, true);
      }
      case QEvent::KeyRelease: return HandleKey(w, static_cast<QKeyEvent*>(ev), false);
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: NoteUserInput(false); return HandleMouse(w, ev);
      case QEvent::MouseMove:
      case QEvent::MouseButtonRelease:
      case QEvent::Wheel: return HandleMouse(w, ev);
      case QEvent::FocusIn: {
        auto* fe = static_cast<QFocusEvent*>(ev);
        if (fe->reason() == Qt::PopupFocusReason || IsNonClientWidget(w)) return false;
        HWND h = HwndFromWidget(w);
        if (h != nullptr && (h->kind == WindowKind::Generic || h->kind == WindowKind::Dialog) &&
            w != h->client.data()) {
          return false;  // an inner part of a plain window
        }
        if (fe->reason() == Qt::ActiveWindowFocusReason && h != nullptr) {
          HWND held = FocusOnActivation(TopLevelOf(h), h);
          if (held != h) {
            SetFocus(held);
            return true;
          }
        }
        FocusChanged(h);
        return false;
      }
      case QEvent::Resize: {
        HWND h = HwndOfWidget(w);
        if (h != nullptr && w == h->outer.data()) LayoutFrame(h);
        return false;
      }
      case QEvent::WindowStateChange: {
        HWND h = HwndOfWidget(w);
        if (h != nullptr && w == h->outer.data()) LayoutFrame(h);
        return false;
      }
      case QEvent::Close: {
        HWND h = HwndOfWidget(w);
        if (h == nullptr || w != h->outer.data() || !w->isWindow()) return false;
        ev->ignore();
        SendMessage(h, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
      }
      case QEvent::ContextMenu: {
        if (IsNonClientWidget(w)) return false;
        HWND h = HwndFromWidget(w);
        if (h == nullptr) return false;
        auto* ce = static_cast<QContextMenuEvent*>(ev);
        KeyContext ctx;
        ctx.previous = s_key;
        s_key = &ctx;
        SendMessage(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h),
                    MAKELPARAM(ce->globalPos().x(), ce->globalPos().y()));
        s_key = ctx.previous;
        return !ctx.passOriginal;
      }
      case QEvent::InputMethod: {
        HWND h = HwndFromWidget(w);
        if (h == nullptr || h->kind != WindowKind::Edit) return false;
        auto* ie = static_cast<QInputMethodEvent*>(ev);
        std::string text = FromQt(ie->commitString());
        for (char c : text) {
          if (!IsLive(h)) break;
          SendMessage(h, WM_CHAR, static_cast<BYTE>(c), 1);
        }
        return true;
      }
      default: return false;
    }
  }
};
}  // namespace

void InstallEventFilter() {
  static zel::NeverDestroyed<EventFunnel> s_funnel;
  if (s_funnel.IfMade() != nullptr) return;
  qApp->installEventFilter(&*s_funnel);
}

PaintContext* CurrentPaint(HWND hWnd) {
  for (PaintContext* p = s_paint; p != nullptr; p = p->previous) {
    if (p->hWnd == hWnd) return p;
  }
  return nullptr;
}

KeyContext* CurrentKey() { return s_key; }
bool IsDelivering() { return s_delivering > 0; }

void DeliverKeyToWidget(QWidget* widget, int qtKey, Qt::KeyboardModifiers mods, const QString& text) {
  if (widget == nullptr) return;
  ++s_delivering;
  QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
  QCoreApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
  QCoreApplication::sendEvent(widget, &release);
  --s_delivering;
}

UINT VirtualKeyOf(const QKeyEvent* ke) {
  int k = ke->key();
  bool keypad = (ke->modifiers() & Qt::KeypadModifier) != 0;
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<UINT>('A' + (k - Qt::Key_A));
  if (k >= Qt::Key_0 && k <= Qt::Key_9)
    return keypad ? static_cast<UINT>(VK_NUMPAD0 + (k - Qt::Key_0)) : static_cast<UINT>('0' + (k - Qt::Key_0));
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return static_cast<UINT>(VK_F1 + (k - Qt::Key_F1));
  switch (k) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    case Qt::Key_Asterisk: return keypad ? VK_MULTIPLY : VK_OEM_PLUS;
    case Qt::Key_Plus: return keypad ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Minus: return keypad ? VK_SUBTRACT : VK_OEM_MINUS;
    case Qt::Key_Comma: return keypad ? VK_DECIMAL : VK_OEM_COMMA;
    case Qt::Key_Period: return keypad ? VK_DECIMAL : VK_OEM_PERIOD;
    case Qt::Key_Slash: return keypad ? VK_DIVIDE : VK_OEM_2;
    case Qt::Key_Semicolon: return VK_OEM_1;
    case Qt::Key_Equal: return VK_OEM_PLUS;
    default: break;
  }
  // Other characters: the key of their character class (a typed character
  // still reaches the window as WM_CHAR).
  return ke->text().isEmpty() ? 0 : 0xE5;  // VK_PROCESSKEY
}

int CharOfKey(const QKeyEvent* ke) {
  int k = ke->key();
  Qt::KeyboardModifiers mods = ke->modifiers();
  bool ctrl = (mods & Qt::ControlModifier) != 0;
  switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return 0;
    default: break;
  }
  if (ctrl && k >= Qt::Key_A && k <= Qt::Key_Z) return 1 + (k - Qt::Key_A);
  if (ctrl) return 0;
  QString t = ke->text();
  if (t.isEmpty()) return 0;
  int b = UnicodeToCp1252(t.at(0).unicode());
  if (b < 32 || b == 127) return 0;
  return b;
}

}  // namespace zel
