// DialogManager.cpp - the dialog manager of the Qt backend: dialogs from
// templates (dialog units from the dialog font), the default dialog
// procedure, the dialog keyboard (IsDialogMessage), tab order, the modal
// loop, and the GetDlgItem family.
//
// In platform/qt. The dialog window itself is a container window of the
// class "#32770" (WindowBehaviour.cpp). Invariants: controls are created in template
// order (the tab order and GetWindow order); WM_INITDIALOG comes after every
// control exists and before the dialog is shown; the modal loop returns only
// after EndDialog (or the test hook) ended it, and each time it is about to
// wait for events its dialog gets WM_KICKIDLE.
#include "DialogTemplate_p.h"
#include "ResourceTemplate_p.h"
#include "WindowImpl_p.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace zel {
void SetApplicationArguments(int argc, char** argv);
}

using namespace zel;

namespace {

// A horizontal dialog unit is a quarter of the base unit and a vertical one an eighth. With base
// units 8 x 16, 100 x 100 DLU become 200 x 200 pixels.
int DluToPixelsX(int dlu, int baseX) { return MulDiv(dlu, baseX, 4); }
int DluToPixelsY(int dlu, int baseY) { return MulDiv(dlu, baseY, 8); }

// The icon is looked up in the given instance first and then in the application's instance.
HICON IconForStatic(HINSTANCE hInstance, WORD id) {
  HICON h = static_cast<HICON>(LoadImage(hInstance, MAKEINTRESOURCE(id), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
  if (h == nullptr && hInstance != AfxGetInstanceHandle()) {
    h = static_cast<HICON>(
        LoadImage(AfxGetInstanceHandle(), MAKEINTRESOURCE(id), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
  }
  return h;
}

// Controls of the dialog that take part in tab and group navigation, in
// order: the dialog's children, descending into child dialogs (pages).
void CollectControls(HWND hDlg, std::vector<HWND>* out) {
  for (HWND c : hDlg->children) {
    if (!IsLive(c)) continue;
    // Child dialogs and control-parent containers are not tab stops themselves. Their controls are
    // included only while the container is visible and enabled.
    if (c->kind == WindowKind::Dialog || (c->exStyle & WS_EX_CONTROLPARENT)) {
      if (IsWindowVisible(c) && IsWindowEnabled(c)) CollectControls(c, out);
      continue;
    }
    out->push_back(c);
  }
}

// Static controls, size grips and group boxes (button style nibble 7) never take focus, and
// neither do hidden or disabled windows.
bool CanTakeFocus(HWND h) {
  return IsLive(h) && IsWindowVisible(h) && IsWindowEnabled(h) && h->kind != WindowKind::Static &&
         h->kind != WindowKind::SizeGrip && !(h->kind == WindowKind::Button && (h->style & 0x0F) == 7 /*BS_GROUPBOX*/);
}

// The outermost dialog of nested child dialogs.
HWND NavigationRoot(HWND hDlg) {
  HWND root = hDlg;
  // The climb continues while the window is a child whose live parent is a dialog, so tab order
  // spans an outer dialog and its pages.
  while (IsLive(root) && root->IsChild() && IsLive(root->parent) && root->parent->kind == WindowKind::Dialog) {
    root = root->parent;
  }
  return root;
}

HWND FocusControlIn(HWND hDlg, HWND hFocus) {
  // The focus window, or the control that owns it (an internal part).
  for (HWND h = hFocus; IsLive(h); h = h->IsChild() ? h->parent : nullptr) {
    if (h == hDlg) return nullptr;
    if (IsLive(h->parent) && (h->parent == hDlg || IsChild(hDlg, h))) return h;
  }
  return nullptr;
}

// Only controls that report DLGC_HASSETSEL get all their text selected (0 to -1) when reached from
// the keyboard.
void SelectAllIfEdit(HWND h) {
  UINT code = static_cast<UINT>(SendMessage(h, WM_GETDLGCODE, 0, 0));
  if (code & DLGC_HASSETSEL) SendMessage(h, 0x00B1 /*EM_SETSEL*/, 0, -1);
}

}  // namespace

// ---- creation -------------------------------------------------------------------------------
HWND CreateDialogIndirectParamSized(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, DWORD cbTemplate, HWND hWndParent,
                                    DLGPROC lpDialogFunc, LPARAM dwInitParam) {
  EnsureGuiApplication();
  DialogDescription d;
  // An unreadable template fails with ERROR_INVALID_DATA before anything is created.
  if (!ReadDialogTemplate(lpTemplate, cbTemplate, &d)) {
    TakePendingObject();
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  // A null instance becomes the resource handle, which is then used for the menu, the icons and
  // the controls.
  if (hInstance == nullptr) hInstance = AfxGetResourceHandle();

  HFONT hFont = nullptr;
  int bux = 0;
  int buy = 0;
  // A template font gives its own base units. Without one, the system's dialog base units are
  // unpacked (width in the low word, height in the high word).
  if (d.hasFont) {
    hFont = CreateDialogFont(d.typeface, d.pointSize, d.weight, d.italic != 0);
    FontBaseUnits(hFont, &bux, &buy);
  } else {
    LONG bu = GetDialogBaseUnits();
    bux = LOWORD(bu);
    buy = HIWORD(bu);
  }
  DWORD style = d.style;
  bool child = (style & WS_CHILD) != 0;
  if (!child) style &= ~WS_CHILD;
  int cx = DluToPixelsX(d.cx, bux);
  int cy = DluToPixelsY(d.cy, buy);
  int x = DluToPixelsX(d.x, bux);
  int y = DluToPixelsY(d.y, buy);
  // The template's size is the client size; the window adds its frame.
  RECT rc = {0, 0, cx, cy};
  // Only a top-level dialog gets a menu. A child dialog passes nullptr in that slot.
  bool hasMenu = !d.menu.empty() && !child;
  AdjustWindowRectEx(&rc, style, hasMenu, d.exStyle);
  HMENU hMenu = nullptr;
  if (hasMenu) {
    hMenu = d.menu.isOrdinal ? LoadMenu(hInstance, MAKEINTRESOURCE(d.menu.ordinal))
                             : LoadMenu(hInstance, d.menu.text.c_str());
  }
  // The dialog is created hidden so that its controls and WM_INITDIALOG come before the first
  // show. WS_VISIBLE is honoured later by ShowWindow.
  DWORD createStyle = style & ~WS_VISIBLE;
  // DS_CONTROL adds WS_EX_CONTROLPARENT, so CollectControls treats the dialog as a page and
  // includes its controls in the parent's navigation.
  HWND hDlg = CreateWindowEx(d.exStyle | (style & 0x0400L /*DS_CONTROL*/ ? WS_EX_CONTROLPARENT : 0), "#32770",
                             d.title.c_str(), createStyle, x, y, rc.right - rc.left, rc.bottom - rc.top, hWndParent,
                             child ? nullptr : hMenu, hInstance, nullptr);
  if (hDlg == nullptr) {
    if (hFont != nullptr) DeleteObject(hFont);
    if (hMenu != nullptr) DestroyMenu(hMenu);
    return nullptr;
  }
  DialogInfo* info = hDlg->dialog.get();
  info->baseUnitX = bux;
  info->baseUnitY = buy;
  info->proc = lpDialogFunc;
  info->initParam = dwInitParam;
  hDlg->hFont = hFont;
  if (hFont != nullptr) {
    // The dialog owns its font: it goes with the window.
    QObject::connect(hDlg->outer.data(), &QObject::destroyed, [hFont] { DeleteObject(hFont); });
  }

  for (const TemplateItem& it : d.items) {
    // An ordinal class is mapped to a predefined class name, and a class that yields an empty name
    // is skipped. An ordinal title is a resource id, not text, so the control starts untitled.
    std::string cls = it.windowClass.isOrdinal ? PredefinedClassName(it.windowClass.ordinal) : it.windowClass.text;
    if (cls.empty()) continue;
    std::string title = it.title.isOrdinal ? std::string() : it.title.text;
    // WS_CHILD is forced. The control is created hidden and, when its template asks for it, shown
    // only after it has its font, with SW_SHOWNA so it is not activated.
    DWORD cstyle = it.style | WS_CHILD;
    HWND hCtl = CreateWindowEx(it.exStyle, cls.c_str(), title.c_str(), cstyle & ~WS_VISIBLE, DluToPixelsX(it.x, bux),
                               DluToPixelsY(it.y, buy), DluToPixelsX(it.cx, bux), DluToPixelsY(it.cy, buy), hDlg,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(it.id)), hInstance, nullptr);
    // A control that cannot be created is skipped, and the remaining controls are still made.
    if (hCtl == nullptr) {
      if ((d.style & 0x10L /*DS_NOFAILCREATE*/) == 0 && false) return nullptr;
      continue;
    }
    // Every control gets the dialog's font, which is null when the template names none. FALSE asks
    // for no redraw.
    SendMessage(hCtl, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    if (it.title.isOrdinal && KindOf(hCtl) == WindowKind::Static) {
      if (HICON hIcon = IconForStatic(hInstance, it.title.ordinal))
        SendMessage(hCtl, 0x0170 /*STM_SETICON*/, reinterpret_cast<WPARAM>(hIcon), 0);
    }
    if (cstyle & WS_VISIBLE) ShowWindow(hCtl, SW_SHOWNA);
    // A control's creation or font handling may destroy the dialog, so liveness is checked after
    // each control.
    if (!IsLive(hDlg)) return nullptr;
  }
  if (!IsLive(hDlg)) return nullptr;
  // A top-level dialog whose template gives no position opens centred over
  // its owner (or the work area), as DS_CENTER asks: at the template's 0, 0
  // it would sit at the screen's corner, far from the window it belongs to.
  // The dialog's own WM_INITDIALOG may still move it (a saved position).
  if (!child && ((style & DS_CENTER) || (d.x == 0 && d.y == 0))) {
    if (CWnd* p = CWnd::FromHandle(hDlg)) p->CenterWindow();
  }
  // WM_INITDIALOG receives the first tab stop. A nonzero reply means the dialog wants that control
  // focused.
  HWND hFirst = GetNextDlgTabItem(hDlg, nullptr, FALSE);
  LRESULT init = SendMessage(hDlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(hFirst), dwInitParam);
  if (!IsLive(hDlg)) return nullptr;
  // Focus is not set when the dialog ended itself inside WM_INITDIALOG.
  if (init && IsLive(hFirst) && hDlg->dialog && !hDlg->dialog->ended) SetFocus(hFirst);
  if (style & WS_VISIBLE) ShowWindow(hDlg, SW_SHOWNORMAL);
  // After showing, focus is tried again if the first attempt did not leave it on that control and
  // the control is now visible.
  if (init && IsLive(hFirst) && GetFocus() != hFirst && IsWindowVisible(hFirst)) SetFocus(hFirst);
  return IsLive(hDlg) ? hDlg : nullptr;
}

HWND CreateDialogIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND hWndParent, DLGPROC lpDialogFunc,
                               LPARAM dwInitParam) {
  return CreateDialogIndirectParamSized(hInstance, lpTemplate, 0, hWndParent, lpDialogFunc, dwInitParam);
}

// GetTemplateBytes receives hInstance by address and may replace it. The replaced handle is what
// the dialog is then created with.
HWND CreateDialogParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM dwInitParam) {
  const BYTE* p = nullptr;
  DWORD size = 0;
  if (!GetTemplateBytes(&hInstance, lpTemplateName, RT_DIALOG, &p, &size)) {
    TakePendingObject();
    return nullptr;
  }
  return CreateDialogIndirectParamSized(hInstance, reinterpret_cast<LPCDLGTEMPLATE>(p), size, hWndParent, lpDialogFunc,
                                        dwInitParam);
}

// Runs a dialog modally over its disabled owner; size 0: the template's size is
// not known.
static INT_PTR RunModalFromTemplate(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, DWORD size, HWND hWndParent,
                                    DLGPROC lpDialogFunc, LPARAM dwInitParam) {
  // The owner is disabled only if it was enabled, and re-enabled only in that case. A nested modal
  // run over an owner that is already disabled therefore leaves it disabled.
  HWND hOwner = TopLevelOf(hWndParent);
  bool reenable = hOwner != nullptr && IsWindowEnabled(hOwner);
  if (reenable) EnableWindow(hOwner, FALSE);
  HWND hDlg = CreateDialogIndirectParamSized(hInstance, lpTemplate, size, hWndParent, lpDialogFunc, dwInitParam);
  INT_PTR result = -1;
  if (hDlg != nullptr) {
    // The result stays -1 when creation failed. EndDialog only hides the dialog, so it is
    // destroyed here after the loop.
    result = RunModalLoop(hDlg);
    if (IsLive(hDlg)) DestroyWindow(hDlg);
  }
  if (reenable && IsLive(hOwner)) EnableWindow(hOwner, TRUE);
  return result;
}

INT_PTR DialogBoxIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE hDialogTemplate, HWND hWndParent,
                               DLGPROC lpDialogFunc, LPARAM dwInitParam) {
  return RunModalFromTemplate(hInstance, hDialogTemplate, 0, hWndParent, lpDialogFunc, dwInitParam);
}

INT_PTR DialogBoxParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM dwInitParam) {
  const BYTE* p = nullptr;
  DWORD size = 0;
  if (!GetTemplateBytes(&hInstance, lpTemplateName, RT_DIALOG, &p, &size)) return -1;
  return RunModalFromTemplate(hInstance, reinterpret_cast<LPCDLGTEMPLATE>(p), size, hWndParent, lpDialogFunc,
                              dwInitParam);
}

// ---- the modal loop ----------------------------------------------------------------------------
namespace {
// The dialogs whose modal loops run, the innermost last.
std::vector<HWND> s_modalDialogs;
// Guards KickIdle against re-entry while WM_KICKIDLE is being handled.
bool s_kickingIdle = false;

// Sends WM_KICKIDLE to the dialog of the innermost running modal loop (the
// dialog asks its command states then); nothing while no modal loop runs
// or from inside its own handling.
void KickIdle() {
  if (s_kickingIdle || s_modalDialogs.empty() || !IsLive(s_modalDialogs.back())) return;
  s_kickingIdle = true;
  SendMessage(s_modalDialogs.back(), WM_KICKIDLE, MSGF_DIALOGBOX, 0);
  s_kickingIdle = false;
}

// The modal loops' idle hook: each time the toolkit's event dispatcher has
// nothing left to do and is about to wait, KickIdle. Connected once, at the
// first modal run: it serves every run after, a nested one without a second
// kick, and also a run that a test hook answers in place of the loop (the
// test seams' ProcessEvents takes the dispatcher to that moment).
void ConnectIdleHook() {
  static bool s_connected = false;
  QAbstractEventDispatcher* pDispatcher = QAbstractEventDispatcher::instance();
  if (s_connected || pDispatcher == nullptr) return;
  s_connected = true;
  QObject::connect(pDispatcher, &QAbstractEventDispatcher::aboutToBlock, [] { KickIdle(); });
}
}  // namespace

namespace zel {

INT_PTR RunModalLoop(HWND hDlg) {
  if (!IsLive(hDlg) || !hDlg->dialog) return -1;
  DialogInfo* info = hDlg->dialog.get();
  // A dialog that ended during WM_INITDIALOG skips showing and the loop, and returns the result
  // EndDialog stored. Otherwise it becomes application modal, is shown, and focuses its first tab
  // stop when nothing has focus.
  info->modal = true;
  if (!info->ended) {
    if (hDlg->outer != nullptr) hDlg->outer->setWindowModality(Qt::ApplicationModal);
    if (!IsWindowVisible(hDlg)) ShowWindow(hDlg, SW_SHOWNORMAL);
    if (IsLive(hDlg) && GetFocus() == nullptr) {
      HWND hFirst = GetNextDlgTabItem(hDlg, nullptr, FALSE);
      if (hFirst != nullptr) SetFocus(hFirst);
    }
  }
  if (IsLive(hDlg) && !info->ended) {
    ConnectIdleHook();
    s_modalDialogs.push_back(hDlg);
    // With a test hook, the hook replaces the event loop, and a dialog the hook left open is ended
    // with IDCANCEL.
    if (HasModalTestHook()) {
      CallModalTestHook(CWnd::FromHandle(hDlg));
      if (IsLive(hDlg) && !info->ended) EndDialog(hDlg, IDCANCEL);
    } else {
      QEventLoop loop;
      // EndDialog exits this stack-owned loop through info->loop.
      info->loop = &loop;
      loop.exec();
      if (IsLive(hDlg)) info->loop = nullptr;
    }
    s_modalDialogs.erase(std::find(s_modalDialogs.begin(), s_modalDialogs.end(), hDlg));
  }
  INT_PTR result = info->result;
  if (IsLive(hDlg)) {
    // A dialog still alive after the run goes back to non-modal.
    if (hDlg->outer != nullptr) hDlg->outer->setWindowModality(Qt::NonModal);
    info->modal = false;
  }
  return result;
}

BOOL IsModalLoopEnded(HWND hDlg) { return IsLive(hDlg) && hDlg->dialog && hDlg->dialog->ended; }

// Destroyed entries at the top are passed over, so the result is the innermost live modal dialog.
HWND InnermostModalDialog() {
  for (auto it = s_modalDialogs.rbegin(); it != s_modalDialogs.rend(); ++it) {
    if (IsLive(*it)) return *it;
  }
  return nullptr;
}

}  // namespace zel

// The result is the innermost modal dialog whose owner chain reaches hWnd's top-level window, or
// that top-level window itself. A dead top-level window gives hWnd back unchanged.
HWND GetLastActivePopup(HWND hWnd) {
  HWND hTop = TopLevelOf(hWnd);
  if (!IsLive(hTop)) return hWnd;
  for (auto it = s_modalDialogs.rbegin(); it != s_modalDialogs.rend(); ++it) {
    // Owner chains are short; the bound only guards against a cycle.
    int nDepth = 0;
    for (HWND h = *it; IsLive(h) && nDepth < 64; h = h->owner, ++nDepth) {
      if (h == hTop) return *it;
    }
  }
  return hTop;
}

// EndDialog only records the result, marks the dialog ended and hides it; the dialog is not
// destroyed. A running loop is exited. If called before the loop starts (from WM_INITDIALOG),
// RunModalLoop sees the flag and does not wait.
BOOL EndDialog(HWND hDlg, INT_PTR nResult) {
  if (!IsLive(hDlg) || !hDlg->dialog) return FALSE;
  DialogInfo* info = hDlg->dialog.get();
  info->ended = true;
  info->result = nResult;
  ShowWindow(hDlg, SW_HIDE);
  if (info->loop != nullptr) info->loop->exit(0);
  return TRUE;
}

// ---- the default dialog procedure ------------------------------------------------------------------
LRESULT DefDlgProc(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (!IsRegistered(hDlg)) return 0;
  // The dialog procedure sees every message except WM_NCCREATE and WM_CREATE, and msgResult is
  // cleared first. When it handles a message, WM_INITDIALOG and the WM_CTLCOLOR* messages return
  // TRUE. Other messages return what the procedure left in msgResult.
  if (hDlg->dialog && hDlg->dialog->proc != nullptr && Msg != WM_NCCREATE && Msg != WM_CREATE) {
    hDlg->msgResult = 0;
    if (hDlg->dialog->proc(hDlg, Msg, wParam, lParam)) {
      if (Msg == WM_INITDIALOG || Msg == WM_CTLCOLORDLG || Msg == WM_CTLCOLORSTATIC || Msg == WM_CTLCOLORBTN ||
          Msg == WM_CTLCOLOREDIT || Msg == WM_CTLCOLORLISTBOX) {
        return TRUE;
      }
      return hDlg->msgResult;
    }
  }
  switch (Msg) {
    case WM_INITDIALOG: return TRUE;
    // Closing becomes a click of IDCANCEL, which is sent even when there is no such button (lParam
    // null). A disabled cancel button gives a beep instead.
    case WM_CLOSE: {
      HWND hCancel = GetDlgItem(hDlg, IDCANCEL);
      if (hCancel != nullptr && !IsWindowEnabled(hCancel)) {
        MessageBeep(0);
        return 0;
      }
      SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(hCancel));
      return 0;
    }
    // The reply packs the id in the low word and DC_HASDEFID in the high word. 0 means there is no
    // default.
    case DM_GETDEFID:
      if (hDlg->dialog && hDlg->dialog->hasDefId) return MAKELONG(hDlg->dialog->defId, DC_HASDEFID);
      // Nothing set yet: the template's default push button, if it has one.
      for (HWND c = GetWindow(hDlg, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        if (KindOf(c) == WindowKind::Button && (c->style & 0x0F) == 1 /*BS_DEFPUSHBUTTON*/) {
          return MAKELONG(c->id, DC_HASDEFID);
        }
      }
      return 0;
    case DM_SETDEFID: {
      if (!hDlg->dialog) return 0;
      UINT old = hDlg->dialog->hasDefId ? hDlg->dialog->defId : 0;
      hDlg->dialog->defId = static_cast<UINT>(wParam);
      hDlg->dialog->hasDefId = true;
      // Both the old and the new id are restyled. A push (0) or default push (1) button becomes
      // style 1 if it is the new default and style 0 otherwise. For example, moving from IDOK to 3
      // sets IDOK to 0 and button 3 to 1.
      for (UINT id : {old, static_cast<UINT>(wParam)}) {
        HWND hb = GetDlgItem(hDlg, static_cast<int>(id));
        if (hb != nullptr && KindOf(hb) == WindowKind::Button) {
          DWORD st = hb->style & 0x0F;
          if (st == 0 || st == 1) {
            SendMessage(hb, 0x00F4 /*BM_SETSTYLE*/, id == wParam ? 1 : 0, TRUE);
          }
        }
      }
      return TRUE;
    }
    case WM_NEXTDLGCTL: {
      HWND hTarget;
      // A nonzero LOWORD(lParam) means wParam is the target window. Otherwise a nonzero wParam
      // means the previous tab stop.
      if (LOWORD(lParam)) {
        hTarget = reinterpret_cast<HWND>(wParam);
      } else {
        hTarget = GetNextDlgTabItem(hDlg, GetFocus(), wParam != 0);
      }
      if (IsLive(hTarget)) {
        SetFocus(hTarget);
        SelectAllIfEdit(hTarget);
      }
      return 0;
    }
    // The background is filled with the brush the dialog returns for WM_CTLCOLORDLG, or the
    // button-face brush. The reply is 1 even when there is no painter.
    case WM_ERASEBKGND: {
      QPainter* p = PainterOfDC(reinterpret_cast<HDC>(wParam));
      if (p != nullptr && hDlg->client != nullptr) {
        HBRUSH br = reinterpret_cast<HBRUSH>(SendMessage(hDlg, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hDlg)));
        if (br == nullptr) br = GetSysColorBrush(COLOR_BTNFACE);
        FillRectWithBrush(p, QRect(QPoint(0, 0), hDlg->client->size()), br);
      }
      return 1;
    }
    // Focus given to the dialog itself passes to its first tab stop.
    case WM_SETFOCUS: {
      HWND hFirst = GetNextDlgTabItem(hDlg, nullptr, FALSE);
      if (hFirst != nullptr) SetFocus(hFirst);
      return 0;
    }
    // The base WindowBehaviour::Proc is called by qualified name, so any override in the dialog's
    // behaviour is bypassed.
    default: return hDlg->behaviour->WindowBehaviour::Proc(hDlg, Msg, wParam, lParam);
  }
}

