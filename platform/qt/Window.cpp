// Window.cpp - the window calls of the Qt backend: creating and destroying
// windows, their text, styles, state, geometry, relations, focus, capture,
// invalidation, regions and own scroll bars, window classes, and the common
// part of every class's default procedure.
//
// Part of platform/qt. Sections: handles and registry; text at the boundary;
// window classes; creation; destruction; text, long values, font; state;
// geometry and frame layout; relations; focus and capture; painting and
// regions; own scroll bars and scrolling; the common default procedure and
// the container class (dialogs and plain windows).
//
// Invariants: messages caused by a call (WM_SIZE, WM_SHOWWINDOW, WM_SETTEXT
// effects...) are sent synchronously from the call, as Windows does; the
// toolkit's own events for the same change are recognised and not reported
// twice (WM_SIZE is sent only when the client size or size type changed).
#include "WindowImpl_p.h"

#include <QApplication>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace zel {

// ---- handles and registry ---------------------------------------------------------
namespace {
// Every handle created and not yet finished by FinishDestroy. IsRegistered tests only membership
// here; IsLive also needs the handle's alive flag, so a window between clearing alive and
// ForgetWindow is registered but not live.
std::unordered_set<HWND> s_live;
// Windows without a parent, in creation order; GetWindow, GetTopWindow, FindWindow and EnumWindows
// all walk this order.
std::vector<HWND> s_topLevels;
// DestroyWindow still reads hWnd->IsChild() and hWnd->owner after FinishDestroy, which works
// because the handle object is parked here and not deleted.
std::vector<HWND> s_dead;  // freed at exit or once the toolkit released the widgets
// One slot filled by SetPendingObject and emptied by TakePendingObject; CreateWindowEx empties it
// on its early failure so the object cannot attach to a later window.
CWnd* s_pendingObject = nullptr;
// The backend's own focus record, kept apart from the toolkit's focus; it may name a handle that
// later dies, so readers check IsLive and ForgetWindow clears it.
HWND s_focus = nullptr;
// The backend's capture record; like the focus record, it is cleared by ForgetWindow and checked
// with IsLive by every reader.
HWND s_capture = nullptr;
// Name of the widget property that holds the owning handle, written by TagWidget and read by
// HwndOfWidget and HwndFromWidget.
const char* const kHwndProperty = "zelHwnd";

// A static object whose destructor deletes every parked handle when static objects are destroyed
// at program exit.
struct DeadWindowReaper {
  ~DeadWindowReaper() {
    for (HWND h : s_dead) delete h;
    s_dead.clear();
  }
} s_reaper;
}  // namespace

// IsLive needs the handle in the registry and still alive. IsRegistered needs only registry
// membership, so it still holds during the final messages of destruction.
bool IsLive(HWND hWnd) { return hWnd != nullptr && s_live.count(hWnd) != 0 && hWnd->alive; }
bool IsRegistered(HWND hWnd) { return hWnd != nullptr && s_live.count(hWnd) != 0; }

// Stores the handle as a void* property so a widget can be mapped back to its window; a null
// widget is ignored.
void TagWidget(QWidget* widget, HWND hWnd) {
  if (widget != nullptr) widget->setProperty(kHwndProperty, QVariant::fromValue<void*>(hWnd));
}

// Looks only at the given widget, not its ancestors, and returns null when the tag names a handle
// that is no longer live.
HWND HwndOfWidget(const QWidget* widget) {
  if (widget == nullptr) return nullptr;
  QVariant v = widget->property(kHwndProperty);
  if (!v.isValid()) return nullptr;
  HWND h = static_cast<HWND>(v.value<void*>());
  return IsLive(h) ? h : nullptr;
}

// Walks up the widget parents and stops at the first tagged one. If that tag names a dead handle
// the result is null; the walk does not go on to a tagged ancestor. For example, an untagged inner
// widget of an Edit maps to the Edit's handle.
HWND HwndFromWidget(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    QVariant v = w->property(kHwndProperty);
    if (v.isValid()) {
      HWND h = static_cast<HWND>(v.value<void*>());
      return IsLive(h) ? h : nullptr;
    }
  }
  return nullptr;
}

const std::vector<HWND>& TopLevelWindows() { return s_topLevels; }

// Children are built inside this client widget, so a dead or null parent gives null and the child
// would become a top-level widget.
QWidget* ParentClientWidget(HWND hParent) { return IsLive(hParent) ? hParent->client.data() : nullptr; }

// Also while the window is being taken apart (WM_DESTROY, WM_NCDESTROY).
CWnd* WindowObject(HWND hWnd) { return hWnd != nullptr && s_live.count(hWnd) != 0 ? hWnd->pObject : nullptr; }
// Works on registered handles even after alive was cleared, so the object link can still be
// changed during WM_NCDESTROY.
void SetWindowObject(HWND hWnd, CWnd* pWnd) {
  if (hWnd != nullptr && s_live.count(hWnd) != 0) hWnd->pObject = pWnd;
}
// Unlike WindowObject, this temporary link is read and written only while the window is live.
CWnd* TemporaryObject(HWND hWnd) { return IsLive(hWnd) ? hWnd->pTemp : nullptr; }
void SetTemporaryObject(HWND hWnd, CWnd* pWnd) {
  if (IsLive(hWnd)) hWnd->pTemp = pWnd;
}
void SetPendingObject(CWnd* pWnd) { s_pendingObject = pWnd; }
// Take-and-clear: each pending object is handed out at most once, and a second call returns null.
CWnd* TakePendingObject() {
  CWnd* p = s_pendingObject;
  s_pendingObject = nullptr;
  return p;
}
// A dead or null handle reports Generic, so callers never read the kind of a freed window.
WindowKind KindOf(HWND hWnd) { return IsLive(hWnd) ? hWnd->kind : WindowKind::Generic; }

// Climbs parent links while the window is a child. For a button in a child pane of a dialog it
// returns the dialog; a chain that reaches a dead handle gives null.
HWND TopLevelOf(HWND hWnd) {
  while (IsLive(hWnd) && hWnd->IsChild() && hWnd->parent != nullptr) hWnd = hWnd->parent;
  return IsLive(hWnd) ? hWnd : nullptr;
}

// Drops the handle from the registry and the top-level list and clears the focus and capture
// records silently: no WM_KILLFOCUS or WM_CAPTURECHANGED is sent from here.
void ForgetWindow(HWND hWnd) {
  s_live.erase(hWnd);
  s_topLevels.erase(std::remove(s_topLevels.begin(), s_topLevels.end(), hWnd), s_topLevels.end());
  if (s_focus == hWnd) s_focus = nullptr;
  if (s_capture == hWnd) s_capture = nullptr;
}

// ---- text at the boundary ------------------------------------------------------------
QString ToQt(const std::string& cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252.c_str())); }
// A null string becomes empty text, not a crash.
QString ToQt(LPCSTR cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252 != nullptr ? cp1252 : "")); }
// Converts toolkit text back to code page 1252 through UTF-8, the reverse of ToQt.
std::string FromQt(const QString& text) { return Utf8ToCp1252(text.toStdString().c_str()); }

// Keeps the '&' markers unchanged, since the toolkit marks mnemonics with '&' as Windows does.
QString MnemonicText(const std::string& cp1252) { return ToQt(cp1252); }

