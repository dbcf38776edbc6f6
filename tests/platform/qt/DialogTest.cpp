// Tests of dialogs from templates: dialog units from the dialog font, the
// order of the controls, child pages, modal dialogs answered by the test
// seam, data exchange, centring.
#include "afx/Afxwin.h"
#include "win/TestSeams.h"

#include "DesktopSize.h"
#include "ids.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class CInitDlg : public CDialog {
 public:
  CInitDlg() : CDialog(IDD_NOTIFY) {}
  int inits = 0;
  CEdit edit;
  CString value;

 protected:
  BOOL OnInitDialog() override {
    ++inits;
    CDialog::OnInitDialog();
    return TRUE;
  }
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, IDC_EDIT1, edit);
    DDX_Text(pDX, IDC_EDIT2, value);
  }
};

TEST(DialogUnits, BaseUnitsFollowTheWindowsRuleForTheDialogFont) {
  CInitDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_NOTIFY, nullptr));
  // 4 x 8 dialog units are one average character: MS Shell Dlg 8 pt maps to
  // a sans font whose base units lie near the Windows ones (6 x 13).
  CRect unit(0, 0, 4, 8);
  dlg.MapDialogRect(&unit);
  EXPECT_GE(unit.Width(), 5);
  EXPECT_LE(unit.Width(), 7);
  EXPECT_GE(unit.Height(), 12);
  EXPECT_LE(unit.Height(), 15);
  // The template's size is the client size.
  CRect expected(0, 0, 240, 160);
  dlg.MapDialogRect(&expected);
  CRect client;
  dlg.GetClientRect(&client);
  EXPECT_EQ(expected.Size(), client.Size());
  // A control sits at its template position.
  CRect edit;
  dlg.GetDlgItem(IDC_EDIT1)->GetWindowRect(&edit);
  dlg.ScreenToClient(&edit);
  CRect editDlu(50, 7, 130, 19);
  dlg.MapDialogRect(&editDlu);
  EXPECT_EQ(editDlu, edit);
  dlg.DestroyWindow();
}

TEST(DialogTemplate, ControlsComeInTemplateOrderAndInitDialogRunsOnce) {
  CInitDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_NOTIFY, nullptr));
  EXPECT_EQ(1, dlg.inits);
  std::vector<int> ids;
  for (CWnd* c = dlg.GetWindow(GW_CHILD); c != nullptr; c = c->GetWindow(GW_HWNDNEXT)) ids.push_back(c->GetDlgCtrlID());
  std::vector<int> expected = {IDC_LABEL,  IDC_EDIT1, IDC_EDIT2, IDC_COMBO1, IDC_CHECK1, IDC_RADIO1,
                               IDC_RADIO2, IDC_LIST,  IDC_TAB,   IDC_APPLY,  IDOK,       IDCANCEL};
  EXPECT_EQ(expected, ids);
  CString label;
  dlg.GetDlgItemText(IDC_LABEL, label);
  EXPECT_STREQ("&Value:", label);
  CString caption;
  dlg.GetWindowText(caption);
  EXPECT_STREQ("Notifications", caption);
  // DDX_Control attached the edit; FromHandle gives that object.
  EXPECT_EQ(&dlg.edit, CWnd::FromHandle(dlg.GetDlgItem(IDC_EDIT1)->m_hWnd));
  EXPECT_TRUE(dlg.GetDlgItem(IDC_COMBO1)->IsKindOf(RUNTIME_CLASS(CComboBox)));
  dlg.DestroyWindow();
  EXPECT_EQ(nullptr, dlg.edit.m_hWnd);
}

TEST(DialogTemplate, ChildPageLivesInItsHostAndMovesWithIt) {
  CDialog host(IDD_KEYS);
  ASSERT_TRUE(host.Create(IDD_KEYS, nullptr));
  CDialog page(IDD_PAGE);
  ASSERT_TRUE(page.Create(IDD_PAGE, &host));
  EXPECT_TRUE(page.GetStyle() & WS_CHILD);
  EXPECT_EQ(&host, page.GetParent());
  page.MoveWindow(10, 20, 100, 50);
  CRect r;
  page.GetWindowRect(&r);
  host.ScreenToClient(&r);
  EXPECT_EQ(CRect(10, 20, 110, 70), r);
  page.DestroyWindow();
  host.DestroyWindow();
}

TEST(ModalDialog, TheTestSeamAnswersAndDataExchangeReadsTheControls) {
  CInitDlg dlg;
  TestSeams::SetModalDialogHandler([](CWnd* pDlg) {
    EXPECT_TRUE(pDlg->IsWindowVisible());
    TestSeams::TypeText(pDlg->GetDlgItem(IDC_EDIT2)->m_hWnd, "abc");
    TestSeams::Click(pDlg->GetDlgItem(IDOK)->m_hWnd);
  });
  EXPECT_EQ(IDOK, dlg.DoModal());
  TestSeams::SetModalDialogHandler(nullptr);
  EXPECT_STREQ("abc", dlg.value);
  EXPECT_EQ(nullptr, dlg.m_hWnd);
}

TEST(ModalDialog, AnUnansweredDialogIsCancelled) {
  CDialog dlg(IDD_KEYS);
  TestSeams::SetModalDialogHandler([](CWnd*) {});
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  TestSeams::SetModalDialogHandler(nullptr);
}

