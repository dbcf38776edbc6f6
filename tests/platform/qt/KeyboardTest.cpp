// Tests of the keyboard in dialogs: Enter and Escape, Tab order, keys that a
// control wants, characters through WM_CHAR (an object may change them),
// paste through WM_PASTE.
#include "afx/Afxwin.h"
#include "win/TestSeams.h"

#include "ClipboardText.h"
#include "ids.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An edit that types every letter in upper case and counts pastes: both
// arrive as messages the object can see.
class CUpperEdit : public CEdit {
 public:
  int pastes = 0;

 protected:
  afx_msg void OnChar(UINT nChar, UINT, UINT) {
    const MSG* m = GetCurrentMessage();
    DefWindowProc(WM_CHAR, static_cast<WPARAM>(static_cast<BYTE>(Cp1252ToUpper(static_cast<char>(nChar)))), m->lParam);
  }
  afx_msg LRESULT OnPaste(WPARAM, LPARAM) {
    ++pastes;
    return Default();
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CUpperEdit, CEdit)
ON_WM_CHAR()
ON_MESSAGE(WM_PASTE, &CUpperEdit::OnPaste)
END_MESSAGE_MAP()

CString TextOf(CWnd* w) {
  CString s;
  w->GetWindowText(s);
  return s;
}

TEST(DialogKeys, EnterClicksTheDefaultButtonAndEscapeCancels) {
  for (UINT key : {VK_RETURN, VK_ESCAPE}) {
    CDialog dlg(IDD_KEYS);
    TestSeams::SetModalDialogHandler(
        [key](CWnd* pDlg) { TestSeams::PressKey(pDlg->GetDlgItem(IDC_EDIT1)->m_hWnd, key); });
    EXPECT_EQ(key == VK_RETURN ? IDOK : IDCANCEL, dlg.DoModal());
  }
  TestSeams::SetModalDialogHandler(nullptr);
}

// Counts the clicks of its Apply button.
class CApplyDialog : public CDialog {
 public:
  CApplyDialog() : CDialog(IDD_DEFAPPLY) {}
  int applies = 0;