// Removes single '&' markers and turns "&&" into one '&'. For example "&Save && Exit" becomes
// "Save & Exit", and a lone '&' at the end is dropped.
QString StripMnemonics(const std::string& cp1252) {
  std::string out;
  for (size_t i = 0; i < cp1252.size(); ++i) {
    if (cp1252[i] == '&') {
      if (i + 1 < cp1252.size() && cp1252[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += cp1252[i];
  }
  return ToQt(out);
}

// ---- window classes ------------------------------------------------------------------
namespace {
// The stored copy keeps its own name string; lpszClassName is cleared because the caller's pointer
// need not outlive the call.
struct RegisteredClass {
  WNDCLASS wc;
  std::string name;
};
// A function-local static, built on first use, so registration works from any static initialiser;
// keys are lowercase names.
std::unordered_map<std::string, RegisteredClass>& Classes() {
  static std::unordered_map<std::string, RegisteredClass> s;
  return s;
}
// Class names compare without regard to case: "Button" and "BUTTON" give the same key, and a null
// name gives the empty key.
std::string ClassKey(LPCSTR name) {
  std::string k = name != nullptr ? name : "";
  for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return k;
}
}  // namespace

}  // namespace zel

using namespace zel;

// Rejects a null structure or name with ERROR_INVALID_PARAMETER, and rejects a name already
// registered in any letter case. The atom returned is derived from the map's size after insertion,
// so the first class registered gets 0xC001.
ATOM RegisterClass(const WNDCLASS* lpWndClass) {
  if (lpWndClass == nullptr || lpWndClass->lpszClassName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string key = ClassKey(lpWndClass->lpszClassName);
  if (Classes().count(key) != 0) {
    SetLastError(1410);  // ERROR_CLASS_ALREADY_EXISTS
    return 0;
  }
  RegisteredClass rc;
  rc.wc = *lpWndClass;
  rc.name = lpWndClass->lpszClassName;
  // GetClassInfo puts the stored name back into lpszClassName, so the copy needs no pointer of its
  // own.
  rc.wc.lpszClassName = nullptr;
  Classes()[key] = rc;
  return static_cast<ATOM>(0xC000 + Classes().size());
}

// The instance is ignored; the result says whether an entry with that case-insensitive name was
// removed.
BOOL UnregisterClass(LPCSTR lpClassName, HINSTANCE) { return Classes().erase(ClassKey(lpClassName)) != 0; }

// The name pointer it hands back points into the registry's own string and stays valid only while
// the class stays registered.
BOOL GetClassInfo(HINSTANCE, LPCSTR lpClassName, LPWNDCLASS lpWndClass) {
  auto it = Classes().find(ClassKey(lpClassName));
  if (it == Classes().end() || lpWndClass == nullptr) return FALSE;
  *lpWndClass = it->second.wc;
  lpWndClass->lpszClassName = it->second.name.c_str();
  return TRUE;
}

// Copies at most nMaxCount-1 characters plus the terminator and returns the length actually
// copied, so a short buffer yields a truncated name.
int GetClassName(HWND hWnd, LPSTR lpClassName, int nMaxCount) {
  if (!IsLive(hWnd) || lpClassName == nullptr || nMaxCount <= 0) return 0;
  lstrcpyn(lpClassName, hWnd->className.c_str(), nMaxCount);
  return lstrlen(lpClassName);
}

// Builds a class name from the style and the cursor, brush and icon pointers, so the same four
// arguments always give the same pointer. Names live in unique_ptr so the returned pointers stay
// valid as the vector grows. Registration happens only the first time a name is built.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
  static std::vector<std::unique_ptr<std::string>> s_names;
  char name[96];
  snprintf(name, sizeof(name), "Afx:%x:%p:%p:%p", nClassStyle, static_cast<void*>(hCursor),
           static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
  // Linear search over every name built so far; an earlier identical request returns its stored
  // pointer without registering again.
  for (const auto& n : s_names) {
    if (*n == name) return n->c_str();
  }
  s_names.push_back(std::make_unique<std::string>(name));
  WNDCLASS wc = {};
  wc.style = nClassStyle;
  wc.hCursor = hCursor;
  wc.hbrBackground = hbrBackground;
  wc.hIcon = hIcon;
  wc.lpszClassName = s_names.back()->c_str();
  RegisterClass(&wc);
  return s_names.back()->c_str();
}

namespace zel {

// Chooses the behaviour by a case-insensitive lookup in the table, then "#32770" for dialogs, and
// a plain container for anything else, including registered application classes. pKind must not be
// null; it is always written.
std::unique_ptr<WindowBehaviour> MakeBehaviour(const std::string& className, WindowKind* pKind) {
  std::string k = ClassKey(className.c_str());
  struct Entry {
    const char* name;
    WindowKind kind;
    std::unique_ptr<WindowBehaviour> (*make)();
  };
  static const Entry kEntries[] = {
      {"button", WindowKind::Button, &MakeButtonBehaviour},
      {"edit", WindowKind::Edit, &MakeEditBehaviour},
      {"static", WindowKind::Static, &MakeStaticBehaviour},
      {"combobox", WindowKind::ComboBox, &MakeComboBehaviour},
      {"listbox", WindowKind::ListBox, &MakeListBoxBehaviour},
      {"scrollbar", WindowKind::ScrollBar, &MakeScrollBarBehaviour},
      {"syslistview32", WindowKind::ListView, &MakeListViewBehaviour},
      {"systabcontrol32", WindowKind::Tab, &MakeTabBehaviour},
      {"toolbarwindow32", WindowKind::ToolBar, &MakeToolBarBehaviour},
  };
  for (const Entry& e : kEntries) {
    if (k == e.name) {
      *pKind = e.kind;
      return e.make();
    }
  }
  if (k == "#32770") {
    *pKind = WindowKind::Dialog;
    return MakeContainerBehaviour(true);
  }
  *pKind = WindowKind::Generic;
  return MakeContainerBehaviour(false);
}

}  // namespace zel

// ---- creation ------------------------------------------------------------------------
HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam) {
  // The toolkit application must exist before any widget is built below.
  EnsureGuiApplication();
  std::string className;
  // With no class name the window gets the "AfxWnd" class, which ends up as a plain container
  // unless a class by that name was registered.
  if (lpClassName == nullptr) {
    className = "AfxWnd";
  } else if (IS_INTRESOURCE(lpClassName)) {
    // Atoms of the predefined classes.
    switch (reinterpret_cast<UINT_PTR>(lpClassName)) {
      case 0x0080: className = "Button"; break;
      case 0x0081: className = "Edit"; break;
      case 0x0082: className = "Static"; break;
      case 0x0083: className = "ListBox"; break;
      case 0x0084: className = "ScrollBar"; break;
      case 0x0085: className = "ComboBox"; break;
      default: className = "#32770"; break;
    }
  } else {
    className = lpClassName;
  }
  // A child style needs a live parent. The pending object is taken and dropped here so it cannot
  // attach to the next window created.
  if ((dwStyle & WS_CHILD) != 0 && !IsLive(hWndParent)) {
    SetLastError(1406);  // ERROR_TLW_WITH_WSCHILD
    TakePendingObject();
    return nullptr;
  }

  HWND h = new HWND__;
  h->className = className;
  h->behaviour = MakeBehaviour(className, &h->kind);
  h->style = dwStyle;
  h->exStyle = dwExStyle;
  h->text = lpWindowName != nullptr ? lpWindowName : "";
  // For a child the menu argument carries the control ID; for a top-level window hWndParent names
  // the owner, which is lifted to its top-level ancestor.
  if ((dwStyle & WS_CHILD) != 0) {
    h->parent = hWndParent;
    h->id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(hMenu));
  } else {
    h->owner = IsLive(hWndParent) ? TopLevelOf(hWndParent) : nullptr;
    h->hMenu = hMenu;
  }
  // Only registered classes supply cursor, background and procedure; the predefined control
  // classes keep the defaults in HWND__.
  auto cls = Classes().find(ClassKey(className.c_str()));
  if (cls != Classes().end()) {
    h->hClassCursor = cls->second.wc.hCursor;
    h->hClassBackground = cls->second.wc.hbrBackground;
    h->classProc = cls->second.wc.lpfnWndProc;
  }
  // The handle is registered and linked before Create, so messages sent from here on reach a live
  // window.
  s_live.insert(h);
  if (h->parent != nullptr) {
    h->parent->children.push_back(h);
  } else {
    s_topLevels.push_back(h);
  }
  // A child other than a dialog starts with no font of its own, even when its parent has one.
  if (h->parent != nullptr && h->parent->hFont != nullptr && h->kind != WindowKind::Dialog) h->hFont = nullptr;

  // CW_USEDEFAULT places the window at 0,0 with a size of 400 by 300.
  if (X == CW_USEDEFAULT) X = 0;
  if (Y == CW_USEDEFAULT) Y = 0;
  if (nWidth == CW_USEDEFAULT) nWidth = 400;
  if (nHeight == CW_USEDEFAULT) nHeight = 300;

  // The structure points into h->text and h->className, which stay valid for both creation
  // messages.
  CREATESTRUCT cs = {};
  cs.lpCreateParams = lpParam;
  cs.hInstance = hInstance;
  cs.hMenu = hMenu;
  cs.hwndParent = hWndParent;
  cs.x = X;
  cs.y = Y;
  cs.cx = nWidth;
  cs.cy = nHeight;
  cs.style = static_cast<LONG>(dwStyle);
  cs.lpszName = h->text.c_str();
  cs.lpszClass = h->className.c_str();
  cs.dwExStyle = dwExStyle;

  // Children are built inside the parent's client widget; top-level windows get no parent widget,
  // and Create makes them toolkit windows.
  QWidget* parentWidget = h->parent != nullptr ? h->parent->client.data() : nullptr;
  h->behaviour->Create(h, parentWidget, cs);
  // Both outer and client widgets are tagged, so events on either map back to this handle.
  TagWidget(h->outer, h);
  if (h->client != h->outer) TagWidget(h->client, h);
  if (h->outer != nullptr) {
    // Mouse tracking makes the toolkit report moves with no button held, as WM_MOUSEMOVE needs.
    h->outer->setMouseTracking(true);
    if (h->client != nullptr) h->client->setMouseTracking(true);
    // WS_DISABLED at creation goes straight to the widget, without WM_ENABLE.
    h->outer->setEnabled((dwStyle & WS_DISABLED) == 0);
  }
  // hMenu is cleared first so that SetMenu starts from a window without a menu.
  if (h->hMenu != nullptr && !h->IsChild()) {
    HMENU m = h->hMenu;
    h->hMenu = nullptr;
    SetMenu(h, m);
  }
  // Windows places a top-level window at its frame rectangle.
  SetWindowPos(h, nullptr, X, Y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE | 0x8000 /*internal: no WM_SIZE*/);

  // The pending object is attached before the first message, so it sees WM_NCCREATE.
  AttachPendingObject(h);
  // The WM_NCCREATE result is not checked; only destruction during it or WM_CREATE returning -1
  // makes creation fail.
  LRESULT r = SendMessage(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs));
  (void)r;
  // A handler may destroy the window during WM_NCCREATE, so WM_CREATE is sent only while it is
  // still live.
  if (IsLive(h)) r = SendMessage(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs));
  // On failure a still-live window is destroyed (sending WM_DESTROY and WM_NCDESTROY) and the
  // caller gets null.
  if (!IsLive(h) || r == -1) {
    if (IsLive(h)) DestroyWindow(h);
    return nullptr;
  }
  // Until this point SendSizeIfChanged returns early, so no WM_SIZE reaches the window before
  // WM_CREATE has run.
  h->creating = false;
  if (IsLive(h)) {
    // A size of -1,-1 never matches, which forces the first WM_SIZE even when the size type is
    // unchanged.
    h->lastClientSize = QSize(-1, -1);
    SendSizeIfChanged(h);
  }
  // WS_VISIBLE is cleared first so ShowWindow sees a change of visibility, sends WM_SHOWWINDOW and
  // shows the widget.
  if (IsLive(h) && (h->style & WS_VISIBLE) != 0) {
    h->style &= ~WS_VISIBLE;
    ShowWindow(h, (h->style & WS_MAXIMIZE) != 0 ? SW_SHOWMAXIMIZED : SW_SHOW);
  }
  // A handler run while showing may have destroyed the window, in which case the caller gets null.
  return IsLive(h) ? h : nullptr;
}

