// Tests of the report page view: fit to window, zoom clamping, page
// numbers, scroll codes, the wheel, painting (grabbed to PNG) and the
// guards for a page of width 0 and a very high zoom.
#include "Report.h"
#include "ReportTestSupport.h"
#include "ReportView.h"

#include "win/TestSeams.h"

#include <gtest/gtest.h>

#include <algorithm>

using reporttest::LoadText;
using reporttest::PngDir;

namespace {

class ViewFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 600, 500, nullptr, nullptr));
    ASSERT_TRUE(view_.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 400, 300), &host_, 100));
  }
  void TearDown() override {
    view_.DestroyWindow();
    host_.DestroyWindow();
  }
  void Load(const std::string& pages) {
    ASSERT_TRUE(LoadText(report_, "<report>" + pages + "</report>"));
    view_.SetReport(&report_);
  }
  void Paint() {
    view_.Invalidate();
    view_.UpdateWindow();
    TestSeams::ProcessEvents();
  }
  CSize Client() {
    CRect r;
    view_.GetClientRect(&r);
    return r.Size();
  }
  // Wheel notches as the user turns them (positive: away from the user).
  void Wheel(int notches) { TestSeams::Wheel(view_.GetSafeHwnd(), notches, CPoint(10, 10)); }
  void Scroll(UINT message, UINT code, UINT pos = 0) { view_.SendMessage(message, MAKEWPARAM(code, pos), 0); }

  CWnd host_;
  CReportView view_;
  CReport report_;
};

}  // namespace

TEST_F(ViewFixture, FitToWindowMakesThePageAsWideAsTheClient) {
  Load("<page width='810' height='2000'><rectangle x='0' y='0' width='810' height='100' fillcolor='#ff0000'/></page>");
  view_.SetFitToWindow(TRUE);
  Paint();
  CSize client = Client();
  EXPECT_NEAR(client.cx, view_.GetPageSize().cx, 1);
  EXPECT_GT(view_.GetPageSize().cy, client.cy);
  EXPECT_FALSE(view_.GetStyle() & WS_HSCROLL);
  EXPECT_TRUE(view_.GetStyle() & WS_VSCROLL);
  EXPECT_TRUE(TestSeams::GrabWindowToPng(host_.GetSafeHwnd(), (PngDir() + "/view_fit.png").c_str()));
  EXPECT_EQ(RGB(255, 0, 0), TestSeams::GrabPixel(view_.GetSafeHwnd(), 5, 5));
}

// A page fitted to the view's width showed a horizontal bar (and a
// vertical one it did not need) once the vertical bar had taken room from
// the width the page was fitted to. Heights of an 810 units wide page in a
// view of 398 x 298 client pixels: one that fits, one that fits only beside
// the vertical bar (fitted to the height instead: no bar at all), and one
// taller than the view even beside the bar (it scrolls).
namespace {
struct ViewFitCase {
  int nPageHeight;
  bool bVertical;
};
class ViewFitTest : public ViewFixture, public ::testing::WithParamInterface<ViewFitCase> {};
}  // namespace

TEST_P(ViewFitTest, AFittedPageShowsABarOnlyWhenItIsTallerThanTheView) {
  const ViewFitCase& c = GetParam();
  Load("<page width='810' height='" + std::to_string(c.nPageHeight) + "'/>");
  const CSize full(398, 298);
  // From no bars, from both bars (a page shown at a high zoom before), and
  // after the view was made larger and smaller again.
  for (int nFrom = 0; nFrom < 3; ++nFrom) {
    SCOPED_TRACE(nFrom);
    if (nFrom == 1) {
      view_.SetFitToWindow(FALSE);
      view_.SetZoom(3.0);
      Paint();
      ASSERT_EQ(DWORD(WS_HSCROLL | WS_VSCROLL), view_.GetStyle() & (WS_HSCROLL | WS_VSCROLL));
    }
    if (nFrom == 2) {
      view_.MoveWindow(0, 0, 500, 420);
      Paint();
      view_.MoveWindow(0, 0, 400, 300);
    }
    view_.SetFitToWindow(TRUE);
    Paint();
    const CSize client = Client();
    const CSize page = view_.GetPageSize();
    EXPECT_FALSE(view_.GetStyle() & WS_HSCROLL);
    EXPECT_EQ(c.bVertical, (view_.GetStyle() & WS_VSCROLL) != 0);
    EXPECT_EQ(full.cx - (c.bVertical ? GetSystemMetrics(SM_CXVSCROLL) : 0), client.cx);
    EXPECT_EQ(full.cy, client.cy);
    EXPECT_LE(page.cx, client.cx);
    if (c.bVertical) {
      EXPECT_EQ(client.cx, page.cx);
      EXPECT_GT(page.cy, client.cy);
      Scroll(WM_VSCROLL, SB_LINEDOWN);
      EXPECT_EQ(std::min(50, page.cy + 1 - client.cy), view_.GetScrollPosition().y);
      Scroll(WM_VSCROLL, SB_TOP);
    } else {
      EXPECT_LE(page.cy, client.cy);
      EXPECT_TRUE(page.cx == client.cx || page.cy == client.cy) << page.cx << " x " << page.cy;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Heights, ViewFitTest,
                         ::testing::Values(ViewFitCase{500, false}, ViewFitCase{620, false}, ViewFitCase{700, true},
                                           ViewFitCase{2000, true}));

TEST_F(ViewFixture, ButtonFaceRightOfAndBelowASmallPage) {
  Load("<page width='500' height='300'/>");
  view_.SetZoom(1.0);
  Paint();
  CSize client = Client();
  ASSERT_LT(view_.GetPageSize().cx, client.cx);
  EXPECT_EQ(RGB(255, 255, 255), TestSeams::GrabPixel(view_.GetSafeHwnd(), 2, 2));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), TestSeams::GrabPixel(view_.GetSafeHwnd(), client.cx - 2, 2));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), TestSeams::GrabPixel(view_.GetSafeHwnd(), 2, client.cy - 2));
}