 protected:
  afx_msg void OnApply() { ++applies; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CApplyDialog, CDialog)
ON_BN_CLICKED(IDC_APPLY, &CApplyDialog::OnApply)
END_MESSAGE_MAP()

TEST(DialogKeys, EnterClicksTheTemplatesDefaultPushButtonWhenItIsNotOk) {
  CApplyDialog dlg;
  ASSERT_TRUE(dlg.Create(IDD_DEFAPPLY, nullptr));
  dlg.ShowWindow(SW_SHOW);
  EXPECT_EQ(static_cast<DWORD>(MAKELONG(IDC_APPLY, DC_HASDEFID)), dlg.GetDefID());
  dlg.GetDlgItem(IDC_EDIT1)->SetFocus();
  TestSeams::PressKey(::GetFocus(), VK_RETURN);
  EXPECT_EQ(1, dlg.applies);
  EXPECT_TRUE(::IsWindow(dlg.m_hWnd));  // OK was not pressed
  dlg.DestroyWindow();
}

TEST(DialogKeys, TabAndShiftTabFollowTheTemplateOrder) {
  CDialog dlg(IDD_KEYS);
  ASSERT_TRUE(dlg.Create(IDD_KEYS, nullptr));
  dlg.ShowWindow(SW_SHOW);
  dlg.GetDlgItem(IDC_EDIT1)->SetFocus();
  int order[] = {IDC_MULTI, IDC_COMBO1, IDC_EDIT2, IDOK, IDCANCEL, IDC_EDIT1};
  for (int id : order) {
    TestSeams::PressKey(::GetFocus(), VK_TAB);
    EXPECT_EQ(dlg.GetDlgItem(id)->m_hWnd, ::GetFocus()) << id;
  }
  TestSeams::PressKey(::GetFocus(), VK_TAB, MK_SHIFT);
  EXPECT_EQ(dlg.GetDlgItem(IDCANCEL)->m_hWnd, ::GetFocus());
  dlg.DestroyWindow();
}

TEST(DialogKeys, AMultiLineEditWithWantReturnTakesEnter) {
  CDialog dlg(IDD_KEYS);
  TestSeams::SetModalDialogHandler([](CWnd* pDlg) {
    HWND multi = pDlg->GetDlgItem(IDC_MULTI)->m_hWnd;
    TestSeams::TypeText(multi, "a\nb");
    CString text = TextOf(pDlg->GetDlgItem(IDC_MULTI));
    EXPECT_STREQ("a\r\nb", text);
    EXPECT_TRUE(::IsWindowVisible(pDlg->m_hWnd));  // Enter did not end the dialog
    static_cast<CDialog*>(pDlg)->EndDialog(7);
  });
  EXPECT_EQ(7, dlg.DoModal());
  TestSeams::SetModalDialogHandler(nullptr);
}

TEST(DialogKeys, EnterClosesADroppedComboListInsteadOfTheDialog) {
  CDialog dlg(IDD_KEYS);
  TestSeams::SetModalDialogHandler([](CWnd* pDlg) {
    auto* combo = static_cast<CComboBox*>(pDlg->GetDlgItem(IDC_COMBO1));
    combo->AddString("x");
    combo->AddString("y");
    combo->SetFocus();
    combo->ShowDropDown(TRUE);
    EXPECT_TRUE(combo->GetDroppedState());
    TestSeams::PressKey(combo->m_hWnd, VK_RETURN);
    TestSeams::ProcessEvents();
    EXPECT_FALSE(combo->GetDroppedState());
    EXPECT_TRUE(::IsWindowVisible(pDlg->m_hWnd));
    static_cast<CDialog*>(pDlg)->EndDialog(9);
  });
  EXPECT_EQ(9, dlg.DoModal());
  TestSeams::SetModalDialogHandler(nullptr);
}

// A modal dialog over a dialog: once it is closed, the focus is back on the
// control that had it (the toolkit's activation chose the first control:
// the owner was disabled meanwhile), whether the dialog took the focus or
// not.
TEST(DialogFocus, TheFocusReturnsToItsControlWhenAModalDialogCloses) {
  CDialog owner(IDD_NOTIFY);
  ASSERT_TRUE(owner.Create(IDD_NOTIFY, nullptr));
  owner.ShowWindow(SW_SHOW);
  TestSeams::ProcessEvents();
  for (bool bFocusInside : {false, true}) {
    SCOPED_TRACE(bFocusInside ? "the modal dialog took the focus" : "the focus stayed");
    CWnd* pApply = owner.GetDlgItem(IDC_APPLY);
    TestSeams::Click(pApply->m_hWnd);
    ASSERT_EQ(pApply->m_hWnd, ::GetFocus());
    TestSeams::SetModalDialogHandler([bFocusInside](CWnd* pDlg) {
      if (bFocusInside) pDlg->GetDlgItem(IDC_EDIT2)->SetFocus();
      TestSeams::ProcessEvents();
    });
    CDialog modal(IDD_KEYS, &owner);
    modal.DoModal();
    TestSeams::SetModalDialogHandler(nullptr);
    TestSeams::ProcessEvents();
    EXPECT_EQ(pApply->m_hWnd, ::GetFocus());
  }
  owner.DestroyWindow();
}

TEST(EditCharacters, TypedCharactersPassThroughTheObjectsWmChar) {
  CDialog dlg(IDD_KEYS);
  ASSERT_TRUE(dlg.Create(IDD_KEYS, nullptr));
  dlg.ShowWindow(SW_SHOW);
  CUpperEdit edit;
  ASSERT_TRUE(edit.SubclassDlgItem(IDC_EDIT1, &dlg));
  TestSeams::TypeText(edit.m_hWnd, "ab\xe4");  // a, b, a-umlaut
  EXPECT_STREQ("AB\xc4", TextOf(&edit));
  TestSeams::TypeText(edit.m_hWnd, "\b");
  EXPECT_STREQ("AB", TextOf(&edit));
  // Ctrl+V is the edit's WM_PASTE.
  ASSERT_TRUE(testutil::PutTextOnClipboard(dlg.m_hWnd, "xyz"));
  TestSeams::PressKey(edit.m_hWnd, 'V', MK_CONTROL);
  EXPECT_EQ(1, edit.pastes);
  EXPECT_STREQ("ABxyz", TextOf(&edit));
  edit.UnsubclassWindow();
  dlg.DestroyWindow();
}

// A single-line edit whose limit was never set took 100,000 pasted digits
// (and its caret then repainted the whole line twice a second). It takes
// 32,767 characters until a limit is set; a set limit holds, and a limit of
// 0 lifts it. Typing past the limit is refused too.
TEST(EditCharacters, ASingleLineEditTakes32767CharactersUntilALimitIsSet) {
  struct Case {
    const char* name;
    int nLimit;  // -1: never set
    UINT nReported;
    int nKept;
  };
  const Case cases[] = {{"never set", -1, 0x7FFF, 0x7FFF}, {"set to 5", 5, 5, 5}, {"lifted", 0, 0x7FFFFFFE, 100000}};
  std::string digits;
  while (digits.size() < 100000) digits += "1234567890";
  CDialog dlg(IDD_KEYS);
  ASSERT_TRUE(dlg.Create(IDD_KEYS, nullptr));
  dlg.ShowWindow(SW_SHOW);
  ASSERT_TRUE(testutil::PutTextOnClipboard(dlg.m_hWnd, digits));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh edit for each case: the default is the one of a new control.
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 0, 100, 20), &dlg, 4000));
    if (c.nLimit >= 0) edit.SetLimitText(static_cast<UINT>(c.nLimit));
    EXPECT_EQ(c.nReported, edit.GetLimitText());
    edit.SetFocus();
    TestSeams::PressKey(edit.m_hWnd, 'V', MK_CONTROL);
    CString text = TextOf(&edit);
    EXPECT_EQ(c.nKept, text.GetLength());
    EXPECT_TRUE(digits.compare(0, static_cast<size_t>(c.nKept), text.StdString()) == 0) << "the first digits pasted";
    if (c.nKept < static_cast<int>(digits.size())) {
      edit.SetSel(c.nKept, c.nKept);
      TestSeams::TypeText(edit.m_hWnd, "7");
      EXPECT_EQ(c.nKept, TextOf(&edit).GetLength()) << "a typed character past the limit";
      // A character over a selection still replaces it.
      edit.SetSel(0, 1);
      TestSeams::TypeText(edit.m_hWnd, "7");
      EXPECT_EQ('7', TextOf(&edit)[0]);
    }
    edit.DestroyWindow();
  }
  dlg.DestroyWindow();
}

}  // namespace