// ---- destruction ------------------------------------------------------------------------
namespace {
// Sends WM_DESTROY to the parent before its children, depth first. The child list is copied
// because handlers may create or destroy windows.
void SendDestroyMessages(HWND h) {
  if (!IsLive(h)) return;
  SendMessage(h, WM_DESTROY, 0, 0);
  std::vector<HWND> kids = h->children;
  for (HWND c : kids) SendDestroyMessages(c);
}

// Finishes children first, then the window itself. WM_NCDESTROY goes out while the handle is still
// live; then the handle is marked dead, unlinked, forgotten, its region, top-level menu and
// temporary object freed, the permanent object handed to WindowDestroyed, and the handle parked
// for deletion.
void FinishDestroy(HWND h) {
  std::vector<HWND> kids = h->children;
  for (HWND c : kids) {
    if (s_live.count(c) != 0) FinishDestroy(c);
  }
  // A handler may already have finished this window, so a second pass stops here.
  if (s_live.count(h) == 0) return;
  SendMessage(h, WM_NCDESTROY, 0, 0);
  CWnd* pObject = h->pObject;
  CWnd* pTemp = h->pTemp;
  h->alive = false;
  if (h->parent != nullptr && s_live.count(h->parent) != 0) {
    auto& sib = h->parent->children;
    sib.erase(std::remove(sib.begin(), sib.end(), h), sib.end());
  }
  ForgetWindow(h);
  if (h->hRgn != nullptr) {
    DeleteObject(h->hRgn);
    h->hRgn = nullptr;
  }
  if (h->hMenu != nullptr && !h->IsChild()) {
    DestroyMenu(h->hMenu);
    h->hMenu = nullptr;
  }
  // The temporary link is cleared before the object is deleted, so code it runs cannot find it
  // through the handle.
  h->pTemp = nullptr;
  delete pTemp;
  WindowDestroyed(h, pObject);
  h->pObject = nullptr;
  s_dead.push_back(h);
}
}  // namespace

// Fails with ERROR_INVALID_HANDLE on a dead handle. The destroying flag makes nested calls from
// WM_DESTROY handlers return TRUE without repeating the work.
BOOL DestroyWindow(HWND hWnd) {
  if (!IsLive(hWnd)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (hWnd->destroying) return TRUE;
  hWnd->destroying = true;
  // Capture is released while the window is still live, so it receives WM_CAPTURECHANGED.
  if (s_capture == hWnd) ReleaseCapture();
  // The focus leaves a window that goes away (to its owner, as Windows does
  // for a dialog; the control's parent gets nothing).
  HWND hFocus = s_focus;
  // If the focus is on this window or any descendant, the record is cleared without WM_KILLFOCUS.
  for (HWND f = hFocus; f != nullptr; f = IsLive(f) ? f->parent : nullptr) {
    if (f == hWnd) {
      s_focus = nullptr;
      break;
    }
  }
  // Hiding first keeps the window from being drawn while its handlers run.
  if (hWnd->outer != nullptr) hWnd->outer->hide();
  SendDestroyMessages(hWnd);
  // The QPointer becomes null if the widget is deleted during FinishDestroy, so the clean-up below
  // runs only on a widget that still exists.
  QPointer<QWidget> outer = hWnd->outer;
  FinishDestroy(hWnd);
  if (outer != nullptr) {
    // Detaching from the parent widget keeps the parent from deleting it meanwhile; deleteLater
    // removes it and its child widgets when the event loop next runs.
    outer->setParent(nullptr);
    outer->hide();
    outer->deleteLater();
  }
  // Windows gives the focus back to the owner of a destroyed dialog.
  if (s_focus == nullptr && !hWnd->IsChild() && IsLive(hWnd->owner)) {
    HWND owner = hWnd->owner;
    if (owner->outer != nullptr && owner->outer->isVisible()) owner->outer->activateWindow();
  }
  return TRUE;
}

BOOL IsWindow(HWND hWnd) { return IsLive(hWnd); }

// ---- text, long values, font ------------------------------------------------------------
BOOL SetWindowText(HWND hWnd, LPCSTR lpString) {
  if (!IsLive(hWnd)) return FALSE;
  return static_cast<BOOL>(SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString != nullptr ? lpString : "")));
}

// The buffer is made empty first, so even a failing call leaves valid text in it.
int GetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount) {
  if (lpString != nullptr && nMaxCount > 0) lpString[0] = '\0';
  if (!IsLive(hWnd) || lpString == nullptr || nMaxCount <= 0) return 0;
  return static_cast<int>(SendMessage(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(lpString)));
}

