// Menu.cpp - CMenu over the menu calls.
//
// In platform/afx (toolkit-neutral). A CMenu that owns a handle
// (created, loaded or attached) destroys the menu with itself; the
// temporary objects of FromHandle belong to their menus.
#include "WndBackend_p.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

CMenu::CMenu() : m_hMenu(nullptr) {}
CMenu::~CMenu() {
  // Destroys the menu only while the handle map still names this object for the handle, so after
  // Detach the menu outlives the object.
  if (m_hMenu != nullptr && zel::MenuObject(m_hMenu, false) == this) DestroyMenu();
}

// Each creator hands its result to Attach, so a null handle from a failed create or load returns
// FALSE and registers nothing.
BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName) {
  return Attach(::LoadMenu(AfxFindResourceHandle(lpszResourceName, RT_MENU), lpszResourceName));
}
BOOL CMenu::LoadMenu(UINT nIDResource) { return LoadMenu(MAKEINTRESOURCE(nIDResource)); }
BOOL CMenu::LoadMenuIndirect(const void* lpMenuTemplate) { return Attach(::LoadMenuIndirect(lpMenuTemplate)); }

BOOL CMenu::DestroyMenu() {
  if (m_hMenu == nullptr) return FALSE;
  HMENU h = m_hMenu;
  // The map entry and m_hMenu are cleared before the menu is destroyed, so the destructor cannot
  // destroy it a second time.
  zel::SetMenuObject(h, nullptr);
  m_hMenu = nullptr;
  return ::DestroyMenu(h);
}

BOOL CMenu::Attach(HMENU hMenu) {
  // Null handles and handles that are not menus are refused, leaving the object unchanged.
  if (hMenu == nullptr || !::IsMenu(hMenu)) return FALSE;
  m_hMenu = hMenu;
  zel::SetMenuObject(hMenu, this);
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU h = m_hMenu;
  // The map entry is cleared only if it still names this object; the menu itself stays alive.
  if (h != nullptr && zel::MenuObject(h, false) == this) zel::SetMenuObject(h, nullptr);
  m_hMenu = nullptr;
  return h;
}

// FromHandle passes true to the lookup and FromHandlePermanent passes false. Both return null for
// a null handle.
CMenu* CMenu::FromHandle(HMENU hMenu) { return hMenu != nullptr ? zel::MenuObject(hMenu, true) : nullptr; }
CMenu* CMenu::FromHandlePermanent(HMENU hMenu) {
  CMenu* p = hMenu != nullptr ? zel::MenuObject(hMenu, false) : nullptr;
  return p;
}

UINT CMenu::GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }
int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const {
  return ::GetMenuString(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}
int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
  // The first call, with no buffer, gets the length in characters without the terminator. The
  // second call fills a buffer of that length and passes n + 1 to leave room for the terminator.
  // Example: "Open" gives n 4, a 4-character buffer and a limit of 5. A missing or empty item
  // gives an empty string and returns 0.
  int n = ::GetMenuString(m_hMenu, nIDItem, nullptr, 0, nFlags);
  if (n <= 0) {
    rString.Empty();
    return 0;
  }
  ::GetMenuString(m_hMenu, nIDItem, rString.GetBufferSetLength(n), n + 1, nFlags);
  rString.ReleaseBuffer();
  return rString.GetLength();
}
// An item without a submenu gives a null handle, and FromHandle then returns null.
CMenu* CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }
BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  return ::ModifyMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  return ::InsertMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
  return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable);
}
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
  return static_cast<UINT>(::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck));
}
BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags) {
  return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}
BOOL CMenu::GetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos) {
  // The underlying call takes fByPos before the structure, the reverse of this wrapper's order.
  return ::GetMenuItemInfo(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}
BOOL CMenu::SetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos) {
  return ::SetMenuItemInfo(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}
BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
  // The reserved argument is 0, and a null pWnd passes a null owner window.
  return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd != nullptr ? pWnd->m_hWnd : nullptr, lpRect);
}
