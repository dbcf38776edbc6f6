// The keyboard focus shows in the running program once the keyboard is
// used: a dotted rectangle inside the focused button of a page or a dialog,
// or around the label of a dialog's check box; after a mouse click it stays
// hidden. In both languages. The main window's cues are hidden again before
// each case (WM_CHANGEUISTATE), as earlier tests may have used the keyboard
// there; pictures go to build/shots/.
#include "ProgramHarness.h"

namespace program {
namespace {

// The pixels that differ between two pictures of one control, its outer
// 2 pixels (a button's frame) left out for a push button.
int Differing(const ShotPicture& a, const ShotPicture& b, bool bPushButton) {
  return DifferingPixels(a, b, bPushButton ? 2 : 0);
}

class FocusCueTest : public ProgramTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (std::string(GetParam()) == "de") SwitchLanguage(2);
    HideCues(Main());
  }

  static void HideCues(CWnd& wnd) { wnd.SendMessage(WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS)); }

  ShotPicture Picture(CWnd* pWnd, const std::string& what) {
    return ShotPictureOf(*pWnd, "focus_" + what + "_" + GetParam());
  }

  // The results page of the water case.
  void ToResults() {
    EnterWaterCase();
    ClickToolBar(101);
    ASSERT_EQ(&Main().m_PageResults, Main().m_pActivePage);
  }
};

struct PageButton {
  const char* name;
  bool bResults;  // on the results page, else on the fluid page
  UINT nId;
};
const PageButton kPageButtons[] = {
    {"search_name", false, IDC_SEARCH_NAME},
    {"result_filter", true, IDC_RESULT_FILTER},
};

TEST_P(FocusCueTest, APageButtonShowsTheFocusAfterTabAndNotAfterAClick) {
  for (const PageButton& b : kPageButtons) {
    SCOPED_TRACE(b.name);
    if (b.bResults) ToResults();
    CWnd& page = *Main().m_pActivePage;
    CWnd* pButton = page.GetDlgItem(b.nId);
    ASSERT_TRUE(pButton->IsWindowVisible());
    const HWND hBefore = ::GetNextDlgTabItem(page.m_hWnd, pButton->m_hWnd, TRUE);
    // A click (its dialog is cancelled): the focus stays where the click put
    // it, without a cue.
    ::SetFocus(hBefore);
    const ShotPicture unfocused = Picture(pButton, std::string(b.name) + "_unfocused");
    TestSeams::Click(pButton->m_hWnd);
    TestSeams::ProcessEvents();
    ASSERT_EQ(pButton->m_hWnd, ::GetFocus()) << ::GetDlgCtrlID(::GetFocus()) << " " << (::GetFocus() == Main().m_hWnd);
    EXPECT_EQ(0, Differing(unfocused, Picture(pButton, std::string(b.name) + "_clicked"), true));
    // Tab from the control before it.
    ::SetFocus(hBefore);
    TestSeams::ProcessEvents();
    TestSeams::PressKey(::GetFocus(), VK_TAB);
    ASSERT_EQ(pButton->m_hWnd, ::GetFocus());
    EXPECT_GT(Differing(unfocused, Picture(pButton, std::string(b.name) + "_tab"), true), 0) << "no focus cue";
    Shot(Main(), std::string("focus_main_") + b.name + "_" + GetParam());
    HideCues(Main());
  }
}

// "Recalculate sizing" shows when the maximum velocity is changed; Tab out
// of the velocity reaches it, and so does Enter, which the page takes for Tab.
TEST_P(FocusCueTest, TabOrEnterFromTheMaximumVelocityShowsTheFocusOnRecalculateSizing) {
  ToResults();
  CWnd& page = Main().m_PageResults;
  CWnd* pButton = page.GetDlgItem(IDC_CALCULATE);
  for (UINT nKey : {VK_TAB, VK_RETURN}) {
    SCOPED_TRACE(nKey == VK_TAB ? "Tab" : "Enter");
    HideCues(Main());
    Enter(page, IDC_MAX_VELOCITY, nKey == VK_TAB ? "5" : "4", IDC_MAX_VELOCITY);
    ASSERT_TRUE(pButton->IsWindowVisible());
    const ShotPicture unfocused = Picture(pButton, "recalculate_unfocused");
    TestSeams::PressKey(::GetFocus(), nKey);
    ASSERT_EQ(pButton->m_hWnd, ::GetFocus());
    EXPECT_GT(Differing(unfocused, Picture(pButton, "recalculate_focused"), true), 0) << "no focus cue";
  }
  Shot(Main(), std::string("focus_main_recalculate_") + GetParam());
}