int GetWindowTextLength(HWND hWnd) {
  if (!IsLive(hWnd)) return 0;
  return static_cast<int>(SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

// Narrows the pointer-size value to LONG.
LONG GetWindowLong(HWND hWnd, int nIndex) { return static_cast<LONG>(GetWindowLongPtr(hWnd, nIndex)); }
// Style values pass through DWORD so the top bit is not sign-extended: WS_POPUP (0x80000000) given
// as a negative LONG stays 0x80000000 rather than becoming a negative 64-bit value.
LONG SetWindowLong(HWND hWnd, int nIndex, LONG dwNewLong) {
  if (nIndex == GWL_STYLE || nIndex == GWL_EXSTYLE) {
    return static_cast<LONG>(SetWindowLongPtr(hWnd, nIndex, static_cast<LONG_PTR>(static_cast<DWORD>(dwNewLong))));
  }
  return static_cast<LONG>(SetWindowLongPtr(hWnd, nIndex, dwNewLong));
}

// GWL_HWNDPARENT gives the parent of a child and the owner of a top-level window; unknown indexes
// give 0 without setting an error.
LONG_PTR GetWindowLongPtr(HWND hWnd, int nIndex) {
  if (!IsLive(hWnd)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  switch (nIndex) {
    case GWL_STYLE: return static_cast<LONG_PTR>(hWnd->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(hWnd->exStyle);
    case GWL_ID: return static_cast<LONG_PTR>(hWnd->id);
    case GWL_USERDATA: return hWnd->userData;
    case GWL_HWNDPARENT: return reinterpret_cast<LONG_PTR>(hWnd->IsChild() ? hWnd->parent : hWnd->owner);
    case GWL_HINSTANCE: return reinterpret_cast<LONG_PTR>(PROGRAM_MODULE_HANDLE);
    case DWL_MSGRESULT: return hWnd->msgResult;
    default: return 0;
  }
}

// The old value is read before any change and returned; unknown indexes change nothing.
LONG_PTR SetWindowLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
  if (!IsLive(hWnd)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  LONG_PTR old = GetWindowLongPtr(hWnd, nIndex);
  switch (nIndex) {
    case GWL_STYLE: {
      DWORD oldStyle = hWnd->style;
      DWORD newStyle = static_cast<DWORD>(dwNewLong);
      // Visibility and enabling follow their own calls, as on Windows the
      // bits do not show or hide a window by themselves.
      hWnd->style = (newStyle & ~(WS_VISIBLE)) | (oldStyle & WS_VISIBLE);
      // Only a change of the WS_DISABLED bit touches the widget, and no WM_ENABLE is sent.
      if ((oldStyle ^ newStyle) & WS_DISABLED) {
        if (hWnd->outer != nullptr) hWnd->outer->setEnabled((newStyle & WS_DISABLED) == 0);
      }
      // A change of either scroll bit sets both bars' shown flags from the new style and lays the
      // frame out again, which may send WM_SIZE.
      if ((oldStyle ^ newStyle) & (WS_HSCROLL | WS_VSCROLL)) {
        hWnd->bars[SB_HORZ].shown = (newStyle & WS_HSCROLL) != 0;
        hWnd->bars[SB_VERT].shown = (newStyle & WS_VSCROLL) != 0;
        LayoutFrame(hWnd);
      }
      // The behaviour gets the old style so it can compare it with the new one.
      hWnd->behaviour->StyleChanged(hWnd, oldStyle);
      break;
    }
    case GWL_EXSTYLE: hWnd->exStyle = static_cast<DWORD>(dwNewLong); break;
    case GWL_ID: hWnd->id = static_cast<UINT>(dwNewLong); break;
    case GWL_USERDATA: hWnd->userData = dwNewLong; break;
    case DWL_MSGRESULT: hWnd->msgResult = dwNewLong; break;
    default: break;
  }
  return old;
}

// ---- state ------------------------------------------------------------------------------
namespace zel {
namespace {
// Only toolkit windows can be maximised; child widgets never count as zoomed.
bool s_zoomed(HWND h) { return h->outer != nullptr && h->outer->isWindow() && h->outer->isMaximized(); }
}  // namespace

// Child windows always report SIZE_RESTORED; a window that is both minimised and maximised reports
// SIZE_MINIMIZED.
int SizeTypeOf(HWND hWnd) {
  if (!IsLive(hWnd) || hWnd->outer == nullptr || !hWnd->outer->isWindow()) return SIZE_RESTORED;
  if (hWnd->outer->isMinimized()) return SIZE_MINIMIZED;
  if (s_zoomed(hWnd)) return SIZE_MAXIMIZED;
  return SIZE_RESTORED;
}
}  // namespace zel

// WM_SHOWWINDOW is sent only when visibility changes, before the widget changes. The result is the
// previous visibility, taken from the style bit.
BOOL ShowWindow(HWND hWnd, int nCmdShow) {
  if (!IsLive(hWnd) || hWnd->outer == nullptr) return FALSE;
  BOOL wasVisible = (hWnd->style & WS_VISIBLE) != 0;
  bool show = nCmdShow != SW_HIDE;
  if (show != (wasVisible != FALSE)) {
    SendMessage(hWnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    // A WM_SHOWWINDOW handler may destroy the window, so nothing more is done then.
    if (!IsLive(hWnd)) return wasVisible;
  }
  QWidget* w = hWnd->outer;
  if (show) {
    // The style bit changes before the widget does, so WS_VISIBLE reflects the request even while
    // the toolkit shows the widget later.
    hWnd->style |= WS_VISIBLE;
  } else {
    hWnd->style &= ~WS_VISIBLE;
  }
  // Kept so the layout below runs when the size type changes, for example from maximised to
  // restored.
  int oldType = SizeTypeOf(hWnd);
  switch (nCmdShow) {
    case SW_HIDE: w->hide(); break;
    case SW_SHOWMAXIMIZED:
      // Child widgets cannot be maximised or minimised, so for them these commands just show.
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
      if (w->isWindow() && (w->isMaximized() || w->isMinimized())) {
        w->showNormal();
      } else {
        w->show();
      }
      break;
    default:
      w->show();
      break;
  }
  // Only top-level windows are raised and activated, and not for the no-activate commands or
  // WS_EX_NOACTIVATE.
  if (show && w->isWindow() && nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE &&
      nCmdShow != SW_SHOWMINNOACTIVE && (hWnd->exStyle & WS_EX_NOACTIVATE) == 0) {
    w->raise();
    w->activateWindow();
  }
  // WM_GETMINMAXINFO is asked again on each show, not only the first.
  if (show) ApplyMinMaxInfo(hWnd);
  // Every show lays the frame out, which sends WM_SIZE if the client size or size type changed.
  if (SizeTypeOf(hWnd) != oldType || show) LayoutFrame(hWnd);
  return wasVisible;
}

// Checks the style bit, not the widget: the window and each parent up to the top-level window must
// have WS_VISIBLE, and a dead link gives FALSE.
BOOL IsWindowVisible(HWND hWnd) {
  for (HWND h = hWnd; IsLive(h); h = h->IsChild() ? h->parent : nullptr) {
    if ((h->style & WS_VISIBLE) == 0) return FALSE;
    if (!h->IsChild()) return TRUE;
  }
  return FALSE;
}

// Returns the previous disabled state. When the state already matches, nothing is changed and no
// WM_ENABLE is sent.
BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
  if (!IsLive(hWnd)) return FALSE;
  BOOL wasDisabled = (hWnd->style & WS_DISABLED) != 0;
  // Example: enabling an enabled window gives (TRUE == TRUE) and returns FALSE at once.
  if ((bEnable != FALSE) == (wasDisabled == FALSE)) return wasDisabled;
  if (bEnable) {
    hWnd->style &= ~WS_DISABLED;
  } else {
    hWnd->style |= WS_DISABLED;
    // A disabled window loses the focus (and the capture).
    if (s_capture == hWnd) ReleaseCapture();
  }
  // The widget changes before WM_ENABLE, so handlers see the new state.
  if (hWnd->outer != nullptr) hWnd->outer->setEnabled(bEnable != FALSE);
  SendMessage(hWnd, WM_ENABLE, bEnable, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hWnd) { return IsLive(hWnd) && (hWnd->style & WS_DISABLED) == 0; }
BOOL IsZoomed(HWND hWnd) { return IsLive(hWnd) && SizeTypeOf(hWnd) == SIZE_MAXIMIZED; }
BOOL IsIconic(HWND hWnd) { return IsLive(hWnd) && SizeTypeOf(hWnd) == SIZE_MINIMIZED; }

// Raises among sibling widgets; focus and activation are left alone.
BOOL BringWindowToTop(HWND hWnd) {
  if (!IsLive(hWnd) || hWnd->outer == nullptr) return FALSE;
  hWnd->outer->raise();
  return TRUE;
}

// Works on the top-level ancestor, so a control handle raises and activates its dialog.
BOOL SetForegroundWindow(HWND hWnd) {
  HWND top = TopLevelOf(hWnd);
  if (top == nullptr || top->outer == nullptr) return FALSE;
  top->outer->raise();
  top->outer->activateWindow();
  return TRUE;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }

// Maps the toolkit's active window back to a handle, then to its top-level ancestor.
HWND GetActiveWindow() {
  QWidget* w = QApplication::activeWindow();
  HWND h = HwndFromWidget(w);
  return TopLevelOf(h);
}

// Returns the window active before the change, or null.
HWND SetActiveWindow(HWND hWnd) {
  HWND old = GetActiveWindow();
  SetForegroundWindow(hWnd);
  return old;
}

// ---- geometry and frame layout --------------------------------------------------------
namespace zel {

// Clears the size limits, sets the rectangle, then restores the limits on toolkit windows widened
// to fit the new size. Example: minimum 200x100 and a new rectangle 150x300 give a minimum of
// 150x100. Child widgets are left with no limits.
void SetWidgetGeometry(QWidget* widget, const QRect& rect) {
  // A programmatic move is not limited by the tracking size (Windows limits
  // only the user's sizing); the limit is put back afterwards.
  QSize minSize = widget->minimumSize();
  QSize maxSize = widget->maximumSize();
  widget->setMinimumSize(0, 0);
  widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  widget->setGeometry(rect);
  if (widget->isWindow()) {
    widget->setMinimumSize(minSize.boundedTo(rect.size()));
    widget->setMaximumSize(maxSize.expandedTo(rect.size()));
  }
}

// Fills defaults from the desktop size and the tracking metrics, sends WM_GETMINMAXINFO and
// applies the minimum tracking size read back, negative values raised to 0. Only top-level windows
// take part.
void ApplyMinMaxInfo(HWND hWnd) {
  if (!IsLive(hWnd) || hWnd->IsChild() || hWnd->outer == nullptr) return;
  MINMAXINFO mmi = {};
  QSize desk = DesktopSize();
  mmi.ptMaxSize = {desk.width(), desk.height()};
  mmi.ptMaxTrackSize = {desk.width() + 20, desk.height() + 20};
  mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  SendMessage(hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  // The handler may destroy the window.
  if (!IsLive(hWnd)) return;
  QWidget* w = hWnd->outer;
  // Example: a minimum of 112x27 on a window of 100x300 becomes 100x27, so the window is not
  // grown.
  QSize minSize(std::max(0, static_cast<int>(mmi.ptMinTrackSize.x)), std::max(0, static_cast<int>(mmi.ptMinTrackSize.y)));
  // The limit never moves the window: it applies from the current size on.
  w->setMinimumSize(minSize.boundedTo(w->size()));
}

// For containers, the menu bar takes the top, the shown scroll bars take the right and bottom
// edges, and the client fills the rest. Example with outer 400x300, a menu bar 20 high and both
// bars 17 thick: client 383x263 at 0,20, vertical bar at 383,20 sized 17x263, horizontal bar at
// 0,283 sized 383x17.
void LayoutFrame(HWND hWnd) {
  if (!IsLive(hWnd) || hWnd->outer == nullptr) return;
  if (hWnd->client != nullptr && hWnd->client != hWnd->outer) {
    QWidget* outer = hWnd->outer;
    int top = 0;
    if (hWnd->menuBar != nullptr) {
      int mh = MenuBarHeight();
      hWnd->menuBar->setGeometry(0, 0, outer->width(), mh);
      top = mh;
    }
    // The vertical bar's width metric is used as the thickness of both bars.
    int sb = GetSystemMetrics(SM_CXVSCROLL);
    bool hs = hWnd->bars[SB_HORZ].shown;
    bool vs = hWnd->bars[SB_VERT].shown;
    int cw = std::max(0, outer->width() - (vs ? sb : 0));
    int ch = std::max(0, outer->height() - top - (hs ? sb : 0));
    hWnd->client->setGeometry(0, top, cw, ch);
    for (int bar = SB_HORZ; bar <= SB_VERT; ++bar) {
      QScrollBar* w = hWnd->bars[bar].widget;
      if (w == nullptr) continue;
      if (!hWnd->bars[bar].shown) {
        w->hide();
        continue;
      }
      if (bar == SB_HORZ) {
        w->setGeometry(0, top + ch, cw, sb);
      } else {
        w->setGeometry(cw, top, sb, ch);
      }
      w->show();
      w->raise();
    }
  }
  // Runs for controls as well, whose client is their outer widget.
  SendSizeIfChanged(hWnd);
}

// Measured once from a probe menu bar holding one menu and cached; a measured height of 0 would be
// measured again on every call.
int MenuBarHeight() {
  static int s_height = 0;
  if (s_height == 0) {
    EnsureGuiApplication();
    QMenuBar probe;
    probe.addMenu(QStringLiteral("&File"));
    s_height = probe.sizeHint().height();
  }
  return s_height;
}

// Nothing is sent during creation or for a window without a client widget. A WM_SIZE goes out only
// when the client size or the size type differs from the last one sent.
void SendSizeIfChanged(HWND hWnd) {
  if (!IsLive(hWnd) || hWnd->client == nullptr || hWnd->creating) return;
  QSize size = hWnd->client->size();
  int type = SizeTypeOf(hWnd);
  if (size == hWnd->lastClientSize && type == hWnd->lastSizeType) return;
  hWnd->lastClientSize = size;
  hWnd->lastSizeType = type;
  SendMessage(hWnd, WM_SIZE, static_cast<WPARAM>(type), MAKELPARAM(size.width(), size.height()));
}

}  // namespace zel

// MoveWindow never changes Z order or activation; bRepaint false adds SWP_NOREDRAW.
BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint) {
  return SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

// Flag 0x8000 is private to this backend: the frame is laid out but no WM_SIZE is sent. Sizes are
// clamped at 0 and passed through the behaviour's AdjustSize before use.
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags) {
  if (!IsLive(hWnd) || hWnd->outer == nullptr) return FALSE;
  QWidget* w = hWnd->outer;
  bool noSizeMessage = (uFlags & 0x8000) != 0;
  // A window's rectangle is its widget's geometry: the decorations a window
  // manager adds lie outside it (they are unknown before the window is
  // shown, and the offscreen platform has none of its own).
  QRect frame = w->geometry();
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
  QSize size = hWnd->behaviour->AdjustSize(hWnd, QSize(cx, cy));
  if (w->isWindow()) {
    // A maximised toolkit window is restored before it is resized, or the toolkit would keep its
    // maximised geometry.
    if (w->isMaximized() && !(uFlags & (SWP_NOSIZE))) w->showNormal();
    SetWidgetGeometry(w, QRect(X, Y, size.width(), size.height()));
  } else {
    SetWidgetGeometry(w, QRect(X, Y, size.width(), size.height()));
  }
  // HWND_TOPMOST only raises; a window named as insert-after is used only when it shares the same
  // parent widget.
  if (!(uFlags & SWP_NOZORDER)) {
    if (hWndInsertAfter == HWND_TOP || hWndInsertAfter == HWND_TOPMOST) {
      w->raise();
    } else if (hWndInsertAfter == HWND_BOTTOM) {
      w->lower();
    } else if (IsLive(hWndInsertAfter) && hWndInsertAfter->outer != nullptr &&
               hWndInsertAfter->outer->parentWidget() == w->parentWidget()) {
      w->stackUnder(hWndInsertAfter->outer);
    }
  }
  // The show and hide flags go through ShowWindow, so WM_SHOWWINDOW is sent as well.
  if (uFlags & SWP_SHOWWINDOW) ShowWindow(hWnd, (uFlags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  if (uFlags & SWP_HIDEWINDOW) ShowWindow(hWnd, SW_HIDE);
  // A handler may have destroyed the window; the call still counts as done.
  if (!IsLive(hWnd)) return TRUE;
  if (noSizeMessage) {
    // Creation: lay out the frame without reporting a size yet.
    bool creating = hWnd->creating;
    // Setting creating makes SendSizeIfChanged skip its message; the previous value is restored
    // afterwards.
    hWnd->creating = true;
    LayoutFrame(hWnd);
    hWnd->creating = creating;
  } else {
    LayoutFrame(hWnd);
  }
  return TRUE;
}

// The min and max positions are not tracked and come back as -1,-1. For toolkit windows the normal
// position comes from the restored geometry.
BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl) {
  if (!IsLive(hWnd) || lpwndpl == nullptr) return FALSE;
  RECT r;
  GetWindowRect(hWnd, &r);
  lpwndpl->length = sizeof(WINDOWPLACEMENT);
  lpwndpl->flags = 0;
  lpwndpl->showCmd = IsZoomed(hWnd) ? SW_SHOWMAXIMIZED : (IsIconic(hWnd) ? SW_SHOWMINIMIZED : SW_SHOWNORMAL);
  lpwndpl->ptMinPosition = {-1, -1};
  lpwndpl->ptMaxPosition = {-1, -1};
  if (hWnd->outer != nullptr && hWnd->outer->isWindow()) {
    QRect n = hWnd->outer->normalGeometry();
    // QRect right() and bottom() are inclusive: QRect(10,20,100,50) has right 109, so the RECT
    // gets right 110 and bottom 70.
    if (n.isValid()) SetRect(&r, n.left(), n.top(), n.right() + 1, n.bottom() + 1);
  }
  lpwndpl->rcNormalPosition = r;
  return TRUE;
}

// Sets the normal rectangle, then applies showCmd; the min and max positions and flags are
// ignored.
BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* lpwndpl) {
  if (!IsLive(hWnd) || lpwndpl == nullptr) return FALSE;
  const RECT& r = lpwndpl->rcNormalPosition;
  SetWindowPos(hWnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(hWnd, static_cast<int>(lpwndpl->showCmd));
  return TRUE;
}

// The desktop pseudo handle gives the desktop size. Toolkit windows use their geometry; children
// are mapped to screen coordinates.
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
    r = w->geometry();
  } else {
    r = QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
  }
  SetRect(lpRect, r.x(), r.y(), r.x() + r.width(), r.y() + r.height());
  return TRUE;
}

// The client rectangle always starts at 0,0 and takes the client widget's size, which excludes the
// menu bar and own scroll bars.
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
  SetRect(lpRect, 0, 0, hWnd->client->width(), hWnd->client->height());
  return TRUE;
}

namespace {
// A null, desktop or dead handle means screen coordinates, so the origin is 0,0.
QPoint ClientOrigin(HWND hWnd) {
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

// Adds the offset between the two client origins. From a client at 100,50 to one at 40,30 each
// point moves by 60,20, and the result packs 60 into the low word and 20 into the high word.
int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints) {
  QPoint from = ClientOrigin(hWndFrom);
  QPoint to = ClientOrigin(hWndTo);
  int dx = from.x() - to.x();
  int dy = from.y() - to.y();
  for (UINT i = 0; lpPoints != nullptr && i < cPoints; ++i) {
    lpPoints[i].x += dx;
    lpPoints[i].y += dy;
  }
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

// Only the menu bar and scroll bars are added. Example: with a menu and WS_VSCROLL the top moves
// up by the menu bar height and the right grows by 17.
BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD) {
  if (lpRect == nullptr) return FALSE;
  // The toolkit's frame belongs to the window manager; our frame adds only
  // the menu bar and the own scroll bars.
  if (bMenu) lpRect->top -= MenuBarHeight();
  if (dwStyle & WS_VSCROLL) lpRect->right += GetSystemMetrics(SM_CXVSCROLL);
  if (dwStyle & WS_HSCROLL) lpRect->bottom += GetSystemMetrics(SM_CYHSCROLL);
  return TRUE;
}

// The point is in screen coordinates; a widget without a tagged ancestor gives null.
HWND WindowFromPoint(POINT Point) {
  QWidget* w = QApplication::widgetAt(Point.x, Point.y);
  return HwndFromWidget(w);
}

// The point is in the parent's client coordinates, since a child's outer geometry is relative to
// that widget. Later children are tested first and visibility is not checked; a point on no child
// gives the parent when it is inside the client rectangle, else null.
HWND ChildWindowFromPoint(HWND hWndParent, POINT Point) {
  if (!IsLive(hWndParent)) return nullptr;
  for (auto it = hWndParent->children.rbegin(); it != hWndParent->children.rend(); ++it) {
    HWND c = *it;
    if (!IsLive(c) || c->outer == nullptr) continue;
    if (c->outer->geometry().contains(Point.x, Point.y)) return c;
  }
  RECT r;
  GetClientRect(hWndParent, &r);
  return PtInRect(&r, Point) ? hWndParent : nullptr;
}

// ---- relations --------------------------------------------------------------------------
HWND GetParent(HWND hWnd) {
  // A child's parent or a top-level window's owner.
  if (!IsLive(hWnd)) return nullptr;
  return hWnd->IsChild() ? hWnd->parent : hWnd->owner;
}

// Only child windows can move. The widget keeps its coordinates relative to the new client and is
// shown again when WS_VISIBLE is set, as reparenting hides it.
HWND SetParent(HWND hWndChild, HWND hWndNewParent) {
  if (!IsLive(hWndChild) || !hWndChild->IsChild() || !IsLive(hWndNewParent)) return nullptr;
  HWND old = hWndChild->parent;
  if (old == hWndNewParent) return old;
  auto& sib = old->children;
  sib.erase(std::remove(sib.begin(), sib.end(), hWndChild), sib.end());
  hWndChild->parent = hWndNewParent;
  hWndNewParent->children.push_back(hWndChild);
  if (hWndChild->outer != nullptr) {
    QRect g = hWndChild->outer->geometry();
    hWndChild->outer->setParent(hWndNewParent->client);
    hWndChild->outer->setGeometry(g);
    if (hWndChild->style & WS_VISIBLE) hWndChild->outer->show();
  }
  return old;
}

HWND GetAncestor(HWND hwnd, UINT gaFlags) {
  if (!IsLive(hwnd)) return nullptr;
  switch (gaFlags) {
    // A top-level window's parent is the desktop pseudo handle.
    case GA_PARENT: return hwnd->IsChild() ? hwnd->parent : GetDesktopWindow();
    case GA_ROOT: return TopLevelOf(hwnd);
    case GA_ROOTOWNER: {
      // GA_ROOTOWNER follows owner links from the top-level ancestor until an owner is dead or
      // null.
      HWND h = TopLevelOf(hwnd);
      while (IsLive(h) && IsLive(h->owner)) h = h->owner;
      return h;
    }
    default: return nullptr;
  }
}

// GW_CHILD gives the first child in creation order. The other commands walk the siblings: the
// parent's child list, or the top-level list for top-level windows.
HWND GetWindow(HWND hWnd, UINT uCmd) {
  if (!IsLive(hWnd)) return nullptr;
  if (uCmd == GW_CHILD) return hWnd->children.empty() ? nullptr : hWnd->children.front();
  if (uCmd == GW_OWNER) return hWnd->IsChild() ? nullptr : hWnd->owner;
  const std::vector<HWND>& list = hWnd->IsChild() ? hWnd->parent->children : s_topLevels;
  auto it = std::find(list.begin(), list.end(), hWnd);
  if (it == list.end()) return nullptr;
  switch (uCmd) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    case GW_HWNDNEXT: return (it + 1) == list.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV: return it == list.begin() ? nullptr : *(it - 1);
    default: return nullptr;
  }
}

// With no handle this gives the first top-level window created that is still listed.
HWND GetTopWindow(HWND hWnd) {
  if (hWnd == nullptr) return s_topLevels.empty() ? nullptr : s_topLevels.front();
  return GetWindow(hWnd, GW_CHILD);
}

// A static pseudo handle that is never registered, so IsLive is false for it and callers recognise
// it by pointer.
HWND GetDesktopWindow() {
  static HWND__ s_desktop;
  s_desktop.kind = WindowKind::Desktop;
  s_desktop.className = "#32769";
  return &s_desktop;
}

// TRUE when hWndParent is an ancestor at any depth through child links; a window is not its own
// child.
BOOL IsChild(HWND hWndParent, HWND hWnd) {
  if (!IsLive(hWnd) || !IsLive(hWndParent)) return FALSE;
  for (HWND h = hWnd; IsLive(h) && h->IsChild(); h = h->parent) {
    if (h->parent == hWndParent) return TRUE;
  }
  return FALSE;
}

// Only top-level windows are searched. The class compares without regard to case and the title
// exactly; an integer atom skips the class test.
HWND FindWindow(LPCSTR lpClassName, LPCSTR lpWindowName) {
  for (HWND h : s_topLevels) {
    if (!IsLive(h)) continue;
    if (lpClassName != nullptr && !IS_INTRESOURCE(lpClassName) && _stricmp(lpClassName, h->className.c_str()) != 0) continue;
    if (lpWindowName != nullptr && h->text != lpWindowName) continue;
    return h;
  }
  return nullptr;
}

namespace {
// Depth-first, each child before its own children. The list is copied because the callback may
// create or destroy windows, and a false return stops the whole walk.
bool EnumChildrenRec(HWND h, WNDENUMPROC proc, LPARAM lParam) {
  std::vector<HWND> kids = h->children;
  for (HWND c : kids) {
    if (!IsLive(c)) continue;
    if (!proc(c, lParam)) return false;
    if (IsLive(c) && !EnumChildrenRec(c, proc, lParam)) return false;
  }
  return true;
}
}  // namespace

// The result is TRUE even when the callback stopped the walk.
BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam) {
  if (!IsLive(hWndParent) || lpEnumFunc == nullptr) return FALSE;
  EnumChildrenRec(hWndParent, lpEnumFunc, lParam);
  return TRUE;
}

BOOL EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam) {
  if (lpEnumFunc == nullptr) return FALSE;
  // Copied because the callback may create or destroy top-level windows.
  std::vector<HWND> tops = s_topLevels;
  for (HWND h : tops) {
    if (IsLive(h) && !lpEnumFunc(h, lParam)) break;
  }
  return TRUE;
}

// ---- focus and capture ------------------------------------------------------------------
namespace zel {
HWND TrackedFocus() { return IsLive(s_focus) ? s_focus : nullptr; }
void SetTrackedFocus(HWND hWnd) { s_focus = hWnd; }

// The record changes first, then the old window gets WM_KILLFOCUS and the new one WM_SETFOCUS.
// WM_SETFOCUS is sent only if the kill-focus handler did not move the focus elsewhere or destroy
// the window.
void FocusChanged(HWND hNew) {
  if (hNew != nullptr && !IsLive(hNew)) hNew = nullptr;
  HWND hOld = IsLive(s_focus) ? s_focus : nullptr;
  if (hOld == hNew) return;
  s_focus = hNew;
  if (hOld != nullptr) SendMessage(hOld, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hNew), 0);
  if (hNew != nullptr && IsLive(hNew) && s_focus == hNew) {
    SendMessage(hNew, WM_SETFOCUS, reinterpret_cast<WPARAM>(hOld), 0);
  }
}
}  // namespace zel