// ---- the dialog keyboard ---------------------------------------------------------------------------
HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
  if (!IsLive(hDlg)) return nullptr;
  // The stops are gathered from the navigation root, so Tab crosses pages. With stops A, B, C,
  // forward from C wraps to A and backward from A wraps to C. A null or unknown control gives the
  // first stop, or the last when going backward.
  HWND root = NavigationRoot(hDlg);
  std::vector<HWND> all;
  CollectControls(root, &all);
  std::vector<HWND> stops;
  for (HWND h : all) {
    if (CanTakeFocus(h) && (h->style & WS_TABSTOP)) stops.push_back(h);
  }
  if (stops.empty()) return nullptr;
  auto it = std::find(stops.begin(), stops.end(), hCtl);
  if (it == stops.end()) {
    // A control without a tab stop: the next stop after it in template order.
    auto pos = std::find(all.begin(), all.end(), hCtl);
    if (pos != all.end()) {
      if (!bPrevious) {
        for (auto p = pos + 1; p != all.end(); ++p) {
          if (std::find(stops.begin(), stops.end(), *p) != stops.end()) return *p;
        }
        return stops.front();
      }
      for (auto p = std::make_reverse_iterator(pos); p != all.rend(); ++p) {
        if (std::find(stops.begin(), stops.end(), *p) != stops.end()) return *p;
      }
      return stops.back();
    }
    return bPrevious ? stops.back() : stops.front();
  }
  if (bPrevious) return it == stops.begin() ? stops.back() : *(it - 1);
  return (it + 1) == stops.end() ? stops.front() : *(it + 1);
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
  // The group is taken from the control's siblings, not from the collected tab list. With siblings
  // R1 (WS_GROUP), R2, R3, B (WS_GROUP), forward from R3 wraps to R1. A control that cannot take
  // focus gets itself back.
  if (!IsLive(hDlg) || !IsLive(hCtl) || !IsLive(hCtl->parent)) return nullptr;
  const std::vector<HWND>& sib = hCtl->parent->children;
  auto it = std::find(sib.begin(), sib.end(), hCtl);
  if (it == sib.end()) return nullptr;
  // The group: from the control with WS_GROUP at or before hCtl to the one
  // before the next WS_GROUP.
  auto first = it;
  while (first != sib.begin() && !((*first)->style & WS_GROUP)) --first;
  auto last = it + 1;
  while (last != sib.end() && !((*last)->style & WS_GROUP)) ++last;
  std::vector<HWND> group(first, last);
  std::vector<HWND> usable;
  for (HWND h : group) {
    if (CanTakeFocus(h)) usable.push_back(h);
  }
  auto u = std::find(usable.begin(), usable.end(), hCtl);
  if (usable.empty() || u == usable.end()) return hCtl;
  if (bPrevious) return u == usable.begin() ? usable.back() : *(u - 1);
  return (u + 1) == usable.end() ? usable.front() : *(u + 1);
}

BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg) {
  if (!IsLive(hDlg) || lpMsg == nullptr) return FALSE;
  // Only WM_KEYDOWN and WM_CHAR for the dialog or its descendants are considered. The focused
  // control's WM_GETDLGCODE reply decides which keys it keeps for itself.
  if (lpMsg->hwnd != hDlg && !IsChild(hDlg, lpMsg->hwnd)) return FALSE;
  if (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_CHAR) return FALSE;
  HWND hFocus = GetFocus();
  // When nothing has focus, the message's own window stands for the focus.
  HWND hCtl = FocusControlIn(hDlg, hFocus != nullptr ? hFocus : lpMsg->hwnd);
  UINT code = hCtl != nullptr
                  ? static_cast<UINT>(SendMessage(hCtl, WM_GETDLGCODE, lpMsg->wParam, reinterpret_cast<LPARAM>(lpMsg)))
                  : 0;
  if (lpMsg->message == WM_CHAR) {
    // The characters of the keys the dialog used are not typed.
    return (lpMsg->wParam == VK_TAB && !(code & (DLGC_WANTTAB | DLGC_WANTMESSAGE))) ||
           ((lpMsg->wParam == VK_RETURN || lpMsg->wParam == VK_ESCAPE) && !(code & DLGC_WANTMESSAGE));
  }
  switch (lpMsg->wParam) {
    case VK_TAB: {
      if (code & (DLGC_WANTTAB | DLGC_WANTMESSAGE)) return FALSE;
      // Shift moves backward through the tab stops. The key is consumed even when no stop exists.
      bool back = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
      HWND hNext = GetNextDlgTabItem(hDlg, hCtl, back);
      if (hNext != nullptr) {
        SetFocus(hNext);
        SelectAllIfEdit(hNext);
      }
      return TRUE;
    }
    case VK_RETURN: {
      if (code & DLGC_WANTMESSAGE) return FALSE;
      // A focused push button that is enabled is clicked itself by Enter.
      if (hCtl != nullptr && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) && IsWindowEnabled(hCtl)) {
        SendMessage(hCtl, 0x00F5 /*BM_CLICK*/, 0, 0);
        return TRUE;
      }
      // Otherwise the default button's id is used, IDOK when none is set. A disabled or hidden
      // default button beeps. A missing one still sends the command, with a null lParam.
      UINT defId = DefaultButtonId(hDlg);
      HWND hDef = GetDlgItem(hDlg, static_cast<int>(defId));
      if (hDef != nullptr && (!IsWindowEnabled(hDef) || !IsWindowVisible(hDef))) {
        MessageBeep(0);
        return TRUE;
      }
      SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(defId, BN_CLICKED), reinterpret_cast<LPARAM>(hDef));
      return TRUE;
    }
    case VK_ESCAPE: {
      if (code & DLGC_WANTMESSAGE) return FALSE;
      // Escape is handled like WM_CLOSE: IDCANCEL is clicked unless the cancel button exists and
      // is disabled.
      HWND hCancel = GetDlgItem(hDlg, IDCANCEL);
      if (hCancel != nullptr && !IsWindowEnabled(hCancel)) {
        MessageBeep(0);
        return TRUE;
      }
      SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(hCancel));
      return TRUE;
    }
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
      // Arrows move within the group; Left and Up move backward. An auto radio button is clicked
      // on arrival, so the checked button follows the focus.
      if (hCtl == nullptr || (code & (DLGC_WANTARROWS | DLGC_WANTMESSAGE))) return FALSE;
      bool back = lpMsg->wParam == VK_LEFT || lpMsg->wParam == VK_UP;
      HWND hNext = GetNextDlgGroupItem(hDlg, hCtl, back);
      if (hNext != nullptr && hNext != hCtl) {
        SetFocus(hNext);
        UINT nextCode = static_cast<UINT>(SendMessage(hNext, WM_GETDLGCODE, 0, 0));
        if ((nextCode & DLGC_RADIOBUTTON) && (hNext->style & 0x0F) == 9 /*BS_AUTORADIOBUTTON*/) {
          SendMessage(hNext, 0x00F5 /*BM_CLICK*/, 0, 0);
        }
      }
      return TRUE;
    }
    default: return FALSE;
  }
}

