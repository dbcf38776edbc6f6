// CmdUI.h - CCmdUI, the framework's question to a command's update
// handler (ON_UPDATE_COMMAND_UI): is the command enabled now?
//
// In platform/afx (platform/afx/CmdUI.cpp). A window that shows commands
// (a menu, a toolbar) asks at the time it shows them: the window that owns
// the menu bar and the toolbar (qnBaseDialog) asks when a pop-up menu opens
// and when its modal loop goes idle (WM_KICKIDLE). The update handler
// decides the state each time it is asked, so a change of what it reads
// needs no call of its own to show.
// Invariant: a command without an update handler keeps its state.
#pragma once

#include "afx/Messages.h"

class CMenu;

class CCmdUI {
 public:
  CCmdUI() = default;
  virtual ~CCmdUI() = default;

  // Enables or greys the item: the menu item at m_nIndex of m_pMenu; an item
  // of another kind (a toolbar button) overrides it.
  virtual void Enable(BOOL bOn = TRUE);
  // Calls pTarget's update handler of m_nID: the target's message map
  // chain, then the rest of the route its commands take (a dialog's goes on
  // to the application object, CDialog::OnCmdMsg); FALSE when there is none.
  BOOL DoUpdate(CCmdTarget* pTarget);

  // Asks pTarget for every command item of the pop-up (separators and
  // sub-menus left out).
  static void UpdateMenu(CMenu* pPopup, CCmdTarget* pTarget);

  UINT m_nID = 0;
  UINT m_nIndex = 0;         // the item's position in m_pMenu
  CMenu* m_pMenu = nullptr;  // the pop-up holding the item; NULL for another kind of item

  CCmdUI(const CCmdUI&) = delete;
  CCmdUI& operator=(const CCmdUI&) = delete;
};