// A null handle clears the focus and returns the old one; a dead handle or one without widgets
// returns null and changes nothing.
HWND SetFocus(HWND hWnd) {
  HWND old = TrackedFocus();
  if (hWnd == nullptr) {
    FocusChanged(nullptr);
    return old;
  }
  if (!IsLive(hWnd) || hWnd->outer == nullptr) return nullptr;
  HWND top = TopLevelOf(hWnd);
  // The top-level window is activated first, as the toolkit gives keyboard focus only within the
  // active window.
  if (top != nullptr && top->outer != nullptr && top->outer->isVisible() && !top->outer->isActiveWindow()) {
    top->outer->activateWindow();
  }
  // Containers take focus on their client widget, controls on their outer widget.
  QWidget* target = hWnd->client != nullptr ? hWnd->client.data() : hWnd->outer.data();
  if (hWnd->kind != WindowKind::Generic && hWnd->kind != WindowKind::Dialog) target = hWnd->outer;
  // A widget with no focus policy would ignore setFocus, so it is raised to click focus.
  if (target->focusPolicy() == Qt::NoFocus) target->setFocusPolicy(Qt::ClickFocus);
  target->setFocus(Qt::OtherFocusReason);
  // The toolkit reports focus changes only for active windows; our record
  // and the focus messages do not depend on that.
  FocusChanged(hWnd);
  return old;
}