namespace zel {
UINT DefaultButtonId(HWND hDlg) {
  // Asked through DM_GETDEFID so that a dialog procedure can answer. IDOK is used when no default
  // is reported.
  LRESULT r = SendMessage(hDlg, DM_GETDEFID, 0, 0);
  if (HIWORD(r) == DC_HASDEFID) return LOWORD(r);
  return IDOK;
}
}  // namespace zel

// ---- units -----------------------------------------------------------------------------------------
BOOL MapDialogRect(HWND hDlg, LPRECT lpRect) {
  // These are the same formulas as DluToPixelsX and DluToPixelsY, using the base units stored when
  // the dialog was created.
  if (!IsLive(hDlg) || !hDlg->dialog || lpRect == nullptr) return FALSE;
  int bx = hDlg->dialog->baseUnitX;
  int by = hDlg->dialog->baseUnitY;
  lpRect->left = MulDiv(lpRect->left, bx, 4);
  lpRect->right = MulDiv(lpRect->right, bx, 4);
  lpRect->top = MulDiv(lpRect->top, by, 8);
  lpRect->bottom = MulDiv(lpRect->bottom, by, 8);
  return TRUE;
}

LONG GetDialogBaseUnits() {
  // The units are computed once, from the stock system font, and kept. 8 x 16 are the values
  // passed into FontBaseUnits. Zero marks the value as not yet computed.
  static LONG s_units = 0;
  if (s_units == 0) {
    EnsureGuiApplication();
    HFONT h = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    int cx = 8;
    int cy = 16;
    FontBaseUnits(h, &cx, &cy);
    s_units = MAKELONG(cx, cy);
  }
  return s_units;
}

