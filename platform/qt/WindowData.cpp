// WindowData.cpp - a window's text and long values (style, extended style,
// id, user data, parent, dialog result) in the Qt backend.
//
// In platform/qt. Invariants: the text goes through WM_SETTEXT / WM_GETTEXT,
// so a class's own procedure sees it; a style change through SetWindowLong
// neither shows nor hides the window (visibility follows ShowWindow), while
// the scroll bar and disabled bits take effect at once.
#include "WindowImpl_p.h"

using namespace zel;

BOOL SetWindowText(HWND hWnd, LPCSTR lpString) {
  if (!IsLive(hWnd)) return FALSE;
  return static_cast<BOOL>(
      SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString != nullptr ? lpString : "")));
}

int GetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount) {
  if (lpString != nullptr && nMaxCount > 0) lpString[0] = '\0';
  if (!IsLive(hWnd) || lpString == nullptr || nMaxCount <= 0) return 0;
  return static_cast<int>(
      SendMessage(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(lpString)));
}

int GetWindowTextLength(HWND hWnd) {
  if (!IsLive(hWnd)) return 0;
  return static_cast<int>(SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

LONG GetWindowLong(HWND hWnd, int nIndex) { return static_cast<LONG>(GetWindowLongPtr(hWnd, nIndex)); }
LONG SetWindowLong(HWND hWnd, int nIndex, LONG dwNewLong) {
  if (nIndex == GWL_STYLE || nIndex == GWL_EXSTYLE) {
    return static_cast<LONG>(SetWindowLongPtr(hWnd, nIndex, static_cast<LONG_PTR>(static_cast<DWORD>(dwNewLong))));
  }
  return static_cast<LONG>(SetWindowLongPtr(hWnd, nIndex, dwNewLong));
}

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
    case GWL_WNDPROC: return WindowProcOf(hWnd);
    default: return 0;
  }
}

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
      if ((oldStyle ^ newStyle) & WS_DISABLED) {
        if (hWnd->outer != nullptr) hWnd->outer->setEnabled((newStyle & WS_DISABLED) == 0);
      }
      if ((oldStyle ^ newStyle) & (WS_HSCROLL | WS_VSCROLL)) {
        hWnd->bars[SB_HORZ].shown = (newStyle & WS_HSCROLL) != 0;
        hWnd->bars[SB_VERT].shown = (newStyle & WS_VSCROLL) != 0;
        LayoutFrame(hWnd);
      }
      if ((oldStyle ^ newStyle) & WS_THICKFRAME) SizingBorderChanged(hWnd);
      hWnd->behaviour->StyleChanged(hWnd, oldStyle);
      break;
    }
    case GWL_EXSTYLE: hWnd->exStyle = static_cast<DWORD>(dwNewLong); break;
    case GWL_ID: hWnd->id = static_cast<UINT>(dwNewLong); break;
    case GWL_USERDATA: hWnd->userData = dwNewLong; break;
    case DWL_MSGRESULT: hWnd->msgResult = dwNewLong; break;
    case GWL_WNDPROC: SetWindowProcOf(hWnd, dwNewLong); break;
    default: break;
  }
  return old;
}