TEST(ModalDialog, OwnerIsDisabledWhileTheDialogRunsAndEnabledAfter) {
  CDialog owner(IDD_KEYS);
  ASSERT_TRUE(owner.Create(IDD_KEYS, nullptr));
  owner.ShowWindow(SW_SHOW);
  CDialog dlg(IDD_KEYS, &owner);
  BOOL ownerEnabledInside = TRUE;
  TestSeams::SetModalDialogHandler([&](CWnd* pDlg) {
    ownerEnabledInside = owner.IsWindowEnabled();
    static_cast<CDialog*>(pDlg)->EndDialog(42);
  });
  EXPECT_EQ(42, dlg.DoModal());
  TestSeams::SetModalDialogHandler(nullptr);
  EXPECT_FALSE(ownerEnabledInside);
  EXPECT_TRUE(owner.IsWindowEnabled());
  owner.DestroyWindow();
}

// The modal loop tells its dialog each time it has nothing left to do
// (WM_KICKIDLE): the moment command states are asked. A message that
// arrives makes another idle moment; this dialog, unless it only counts,
// posts one at the first and ends itself in the second.
class CIdleDlg : public CDialog {
 public:
  CIdleDlg() : CDialog(IDD_KEYS) {}
  int idles = 0;
  WPARAM reason = 99;
  bool onlyCounts = false;

 protected:
  LRESULT OnKickIdle(WPARAM wParam, LPARAM) {
    reason = wParam;
    if (onlyCounts)
      ++idles;
    else if (++idles == 1)
      PostMessage(WM_NULL);
    else
      EndDialog(7);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CIdleDlg, CDialog)
ON_MESSAGE(WM_KICKIDLE, &CIdleDlg::OnKickIdle)
END_MESSAGE_MAP()

TEST(ModalDialog, ItsLoopTellsTheDialogEachTimeItGoesIdle) {
  CIdleDlg dlg;
  EXPECT_EQ(7, dlg.DoModal());
  EXPECT_EQ(2, dlg.idles);
  EXPECT_EQ(static_cast<WPARAM>(MSGF_DIALOGBOX), dlg.reason);
}

// A modal run that a test answers in place of the loop goes idle through
// the loop's own hook when the test seams process events: once each time,
// also inside a nested run (whose dialog is then the one told), and no more
// once the run is over.
TEST(ModalDialog, ARunThatATestAnswersGoesIdleThroughTheLoopsOwnHook) {
  CIdleDlg outer;
  CIdleDlg inner;
  outer.onlyCounts = inner.onlyCounts = true;
  std::vector<int> seen;  // outer, inner: before, after one pass, after the nested run
  TestSeams::SetModalDialogHandler([&](CWnd* pDlg) {
    if (pDlg == &inner) {
      TestSeams::ProcessEvents();
      return;
    }
    seen.push_back(outer.idles);
    TestSeams::ProcessEvents();
    seen.push_back(outer.idles);
    inner.DoModal();
    seen.push_back(inner.idles);
    seen.push_back(outer.idles);
  });
  outer.DoModal();
  TestSeams::SetModalDialogHandler(nullptr);
  EXPECT_EQ((std::vector<int>{0, 1, 1, 1}), seen);
  TestSeams::ProcessEvents();
  EXPECT_EQ(1, outer.idles);
  EXPECT_EQ(1, inner.idles);
}

TEST(DialogGeometry, CenterWindowCentresOnTheDesktop) {
  testutil::DesktopSize desktop(1280, 1024);
  CDialog dlg(IDD_KEYS);
  ASSERT_TRUE(dlg.Create(IDD_KEYS, nullptr));
  dlg.CenterWindow();
  CRect r;
  dlg.GetWindowRect(&r);
  EXPECT_NEAR(640, (r.left + r.right) / 2, 1);
  EXPECT_NEAR(512, (r.top + r.bottom) / 2, 1);
  dlg.DestroyWindow();
}

// The About box and the other dialogs whose template gives no position
// opened at the screen's top-left corner, far from the main window: they
// open centred over their owner.
TEST(DialogGeometry, AModalDialogWithoutAPositionOpensCentredOverItsOwner) {
  testutil::DesktopSize desktop(1280, 1024);
  CDialog owner(IDD_NOTIFY);
  ASSERT_TRUE(owner.Create(IDD_NOTIFY, nullptr));
  owner.SetWindowPos(nullptr, 700, 500, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  owner.ShowWindow(SW_SHOW);
  CRect ownerRect;
  owner.GetWindowRect(&ownerRect);
  CDialog dlg(IDD_KEYS, &owner);
  CRect shown;
  TestSeams::SetModalDialogHandler([&](CWnd* pDlg) { pDlg->GetWindowRect(&shown); });
  dlg.DoModal();
  TestSeams::SetModalDialogHandler(nullptr);
  EXPECT_NEAR(ownerRect.CenterPoint().x, shown.CenterPoint().x, 1)
      << "owner " << ownerRect.left << "," << ownerRect.top;
  EXPECT_NEAR(ownerRect.CenterPoint().y, shown.CenterPoint().y, 1);
  owner.DestroyWindow();
}

// A dialog resource of size 0 was taken as a template of unknown size and
// read past its end; every way of creating a dialog from it now refuses it.
TEST(EmptyDialogResource, IsRefusedByCreateDoModalAndTheDialogCalls) {
  CDialog modeless(IDD_EMPTY);
  EXPECT_FALSE(modeless.Create(IDD_EMPTY, nullptr));
  EXPECT_EQ(nullptr, modeless.m_hWnd);
  CDialog modal(IDD_EMPTY);
  TestSeams::SetModalDialogHandler([](CWnd*) { ADD_FAILURE() << "no dialog may open"; });
  EXPECT_EQ(-1, modal.DoModal());
  EXPECT_EQ(-1, DialogBoxParam(nullptr, MAKEINTRESOURCE(IDD_EMPTY), nullptr, nullptr, 0));
  TestSeams::SetModalDialogHandler(nullptr);
  EXPECT_EQ(nullptr, CreateDialogParam(nullptr, MAKEINTRESOURCE(IDD_EMPTY), nullptr, nullptr, 0));
}

}  // namespace
