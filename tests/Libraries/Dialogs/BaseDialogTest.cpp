// Tests of the paged base dialog: the page switch and its refusals, the
// page buttons, Enter-as-Tab and Escape, the desktop rule of the host
// layout, scrolling of a page smaller than its design.
#include "DesktopSize.h"
#include "TestHost.h"

#include <gtest/gtest.h>

BEGIN_MESSAGE_MAP(CTestHost, qnBaseDialog)
ON_COMMAND(ID_CMD_OPEN, &CTestHost::OnOpen)
END_MESSAGE_MAP()

namespace {

class BaseDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Create(IDD_HOST, nullptr));
    host.ShowWindow(SW_SHOW);
  }
  void TearDown() override { host.DestroyWindow(); }
  testutil::DesktopSize desktop;  // the screen's again after the host is gone
  CTestHost host;
};

TEST_F(BaseDialogTest, SwitchAsksBothPagesThenLeavesEntersAndPressesTheButton) {
  EXPECT_TRUE(host.SetActivePage(&host.pageB));
  std::vector<std::string> expected = {"A.CanLeavePage", "B.CanEnterPage", "A.OnLeavePage", "B.OnEnterPage",
                                       "host.OnPageChanged"};
  EXPECT_EQ(expected, host.log);
  EXPECT_FALSE(host.pageA.IsWindowVisible());
  EXPECT_TRUE(host.pageB.IsWindowVisible());
  EXPECT_TRUE(ToolBarButtonChecked(host, 101));
  EXPECT_FALSE(ToolBarButtonChecked(host, 100));
  // The page got the focus (its first control).
  EXPECT_EQ(host.pageB.GetDlgItem(IDC_B_EDIT)->m_hWnd, ::GetFocus());
}

TEST_F(BaseDialogTest, SelectingTheActivePageCallsNothing) {
  EXPECT_TRUE(host.SetActivePage(&host.pageA));
  EXPECT_TRUE(host.log.empty());
}

