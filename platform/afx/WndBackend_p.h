// WndBackend_p.h - the private seam between the framework classes of the
// window layer (platform/afx: CWnd, CDialog, message maps, written
// without any toolkit type) and the Qt backend (platform/qt: the window
// system itself). Neither side is visible above the platform layer.
//
// Direction of calls: the backend hands every message for a window to
// DispatchWindowMessage (the one funnel into the message maps) and asks
// PreTranslateInput for every input message; the framework side reads and
// writes the per-window object slots and the creation hook. Invariant: a
// window has at most one permanent object; a temporary object is owned by
// the window and deleted with it.
#pragma once

#include "afx/Afxwin.h"
#include "win/TestSeams.h"

class CDialog;

namespace zel {

// ---- implemented by the framework side (platform/afx) ----------------------
// Delivers a message: to the window's permanent CWnd (WindowProc) when it
// has one, otherwise to the class's default procedure.
LRESULT DispatchWindowMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// The input filter chain: the application object's PreTranslateMessage,
// which walks the windows' own chain. TRUE swallows the message.
BOOL PreTranslateInput(MSG* pMsg);
// A temporary object of the framework class that matches the window's class.
CWnd* CreateTemporaryObject(HWND hWnd);
// Attaches the object waiting for its window (CWnd::CreateEx, CDialog
// creation) to a window just made, before it gets any message.
void AttachPendingObject(HWND hWnd);
// The window is gone (after WM_NCDESTROY): detach its object and call
// PostNcDestroy.
void WindowDestroyed(HWND hWnd, CWnd* pObject);

// ---- implemented by the backend (platform/qt) -------------------------------------
void EnsureGuiApplication();
CWnd* WindowObject(HWND hWnd);
void SetWindowObject(HWND hWnd, CWnd* pWnd);
CWnd* TemporaryObject(HWND hWnd);
void SetTemporaryObject(HWND hWnd, CWnd* pWnd);
// The object to attach to the next window created (NULL: none).
void SetPendingObject(CWnd* pWnd);
CWnd* TakePendingObject();
// The class's default procedure (the behaviour of the control itself).
LRESULT ClassWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// A window kind the framework side needs to know about.
enum class WindowKind {
  Generic,
  Dialog,
  Button,
  Edit,
  Static,
  ComboBox,
  ListBox,
  ScrollBar,
  ListView,
  Tab,
  ToolBar,
  SizeGrip,
  Desktop,
};
WindowKind KindOf(HWND hWnd);
// An object was attached to the window (owner-drawn controls ask their
// item heights again).
void ObjectAttached(HWND hWnd);
// Runs the modal loop of a dialog until EndDialog; returns its result.
INT_PTR RunModalLoop(HWND hDlg);
// Whether the dialog's modal loop has been ended.
BOOL IsModalLoopEnded(HWND hDlg);

// Temporary wrappers of menus, DCs and GDI objects, owned by the handle.
CMenu* MenuObject(HMENU hMenu, bool bCreate);
void SetMenuObject(HMENU hMenu, CMenu* pMenu);
CDC* DcObject(HDC hDC, bool bCreate);
CGdiObject* GdiWrapper(HGDIOBJ hObject, bool bCreate);
CImageList* ImageListObject(HIMAGELIST hImageList, bool bCreate);

// The modal dialog test hook's storage (TestSeams.cpp).
bool HasModalTestHook();
void CallModalTestHook(CWnd* pDialog);

}  // namespace zel
