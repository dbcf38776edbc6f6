// Tests of plain child windows as the report view uses them: the border of
// WS_BORDER and WS_EX_CLIENTEDGE drawn and the client area inset, painting
// suspended by WM_SETREDRAW, and wheel turns reaching WM_MOUSEWHEEL.
#include "afx/Afxwin.h"
#include "win/TestSeams.h"

#include "ScratchDir.h"

#include <gtest/gtest.h>

namespace {

// A child that counts its paint messages and wheel turns and fills itself
// yellow.
class Probe : public CWnd {
 public:
  // Counts every WM_PAINT handled; the tests zero it after the first round of events, so only
  // later paints are counted.
  int paints = 0;
  // Holds each zDelta in the order the turns arrive, so both the count and the sign of every turn
  // can be checked.
  std::vector<short> wheel;

 protected:
  // The yellow fill covers exactly the client rectangle, so any host pixel that is not yellow lies
  // on the border outside it.
  afx_msg void OnPaint() {
    CPaintDC dc(this);
    ++paints;
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, RGB(255, 255, 0));
  }
  // Returning TRUE reports the turn as handled.
  afx_msg BOOL OnMouseWheel(UINT, short zDelta, CPoint) {
    wheel.push_back(zDelta);
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Probe, CWnd)
ON_WM_PAINT()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

struct Host {
  // Destroying this popup at the end of each test also destroys the child created inside it.
  CWnd frame;
  Probe child;
  bool Create(DWORD style, DWORD exStyle) {
    // The child sits at (20, 20) in the frame and is 100 by 80, so in the host's pixels it covers
    // columns 20 to 119 and rows 20 to 99.
    return frame.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, nullptr, nullptr) &&
           child.CreateEx(exStyle, nullptr, "", WS_CHILD | WS_VISIBLE | style, 20, 20, 100, 80, frame.m_hWnd,
                          reinterpret_cast<HMENU>(100));
  }
};

struct BorderCase {
  DWORD style;
  DWORD exStyle;
  // Border pixels on each side; for example, 2 for WS_EX_CLIENTEDGE gives a 100 by 80 window a 96
  // by 76 client area.
  int inset;
  COLORREF outerEdge;  // the window's first pixel
};
class ChildBorders : public ::testing::TestWithParam<BorderCase> {};

TEST_P(ChildBorders, BorderIsDrawnAndTheClientAreaInset) {
  const BorderCase& c = GetParam();
  Host host;
  ASSERT_TRUE(host.Create(c.style, c.exStyle));
  // Lets creation and the first paint finish before sizes and pixels are read.
  TestSeams::ProcessEvents();
  CRect client;
  host.child.GetClientRect(&client);
  EXPECT_EQ(CRect(0, 0, 100 - 2 * c.inset, 80 - 2 * c.inset), client);
  CRect window;
  host.child.GetWindowRect(&window);
  EXPECT_EQ(100, window.Width());
  CPoint origin(0, 0);
  host.child.ClientToScreen(&origin);
  EXPECT_EQ(window.TopLeft() + CPoint(c.inset, c.inset), origin);
  // In the host's pixels: the border ring, then the yellow client area.
  EXPECT_EQ(c.outerEdge, TestSeams::GrabPixel(host.frame.m_hWnd, 20, 50));
  EXPECT_EQ(RGB(255, 255, 0), TestSeams::GrabPixel(host.frame.m_hWnd, 20 + c.inset, 50));
  // The bottom-right client pixel; with an inset of 3 it is (116, 96), just inside the three-pixel
  // ring that ends at (119, 99).
  EXPECT_EQ(RGB(255, 255, 0), TestSeams::GrabPixel(host.frame.m_hWnd, 119 - c.inset, 99 - c.inset));
  host.frame.DestroyWindow();
}

// The last case expects an inset of 3, the sum of WS_BORDER's 1 and the client edge's 2, with
// WS_BORDER's colour outermost.
INSTANTIATE_TEST_SUITE_P(Styles, ChildBorders,
                         ::testing::Values(BorderCase{0, 0, 0, RGB(255, 255, 0)},
                                           BorderCase{WS_BORDER, 0, 1, GetSysColor(COLOR_WINDOWFRAME)},
                                           BorderCase{0, WS_EX_CLIENTEDGE, 2, GetSysColor(COLOR_3DSHADOW)},
                                           BorderCase{WS_BORDER, WS_EX_CLIENTEDGE, 3, GetSysColor(COLOR_WINDOWFRAME)}));

TEST(ChildWindows, SetRedrawSuspendsPaintingUntilItIsTurnedBackOn) {
  Host host;
  ASSERT_TRUE(host.Create(WS_BORDER, 0));
  TestSeams::ProcessEvents();
  // Discards the paints from creation, so only paints after SetRedraw are counted.
  host.child.paints = 0;
  host.child.SetRedraw(FALSE);
  host.child.Invalidate();
  host.child.UpdateWindow();
  TestSeams::ProcessEvents();
  // Even though UpdateWindow was called on an invalid window, no paint may arrive while redraw is
  // off.
  EXPECT_EQ(0, host.child.paints);
  host.child.SetRedraw(TRUE);
  host.child.Invalidate();
  host.child.UpdateWindow();
  TestSeams::ProcessEvents();
  // Checked as at least one, so extra paints after redraw is turned back on do not fail the test.
  EXPECT_GE(host.child.paints, 1);
  host.frame.DestroyWindow();
}

TEST(ChildWindows, WheelTurnsArriveWithTheirDirection) {
  Host host;
  ASSERT_TRUE(host.Create(0, WS_EX_CLIENTEDGE));
  TestSeams::ProcessEvents();
  TestSeams::Wheel(host.child.m_hWnd, WHEEL_DELTA, CPoint(10, 10));
  TestSeams::Wheel(host.child.m_hWnd, -2 * WHEEL_DELTA, CPoint(10, 10));
  // An ASSERT rather than an EXPECT, so the two indexings below stay in range.
  ASSERT_EQ(2u, host.child.wheel.size());
  EXPECT_EQ(WHEEL_DELTA, host.child.wheel[0]);  // away from the user
  // Two notches' worth arrives as a single message of -240, not as two turns.
  EXPECT_EQ(-2 * WHEEL_DELTA, host.child.wheel[1]);
  host.frame.DestroyWindow();
}

}  // namespace