HWND GetFocus() { return TrackedFocus(); }

// Returns the previous capture window. The old window loses its grab and gets WM_CAPTURECHANGED
// naming the new one; a dead new handle changes nothing.
HWND SetCapture(HWND hWnd) {
  HWND old = IsLive(s_capture) ? s_capture : nullptr;
  if (!IsLive(hWnd)) return old;
  if (old != nullptr && old != hWnd) {
    if (old->client != nullptr && QWidget::mouseGrabber() == old->client) old->client->releaseMouse();
    SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
  }
  s_capture = hWnd;
  QWidget* w = hWnd->client != nullptr ? hWnd->client.data() : hWnd->outer.data();
  // The toolkit grab needs a visible widget; the capture record is set even without it.
  if (w != nullptr && w->isVisible()) w->grabMouse();
  return old;
}

// Always TRUE, also when nothing was captured; only a live holder gets WM_CAPTURECHANGED.
BOOL ReleaseCapture() {
  HWND old = IsLive(s_capture) ? s_capture : nullptr;
  s_capture = nullptr;
  if (old != nullptr) {
    QWidget* w = old->client != nullptr ? old->client.data() : old->outer.data();
    if (w != nullptr && QWidget::mouseGrabber() == w) w->releaseMouse();
    SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  }
  return TRUE;
}

HWND GetCapture() { return IsLive(s_capture) ? s_capture : nullptr; }

// ---- painting and regions ----------------------------------------------------------------
BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL) {
  if (!IsLive(hWnd)) return FALSE;
  QWidget* w = hWnd->behaviour->PaintWidget(hWnd);
  if (w == nullptr) w = hWnd->outer;
  if (w == nullptr) return FALSE;
  if (lpRect == nullptr) {
    w->update();
    // Windows repaints children that lie in the invalid area with their parent.
    for (QWidget* c : w->findChildren<QWidget*>()) c->update();
  } else {
    w->update(QRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top));
  }
  return TRUE;
}

// Nothing is validated; only liveness decides the result.
BOOL ValidateRect(HWND hWnd, const RECT*) { return IsLive(hWnd); }

// Paints at once, inside this call, but only a visible widget.
BOOL UpdateWindow(HWND hWnd) {
  if (!IsLive(hWnd)) return FALSE;
  QWidget* w = hWnd->behaviour->PaintWidget(hWnd);
  if (w == nullptr) w = hWnd->outer;
  if (w != nullptr && w->isVisible()) w->repaint();
  return TRUE;
}

// The region argument is ignored; the rectangle and flags go to InvalidateRect and UpdateWindow.
BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN, UINT flags) {
  if (!IsLive(hWnd)) return FALSE;
  if (flags & (RDW_INVALIDATE | RDW_ERASE)) InvalidateRect(hWnd, lprcUpdate, (flags & RDW_ERASE) != 0);
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) UpdateWindow(hWnd);
  return TRUE;
}

