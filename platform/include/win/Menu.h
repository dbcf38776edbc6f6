// Menu.h - menus: the menu flags, the menu calls of the system (LoadMenu,
// GetMenuItemCount, GetSubMenu, ModifyMenu, EnableMenuItem, SetMenu...).
// The framework's CMenu: afx/Menu.h.
//
// In the platform layer (platform/include; the menu model lives in
// platform/qt/Menu.cpp and needs no toolkit, so menus can be loaded,
// translated and read back without a display; a window's menu bar shows
// it). Used by the main dialog (its menu bar, greying by command) and by the
// translator (texts by command and by position, pop-ups by position).
//
// Model: a menu is an ordered list of items; an item is a command (id > 0)
// with text and state, a separator (id 0), or a pop-up entry with text and
// a sub-menu (GetMenuItemID gives -1). A sub-menu belongs to its menu and is
// destroyed with it. MF_BYCOMMAND searches the sub-menus too, depth first.
// Texts are Windows-1252; "&" marks the access key, "\t" starts the
// shortcut text.
#pragma once

#include "win/Geometry.h"
#include "win/Handles.h"
#include "win/String.h"
#include "win/Types.h"

class CWnd;

#define MF_INSERT 0x00000000L
#define MF_CHANGE 0x00000080L
#define MF_APPEND 0x00000100L
#define MF_DELETE 0x00000200L
#define MF_REMOVE 0x00001000L
#define MF_BYCOMMAND 0x00000000L
#define MF_BYPOSITION 0x00000400L
#define MF_SEPARATOR 0x00000800L
#define MF_ENABLED 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_UNCHECKED 0x00000000L
#define MF_CHECKED 0x00000008L
#define MF_USECHECKBITMAPS 0x00000200L
#define MF_STRING 0x00000000L
#define MF_BITMAP 0x00000004L
#define MF_OWNERDRAW 0x00000100L
#define MF_POPUP 0x00000010L
#define MF_MENUBARBREAK 0x00000020L
#define MF_MENUBREAK 0x00000040L
#define MF_UNHILITE 0x00000000L
#define MF_HILITE 0x00000080L
#define MF_DEFAULT 0x00001000L
#define MF_SYSMENU 0x00002000L
#define MF_HELP 0x00004000L
#define MF_RIGHTJUSTIFY 0x00004000L
#define MF_MOUSESELECT 0x00008000L
#define MF_END 0x00000080L  // last item of a level in a menu template

#define MFT_STRING MF_STRING
#define MFT_BITMAP MF_BITMAP
#define MFT_MENUBARBREAK MF_MENUBARBREAK
#define MFT_MENUBREAK MF_MENUBREAK
#define MFT_OWNERDRAW MF_OWNERDRAW
#define MFT_RADIOCHECK 0x00000200L
#define MFT_SEPARATOR MF_SEPARATOR
#define MFT_RIGHTORDER 0x00002000L
#define MFT_RIGHTJUSTIFY MF_RIGHTJUSTIFY
#define MFS_GRAYED 0x00000003L
#define MFS_DISABLED MFS_GRAYED
#define MFS_CHECKED MF_CHECKED
#define MFS_HILITE MF_HILITE
#define MFS_ENABLED MF_ENABLED
#define MFS_UNCHECKED MF_UNCHECKED
#define MFS_UNHILITE MF_UNHILITE
#define MFS_DEFAULT MF_DEFAULT

#define MIIM_STATE 0x00000001
#define MIIM_ID 0x00000002
#define MIIM_SUBMENU 0x00000004
#define MIIM_CHECKMARKS 0x00000008
#define MIIM_TYPE 0x00000010
#define MIIM_DATA 0x00000020
#define MIIM_STRING 0x00000040
#define MIIM_BITMAP 0x00000080
#define MIIM_FTYPE 0x00000100

#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_NONOTIFY 0x0080L
#define TPM_RETURNCMD 0x0100L

struct MENUITEMINFO {
  UINT cbSize;
  UINT fMask;
  UINT fType;
  UINT fState;
  UINT wID;
  HMENU hSubMenu;
  HBITMAP hbmpChecked;
  HBITMAP hbmpUnchecked;
  ULONG_PTR dwItemData;
  LPSTR dwTypeData;
  UINT cch;
  HBITMAP hbmpItem;
};
typedef MENUITEMINFO* LPMENUITEMINFO;
typedef const MENUITEMINFO* LPCMENUITEMINFO;

// Header of a normal (not extended) menu template: wVersion 0, cbHeaderSize
// 0, then the items (WORD flags, WORD id unless MF_POPUP, UTF-16 text).
struct MENUITEMTEMPLATEHEADER {
  WORD versionNumber;
  WORD offset;
};
typedef void MENUTEMPLATE;
typedef const MENUTEMPLATE* LPCMENUTEMPLATE;

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU hMenu);
BOOL IsMenu(HMENU hMenu);
// The RT_MENU resource of the module (NULL: AfxGetResourceHandle()).
HMENU LoadMenu(HINSTANCE hInstance, LPCSTR lpMenuName);
// From a menu template in memory; NULL when the template is malformed.
HMENU LoadMenuIndirect(LPCMENUTEMPLATE lpMenuTemplate);
// Like LoadMenuIndirect with the template's size known, so a damaged
// template can never be read past its end.
HMENU LoadMenuIndirectSized(LPCMENUTEMPLATE lpMenuTemplate, DWORD cbTemplate);

int GetMenuItemCount(HMENU hMenu);
// The command id at a position; (UINT)-1 for a pop-up entry or a position
// outside the menu, 0 for a separator.
UINT GetMenuItemID(HMENU hMenu, int nPos);
HMENU GetSubMenu(HMENU hMenu, int nPos);
// The item's text cut to cchMax - 1 characters; lpString NULL: the length.
// 0 when the item does not exist.
int GetMenuString(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags);
// The item's MF_ flags (state and type; for a pop-up the item count in the
// high byte); (UINT)-1 when it does not exist.
UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);
BOOL ModifyMenu(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
// DeleteMenu destroys a pop-up's sub-menu; RemoveMenu keeps it.
BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
// Returns the previous MF_GRAYED / MF_DISABLED state, (UINT)-1 when the item
// does not exist.
UINT EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck);
BOOL CheckMenuRadioItem(HMENU hmenu, UINT first, UINT last, UINT check, UINT flags);
BOOL GetMenuItemInfo(HMENU hmenu, UINT item, BOOL fByPosition, LPMENUITEMINFO lpmii);
BOOL SetMenuItemInfo(HMENU hmenu, UINT item, BOOL fByPositon, LPCMENUITEMINFO lpmii);
// The window's menu bar (top-level windows only).
HMENU GetMenu(HWND hWnd);
BOOL SetMenu(HWND hWnd, HMENU hMenu);
// Shows the menu's current texts and states in the window's menu bar.
BOOL DrawMenuBar(HWND hWnd);
HMENU GetSystemMenu(HWND hWnd, BOOL bRevert);
// Shows a pop-up menu at a screen position; with TPM_RETURNCMD returns the
// chosen command (0: none), otherwise sends it as WM_COMMAND to hWnd.
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd, const RECT* prcRect);