TEST_F(BaseDialogTest, ARefusingPageLeavesTheOldOneShownFocusedAndPressed) {
  host.pageB.refuseEnter = true;
  host.pageB.error = 17;
  host.pageA.GetDlgItem(IDC_A_EDIT)->SetFocus();
  // The user clicks the page's button: the toolbar presses it first.
  RECT r;
  qnToolBar* tb = host.GetToolBar();
  tb->GetItemRect(static_cast<int>(tb->CommandToIndex(101)), &r);
  TestSeams::ClickAt(tb->m_hWnd, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  EXPECT_EQ(17, host.failedError);
  EXPECT_EQ(&host.pageA, host.m_pActivePage);
  EXPECT_TRUE(host.pageA.IsWindowVisible());
  EXPECT_FALSE(host.pageB.IsWindowVisible());
  EXPECT_TRUE(ToolBarButtonChecked(host, 100));
  EXPECT_FALSE(ToolBarButtonChecked(host, 101));
  EXPECT_EQ(host.pageA.GetDlgItem(IDC_A_EDIT)->m_hWnd, ::GetFocus());
  std::vector<std::string> expected = {"A.CanLeavePage", "B.CanEnterPage", "host.OnPageChangeFailed"};
  EXPECT_EQ(expected, host.log);
}

TEST_F(BaseDialogTest, AButtonWithACommandTextTakesTheNormalCommandRoute) {
  host.m_arrButtons[0].m_pPage = &host.pageB;  // "Open" names a page...
  host.m_arrButtons[0].m_strCommand = "open";  // ...but carries a command text
  host.SendMessage(WM_COMMAND, ID_CMD_OPEN, 0);
  EXPECT_EQ(1, host.openCommands);
  EXPECT_EQ(&host.pageA, host.m_pActivePage);
}

TEST_F(BaseDialogTest, ToolBarButtonStateChangesOnlyTheEnabledBit) {
  host.SetToolBarButtonState(ID_CMD_PRINT, FALSE);
  EXPECT_FALSE(host.GetToolBar()->IsButtonEnabled(ID_CMD_PRINT));
  host.SetToolBarButtonState(100, FALSE);
  EXPECT_EQ(TBSTATE_CHECKED, host.GetToolBar()->GetState(100));
  host.SetToolBarButtonState(100, TRUE);
  EXPECT_EQ(TBSTATE_CHECKED | TBSTATE_ENABLED, host.GetToolBar()->GetState(100));
  host.SetToolBarButtonState(4711, FALSE);  // no such button: nothing
  EXPECT_EQ(11, host.GetToolBar()->GetButtonCount());
}

TEST_F(BaseDialogTest, DestructionLeavesTheActivePageThroughItsLeavePath) {
  host.DestroyWindow();
  std::vector<std::string> expected = {"A.CanLeavePage", "A.OnLeavePage"};
  EXPECT_EQ(expected, host.log);
  EXPECT_EQ(nullptr, host.GetToolBar());
}

// The desktop rule: a host that fits on a desktop larger than 1024 x 768
// opens centred at its size; on 1024 x 768, or when it does not fit, it
// opens maximised. The minimum tracking size is half the computed window.
struct DesktopCase {
  int desktopCx;
  int desktopCy;
  int pagesCx;
  int pagesCy;
  bool maximised;
};
class DesktopRuleTest : public BaseDialogTest, public ::testing::WithParamInterface<DesktopCase> {};

TEST_P(DesktopRuleTest, OpensCentredOrMaximised) {
  const DesktopCase& c = GetParam();
  desktop.Set(c.desktopCx, c.desktopCy);
  host.InitLayout(c.pagesCx, c.pagesCy);
  EXPECT_EQ(c.maximised, host.IsZoomed() != FALSE);
  MINMAXINFO mmi = {};
  host.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  CRect rw;
  CRect rc;
  host.GetClientRect(&rc);
  int T = 0;
  CRect tr;
  host.GetToolBar()->GetWindowRect(&tr);
  T = tr.Height();
  if (!c.maximised) {
    host.GetWindowRect(&rw);
    EXPECT_EQ(c.pagesCx, rc.Width());
    EXPECT_EQ(c.pagesCy + T, rc.Height());
    EXPECT_NEAR(c.desktopCx / 2, (rw.left + rw.right) / 2, 1);
    EXPECT_NEAR(c.desktopCy / 2, (rw.top + rw.bottom) / 2, 1);
    EXPECT_EQ(rw.Width() / 2, mmi.ptMinTrackSize.x);
    EXPECT_EQ(rw.Height() / 2, mmi.ptMinTrackSize.y);
  }
  // The pages sit under the toolbar.
  CRect pr;
  host.pageA.GetWindowRect(&pr);
  host.ScreenToClient(&pr);
  EXPECT_EQ(T, pr.top);
}

INSTANTIATE_TEST_SUITE_P(Desktops, DesktopRuleTest,
                         ::testing::Values(DesktopCase{1280, 1024, 600, 400, false},
                                           DesktopCase{1024, 768, 600, 400, true},
                                           DesktopCase{1280, 1024, 1400, 400, true}));

TEST_F(BaseDialogTest, PagesSizeIsTheLargestPageAndAtLeastTheToolbar) {
  CSize s = host.GetPagesSize(FALSE);
  EXPECT_EQ(host.pageBig.m_sizeMin, s);
  CRect last;
  qnToolBar* tb = host.GetToolBar();
  tb->GetItemRect(tb->GetButtonCount() - 1, &last);
  CSize withBar = host.GetPagesSize(TRUE);
  EXPECT_EQ(std::max(s.cx, last.right), withBar.cx);
}

TEST(BaseDialogKeys, EnterMovesToTheNextControlUnlessTheControlWantsItAndEscapeIsBlocked) {
  CTestHost host;
  TestSeams::SetModalDialogHandler([&](CWnd*) {
    CWnd* edit = host.pageA.GetDlgItem(IDC_A_EDIT);
    CWnd* multi = host.pageA.GetDlgItem(IDC_A_MULTI);
    edit->SetFocus();
    TestSeams::PressKey(edit->m_hWnd, VK_RETURN);
    EXPECT_EQ(multi->m_hWnd, ::GetFocus());
    TestSeams::TypeText(multi->m_hWnd, "x\ny");
    CString text;
    multi->GetWindowText(text);
    EXPECT_STREQ("x\r\ny", text);
    EXPECT_EQ(multi->m_hWnd, ::GetFocus());
    TestSeams::PressKey(multi->m_hWnd, VK_ESCAPE);
    EXPECT_TRUE(host.IsWindowVisible());
    TestSeams::PressKey(host.pageA.GetDlgItem(IDC_A_EDIT2)->m_hWnd, VK_ESCAPE);
    EXPECT_TRUE(host.IsWindowVisible());
    host.EndDialog(5);
  });
  EXPECT_EQ(5, host.DoModal());
  TestSeams::SetModalDialogHandler(nullptr);
}

// The host shown with its large page active, for the scroll cases.
class BaseDialogScroll : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Create(IDD_HOST, nullptr));
    host.ShowWindow(SW_SHOW);
    host.SetActivePage(&page);
  }
  void TearDown() override { host.DestroyWindow(); }
  CTestHost host;
  CTestPage& page = host.pageBig;
};