// A page fitted to a view of another shape left a button-face band beside
// or below it inside the graph's frame: fitted, the room the page leaves
// has the page's background: a page flatter than the view (room below)
// and one fitted to the view's height (room to the right).
TEST_F(ViewFixture, AFittedPageFillsTheViewWithItsBackground) {
  for (const char* size : {"width='810' height='300'", "width='810' height='620'"}) {
    SCOPED_TRACE(size);
    Load(std::string("<page ") + size + " backgroundcolor='#10E020'/>");
    view_.SetFitToWindow(TRUE);
    Paint();
    const CSize client = Client();
    const CSize page = view_.GetPageSize();
    ASSERT_TRUE(page.cx < client.cx - 4 || page.cy < client.cy - 4) << page.cx << " x " << page.cy;
    for (const CPoint pt :
         {CPoint(2, 2), CPoint(client.cx - 2, 2), CPoint(2, client.cy - 2), CPoint(client.cx - 2, client.cy - 2)})
      EXPECT_EQ(RGB(0x10, 0xE0, 0x20), TestSeams::GrabPixel(view_.GetSafeHwnd(), pt.x, pt.y)) << pt.x << ", " << pt.y;
  }
}

TEST_F(ViewFixture, PageNumbersStayInRange) {
  Load("<page/><page/><page/>");
  EXPECT_EQ(3, view_.GetPageCount());
  view_.SetPage(0);
  EXPECT_EQ(1, view_.GetPage());
  view_.SetPage(99);
  EXPECT_EQ(3, view_.GetPage());
  view_.SetPage(2);
  EXPECT_EQ(2, view_.GetPage());
  CReportView detached;
  EXPECT_EQ(0, detached.GetPageCount());
}

struct ZoomCase {
  double set;
  double stored;
};
class ViewZoomTest : public ::testing::TestWithParam<ZoomCase> {};
TEST_P(ViewZoomTest, Clamped) {
  CReportView view;
  view.SetZoom(GetParam().set, FALSE);
  EXPECT_DOUBLE_EQ(GetParam().stored, view.GetZoom());
}
INSTANTIATE_TEST_SUITE_P(Cases, ViewZoomTest,
                         ::testing::Values(ZoomCase{0, 0.001}, ZoomCase{5000, 1000}, ZoomCase{-1, 0.001},
                                           ZoomCase{2.5, 2.5}));

TEST_F(ViewFixture, ScrollCodesAndTheWheel) {
  ASSERT_TRUE(report_.LoadFromFile(ZEL_TEST_DATA_DIR "/every_element.xml"));
  report_.SetVariable("TITLE", "Scrolled view");
  view_.SetReport(&report_);
  view_.SetZoom(1.0);
  Paint();
  CSize client = Client();
  int endX = view_.GetPageSize().cx + 1 - client.cx;
  int endY = view_.GetPageSize().cy + 1 - client.cy;
  ASSERT_GT(endX, 100);
  Scroll(WM_HSCROLL, SB_LINERIGHT);
  EXPECT_EQ(50, view_.GetScrollPosition().x);
  Scroll(WM_HSCROLL, SB_PAGERIGHT);
  EXPECT_EQ(endX, view_.GetScrollPosition().x);
  Scroll(WM_HSCROLL, SB_LINERIGHT);
  EXPECT_EQ(endX, view_.GetScrollPosition().x);
  Scroll(WM_HSCROLL, SB_PAGELEFT);
  EXPECT_EQ(0, view_.GetScrollPosition().x);
  Scroll(WM_HSCROLL, SB_THUMBTRACK, 77);
  EXPECT_EQ(77, view_.GetScrollPosition().x);
  Scroll(WM_HSCROLL, SB_ENDSCROLL);
  EXPECT_EQ(77, view_.GetScrollPosition().x);
  Scroll(WM_VSCROLL, SB_BOTTOM);
  EXPECT_EQ(endY, view_.GetScrollPosition().y);
  Scroll(WM_VSCROLL, SB_TOP);
  Scroll(WM_HSCROLL, SB_LEFT);
  EXPECT_EQ(0, view_.GetScrollPosition().x);
  Wheel(1);  // away from the user: up, not below 0
  EXPECT_EQ(0, view_.GetScrollPosition().y);
  Wheel(-1);
  EXPECT_EQ(50, view_.GetScrollPosition().y);
  Wheel(-3);  // one step whatever the delta
  EXPECT_EQ(100, view_.GetScrollPosition().y);
  Paint();
  EXPECT_TRUE(TestSeams::GrabWindowToPng(host_.GetSafeHwnd(), (PngDir() + "/view_scrolled.png").c_str()));
}

