// CmdUI.cpp - the command update question (CCmdUI) and the menu walk.
#include "afx/CmdUI.h"

#include "afx/Menu.h"

void CCmdUI::Enable(BOOL bOn) {
  if (m_pMenu == nullptr) return;
  // Only a change is written: each one rebuilds the shown menu bar, and the
  // question is asked at every idle moment.
  const BOOL bGreyed = (m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) != 0;
  if (bGreyed == !bOn) return;
  m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_GRAYED));
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget) {
  if (pTarget == nullptr || m_nID == 0) return FALSE;
  // The code goes in as the WORD of CN_UPDATE_COMMAND_UI, the question in
  // the call's lParam (ON_UPDATE_COMMAND_UI unpacks it).
  AFX_MSGCALL call = {WM_COMMAND, 0, reinterpret_cast<LPARAM>(this), 0, m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI)};
  return pTarget->OnCmdMsg(m_nID, static_cast<int>(MAKELONG(static_cast<WORD>(CN_UPDATE_COMMAND_UI), WM_COMMAND)),
                           &call, nullptr);
}

void CCmdUI::UpdateMenu(CMenu* pPopup, CCmdTarget* pTarget) {
  if (pPopup == nullptr) return;
  const UINT nCount = pPopup->GetMenuItemCount();
  for (UINT i = 0; i < nCount && i != static_cast<UINT>(-1); ++i) {
    const UINT nID = pPopup->GetMenuItemID(static_cast<int>(i));
    if (nID == 0 || nID == static_cast<UINT>(-1)) continue;  // a separator or a sub-menu
    CCmdUI state;
    state.m_nID = nID;
    state.m_nIndex = i;
    state.m_pMenu = pPopup;
    state.DoUpdate(pTarget);
  }
}
