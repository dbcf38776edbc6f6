// ToolInput.h - what the tool-dialog tests do as the user: typing into an
// edit, choosing a combo entry (with the notification the dialog listens
// to), reading a list's cells.
#pragma once

#include "afx/Afxwin.h"
#include "win/TestSeams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tooltest {

// Replaces the edit's text by typing text.
inline void Enter(CWnd* pDialog, int nId, const char* text) {
  CWnd* pEdit = pDialog->GetDlgItem(nId);
  pEdit->SetFocus();
  pEdit->SetWindowText("");
  TestSeams::TypeText(pEdit->m_hWnd, text);
  TestSeams::ProcessEvents();
}

// Selects the first combo entry whose text is text (exactly) and sends
// nCode as the user's choice would; FALSE when there is none.
inline BOOL ChooseText(CWnd* pDialog, int nId, const CString& text, UINT nCode) {
  auto* pCombo = static_cast<CComboBox*>(pDialog->GetDlgItem(nId));
  for (int i = 0; i < pCombo->GetCount(); ++i) {
    CString item;
    pCombo->GetLBText(i, item);
    if (item != text) continue;
    pCombo->SetCurSel(i);
    pDialog->SendMessage(WM_COMMAND, MAKEWPARAM(nId, nCode), reinterpret_cast<LPARAM>(pCombo->m_hWnd));
    TestSeams::ProcessEvents();
    return TRUE;
  }
  return FALSE;
}

// The same by the entry's item data.
inline BOOL ChooseData(CWnd* pDialog, int nId, DWORD_PTR data, UINT nCode) {
  auto* pCombo = static_cast<CComboBox*>(pDialog->GetDlgItem(nId));
  for (int i = 0; i < pCombo->GetCount(); ++i) {
    if (pCombo->GetItemData(i) != data) continue;
    pCombo->SetCurSel(i);
    pDialog->SendMessage(WM_COMMAND, MAKEWPARAM(nId, nCode), reinterpret_cast<LPARAM>(pCombo->m_hWnd));
    TestSeams::ProcessEvents();
    return TRUE;
  }
  return FALSE;
}

// The texts of a combo's entries, in order.
inline std::vector<std::string> Entries(CWnd* pDialog, int nId) {
  auto* pCombo = static_cast<CComboBox*>(pDialog->GetDlgItem(nId));
  std::vector<std::string> texts;
  for (int i = 0; i < pCombo->GetCount(); ++i) {
    CString item;
    pCombo->GetLBText(i, item);
    texts.push_back((LPCTSTR)item);
  }
  return texts;
}

inline std::string Selected(CWnd* pDialog, int nId) {
  auto* pCombo = static_cast<CComboBox*>(pDialog->GetDlgItem(nId));
  CString item;
  if (pCombo->GetCurSel() >= 0) pCombo->GetLBText(pCombo->GetCurSel(), item);
  return (LPCTSTR)item;
}

inline CListCtrl* List(CWnd* pDialog, int nId) { return static_cast<CListCtrl*>(pDialog->GetDlgItem(nId)); }

inline std::string Cell(CWnd* pDialog, int nId, int nRow, int nColumn) {
  return (LPCTSTR)List(pDialog, nId)->GetItemText(nRow, nColumn);
}

inline BOOL Enabled(CWnd* pDialog, int nId) { return pDialog->GetDlgItem(nId)->IsWindowEnabled(); }

}  // namespace tooltest