// The result filter opened by a click: a click on a check box shows no cue,
// Tab shows it on the check box and on OK.
TEST_P(FocusCueTest, TheResultFilterDialogShowsTheFocusAfterTabAndNotAfterAClick) {
  ToResults();
  bool bRan = false;
  g_nestedDialog = [&](CWnd* pDlg) {
    bRan = true;
    auto* pCheck = static_cast<CButton*>(pDlg->GetDlgItem(IDC_HIDE_ERRORS));
    const int nCheck = pCheck->GetCheck();
    const ShotPicture checkUnfocused = Picture(pCheck, "filter_check_unfocused");
    TestSeams::Click(pCheck->m_hWnd);
    ASSERT_EQ(pCheck->m_hWnd, ::GetFocus());
    pCheck->SetCheck(nCheck);  // the click's own change of the check mark
    EXPECT_EQ(0, Differing(checkUnfocused, Picture(pCheck, "filter_check_clicked"), false));
    // Tab away and back.
    TestSeams::PressKey(pCheck->m_hWnd, VK_TAB);
    TestSeams::PressKey(::GetFocus(), VK_TAB, MK_SHIFT);
    ASSERT_EQ(pCheck->m_hWnd, ::GetFocus());
    EXPECT_GT(Differing(checkUnfocused, Picture(pCheck, "filter_check_tab"), false), 0) << "no focus cue";
    // OK, from the edit before it.
    CWnd* pOk = pDlg->GetDlgItem(IDOK);
    const ShotPicture okUnfocused = Picture(pOk, "filter_ok_unfocused");
    pDlg->GetDlgItem(IDC_MAX_FLOW)->SetFocus();
    TestSeams::PressKey(::GetFocus(), VK_TAB);
    ASSERT_EQ(pOk->m_hWnd, ::GetFocus());
    EXPECT_GT(Differing(okUnfocused, Picture(pOk, "filter_ok_tab"), true), 0) << "no focus cue";
    Shot(*pDlg, std::string("focus_filter_dialog_") + GetParam());
    static_cast<CDialog*>(pDlg)->EndDialog(IDCANCEL);
  };
  TestSeams::Click(Main().m_PageResults.GetDlgItem(IDC_RESULT_FILTER)->m_hWnd);
  TestSeams::ProcessEvents();
  EXPECT_TRUE(bRan);
}

// Opened with the keyboard (Space on "Result filter"), the dialog shows the
// focus on its first check box at once.
TEST_P(FocusCueTest, TheResultFilterDialogOpenedByTheKeyboardShowsItsFocusAtOnce) {
  ToResults();
  CWnd* pFilter = Main().m_PageResults.GetDlgItem(IDC_RESULT_FILTER);
  pFilter->SetFocus();
  bool bRan = false;
  g_nestedDialog = [&](CWnd* pDlg) {
    bRan = true;
    CWnd* pFirst = pDlg->GetDlgItem(IDC_SHOW_OPTIMAL_VELOCITY);
    TestSeams::ProcessEvents();
    ASSERT_EQ(pFirst->m_hWnd, ::GetFocus());
    const ShotPicture focused = Picture(pFirst, "filter_first_focused");
    Shot(*pDlg, std::string("focus_filter_dialog_by_key_") + GetParam());
    pDlg->GetDlgItem(IDC_MAX_FLOW)->SetFocus();
    EXPECT_GT(Differing(Picture(pFirst, "filter_first_unfocused"), focused, false), 0) << "no focus cue";
    static_cast<CDialog*>(pDlg)->EndDialog(IDCANCEL);
  };
  TestSeams::PressKey(pFilter->m_hWnd, VK_SPACE);
  TestSeams::ProcessEvents();
  EXPECT_TRUE(bRan);
}

INSTANTIATE_TEST_SUITE_P(Languages, FocusCueTest, ::testing::Values("en", "de"));

}  // namespace
}  // namespace program