// Outside a paint event the DC draws nowhere. Inside one, a single painter per paint event is
// created lazily and clipped to the update area, and WM_ERASEBKGND is sent only on the first
// BeginPaint of that event.
HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint) {
  if (lpPaint != nullptr) std::memset(lpPaint, 0, sizeof(*lpPaint));
  if (!IsLive(hWnd)) return nullptr;
  PaintContext* ctx = CurrentPaint(hWnd);
  HDC hdc;
  if (ctx == nullptr) {
    // Not inside the window's paint event: a DC that paints nowhere.
    hdc = CreateMeasureDC(hWnd);
  } else {
    if (!ctx->painter) {
      ctx->painter = std::make_unique<QPainter>(ctx->widget);
      ctx->painter->setClipRect(ctx->updateRect);
    }
    hdc = CreatePainterDC(ctx->painter.get(), hWnd, ctx->widget->size(), false);
    if (!ctx->erased) {
      ctx->erased = true;
      LRESULT erased = SendMessage(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
      // fErase is TRUE when the erase handler returned 0, meaning the background still needs
      // erasing.
      if (lpPaint != nullptr) lpPaint->fErase = erased == 0;
    }
  }
  if (lpPaint != nullptr) {
    lpPaint->hdc = hdc;
    if (ctx != nullptr) {
      // The update QRect is inclusive, so right and bottom get 1 added for the RECT.
      SetRect(&lpPaint->rcPaint, ctx->updateRect.left(), ctx->updateRect.top(), ctx->updateRect.right() + 1,
              ctx->updateRect.bottom() + 1);
    } else {
      GetClientRect(hWnd, &lpPaint->rcPaint);
    }
  }
  return hdc;
}

// Only the DC is released; the painter stays with the paint context.
BOOL EndPaint(HWND, const PAINTSTRUCT* lpPaint) {
  if (lpPaint != nullptr && lpPaint->hdc != nullptr) ReleaseDCObject(lpPaint->hdc);
  return TRUE;
}

// The desktop pseudo handle gets a DC without a window; any other dead handle gets null.
HDC GetDC(HWND hWnd) {
  if (hWnd != nullptr && hWnd != GetDesktopWindow() && !IsLive(hWnd)) return nullptr;
  return CreateMeasureDC(hWnd == GetDesktopWindow() ? nullptr : hWnd);
}
HDC GetWindowDC(HWND hWnd) { return GetDC(hWnd); }
int ReleaseDC(HWND, HDC hDC) {
  if (hDC == nullptr) return 0;
  ReleaseDCObject(hDC);
  return 1;
}

// The window takes over the region and deletes its previous one, unless the same region is set
// again. A null region removes the widget mask.
int SetWindowRgn(HWND hWnd, HRGN hRgn, BOOL bRedraw) {
  if (!IsLive(hWnd)) return 0;
  if (hWnd->hRgn != nullptr && hWnd->hRgn != hRgn) DeleteObject(hWnd->hRgn);
  hWnd->hRgn = hRgn;
  if (hWnd->outer != nullptr) {
    if (hRgn == nullptr) {
      hWnd->outer->clearMask();
    } else {
      hWnd->outer->setMask(RegionOf(hRgn));
    }
    if (bRedraw) hWnd->outer->update();
  }
  return 1;
}

// Copies the window's region into hRgn and classifies it: empty, one rectangle, or more.
int GetWindowRgn(HWND hWnd, HRGN hRgn) {
  if (!IsLive(hWnd) || hWnd->hRgn == nullptr || hRgn == nullptr) return ERROR;
  QRegion r = RegionOf(hWnd->hRgn);
  SetRegion(hRgn, r);
  if (r.isEmpty()) return NULLREGION;
  return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// ---- own scroll bars and scrolling -----------------------------------------------------------
namespace {
// Windows counts the page inside the range, so the slider's maximum is nMax minus (nPage - 1):
// nMin 0, nMax 99 and nPage 10 give 0..90. Signals are blocked so the update does not send scroll
// messages back.
void SyncScrollWidget(HWND h, int bar) {
  OwnScrollBar& sb = h->bars[bar];
  if (sb.widget == nullptr) return;
  QSignalBlocker block(sb.widget);
  int maxPos = sb.nMax - std::max(0, static_cast<int>(sb.nPage) - 1);
  if (maxPos < sb.nMin) maxPos = sb.nMin;
  sb.widget->setRange(sb.nMin, maxPos);
  sb.widget->setPageStep(std::max(1, static_cast<int>(sb.nPage)));
  sb.widget->setSingleStep(1);
  sb.widget->setValue(sb.nPos);
  sb.widget->setSliderPosition(sb.nPos);
}

// Only containers get own bars. The bar is a child of the outer widget, placed by LayoutFrame
// outside the client.
void EnsureScrollWidget(HWND h, int bar) {
  OwnScrollBar& sb = h->bars[bar];
  if (sb.widget != nullptr || h->client == nullptr || h->client == h->outer) return;
  sb.widget = new QScrollBar(bar == SB_HORZ ? Qt::Horizontal : Qt::Vertical, h->outer);
  sb.widget->setFocusPolicy(Qt::NoFocus);
  UINT msg = bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
  QScrollBar* w = sb.widget;
  // Each slider action becomes a scroll code and is sent at once; actions without a code are
  // ignored. Handlers can destroy the window, so every use of h first checks IsLive.
  QObject::connect(w, &QAbstractSlider::actionTriggered, w, [h, bar, msg, w](int action) {
    if (!IsLive(h)) return;
    int code = ScrollCodeOfSliderAction(action);
    if (code < 0) return;
    int pos = w->sliderPosition();
    h->bars[bar].nTrackPos = pos;
    SendMessage(h, msg, MAKEWPARAM(code, code == SB_THUMBTRACK ? pos : 0), 0);
    // The bar shows what the window set, not what the toolkit computed.
    if (IsLive(h)) w->setSliderPosition(h->bars[bar].nPos);
  });
  // Releasing the thumb sends SB_THUMBPOSITION with the last track position, then SB_ENDSCROLL.
  QObject::connect(w, &QAbstractSlider::sliderReleased, w, [h, bar, msg]() {
    if (!IsLive(h)) return;
    SendMessage(h, msg, MAKEWPARAM(SB_THUMBPOSITION, h->bars[bar].nTrackPos), 0);
    if (IsLive(h)) SendMessage(h, msg, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
  });
  SyncScrollWidget(h, bar);
}

// SB_CTL means the handle is itself a scroll bar control, which keeps its own state.
HWND ScrollBarControlOf(HWND hwnd, int nBar) { return nBar == SB_CTL && IsLive(hwnd) ? hwnd : nullptr; }
}  // namespace

// For a scroll bar control the call becomes SBM_SETSCROLLINFO. For own bars, nMax is raised to
// nMin if needed, the page is capped at the range length and the position is clamped. Example:
// range 0..99, page 10, position 150 gives 90.
int SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO lpsi, BOOL redraw) {
  if (!IsLive(hwnd) || lpsi == nullptr) return 0;
  if (HWND ctl = ScrollBarControlOf(hwnd, nBar)) {
    return static_cast<int>(SendMessage(ctl, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(lpsi)));
  }
  if (nBar != SB_HORZ && nBar != SB_VERT) return 0;
  OwnScrollBar& sb = hwnd->bars[nBar];
  if (lpsi->fMask & SIF_RANGE) {
    sb.nMin = lpsi->nMin;
    sb.nMax = std::max(lpsi->nMin, lpsi->nMax);
  }
  // A page of 200 on range 0..99 becomes 100, making the largest position 0.
  if (lpsi->fMask & SIF_PAGE) sb.nPage = std::min<UINT>(lpsi->nPage, static_cast<UINT>(sb.nMax - sb.nMin + 1));
  if (lpsi->fMask & SIF_POS) sb.nPos = lpsi->nPos;
  int maxPos = sb.nMax - std::max(0, static_cast<int>(sb.nPage) - 1);
  sb.nPos = std::max(sb.nMin, std::min(sb.nPos, std::max(sb.nMin, maxPos)));
  EnsureScrollWidget(hwnd, nBar);
  SyncScrollWidget(hwnd, nBar);
  return sb.nPos;
}

// Only the fields named in fMask are written; the rest of the caller's structure is left as it
// was.
BOOL GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO lpsi) {
  if (!IsLive(hwnd) || lpsi == nullptr) return FALSE;
  if (HWND ctl = ScrollBarControlOf(hwnd, nBar)) {
    return static_cast<BOOL>(SendMessage(ctl, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(lpsi)));
  }
  if (nBar != SB_HORZ && nBar != SB_VERT) return FALSE;
  const OwnScrollBar& sb = hwnd->bars[nBar];
  if (lpsi->fMask & SIF_RANGE) {
    lpsi->nMin = sb.nMin;
    lpsi->nMax = sb.nMax;
  }
  if (lpsi->fMask & SIF_PAGE) lpsi->nPage = sb.nPage;
  if (lpsi->fMask & SIF_POS) lpsi->nPos = sb.nPos;
  if (lpsi->fMask & SIF_TRACKPOS) lpsi->nTrackPos = sb.nTrackPos;
  return TRUE;
}

// Returns the position before the change, not the clamped new one.
int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw) {
  int old = GetScrollPos(hWnd, nBar);
  SCROLLINFO si = {sizeof(si), SIF_POS, 0, 0, 0, nPos, 0};
  SetScrollInfo(hWnd, nBar, &si, bRedraw);
  return old;
}

// A failing lookup returns 0, the value the structure was filled with.
int GetScrollPos(HWND hWnd, int nBar) {
  SCROLLINFO si = {sizeof(si), SIF_POS, 0, 0, 0, 0, 0};
  GetScrollInfo(hWnd, nBar, &si);
  return si.nPos;
}

// Always TRUE, even when the handle is dead.
BOOL SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
  SCROLLINFO si = {sizeof(si), SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0};
  SetScrollInfo(hWnd, nBar, &si, bRedraw);
  return TRUE;
}

BOOL GetScrollRange(HWND hWnd, int nBar, int* lpMinPos, int* lpMaxPos) {
  SCROLLINFO si = {sizeof(si), SIF_RANGE, 0, 0, 0, 0, 0};
  BOOL ok = GetScrollInfo(hWnd, nBar, &si);
  if (lpMinPos != nullptr) *lpMinPos = si.nMin;
  if (lpMaxPos != nullptr) *lpMaxPos = si.nMax;
  return ok;
}

// For SB_CTL the control itself is shown or hidden and the result is always TRUE. For own bars the
// style bits follow the request, and the frame is laid out again only when a shown flag changed.
BOOL ShowScrollBar(HWND hWnd, int wBar, BOOL bShow) {
  if (!IsLive(hWnd)) return FALSE;
  if (wBar == SB_CTL) return ShowWindow(hWnd, bShow ? SW_SHOW : SW_HIDE) || TRUE;
  bool changed = false;
  for (int bar = SB_HORZ; bar <= SB_VERT; ++bar) {
    if (wBar != SB_BOTH && wBar != bar) continue;
    DWORD bit = bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
    bool show = bShow != FALSE;
    if (hWnd->bars[bar].shown != show) changed = true;
    hWnd->bars[bar].shown = show;
    if (show) {
      hWnd->style |= bit;
      EnsureScrollWidget(hWnd, bar);
    } else {
      hWnd->style &= ~bit;
    }
  }
  if (changed) LayoutFrame(hWnd);
  return TRUE;
}

// Bars not built yet are skipped; any arrow value other than ESB_DISABLE_BOTH enables the bar.
BOOL EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows) {
  if (!IsLive(hWnd)) return FALSE;
  for (int bar = SB_HORZ; bar <= SB_VERT; ++bar) {
    if (wSBflags != SB_BOTH && static_cast<int>(wSBflags) != bar) continue;
    if (hWnd->bars[bar].widget != nullptr) hWnd->bars[bar].widget->setEnabled(wArrows != ESB_DISABLE_BOTH);
  }
  return TRUE;
}

