// The graph of the results page in the language the program started in (the
// window's default width follows the toolbar's labels): the fitted graph
// page shows whole at the default size and at every size down to the
// smallest. Pictures of the graph view go to the shots folder.
#include "ProgramHarness.h"

#include "ReportPage.h"
#include "ReportText.h"

#include <algorithm>

namespace program {
namespace {

CPageResults& Results() { return Main().m_PageResults; }

// The text elements of the graph page that stand lowest: the lower row of
// x-axis labels.
std::vector<const CReportText*> LowestLabels() {
  std::vector<const CReportText*> lowest;
  CReport& report = Results().m_GraphReport;
  if (report.GetPageCount() < 1) return lowest;
  int nLowest = -1;
  for (INT_PTR i = 0; i < report.m_pages[0]->m_items.GetSize(); ++i) {
    const auto* pText = dynamic_cast<const CReportText*>(report.m_pages[0]->m_items[i]);
    if (pText == nullptr || pText->m_text.IsEmpty()) continue;
    if (pText->m_y > nLowest) lowest.clear();
    if (pText->m_y >= nLowest) {
      nLowest = pText->m_y;
      lowest.push_back(pText);
    }
  }
  return lowest;
}

// A picture of the graph view: it has no vertical bar, the fitted page is no
// taller than the view, and each label of the lowest row is drawn with at
// least one clean row of the view under its ink (a label that the view's
// bottom edge cuts has ink down to the view's last row).
void ExpectWholeGraph(const std::string& name) {
  SCOPED_TRACE(name);
  CReportView& view = Results().m_GraphView;
  view.UpdateWindow();
  TestSeams::ProcessEvents();
  EXPECT_EQ(0u, view.GetStyle() & WS_VSCROLL) << "a vertical bar";
  EXPECT_EQ(0u, view.GetStyle() & WS_HSCROLL) << "a horizontal bar";
  CRect rcClient;
  view.GetClientRect(&rcClient);
  const CSize page = view.GetPageSize();
  EXPECT_EQ(rcClient.Width(), page.cx) << "the page fills the view's width";
  EXPECT_LE(page.cy, rcClient.Height()) << "the page is taller than the view";

  ASSERT_TRUE(TestSeams::GrabWindowToPng(view.m_hWnd, ShotPath(name).c_str()));
  const ShotPicture shot = ReadShot(ShotPath(name));
  ASSERT_GT(shot.width, 0);
  // The client area within the picture of the whole window (its border).
  CRect rcWindow;
  view.GetWindowRect(&rcWindow);
  CPoint origin(0, 0);
  view.ClientToScreen(&origin);
  origin -= rcWindow.TopLeft();
  ASSERT_LE(origin.x + rcClient.Width(), shot.width);
  ASSERT_LE(origin.y + rcClient.Height(), shot.height);

  const CReportPage& graphPage = *Results().m_GraphReport.m_pages[0];
  const double dScale = static_cast<double>(page.cx) / graphPage.m_width;  // pixels per report unit
  const std::vector<const CReportText*> labels = LowestLabels();
  ASSERT_FALSE(labels.empty());
  for (const CReportText* pLabel : labels) {
    SCOPED_TRACE(pLabel->m_text.GetString());
    const int left = std::max(0, static_cast<int>((pLabel->m_x + graphPage.m_leftborder) * dScale));
    const int right = std::min(static_cast<int>(rcClient.Width()),
                               static_cast<int>((pLabel->m_x + pLabel->m_width + graphPage.m_leftborder) * dScale));
    const int top = static_cast<int>((pLabel->m_y + graphPage.m_topborder) * dScale);
    int nInkTop = -1, nInkBottom = -1;
    for (int y = top; y < rcClient.Height(); ++y) {
      for (int x = left; x < right; ++x) {
        const COLORREF c = shot.At(origin.x + x, origin.y + y);
        if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 96) {
          if (nInkTop < 0) nInkTop = y;
          nInkBottom = y;
          break;
        }
      }
    }
    ASSERT_GE(nInkTop, 0) << "the label is not drawn within the view";
    EXPECT_LT(nInkBottom, rcClient.Height() - 1) << "the view's bottom edge cuts the label";
  }
}

using ResultsGraphFitTest = ProgramTest;

// Started in German the main window was wider than in English (its toolbar
// is), and the graph view, which fits its page to its width, got a page
// taller than itself: a vertical bar, and the lower row of x-axis labels
// (10, 30, 50) cut in half. Every graph shows whole at the window's default
// size and, with the window at any width and height between its smallest and
// that, the graph still does.
TEST_F(ResultsGraphFitTest, TheWholeGraphShowsAtTheDefaultSizeAndAtEverySizeDownToTheSmallest) {
  const std::string lang = StartLanguage();
  EnterWaterCase();
  ClickToolBar(101);
  ASSERT_GT(Results().m_DeviceList.GetItemCount(), 2);
  ClickListRow(Results().m_DeviceList, 2);
  ASSERT_TRUE(Results().m_GraphView.IsWindowVisible());

  const bool bWasZoomed = Main().IsZoomed();
  Main().ShowWindow(SW_RESTORE);
  TestSeams::ProcessEvents();
  CRect rcNormal;
  Main().GetWindowRect(&rcNormal);
  // The default size: the client size the layout gave the window (the
  // pages with the toolbar) within the window's frame.
  CRect rcClient;
  Main().GetClientRect(&rcClient);
  const CSize frame(rcNormal.Width() - rcClient.Width(), rcNormal.Height() - rcClient.Height());
  const CSize sizeDefault = Main().m_sizeMin + frame;
  MINMAXINFO mmi = {};
  Main().SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  const CSize sizeSmallest(mmi.ptMinTrackSize.x, mmi.ptMinTrackSize.y);
  ASSERT_LT(sizeSmallest.cx, sizeDefault.cx);
  ASSERT_LT(sizeSmallest.cy, sizeDefault.cy);

  const auto between = [](LONG from, LONG to, int nPercent) { return from + (to - from) * nPercent / 100; };
  const int aPercents[] = {0, 40, 80, 95, 100};
  for (const int nWidth : aPercents) {
    for (const int nHeight : aPercents) {
      const CSize size(between(sizeSmallest.cx, sizeDefault.cx, nWidth),
                       between(sizeSmallest.cy, sizeDefault.cy, nHeight));
      const std::string name = "results_fit_" + lang + "_" + std::to_string(size.cx) + "x" + std::to_string(size.cy);
      Main().SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
      TestSeams::ProcessEvents();
      CRect rcNow;
      Main().GetWindowRect(&rcNow);
      ASSERT_EQ(size, rcNow.Size()) << name;
      for (int t = 0; t < 3; ++t) {
        RECT r;
        ASSERT_TRUE(Results().m_GraphTab.GetItemRect(t, &r));
        TestSeams::ClickAt(Results().m_GraphTab.m_hWnd, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        TestSeams::ProcessEvents();
        ASSERT_EQ(t, Results().m_GraphTab.GetCurSel());
        ExpectWholeGraph(name + "_tab" + std::to_string(t));
      }
      if (size == sizeDefault) Shot(Main(), "results_fit_" + lang + "_default");
    }
  }
  Main().SetWindowPos(nullptr, rcNormal.left, rcNormal.top, rcNormal.Width(), rcNormal.Height(),
                      SWP_NOZORDER | SWP_NOACTIVATE);
  Main().ShowWindow(bWasZoomed ? SW_MAXIMIZE : SW_RESTORE);
  TestSeams::ProcessEvents();
}

}  // namespace
}  // namespace program
