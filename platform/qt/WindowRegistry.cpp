// WindowRegistry.cpp - the windows of the Qt backend as handles: the
// registry of live windows, window classes, creating and destroying windows,
// and their relations (parent, owner, children, top-level order).
//
// In platform/qt. Invariants: a window is live from CreateWindowEx until its
// DestroyWindow; the messages of creation (WM_NCCREATE, WM_CREATE, the first
// WM_SIZE) and destruction (WM_DESTROY to the window before its children,
// WM_NCDESTROY after them) are sent synchronously, as Windows does; a
// destroyed window's handle stays allocated until exit, so a stale handle is
// recognised instead of being read after it was freed.
#include "LiveHandles_p.h"
#include "WindowImpl_p.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace zel {

// ---- handles and registry ---------------------------------------------------------
namespace {
LiveHandles<HWND> s_live;
// Never destroyed, like the table of live windows, so they stay valid while
// static objects are destroyed at exit.
NeverDestroyed<std::vector<HWND>> s_topLevels;
NeverDestroyed<std::vector<HWND>> s_deadWindows;  // freed at exit or once the toolkit released the widgets
std::vector<HWND>& TopLevels() { return *s_topLevels; }
std::vector<HWND>& DeadWindows() { return *s_deadWindows; }
CWnd* s_pendingObject = nullptr;
const char* const kHwndProperty = "zelHwnd";

struct DeadWindowReaper {
  ~DeadWindowReaper() {
    for (HWND h : DeadWindows()) delete h;
    DeadWindows().clear();
  }
} s_reaper;
}  // namespace

bool IsLive(HWND hWnd) { return s_live.Contains(hWnd) && hWnd->alive; }
bool IsRegistered(HWND hWnd) { return s_live.Contains(hWnd); }

void TagWidget(QWidget* widget, HWND hWnd) {
  if (widget != nullptr) widget->setProperty(kHwndProperty, QVariant::fromValue<void*>(hWnd));
}

HWND HwndOfWidget(const QWidget* widget) {
  if (widget == nullptr) return nullptr;
  QVariant v = widget->property(kHwndProperty);
  if (!v.isValid()) return nullptr;
  HWND h = static_cast<HWND>(v.value<void*>());
  return IsLive(h) ? h : nullptr;
}

namespace {
// A window of the toolkit's own (file dialog, message box, print dialog)
// parented to one of ours: its widgets are not part of our window.
bool IsForeignWindow(const QWidget* w) {
  if (!w->isWindow() || w->property(kHwndProperty).isValid()) return false;
  const Qt::WindowType type = w->windowType();
  return type != Qt::Popup && type != Qt::ToolTip;
}
}  // namespace

HWND HwndFromWidget(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    QVariant v = w->property(kHwndProperty);
    if (v.isValid()) {
      HWND h = static_cast<HWND>(v.value<void*>());
      return IsLive(h) ? h : nullptr;
    }
    if (IsForeignWindow(w)) return nullptr;
  }
  return nullptr;
}

HWND OwnerHwndOfWidget(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (HWND h = HwndFromWidget(w)) return h;
    while (w->parentWidget() != nullptr && !w->isWindow()) w = w->parentWidget();
  }
  return nullptr;
}

const std::vector<HWND>& TopLevelWindows() { return TopLevels(); }

QWidget* ParentClientWidget(HWND hParent) { return IsLive(hParent) ? hParent->client.data() : nullptr; }

// Also while the window is being taken apart (WM_DESTROY, WM_NCDESTROY).
CWnd* WindowObject(HWND hWnd) { return IsRegistered(hWnd) ? hWnd->pObject : nullptr; }
void SetWindowObject(HWND hWnd, CWnd* pWnd) {
  if (IsRegistered(hWnd)) hWnd->pObject = pWnd;
}
CWnd* TemporaryObject(HWND hWnd) { return IsLive(hWnd) ? hWnd->pTemp : nullptr; }
void SetTemporaryObject(HWND hWnd, CWnd* pWnd) {
  if (IsLive(hWnd)) hWnd->pTemp = pWnd;
}
void SetPendingObject(CWnd* pWnd) { s_pendingObject = pWnd; }
CWnd* TakePendingObject() {
  CWnd* p = s_pendingObject;
  s_pendingObject = nullptr;
  return p;
}
WindowKind KindOf(HWND hWnd) { return IsLive(hWnd) ? hWnd->kind : WindowKind::Generic; }

HWND TopLevelOf(HWND hWnd) {
  while (IsLive(hWnd) && hWnd->IsChild() && hWnd->parent != nullptr) hWnd = hWnd->parent;
  return IsLive(hWnd) ? hWnd : nullptr;
}

void ForgetWindow(HWND hWnd) {
  s_live.Remove(hWnd);
  std::vector<HWND>& tops = TopLevels();
  tops.erase(std::remove(tops.begin(), tops.end(), hWnd), tops.end());
  ForgetFocusAndCapture(hWnd);
}