TEST_F(BaseDialogScroll, APageSmallerThanItsDesignScrollsInStepsAndBack) {
  CSize design = page.m_sizeMin;
  CWnd* edit = page.GetDlgItem(IDC_BIG_EDIT);
  CRect at0;
  edit->GetWindowRect(&at0);
  page.ScreenToClient(&at0);
  page.MoveWindow(0, 0, design.cx - 100, design.cy - 80);
  EXPECT_TRUE(page.GetStyle() & WS_HSCROLL);
  EXPECT_TRUE(page.GetStyle() & WS_VSCROLL);
  CRect client;
  page.GetClientRect(&client);
  int last = design.cx - client.Width() + 1;
  page.SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
  EXPECT_EQ(5, page.m_ptScroll.x);
  CRect moved;
  edit->GetWindowRect(&moved);
  page.ScreenToClient(&moved);
  EXPECT_EQ(at0.left - 5, moved.left);
  page.SendMessage(WM_HSCROLL, SB_PAGERIGHT, 0);
  EXPECT_EQ(last, page.m_ptScroll.x);
  page.SendMessage(WM_HSCROLL, SB_PAGELEFT, 0);
  EXPECT_EQ(0, page.m_ptScroll.x);
  page.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 30), 0);
  EXPECT_EQ(30, page.m_ptScroll.y);
  page.SendMessage(WM_HSCROLL, SB_LINELEFT, 0);  // not below 0
  EXPECT_EQ(0, page.m_ptScroll.x);
  // Growing back removes the bars and returns the contents to position 0.
  page.MoveWindow(0, 0, design.cx + 40, design.cy + 40);
  EXPECT_FALSE(page.GetStyle() & (WS_HSCROLL | WS_VSCROLL));
  EXPECT_EQ(CPoint(0, 0), page.m_ptScroll);
  edit->GetWindowRect(&moved);
  page.ScreenToClient(&moved);
  EXPECT_EQ(at0.TopLeft(), moved.TopLeft());
}

// A page resized straight to sizes where one bar takes the room that makes
// the other one needed: showing a bar resizes the client area at once, and
// the bars settle for the size the page has (the fewest that let the design
// be reached), whichever size the page came from.
TEST_F(BaseDialogScroll, BarsThatTakeEachOthersRoomSettleForTheSizeThePageHas) {
  const CSize design = page.m_sizeMin;
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  ASSERT_EQ(bar, GetSystemMetrics(SM_CYHSCROLL));
  // Each size with the bars it must show (across, down).
  struct Case {
    int dx, dy;
    bool horz, vert;
  };
  const Case cases[] = {
      {0, 0, false, false},     {-1, 0, true, true},       {0, -1, true, true},       {bar, -1, false, true},
      {-1, bar, true, false},   {bar - 1, -1, true, true}, {-1, bar - 1, true, true}, {bar - 1, bar - 1, false, false},
      {bar, bar, false, false},
  };
  for (const Case& c : cases)
    for (CSize from : {CSize(design.cx + 100, design.cy + 100), CSize(design.cx - 100, design.cy - 100)}) {
      page.MoveWindow(0, 0, from.cx, from.cy);
      page.MoveWindow(0, 0, design.cx + c.dx, design.cy + c.dy);
      SCOPED_TRACE(testing::Message() << "design + (" << c.dx << ", " << c.dy << ") from " << from.cx << "x"
                                      << from.cy);
      EXPECT_EQ(c.horz, (page.GetStyle() & WS_HSCROLL) != 0);
      EXPECT_EQ(c.vert, (page.GetStyle() & WS_VSCROLL) != 0);
      CRect client;
      page.GetClientRect(&client);
      SCROLLINFO si = {sizeof(si), SIF_PAGE, 0, 0, 0, 0, 0};
      if (c.horz && page.GetScrollInfo(SB_HORZ, &si)) {
        EXPECT_EQ(static_cast<UINT>(client.Width()), si.nPage);
      }
      if (c.vert && page.GetScrollInfo(SB_VERT, &si)) {
        EXPECT_EQ(static_cast<UINT>(client.Height()), si.nPage);
      }
    }
}

}  // namespace
