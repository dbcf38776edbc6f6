// The main window resized as a window manager does it, through sequences
// of sizes: the sequences that once sent the pages' size handling into
// itself without end, the minimum tracking size, the sizes one pixel
// either side of where each page's bars appear, and seeded random sizes.
// After each size the program still runs, every page's scroll bars agree
// with its content, and the window answers a page switch.
#include "ProgramHarness.h"

#include <algorithm>
#include <random>
#include <set>
#include <sstream>

namespace program {
namespace {

using MainWindowResizeTest = ProgramTest;

std::vector<qnBaseDialog*> Pages() { return {&Main().m_PageFluid, &Main().m_PageResults, &Main().m_PageConfiguration}; }

void ResizeMainWindow(CSize size) {
  Main().SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  TestSeams::ProcessEvents();
}

// The page's bars for its client area as it is now: each shown exactly when
// the client is smaller than the design, ranging over the design with the
// client as its page and the page's scroll position; and no bar that shows
// only because the other one takes room while the area without bars holds
// the design.
void ExpectBarsAgreeWithThePage(qnBaseDialog& page, const std::string& where) {
  SCOPED_TRACE(where);
  ASSERT_TRUE(::IsWindow(page.m_hWnd));
  CRect client;
  page.GetClientRect(&client);
  const bool horz = (page.GetStyle() & WS_HSCROLL) != 0;
  const bool vert = (page.GetStyle() & WS_VSCROLL) != 0;
  EXPECT_EQ(client.Width() < page.m_sizeMin.cx, horz) << client.Width() << " wide, designed " << page.m_sizeMin.cx;
  EXPECT_EQ(client.Height() < page.m_sizeMin.cy, vert) << client.Height() << " high, designed " << page.m_sizeMin.cy;
  const int cxFull = client.Width() + (vert ? GetSystemMetrics(SM_CXVSCROLL) : 0);
  const int cyFull = client.Height() + (horz ? GetSystemMetrics(SM_CYHSCROLL) : 0);
  EXPECT_FALSE(horz && vert && cxFull >= page.m_sizeMin.cx && cyFull >= page.m_sizeMin.cy)
      << "two bars where the page fits without them";
  struct Axis {
    int nBar;
    bool shown;
    int client;
    LONG design;
    LONG pos;
  };
  for (const Axis& a : {Axis{SB_HORZ, horz, client.Width(), page.m_sizeMin.cx, page.m_ptScroll.x},
                        Axis{SB_VERT, vert, client.Height(), page.m_sizeMin.cy, page.m_ptScroll.y}}) {
    SCOPED_TRACE(a.nBar == SB_HORZ ? "horizontal" : "vertical");
    if (!a.shown) {
      EXPECT_EQ(0, a.pos);
      continue;
    }
    SCROLLINFO si = {sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(page.GetScrollInfo(a.nBar, &si));
    EXPECT_EQ(0, si.nMin);
    EXPECT_EQ(a.design, si.nMax);
    EXPECT_EQ(static_cast<UINT>(a.client), si.nPage);
    EXPECT_EQ(a.pos, si.nPos);
    EXPECT_GE(a.pos, 0);
    EXPECT_LE(a.pos, a.design - a.client + 1);
  }
}

void ExpectEveryPageAgrees(const std::string& where) {
  ASSERT_TRUE(::IsWindow(Main().m_hWnd)) << where;
  for (qnBaseDialog* pPage : Pages()) ExpectBarsAgreeWithThePage(*pPage, where);
}

// The window answers: a click on the configuration page's button shows that
// page, one on the fluid page's button brings the fluid page back.
void ExpectTheWindowAnswers(const std::string& where) {
  SCOPED_TRACE(where);
  ClickToolBar(102);
  EXPECT_EQ(&Main().m_PageConfiguration, Main().m_pActivePage);
  ClickToolBar(100);
  EXPECT_EQ(&Main().m_PageFluid, Main().m_pActivePage);
}

std::string SizeText(CSize s) {
  std::ostringstream out;
  out << s.cx << "x" << s.cy;
  return out.str();
}

// The main window restored to its normal size for the test, maximised
// again after it as the program opens on the tests' desktop.
class RestoredMainWindow {
 public:
  RestoredMainWindow() {
    Main().ShowWindow(SW_RESTORE);
    TestSeams::ProcessEvents();
    Main().GetWindowRect(&m_normal);
  }
  ~RestoredMainWindow() {
    ResizeMainWindow(m_normal.Size());
    Main().ShowWindow(SW_MAXIMIZE);
    TestSeams::ProcessEvents();
  }
  CSize Normal() const { return m_normal.Size(); }

 private:
  CRect m_normal;
};

CSize MinTrackSize() {
  MINMAXINFO mmi = {};
  Main().SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  return CSize(mmi.ptMinTrackSize.x, mmi.ptMinTrackSize.y);
}

struct SizeSequence {
  const char* name;
  std::vector<CSize> sizes;
};

TEST_F(MainWindowResizeTest, SequencesOfSizesLeaveTheProgramRunningWithTheBarsAgreeingWithThePages) {
  RestoredMainWindow restored;
  const CSize minTrack = MinTrackSize();
  const std::vector<SizeSequence> sequences = {
      {"two sizes", {CSize(641, 720), CSize(722, 522)}},
      {"four sizes", {CSize(1110, 964), CSize(381, 364), CSize(756, 211), CSize(719, 519)}},
      {"minimum size", {minTrack, restored.Normal(), minTrack}},
      {"below the minimum size", {CSize(minTrack.cx - 1, minTrack.cy - 1), CSize(1, 1), restored.Normal()}},
  };
  for (const SizeSequence& seq : sequences) {
    for (CSize size : seq.sizes) {
      ResizeMainWindow(size);
      ExpectEveryPageAgrees(std::string(seq.name) + " at " + SizeText(size));
    }
    ExpectTheWindowAnswers(seq.name);
  }
}

// Each page's bars appear at a page width (height) one pixel below its
// design, and beside the other bar one bar's width (height) more: the sizes
// one pixel either side of each, reached from a larger and from a smaller
// size.
TEST_F(MainWindowResizeTest, SizesOnePixelEitherSideOfWhereEachBarAppears) {
  RestoredMainWindow restored;
  CRect rcWindow, rcPage;
  Main().GetWindowRect(&rcWindow);
  Main().m_PageFluid.GetWindowRect(&rcPage);
  // What the window has beyond its pages: frame, menu and toolbar.
  const CSize beyond(rcWindow.Width() - rcPage.Width(), rcWindow.Height() - rcPage.Height());
  const int cxBar = GetSystemMetrics(SM_CXVSCROLL);
  const int cyBar = GetSystemMetrics(SM_CYHSCROLL);
  std::set<int> widths, heights;
  for (qnBaseDialog* pPage : Pages()) {
    for (int edge : {pPage->m_sizeMin.cx, pPage->m_sizeMin.cx + cxBar})
      for (int d : {-1, 0}) widths.insert(beyond.cx + edge + d);
    for (int edge : {pPage->m_sizeMin.cy, pPage->m_sizeMin.cy + cyBar})
      for (int d : {-1, 0}) heights.insert(beyond.cy + edge + d);
  }
  const CSize larger(*widths.rbegin() + 50, *heights.rbegin() + 50);
  const CSize smaller(*widths.begin() - 50, *heights.begin() - 50);
  std::set<std::pair<bool, bool>> seen;  // the fluid page's bars, across and down
  for (int cx : widths)
    for (int cy : heights)
      for (CSize from : {larger, smaller}) {
        ResizeMainWindow(from);
        ResizeMainWindow(CSize(cx, cy));
        ExpectEveryPageAgrees(SizeText(CSize(cx, cy)) + " from " + SizeText(from));
        const DWORD style = Main().m_PageFluid.GetStyle();
        seen.insert({(style & WS_HSCROLL) != 0, (style & WS_VSCROLL) != 0});
      }
  EXPECT_EQ(4u, seen.size()) << "the sizes reach no bar, either bar alone and both";
  ExpectTheWindowAnswers("after the bars' edges");
}

TEST_F(MainWindowResizeTest, AThousandSeededRandomSizes) {
  RestoredMainWindow restored;
  const CSize minTrack = MinTrackSize();
  const CSize normal = restored.Normal();
  std::mt19937 random(37);
  std::uniform_int_distribution<int> cx(minTrack.cx, normal.cx + normal.cx / 4);
  std::uniform_int_distribution<int> cy(minTrack.cy, normal.cy + normal.cy / 4);
  for (int i = 0; i < 1000; ++i) {
    const CSize size(cx(random), cy(random));
    ResizeMainWindow(size);
    ExpectEveryPageAgrees("size " + std::to_string(i) + ": " + SizeText(size));
    if (HasFailure()) return;
    if (i % 100 == 99) ExpectTheWindowAnswers("after size " + std::to_string(i));
  }
}

}  // namespace
}  // namespace program