// ---- the GetDlgItem family ---------------------------------------------------------------------------
HWND GetDlgItem(HWND hDlg, int nIDDlgItem) {
  // Only direct children are searched, size grips excluded. The first child with the id wins.
  if (!IsLive(hDlg)) return nullptr;
  for (HWND c : hDlg->children) {
    if (IsLive(c) && static_cast<int>(c->id) == nIDDlgItem && c->kind != WindowKind::SizeGrip) return c;
  }
  return nullptr;
}

// Top-level windows report id 0.
int GetDlgCtrlID(HWND hWnd) { return IsLive(hWnd) && hWnd->IsChild() ? static_cast<int>(hWnd->id) : 0; }

BOOL SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCSTR lpString) {
  HWND h = GetDlgItem(hDlg, nIDDlgItem);
  return h != nullptr && SetWindowText(h, lpString);
}

UINT GetDlgItemText(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax) {
  HWND h = GetDlgItem(hDlg, nIDDlgItem);
  // A missing item still leaves an empty string when the buffer has room.
  if (h == nullptr) {
    if (lpString != nullptr && cchMax > 0) lpString[0] = '\0';
    return 0;
  }
  return static_cast<UINT>(GetWindowText(h, lpString, cchMax));
}

BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned) {
  char buf[32];
  // Signed output reinterprets the bits, so 0xFFFFFFFF is written as "-1".
  if (bSigned) {
    snprintf(buf, sizeof(buf), "%d", static_cast<int>(uValue));
  } else {
    snprintf(buf, sizeof(buf), "%u", uValue);
  }
  return SetDlgItemText(hDlg, nIDDlgItem, buf);
}

UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned) {
  char buf[64];
  // Spaces are allowed before and after the number. Any other leftover character, or text with no
  // digits, gives 0 with lpTranslated left FALSE. A signed "-5" comes back as 0xFFFFFFFB.
  if (lpTranslated != nullptr) *lpTranslated = FALSE;
  if (GetDlgItemText(hDlg, nIDDlgItem, buf, sizeof(buf)) == 0) return 0;
  char* end = nullptr;
  const char* p = buf;
  while (*p == ' ') ++p;
  long long v = bSigned ? std::strtoll(p, &end, 10) : static_cast<long long>(std::strtoull(p, &end, 10));
  if (end == p) return 0;
  while (end != nullptr && *end == ' ') ++end;
  if (end != nullptr && *end != '\0') return 0;
  if (lpTranslated != nullptr) *lpTranslated = TRUE;
  return static_cast<UINT>(v);
}

BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck) {
  HWND h = GetDlgItem(hDlg, nIDButton);
  // The reply to BM_SETCHECK is ignored, so TRUE means only that the item exists.
  if (h == nullptr) return FALSE;
  SendMessage(h, 0x00F1 /*BM_SETCHECK*/, uCheck, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND hDlg, int nIDButton) {
  HWND h = GetDlgItem(hDlg, nIDButton);
  return h != nullptr ? static_cast<UINT>(SendMessage(h, 0x00F0 /*BM_GETCHECK*/, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  // Every id in the inclusive range is set, checked only for the chosen one. Missing ids are
  // skipped, and the result is always TRUE.
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id) {
    CheckDlgButton(hDlg, id, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
  }
  return TRUE;
}

LRESULT SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam) {
  HWND h = GetDlgItem(hDlg, nIDDlgItem);
  return h != nullptr ? SendMessage(h, Msg, wParam, lParam) : 0;
}