// ---- window classes ------------------------------------------------------------------
namespace {
struct RegisteredClass {
  WNDCLASS wc;
  std::string name;
};
NeverDestroyed<std::unordered_map<std::string, RegisteredClass>> s_classes;
std::unordered_map<std::string, RegisteredClass>& Classes() { return *s_classes; }
std::string ClassKey(LPCSTR name) {
  std::string k = name != nullptr ? name : "";
  for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return k;
}
}  // namespace

}  // namespace zel

using namespace zel;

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
  rc.wc.lpszClassName = nullptr;
  Classes()[key] = rc;
  return static_cast<ATOM>(0xC000 + Classes().size());
}

BOOL UnregisterClass(LPCSTR lpClassName, HINSTANCE) { return Classes().erase(ClassKey(lpClassName)) != 0; }

BOOL GetClassInfo(HINSTANCE, LPCSTR lpClassName, LPWNDCLASS lpWndClass) {
  auto it = Classes().find(ClassKey(lpClassName));
  if (it == Classes().end() || lpWndClass == nullptr) return FALSE;
  *lpWndClass = it->second.wc;
  lpWndClass->lpszClassName = it->second.name.c_str();
  return TRUE;
}

int GetClassName(HWND hWnd, LPSTR lpClassName, int nMaxCount) {
  if (!IsLive(hWnd) || lpClassName == nullptr || nMaxCount <= 0) return 0;
  lstrcpyn(lpClassName, hWnd->className.c_str(), nMaxCount);
  return lstrlen(lpClassName);
}

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
  static std::vector<std::unique_ptr<std::string>> s_names;
  char name[96];
  snprintf(name, sizeof(name), "Afx:%x:%p:%p:%p", nClassStyle, static_cast<void*>(hCursor),
           static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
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
HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y, int nWidth,
                    int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam) {
  EnsureGuiApplication();
  std::string className;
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
  if ((dwStyle & WS_CHILD) != 0) {
    h->parent = hWndParent;
    h->id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(hMenu));
  } else {
    h->owner = IsLive(hWndParent) ? TopLevelOf(hWndParent) : nullptr;
    h->hMenu = hMenu;
  }
  auto cls = Classes().find(ClassKey(className.c_str()));
  if (cls != Classes().end()) {
    h->hClassCursor = cls->second.wc.hCursor;
    h->hClassBackground = cls->second.wc.hbrBackground;
    h->classProc = cls->second.wc.lpfnWndProc;
  }
  s_live.Add(h);
  if (h->parent != nullptr) {
    h->parent->children.push_back(h);
  } else {
    TopLevels().push_back(h);
    InitFocusCues(h);
  }
  if (h->parent != nullptr && h->parent->hFont != nullptr && h->kind != WindowKind::Dialog) h->hFont = nullptr;

  if (X == CW_USEDEFAULT) X = 0;
  if (Y == CW_USEDEFAULT) Y = 0;
  if (nWidth == CW_USEDEFAULT) nWidth = 400;
  if (nHeight == CW_USEDEFAULT) nHeight = 300;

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

  QWidget* parentWidget = h->parent != nullptr ? h->parent->client.data() : nullptr;
  h->behaviour->Create(h, parentWidget, cs);
  TagWidget(h->outer, h);
  if (h->client != h->outer) TagWidget(h->client, h);
  if (h->outer != nullptr) {
    h->outer->setMouseTracking(true);
    if (h->client != nullptr) h->client->setMouseTracking(true);
    h->outer->setEnabled((dwStyle & WS_DISABLED) == 0);
  }
  if (h->hMenu != nullptr && !h->IsChild()) {
    HMENU m = h->hMenu;
    h->hMenu = nullptr;
    SetMenu(h, m);
  }
  // Windows places a top-level window at its frame rectangle.
  SetWindowPos(h, nullptr, X, Y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE | 0x8000 /*internal: no WM_SIZE*/);

  AttachPendingObject(h);
  LRESULT r = SendMessage(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs));
  (void)r;
  if (IsLive(h)) r = SendMessage(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs));
  if (!IsLive(h) || r == -1) {
    if (IsLive(h)) DestroyWindow(h);
    return nullptr;
  }
  h->creating = false;
  if (IsLive(h)) {
    h->lastClientSize = QSize(-1, -1);
    SendSizeIfChanged(h);
  }
  if (IsLive(h) && (h->style & WS_VISIBLE) != 0) {
    h->style &= ~WS_VISIBLE;
    ShowWindow(h, (h->style & WS_MAXIMIZE) != 0 ? SW_SHOWMAXIMIZED : SW_SHOW);
  }
  return IsLive(h) ? h : nullptr;
}

