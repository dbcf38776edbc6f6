// Tests of the hyperlink: its colour, the hand cursor and capture while the
// mouse is over it, and the click that opens the target.
#include "HyperLink.h"
#include "win/TestSeams.h"

#include "ids.h"

#include <gtest/gtest.h>

namespace {

class HyperLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dlg.Create(IDD_CONTROLS, nullptr));
    dlg.ShowWindow(SW_SHOW);
    ASSERT_TRUE(link.SubclassDlgItem(IDC_LINK, &dlg));
    link.SetTarget("https://www.example.com/");
    TestSeams::ClearShellOpens();
    TestSeams::CaptureShellOpen(TRUE);
    arrow = ::LoadCursor(nullptr, IDC_ARROW);
    ::SetCursor(arrow);
  }
  void TearDown() override {
    TestSeams::CaptureShellOpen(FALSE);
    ::SetCursor(nullptr);
    link.UnsubclassWindow();
    dlg.DestroyWindow();
  }
  CDialog dlg{IDD_CONTROLS};
  CHyperLink link;
  HCURSOR arrow = nullptr;
};

TEST_F(HyperLinkTest, HoverTakesCaptureAndHandAndLeavingGivesThemBack) {
  TestSeams::MouseMove(link.m_hWnd, POINT{3, 3});
  EXPECT_EQ(link.m_hWnd, ::GetCapture());
  EXPECT_EQ(::LoadCursor(nullptr, IDC_HAND), ::GetCursor());
  TestSeams::MouseMove(link.m_hWnd, POINT{4, 4});  // still over it: nothing changes
  EXPECT_EQ(::LoadCursor(nullptr, IDC_HAND), ::GetCursor());
  TestSeams::MouseMove(link.m_hWnd, POINT{-20, 3});
  EXPECT_EQ(nullptr, ::GetCapture());
  EXPECT_EQ(arrow, ::GetCursor());
}

TEST_F(HyperLinkTest, AClickReleasesTheCaptureAndOpensTheTarget) {
  TestSeams::MouseMove(link.m_hWnd, POINT{3, 3});
  TestSeams::ClickAt(link.m_hWnd, POINT{3, 3});
  EXPECT_EQ(nullptr, ::GetCapture());
  ASSERT_EQ(1u, TestSeams::ShellOpens().size());
  EXPECT_STREQ("https://www.example.com/", TestSeams::ShellOpens()[0].file);
  EXPECT_STREQ("", TestSeams::ShellOpens()[0].verb);
  EXPECT_EQ(SW_SHOW, TestSeams::ShellOpens()[0].nShowCmd);
  // The hand went with the hover.
  EXPECT_EQ(arrow, ::GetCursor());
  // The dialog did not see the click: the link handled it itself.
}

TEST_F(HyperLinkTest, TheTextIsDrawnInTheLinkColour) {
  TestSeams::ProcessEvents();
  CRect rc;
  link.GetClientRect(&rc);
  int blue = 0;
  for (int y = 0; y < rc.Height(); ++y) {
    for (int x = 0; x < rc.Width(); ++x) {
      COLORREF c = TestSeams::GrabPixel(link.m_hWnd, x, y);
      if (GetBValue(c) > 180 && GetRValue(c) < 120 && GetGValue(c) < 120) ++blue;
    }
  }
  EXPECT_GT(blue, 10);
  EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), TestSeams::GrabPixel(link.m_hWnd, rc.Width() - 1, rc.Height() - 1));
}

}  // namespace
