// TranslatorWindows.cpp - the translator's window side: dialogs, single
// controls and menus.
//
// The translator's library TranslatorWindows (Libraries/Translator/windows),
// which the application base class links; kept apart from Translator.cpp
// so that the tables and the text translation link no window layer. Menu
// texts are replaced through SetMenuItemInfo with only the text in its
// mask, so that an item's identifier, state (greyed, checked) and sub-menu
// stay as they are: the main dialog retranslates its menu after greying
// result commands.
#include "Translator.h"

#include "Translator_p.h"

#include "afx/Menu.h"
#include "afx/Wnd.h"

namespace {

void SetMenuText(CMenu* pMenu, int nPos, const CString& strText) {
  MENUITEMINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING;
  CString text(strText);
  info.dwTypeData = text.GetBuffer(0);
  info.cch = static_cast<UINT>(text.GetLength());
  pMenu->SetMenuItemInfo(static_cast<UINT>(nPos), &info, TRUE);
  text.ReleaseBuffer();
}

}  // namespace

void CTranslator::TranslateDialog(UINT nDialogId, CWnd* pDialog) const {
  if (pDialog == nullptr || pDialog->GetSafeHwnd() == nullptr) return;
  const CTranslatorDialogEntry* pEntry = FindEntry(m_mapDialogs, static_cast<int>(nDialogId));
  if (pEntry == nullptr) return;
  pDialog->SetWindowText(ChooseText(pEntry->caption, CString()));
  for (CWnd* pChild = pDialog->GetWindow(GW_CHILD); pChild; pChild = pChild->GetNextWindow(GW_HWNDNEXT))
    TranslateControlOf(*pEntry, pChild);
}

void CTranslator::TranslateControl(UINT nDialogId, CWnd* pControl) const {
  if (pControl == nullptr || pControl->GetSafeHwnd() == nullptr) return;
  const CTranslatorDialogEntry* pEntry = FindEntry(m_mapDialogs, static_cast<int>(nDialogId));
  if (pEntry != nullptr) TranslateControlOf(*pEntry, pControl);
}

void CTranslator::TranslateControlOf(const CTranslatorDialogEntry& dialog, CWnd* pControl) const {
  const int id = pControl->GetDlgCtrlID();
  if (id == 0) return;
  if (const CTranslatorTextEntry* pText = FindEntry(dialog.controls, id))
    pControl->SetWindowText(ChooseText(*pText, CString()));
}

void CTranslator::TranslateMenu(UINT nMenuId, CMenu* pMenu) const {
  if (pMenu == nullptr || pMenu->GetSafeHmenu() == nullptr) return;
  const CTranslatorMenuEntry* pEntry = FindEntry(m_mapMenus, static_cast<int>(nMenuId));
  if (pEntry == nullptr) return;
  TranslateMenuLevel(*pEntry, pMenu);
}

void CTranslator::TranslateMenuLevel(const CTranslatorMenuEntry& level, CMenu* pMenu) const {
  const int count = static_cast<int>(pMenu->GetMenuItemCount());
  for (int pos = 0; pos < count; ++pos) {
    const UINT id = pMenu->GetMenuItemID(pos);
    if (id == static_cast<UINT>(-1)) {
      const CTranslatorMenuEntry* pPopup = FindEntry(level.level, pos);
      if (pPopup == nullptr) continue;
      SetMenuText(pMenu, pos, ChooseText(pPopup->text, CString()));
      if (CMenu* pSubMenu = pMenu->GetSubMenu(pos)) TranslateMenuLevel(*pPopup, pSubMenu);
    } else if (id != 0) {
      if (const CTranslatorMenuEntry* pItem = FindEntry(level.level, static_cast<int>(id)))
        SetMenuText(pMenu, pos, ChooseText(pItem->text, CString()));
    }
  }
}