// The scroll and clip rectangles are ignored: every child moves by the amount and the whole client
// is repainted.
BOOL ScrollWindow(HWND hWnd, int XAmount, int YAmount, const RECT*, const RECT*) {
  if (!IsLive(hWnd) || hWnd->client == nullptr) return FALSE;
  if (XAmount == 0 && YAmount == 0) return TRUE;
  // Moves the children and the drawn contents; exposed parts are repainted.
  for (HWND c : hWnd->children) {
    if (IsLive(c) && c->outer != nullptr) c->outer->move(c->outer->pos() + QPoint(XAmount, YAmount));
  }
  hWnd->client->update();
  return TRUE;
}

int ScrollWindowEx(HWND hWnd, int dx, int dy, const RECT* prcScroll, const RECT* prcClip, HRGN, LPRECT prcUpdate,
                   UINT) {
  // No update area is computed; the client was already scheduled for repainting in full.
  if (prcUpdate != nullptr) SetRectEmpty(prcUpdate);
  return ScrollWindow(hWnd, dx, dy, prcScroll, prcClip) ? SIMPLEREGION : ERROR;
}

// ---- system metrics --------------------------------------------------------------------------
int GetSystemMetrics(int nIndex) {
  switch (nIndex) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN:
    case SM_CXMAXIMIZED: return DesktopSize().width();
    case SM_CYSCREEN:
    case SM_CYFULLSCREEN:
    case SM_CYVIRTUALSCREEN:
    case SM_CYMAXIMIZED: return DesktopSize().height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    // LayoutFrame and AdjustWindowRectEx take own scroll bar thickness from here.
    case SM_CXHSCROLL: return 17;
    case SM_CYCAPTION: return 22;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 17;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return MenuBarHeight();
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CMONITORS: return 1;
    default: return 0;
  }
}

// Only the work area is answered, and it is the full desktop.
BOOL SystemParametersInfo(UINT uiAction, UINT, LPVOID pvParam, UINT) {
  if (uiAction == SPI_GETWORKAREA && pvParam != nullptr) {
    QSize d = DesktopSize();
    SetRect(static_cast<LPRECT>(pvParam), 0, 0, d.width(), d.height());
    return TRUE;
  }
  return FALSE;
}

// ---- the common default procedure and the container class -----------------------------------------
namespace zel {

// Painting and invalidation use the outer widget unless a behaviour picks another one.
QWidget* WindowBehaviour::PaintWidget(HWND hWnd) const { return hWnd->outer; }

void WindowBehaviour::ShowText(HWND) {}
// Applies the window's font to its outer widget.
void WindowBehaviour::ShowFont(HWND hWnd) {
  if (hWnd->outer != nullptr) hWnd->outer->setFont(WindowFont(hWnd));
}
void WindowBehaviour::StyleChanged(HWND, DWORD) {}
UINT WindowBehaviour::DialogCode(HWND, WPARAM, LPARAM) const { return 0; }

// Handles the messages every class shares; anything not listed returns 0.
LRESULT WindowBehaviour::Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: return TRUE;
    case WM_CREATE: return 0;
    case WM_SETTEXT: {
      LPCSTR text = reinterpret_cast<LPCSTR>(lParam);
      // The text is stored before the behaviour shows it, so ShowText reads the new value.
      hWnd->text = text != nullptr ? text : "";
      ShowText(hWnd);
      return TRUE;
    }
    case WM_GETTEXT: {
      LPSTR buf = reinterpret_cast<LPSTR>(lParam);
      int n = static_cast<int>(wParam);
      if (buf == nullptr || n <= 0) return 0;
      // Copies at most wParam-1 characters and returns the length actually copied.
      lstrcpyn(buf, hWnd->text.c_str(), n);
      return lstrlen(buf);
    }
    // The length is in bytes of the stored code-page text.
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(hWnd->text.size());
    case WM_SETFONT:
      hWnd->hFont = reinterpret_cast<HFONT>(wParam);
      ShowFont(hWnd);
      // The low word of lParam asks for a redraw after the font changes.
      if (LOWORD(lParam) && hWnd->outer != nullptr) hWnd->outer->update();
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(hWnd->hFont);
    case WM_SETICON: {
      // The previous icon of the same size is returned. The toolkit icon changes only for
      // top-level windows and icons with an image.
      HICON old = wParam == ICON_BIG ? hWnd->hIconBig : hWnd->hIconSmall;
      if (wParam == ICON_BIG) {
        hWnd->hIconBig = reinterpret_cast<HICON>(lParam);
      } else {
        hWnd->hIconSmall = reinterpret_cast<HICON>(lParam);
      }
      if (const QImage* img = ImageOfIcon(reinterpret_cast<HICON>(lParam))) {
        if (hWnd->outer != nullptr && hWnd->outer->isWindow()) hWnd->outer->setWindowIcon(QIcon(QPixmap::fromImage(*img)));
      }
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON: return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? hWnd->hIconBig : hWnd->hIconSmall);
    // Closing destroys the window at once.
    case WM_CLOSE: DestroyWindow(hWnd); return 0;
    case WM_ERASEBKGND: {
      QPainter* p = PainterOfDC(reinterpret_cast<HDC>(wParam));
      // Returns 1 even when nothing was drawn, so BeginPaint reports the background as erased.
      if (p == nullptr || hWnd->client == nullptr) return 1;
      HBRUSH br = hWnd->hClassBackground != nullptr ? hWnd->hClassBackground : GetSysColorBrush(COLOR_BTNFACE);
      FillRectWithBrush(p, QRect(QPoint(0, 0), hWnd->client->size()), br);
      return 1;
    }
    case WM_PAINT: {
      if (PaintContext* ctx = CurrentPaint(hWnd)) {
        // Controls only mark the paint context for the toolkit's own painting; containers run
        // BeginPaint and EndPaint, which erases the background.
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
      // Marks the current key or mouse event so the toolkit also handles it normally.
      if (KeyContext* k = CurrentKey()) k->passOriginal = true;
      return 0;
    case WM_SETCURSOR:
      // Windows asks the parent first; a child without its own cursor takes
      // its class cursor (the arrow).
      if (hWnd->IsChild() && IsLive(hWnd->parent)) {
        // The parent chain is asked first; the first handler returning TRUE ends the search.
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
      // Edits and list boxes get the window colour brush; the other kinds get the button face
      // brush.
      return reinterpret_cast<LRESULT>(GetSysColorBrush(message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX
                                                            ? COLOR_WINDOW
                                                            : COLOR_BTNFACE));
    case WM_MOUSEACTIVATE: return 1;  // MA_ACTIVATE
    case WM_NCHITTEST: return HTCLIENT;
    case WM_QUERYDRAGICON: return 0;
    case WM_SYSCOMMAND:
      // The low four bits of the command are masked off before the command is compared.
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
class ContainerBehaviour : public WindowBehaviour {
 public:
  // bDialog chooses dialog window flags, DefDlgProc as default procedure and a DialogInfo record.
  explicit ContainerBehaviour(bool bDialog) : m_bDialog(bDialog) {}

  // Top-level windows become toolkit windows whose parent widget is the owner's outer widget;
  // children are plain widgets inside the parent's client. The client widget is always created
  // inside the outer one.
  void Create(HWND hWnd, QWidget* parentWidget, const CREATESTRUCT&) override {
    QWidget* outer;
    if (parentWidget == nullptr) {
      Qt::WindowFlags flags = Qt::Window;
      DWORD st = hWnd->style;
      // WS_CAPTION is two bits, so a popup with only one of them still counts as having no caption
      // and is frameless.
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
      QWidget* ownerWidget = hWnd->owner != nullptr ? hWnd->owner->outer.data() : nullptr;
      outer = new QWidget(ownerWidget, flags);
      outer->setWindowTitle(ToQt(hWnd->text));
      // A close from the window manager must not delete the widget this handle still uses.
      outer->setAttribute(Qt::WA_DeleteOnClose, false);
    } else {
      outer = new QWidget(parentWidget);
    }
    outer->setAutoFillBackground(false);
    QWidget* client = new QWidget(outer);
    client->setAutoFillBackground(false);
    // The client draws its whole area itself, so the toolkit does not clear it first.
    client->setAttribute(Qt::WA_OpaquePaintEvent, true);
    client->setFocusPolicy(Qt::NoFocus);
    outer->setFocusPolicy(Qt::NoFocus);
    hWnd->outer = outer;
    hWnd->client = client;
    // The own scroll bars start in step with the creation style; they are built later by
    // EnsureScrollWidget.
    hWnd->bars[SB_HORZ].shown = (hWnd->style & WS_HSCROLL) != 0;
    hWnd->bars[SB_VERT].shown = (hWnd->style & WS_VSCROLL) != 0;
    if (m_bDialog) hWnd->dialog = std::make_unique<DialogInfo>();
  }

  bool IsControl() const override { return false; }
  // Invalidation and painting go to the client, so the menu bar and scroll bars are not repainted
  // with it.
  QWidget* PaintWidget(HWND hWnd) const override { return hWnd->client; }

  // Only a top-level window shows its text, as its title.
  void ShowText(HWND hWnd) override {
    if (hWnd->outer != nullptr && hWnd->outer->isWindow()) hWnd->outer->setWindowTitle(ToQt(hWnd->text));
  }
  void ShowFont(HWND) override {}  // a container's font is what it hands to its controls

  // A registered class procedure replaces the default completely; otherwise dialogs use DefDlgProc
  // and plain windows the common procedure.
  LRESULT Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override {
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

// Accepts handles that are registered but no longer live, so the final destruction messages still
// reach their behaviour.
LRESULT ClassWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsRegistered(hWnd)) return 0;
  return hWnd->behaviour->Proc(hWnd, message, wParam, lParam);
}

}  // namespace zel