// ---- destruction ------------------------------------------------------------------------
namespace {
void SendDestroyMessages(HWND h) {
  if (!IsLive(h)) return;
  SendMessage(h, WM_DESTROY, 0, 0);
  std::vector<HWND> kids = h->children;
  for (HWND c : kids) SendDestroyMessages(c);
}

void FinishDestroy(HWND h) {
  std::vector<HWND> kids = h->children;
  for (HWND c : kids) {
    if (IsRegistered(c)) FinishDestroy(c);
  }
  if (!IsRegistered(h)) return;
  SendMessage(h, WM_NCDESTROY, 0, 0);
  CWnd* pObject = h->pObject;
  h->alive = false;
  if (IsRegistered(h->parent)) {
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
  DeleteTemporaryWrapper(h->pTemp, [](CWnd*) {});
  WindowDestroyed(h, pObject);
  h->pObject = nullptr;
  DeadWindows().push_back(h);
}
}  // namespace

BOOL DestroyWindow(HWND hWnd) {
  if (!IsLive(hWnd)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (hWnd->destroying) return TRUE;
  hWnd->destroying = true;
  if (GetCapture() == hWnd) ReleaseCapture();
  // The focus leaves a window that goes away (to its owner, as Windows does
  // for a dialog; the control's parent gets nothing).
  HWND hFocus = TrackedFocus();
  for (HWND f = hFocus; f != nullptr; f = IsLive(f) ? f->parent : nullptr) {
    if (f == hWnd) {
      SetTrackedFocus(nullptr);
      break;
    }
  }
  if (hWnd->outer != nullptr) hWnd->outer->hide();
  SendDestroyMessages(hWnd);
  QPointer<QWidget> outer = hWnd->outer;
  FinishDestroy(hWnd);
  if (outer != nullptr) {
    outer->setParent(nullptr);
    outer->hide();
    outer->deleteLater();
  }
  // Windows gives the focus back to the owner of a destroyed dialog.
  if (TrackedFocus() == nullptr && !hWnd->IsChild() && IsLive(hWnd->owner)) {
    HWND owner = hWnd->owner;
    if (owner->outer != nullptr && owner->outer->isVisible()) owner->outer->activateWindow();
  }
  return TRUE;
}

BOOL IsWindow(HWND hWnd) { return IsLive(hWnd); }

// ---- relations --------------------------------------------------------------------------
HWND GetParent(HWND hWnd) {
  if (!IsLive(hWnd)) return nullptr;
  return hWnd->IsChild() ? hWnd->parent : hWnd->owner;
}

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
    case GA_PARENT: return hwnd->IsChild() ? hwnd->parent : GetDesktopWindow();
    case GA_ROOT: return TopLevelOf(hwnd);
    case GA_ROOTOWNER: {
      HWND h = TopLevelOf(hwnd);
      while (IsLive(h) && IsLive(h->owner)) h = h->owner;
      return h;
    }
    default: return nullptr;
  }
}

HWND GetWindow(HWND hWnd, UINT uCmd) {
  if (!IsLive(hWnd)) return nullptr;
  if (uCmd == GW_CHILD) return hWnd->children.empty() ? nullptr : hWnd->children.front();
  if (uCmd == GW_OWNER) return hWnd->IsChild() ? nullptr : hWnd->owner;
  const std::vector<HWND>& list = hWnd->IsChild() ? hWnd->parent->children : TopLevels();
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

HWND GetTopWindow(HWND hWnd) {
  if (hWnd == nullptr) return TopLevels().empty() ? nullptr : TopLevels().front();
  return GetWindow(hWnd, GW_CHILD);
}

HWND GetDesktopWindow() {
  static HWND__ s_desktop;
  s_desktop.kind = WindowKind::Desktop;
  s_desktop.className = "#32769";
  return &s_desktop;
}

BOOL IsChild(HWND hWndParent, HWND hWnd) {
  if (!IsLive(hWnd) || !IsLive(hWndParent)) return FALSE;
  for (HWND h = hWnd; IsLive(h) && h->IsChild(); h = h->parent) {
    if (h->parent == hWndParent) return TRUE;
  }
  return FALSE;
}

HWND FindWindow(LPCSTR lpClassName, LPCSTR lpWindowName) {
  for (HWND h : TopLevels()) {
    if (!IsLive(h)) continue;
    if (lpClassName != nullptr && !IS_INTRESOURCE(lpClassName) && _stricmp(lpClassName, h->className.c_str()) != 0)
      continue;
    if (lpWindowName != nullptr && h->text != lpWindowName) continue;
    return h;
  }
  return nullptr;
}

namespace {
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

BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam) {
  if (!IsLive(hWndParent) || lpEnumFunc == nullptr) return FALSE;
  EnumChildrenRec(hWndParent, lpEnumFunc, lParam);
  return TRUE;
}

BOOL EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam) {
  if (lpEnumFunc == nullptr) return FALSE;
  std::vector<HWND> tops = TopLevels();
  for (HWND h : tops) {
    if (IsLive(h) && !lpEnumFunc(h, lParam)) break;
  }
  return TRUE;
}