TEST_F(ViewFixture, NoReportOrEmptyReportShowsWhite) {
  Paint();
  EXPECT_EQ(RGB(255, 255, 255), TestSeams::GrabPixel(view_.GetSafeHwnd(), 10, 10));
  Load("");
  Paint();
  EXPECT_EQ(RGB(255, 255, 255), TestSeams::GrabPixel(view_.GetSafeHwnd(), 10, 10));
}

TEST_F(ViewFixture, PageWidthZeroAndHighZoomAreSafe) {
  Load("<page width='0' height='100'/>");
  view_.SetFitToWindow(TRUE);
  Paint();  // no division by zero
  EXPECT_GT(view_.GetZoom(), 0.0);
  CReport big;
  ASSERT_TRUE(LoadText(big,
                       "<report><page width='2100' height='2970'><rectangle x='0' y='0' width='2100' "
                       "height='2970' fillcolor='#00ff00'/></page></report>"));
  view_.SetReport(&big);
  view_.SetFitToWindow(FALSE);
  view_.SetZoom(1000.0);
  Paint();  // the off-screen bitmap stays the client's size
  EXPECT_GT(view_.GetPageSize().cx, 100000);
  EXPECT_EQ(RGB(0, 255, 0), TestSeams::GrabPixel(view_.GetSafeHwnd(), 10, 10));
  Scroll(WM_VSCROLL, SB_BOTTOM);
  Paint();
  EXPECT_EQ(RGB(0, 255, 0), TestSeams::GrabPixel(view_.GetSafeHwnd(), 10, 10));
}

// The view resized to sizes one pixel either side of where each bar
// appears, from a larger and from a smaller size, then to seeded random
// sizes, at a fixed zoom and fitted: showing a bar resizes the client area
// at once, and the bars settle for the size the view has. A bar shows
// exactly when the page is larger than the client area beside the other
// bar, and never both where the page fits the area without bars.
TEST_F(ViewFixture, BarsAgreeWithThePageAtEverySizeTheViewTakes) {
  Load("<page width='1000' height='800'><rectangle x='0' y='0' width='1000' height='800' fillcolor='#00ff00'/></page>");
  Paint();
  const CSize page = view_.GetPageSize();
  ASSERT_GT(page.cx, 100);
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  const int border = 2;  // WS_BORDER on both sides
  auto expectAgree = [&](const std::string& where) {
    SCOPED_TRACE(where);
    Paint();
    const CSize client = Client();
    const CSize shown = view_.GetPageSize();
    const bool horz = (view_.GetStyle() & WS_HSCROLL) != 0;
    const bool vert = (view_.GetStyle() & WS_VSCROLL) != 0;
    EXPECT_EQ(shown.cx > client.cx, horz) << shown.cx << " wide in " << client.cx;
    EXPECT_EQ(shown.cy > client.cy, vert) << shown.cy << " high in " << client.cy;
    EXPECT_FALSE(horz && vert && shown.cx <= client.cx + bar && shown.cy <= client.cy + bar);
  };
  std::vector<int> widths, heights;
  for (int edge : {page.cx, page.cx + bar})
    for (int d : {0, 1}) widths.push_back(edge + d + border);
  for (int edge : {page.cy, page.cy + bar})
    for (int d : {0, 1}) heights.push_back(edge + d + border);
  for (int cx : widths)
    for (int cy : heights)
      for (CSize from : {CSize(page.cx + 100, page.cy + 100), CSize(page.cx - 100, page.cy - 100)}) {
        view_.MoveWindow(0, 0, from.cx, from.cy);
        view_.MoveWindow(0, 0, cx, cy);
        expectAgree(std::to_string(cx) + "x" + std::to_string(cy) + " from " + std::to_string(from.cx));
      }
  unsigned seed = 110;
  for (BOOL fit : {FALSE, TRUE}) {
    view_.SetFitToWindow(fit);
    for (int i = 0; i < 200 && !HasFailure(); ++i) {
      seed = seed * 1103515245u + 12345u;
      const int cx = 40 + static_cast<int>((seed >> 8) % 500);
      seed = seed * 1103515245u + 12345u;
      const int cy = 40 + static_cast<int>((seed >> 8) % 400);
      view_.MoveWindow(0, 0, cx, cy);
      expectAgree((fit ? "fitted, " : "") + std::to_string(cx) + "x" + std::to_string(cy));
    }
  }
}
